#include "content/addon_files.h"

#include "content/Catalogue.h"

namespace content {

const std::string* AddonFileName(int addon) {
  switch (addon) {
    case 1: return &Catalogue::FileName1;
    case 2: return &Catalogue::FileName2;
    case 3: return &Catalogue::FileName3;
    case 4: return &Catalogue::FileName4;
    default: return nullptr;
  }
}

}  // namespace content
