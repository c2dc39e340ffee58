// A second process that writes through the file layer, for the tests of
// what several instances of the app do to the same files at once.
//
//   file_writer hold TARGET
//       starts a whole-file write of TARGET, prints the path of its
//       temporary file, and ends without finishing the write or cleaning
//       up (as a process that is killed) once its standard input closes;
//   file_writer append FILE TAG COUNT
//       waits for a line on standard input, then appends COUNT records
//       tagged TAG to FILE; records vary in size up to 256 KiB, so that a
//       write takes long enough for another process's to meet it.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/append_record.h"
#include "engine/file_replacement.h"

namespace {

int Hold(const std::string& target) {
  engine::detail::FileReplacement out(target, nullptr);
  const std::string part = "part of a picture";
  out.Write({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()});
  std::cout << out.temporaryPath() << std::endl;
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  std::_Exit(0);  // no destructors: the temporary file stays, as after a kill
}

int Append(const std::string& file, const std::string& tag, int count) {
  std::string go;
  std::getline(std::cin, go);
  for (int i = 0; i < count; ++i) {
    const std::size_t padding = (static_cast<std::size_t>(i) * 7919u) % (256u << 10);
    engine::files::AppendRecord(file, tag + " " + std::to_string(i) + " " + std::to_string(padding) + " " +
                                          std::string(padding, tag.front()) + "\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "hold" && argc == 3) return Hold(argv[2]);
    if (mode == "append" && argc == 5) return Append(argv[2], argv[3], std::atoi(argv[4]));
  } catch (const std::exception& e) {
    std::cerr << "file_writer: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: file_writer hold TARGET | append FILE TAG COUNT\n";
  return 2;
}
