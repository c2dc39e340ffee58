// A file opened to be read whole, by a read or as the source of a copy:
// looked at before it is opened (opening a pipe or a device could block),
// then opened, and counted as it is taken, with the faults of the file
// layer applied. The texts are those of a failed read.
#pragma once

#include <cstdint>
#include <string>

#include "engine/file_faults.h"

namespace engine::detail {

class SourceFile {
 public:
  SourceFile(const std::string& path, const ReadFault& fault);
  ~SourceFile();
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Why the file cannot be read ("No such file or directory", "Not a
  // regular file"); empty once it is open.
  const std::string& problem() const { return problem_; }
  int fd() const { return fd_; }
  // The size the file had when it was opened.
  std::uint64_t expected() const { return expected_; }
  std::uint64_t got() const { return got_; }

  // At most `wanted` bytes may be taken next; 0 when a fault breaks the
  // read here. A fault applies within the size the file had at the start.
  std::uint64_t Allowance(std::uint64_t wanted) const;
  void Took(std::uint64_t n) { got_ += n; }

  // "the read broke off after N of M bytes (WHY)"
  std::string BrokeOff(const std::string& why) const;
  // Why the read ends short here: a fault, or the file became shorter.
  std::string EndReason() const;

 private:
  int fd_ = -1;
  std::string problem_;
  const ReadFault fault_;
  std::uint64_t expected_ = 0;
  std::uint64_t got_ = 0;
};

}  // namespace engine::detail
