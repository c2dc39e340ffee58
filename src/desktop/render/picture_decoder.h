// Decodes PNG pictures on a few threads of its own, so that the window's
// frames never wait for a decode they can do without: the picture cache
// queues the pictures a screen needs and takes them in, decoded, at the
// start of a later frame. The threads start with the first picture queued
// and end with the decoder; what is still queued then is dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/render/cairo_handles.h"

namespace render {

// A picture read from its file: the surface, or why there is none.
struct DecodedPicture {
  SurfacePtr surface;
  std::string problem;
};

// Reads and decodes one PNG file; safe on any thread. `name` is the
// picture's name in the messages.
DecodedPicture DecodePngFile(const std::string& name, const std::string& path);

class PictureDecoder {
 public:
  // How a picture is decoded and how a decoding thread is started; tests
  // put in ones that fail.
  using DecodeFunction = std::function<DecodedPicture(const std::string& name, const std::string& path)>;
  using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

  explicit PictureDecoder(std::size_t threads, DecodeFunction decode = DecodePngFile,
                          ThreadStarter startThread = [](std::function<void()> work) { return std::thread(std::move(work)); });
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the decode of `name` from `path`, unless it is queued, under
  // way or done and not taken yet.
  void Queue(const std::string& name, const std::string& path);
  // Whether `name` is queued, under way or done and not taken yet.
  bool Holds(const std::string& name) const;
  // Whether a decode is queued or under way.
  bool busy() const;

  // The decodes done so far, taken out.
  std::map<std::string, DecodedPicture> TakeDone();
  // The decode of `name`: waited for when it is under way; nullopt when
  // it is not held, or was still queued, in which case it is taken out of
  // the queue so that the caller decodes it at once.
  std::optional<DecodedPicture> Take(const std::string& name);

  // Called on a decoding thread each time a decode is done (the window
  // wakes its loop with it); empty: nothing is called. Not called after
  // this returns.
  void SetOnDone(std::function<void()> onDone);

 private:
  struct Job {
    std::string name;
    std::string path;
  };
  void Work();

  const std::size_t threadCount_;
  const DecodeFunction decode_;
  const ThreadStarter startThread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queued_;
  std::set<std::string> underWay_;
  std::map<std::string, DecodedPicture> done_;
  std::function<void()> onDone_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace render
