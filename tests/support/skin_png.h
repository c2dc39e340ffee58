// Real PNG pictures for tests that hand skins on: the app decodes a skin
// before it saves it, so tests need pictures that decode.
#pragma once

#include <string>

namespace support {

// A width x height RGBA PNG whose pixels follow from `seed`, so different
// seeds give different bytes.
std::string SkinPng(int width = 64, int height = 64, unsigned seed = 0);

}  // namespace support
