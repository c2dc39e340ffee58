#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/error_text.h"
#include "engine/log_sinks.h"
#include "engine/trace.h"
#include "platform/engine/files.h"

namespace engine::log {

namespace {
rx::Event<Level, std::string_view>& Sinks() {
  static rx::Event<Level, std::string_view> sinks;
  return sinks;
}
}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

void Write(Level level, std::string_view text) {
  std::string line = "log ";
  line += LevelName(level);
  line += ' ';
  line += text;
  trace::Emit(line);
  Sinks().Raise(level, text);
}

rx::Subscription AddSink(Sink sink) { return Sinks().Subscribe(std::move(sink)); }

Sink FileSink(const std::string& path) {
  std::FILE* raw = std::fopen(path.c_str(), "a");
  if (!raw) throw files::IoError("Cannot open log file: " + detail::ErrorText(errno) + ": " + path);
  struct File {
    std::FILE* file;
    std::mutex mutex;
    ~File() { std::fclose(file); }
  };
  auto file = std::make_shared<File>();
  file->file = raw;
  return [file](Level level, std::string_view text) {
    std::lock_guard lock(file->mutex);
    std::string line(LevelName(level));
    line += ' ';
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file->file);
    std::fflush(file->file);
  };
}

}  // namespace engine::log
