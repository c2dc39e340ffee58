// Builds zip archives for the package tests with libzip, so that crafted
// bad packages (links, escaping names, bombs) are made where they are used
// instead of being committed as binaries.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace package_test {

class ZipBuilder {
 public:
  ZipBuilder& File(const std::string& name, const std::string& content, bool compress = true) {
    items_.push_back({name, content, S_IFREG | 0644, compress, false});
    return *this;
  }
  ZipBuilder& Folder(const std::string& name) {
    items_.push_back({name, "", S_IFDIR | 0755, false, true});
    return *this;
  }
  // An entry with a Unix file type of its own (a link's content is its target).
  ZipBuilder& Special(const std::string& name, const std::string& content, unsigned mode) {
    items_.push_back({name, content, mode, false, false});
    return *this;
  }
  ZipBuilder& Manifest(const std::string& folder, const std::string& name, const std::string& uuid,
                       const std::string& type, const std::string& version = "[1, 0, 0]") {
    return File(folder + "manifest.json", ManifestText(name, uuid, type, version));
  }

  static std::string ManifestText(const std::string& name, const std::string& uuid, const std::string& type,
                                  const std::string& version = "[1, 0, 0]") {
    return R"({"format_version": 2, "header": {"name": ")" + name + R"(", "uuid": ")" + uuid +
           R"(", "version": )" + version + R"(}, "modules": [{"type": ")" + type + R"(", "uuid": "m-)" + uuid +
           R"(", "version": [1, 0, 0]}]})";
  }

  void Write(const std::string& path) const {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + path);
    for (const Item& item : items_) {
      zip_int64_t index;
      if (item.folder) {
        index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
      } else {
        zip_source_t* source = zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
        index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) zip_source_free(source);
      }
      if (index < 0) {
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot add " + item.name + ": " + why);
      }
      zip_set_file_compression(archive, index, item.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(item.mode) << 16);
    }
    if (zip_close(archive) != 0) {
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error("cannot write " + path + ": " + why);
    }
  }

 private:
  struct Item {
    std::string name;
    std::string content;
    unsigned mode;
    bool compress;
    bool folder;
  };
  // Deque: libzip reads the contents only when the archive is closed.
  std::deque<Item> items_;
};

}  // namespace package_test
