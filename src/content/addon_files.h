// The package file of each add-on, by its number (1 to 4), as the
// catalogue names it.
#pragma once

#include <string>

namespace content {

// The catalogue's file name of add-on N; null for any other number.
const std::string* AddonFileName(int addon);

}  // namespace content
