// A fake package reader for unit tests: it records what it was asked to
// read and answers with the contents the test sets (by default, a package
// with one resource pack).
//
// Constructing a FakePackageReader installs it as the process's package
// reader; destroying it uninstalls it again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/package_reader.h"

namespace fakes {

class FakePackageReader : public packages::PackageReader {
 public:
  FakePackageReader();
  ~FakePackageReader() override;
  FakePackageReader(const FakePackageReader&) = delete;
  FakePackageReader& operator=(const FakePackageReader&) = delete;

  packages::Contents answer{packages::Problem::None, {}, {{"", "Pack", "uuid-1", "1.0.0", packages::PackKind::Resources}}};
  // The answer for a file of exactly these bytes, before `answer`.
  std::map<std::string, packages::Contents> answersByBytes;

  // The bytes given to Read, and the paths given to ReadFile, in order.
  const std::vector<std::vector<std::uint8_t>>& readBytes() const { return readBytes_; }
  const std::vector<std::string>& readFiles() const { return readFiles_; }
  // What each file given to ReadFile held when it was read.
  const std::vector<std::string>& readFileContents() const { return readFileContents_; }

  packages::Contents Read(std::span<const std::uint8_t> bytes) override;
  packages::Contents ReadFile(const std::string& path) override;
  // The picture that `icons` gives for the pack's uuid; empty when none.
  std::string PackIcon(const std::string& packagePath, const packages::PackInfo& pack) override;

  std::map<std::string, std::string> icons;

  // A refusal as the real reader gives it.
  static packages::Contents Refusal(packages::Problem problem, std::string detail);

 private:
  std::vector<std::vector<std::uint8_t>> readBytes_;
  std::vector<std::string> readFiles_;
  std::vector<std::string> readFileContents_;
};

}  // namespace fakes
