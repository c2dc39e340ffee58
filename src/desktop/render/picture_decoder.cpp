#include "desktop/render/picture_decoder.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace render {

DecodedPicture DecodePngFile(const std::string& name, const std::string& path) {
  DecodedPicture out;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    out.problem = name + ": no such file (" + path + ")";
  } else if (!std::filesystem::is_regular_file(path, error)) {
    out.problem = name + ": not a file (" + path + ")";
  } else {
    SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      out.problem = name + ": cannot be read as a PNG picture (" + path + "): " + cairo_status_to_string(status);
    } else {
      out.surface = std::move(surface);
    }
  }
  return out;
}

namespace {

// A decode that throws (out of memory, say) is a picture that cannot be
// read, not the end of a decoding thread and of the window with it.
DecodedPicture DecodeGuarded(const PictureDecoder::DecodeFunction& decode, const std::string& name,
                             const std::string& path) {
  try {
    return decode(name, path);
  } catch (const std::bad_alloc&) {
    return {nullptr, name + ": cannot be read (out of memory) (" + path + ")"};
  } catch (const std::exception& error) {
    return {nullptr, name + ": cannot be read (" + error.what() + ") (" + path + ")"};
  } catch (...) {
    return {nullptr, name + ": cannot be read (" + path + ")"};
  }
}

}  // namespace

PictureDecoder::PictureDecoder(std::size_t threads, DecodeFunction decode, ThreadStarter startThread)
    : threadCount_(std::max<std::size_t>(1, threads)),
      decode_(std::move(decode)),
      startThread_(std::move(startThread)) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_.clear();
    onDone_ = nullptr;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void PictureDecoder::Queue(const std::string& name, const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || underWay_.count(name) || done_.count(name)) return;
    if (std::any_of(queued_.begin(), queued_.end(), [&](const Job& job) { return job.name == name; })) return;
    queued_.push_back({name, path});
    // One more thread while there is queued work for it, up to the count.
    if (threads_.size() < threadCount_ && threads_.size() < queued_.size() + underWay_.size()) {
      try {
        threads_.push_back(startThread_([this] { Work(); }));
      } catch (const std::system_error&) {
        // With no thread at all nothing would ever take the picture from
        // the queue, and a frame waiting for it would wait for good: it is
        // decoded here instead, at the cost of this frame.
        if (threads_.empty()) {
          queued_.pop_back();
          done_.insert_or_assign(name, DecodeGuarded(decode_, name, path));
          if (onDone_) onDone_();
          return;
        }
      }
    }
  }
  changed_.notify_one();
}

bool PictureDecoder::Holds(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return underWay_.count(name) || done_.count(name) ||
         std::any_of(queued_.begin(), queued_.end(), [&](const Job& job) { return job.name == name; });
}

bool PictureDecoder::busy() const {
  std::lock_guard lock(mutex_);
  return !queued_.empty() || !underWay_.empty();
}

std::map<std::string, DecodedPicture> PictureDecoder::TakeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

std::optional<DecodedPicture> PictureDecoder::Take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto queued = std::find_if(queued_.begin(), queued_.end(), [&](const Job& job) { return job.name == name; });
  if (queued != queued_.end()) {
    queued_.erase(queued);
    return std::nullopt;
  }
  changed_.wait(lock, [&] { return !underWay_.count(name); });
  auto found = done_.find(name);
  if (found == done_.end()) return std::nullopt;
  DecodedPicture out = std::move(found->second);
  done_.erase(found);
  return out;
}

void PictureDecoder::SetOnDone(std::function<void()> onDone) {
  std::lock_guard lock(mutex_);
  onDone_ = std::move(onDone);
}

void PictureDecoder::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    Job job = std::move(queued_.front());
    queued_.pop_front();
    underWay_.insert(job.name);
    lock.unlock();
    DecodedPicture decoded = DecodeGuarded(decode_, job.name, job.path);
    lock.lock();
    underWay_.erase(job.name);
    done_.insert_or_assign(job.name, std::move(decoded));
    // Under the lock, so that a callback taken away is never called after.
    if (onDone_) onDone_();
    changed_.notify_all();
  }
}

}  // namespace render
