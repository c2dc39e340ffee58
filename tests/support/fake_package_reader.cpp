#include "support/fake_package_reader.h"

#include <fstream>
#include <iterator>

namespace fakes {

FakePackageReader::FakePackageReader() { packages::Install(this); }
FakePackageReader::~FakePackageReader() { packages::Install(nullptr); }

packages::Contents FakePackageReader::Read(std::span<const std::uint8_t> bytes) {
  readBytes_.emplace_back(bytes.begin(), bytes.end());
  return answer;
}

packages::Contents FakePackageReader::ReadFile(const std::string& path) {
  readFiles_.push_back(path);
  std::ifstream in(path, std::ios::binary);
  readFileContents_.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (auto byBytes = answersByBytes.find(readFileContents_.back()); byBytes != answersByBytes.end()) {
    return byBytes->second;
  }
  return answer;
}

std::string FakePackageReader::PackIcon(const std::string& /*packagePath*/, const packages::PackInfo& pack) {
  const auto icon = icons.find(pack.uuid);
  return icon == icons.end() ? "" : icon->second;
}

packages::Contents FakePackageReader::Refusal(packages::Problem problem, std::string detail) {
  packages::Contents contents;
  contents.problem = problem;
  contents.detail = std::move(detail);
  return contents;
}

}  // namespace fakes
