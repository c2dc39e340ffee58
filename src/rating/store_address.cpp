#include "rating/store_address.h"

#include "platform/engine.h"

namespace rating {

std::string StoreAddress() { return kStoreAddressPrefix + engine::PackageIdentifier(); }

}  // namespace rating
