#include "engine/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/error_text.h"

namespace engine::detail {

SourceFile::SourceFile(const std::string& path, const ReadFault& fault) : fault_(fault) {
  if (fault_.permissionDenied) {
    problem_ = ErrorText(EACCES);
    return;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    problem_ = ErrorText(errno);
    return;
  }
  if (S_ISDIR(info.st_mode)) {
    problem_ = ErrorText(EISDIR);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    problem_ = "Not a regular file";
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    problem_ = ErrorText(errno);
    return;
  }
  expected_ = static_cast<std::uint64_t>(info.st_size);
}

SourceFile::~SourceFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t SourceFile::Allowance(std::uint64_t wanted) const {
  if (!fault_.breakAfter || got_ >= expected_) return wanted;
  return *fault_.breakAfter > got_ ? std::min(wanted, *fault_.breakAfter - got_) : 0;
}

std::string SourceFile::BrokeOff(const std::string& why) const {
  return "the read broke off after " + std::to_string(got_) + " of " + std::to_string(expected_) + " bytes (" + why +
         ")";
}

std::string SourceFile::EndReason() const {
  return Allowance(1) == 0 ? BrokeOff(ErrorText(EIO)) : BrokeOff("the file became shorter");
}

}  // namespace engine::detail
