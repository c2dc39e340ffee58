// Small value types shared by every part of the engine interface.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

// An RGBA colour with components from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

using Bytes = std::vector<std::uint8_t>;

class GameObject;
class Component;

}  // namespace engine
