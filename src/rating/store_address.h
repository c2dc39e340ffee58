// The app's page in the store app: "market://details?id=" followed directly
// by the running app's package identifier. The rate popup opens it and the
// share button sends it.
#pragma once

#include <string>

namespace rating {

inline constexpr const char* kStoreAddressPrefix = "market://details?id=";

std::string StoreAddress();

}  // namespace rating
