#include "desktop/packages/unpack.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "desktop/packages/folder_lock.h"

namespace packages {

namespace {

// Below this much per thread, another thread costs more than it saves.
constexpr std::uint64_t kBytesPerThread = 4 << 20;

struct FileJob {
  size_t pack;
  std::span<const std::string> parent;  // the folder, relative to the staged folder
  const std::string* name;
  const ZipEntry* entry;
};

void MakeFolders(const StagedPack& staged) {
  std::set<std::vector<std::string>> folders;
  for (const ScannedPack::Item& item : staged.pack->items) {
    const size_t depth = item.entry->type == EntryType::Folder ? item.path.size() : item.path.size() - 1;
    for (size_t i = 1; i <= depth; ++i) folders.emplace(item.path.begin(), item.path.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // In order, so that every folder's parent is made before it.
  for (const std::vector<std::string>& folder : folders) {
    std::span<const std::string> parent(folder.data(), folder.size() - 1);
    const auto above = staged.folder->OpenBeneath(parent);
    if (!above) throw FolderError(ENOENT, "cannot open the folder " + staged.folder->path());
    above->MakeChild(folder.back());
  }
}

void WriteAll(int fd, std::span<const std::uint8_t> piece, const std::string& path) {
  size_t done = 0;
  while (done < piece.size()) {
    const ssize_t wrote = ::write(fd, piece.data() + done, piece.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) throw FolderError(errno, "cannot write " + path);
    done += static_cast<size_t>(wrote);
  }
}

class Unpacker {
 public:
  Unpacker(std::span<const StagedPack> packs, const UnpackOptions& options) : packs_(packs), options_(options) {
    for (size_t p = 0; p < packs.size(); ++p) {
      for (const ScannedPack::Item& item : packs[p].pack->items) {
        if (item.entry->type != EntryType::File) continue;
        jobs_.push_back({p, std::span(item.path.data(), item.path.size() - 1), &item.path.back(), item.entry});
        total_ += item.entry->size;
      }
    }
    // Files of one folder one after another, so that a thread mostly finds
    // the folder it has open.
    std::stable_sort(jobs_.begin(), jobs_.end(), [](const FileJob& a, const FileJob& b) {
      if (a.pack != b.pack) return a.pack < b.pack;
      return std::lexicographical_compare(a.parent.begin(), a.parent.end(), b.parent.begin(), b.parent.end());
    });
  }

  void Run() {
    const std::uint64_t byBytes = std::max<std::uint64_t>(1, total_ / kBytesPerThread);
    const unsigned threads = static_cast<unsigned>(
        std::min<std::uint64_t>({byBytes, std::max(1u, options_.maxThreads), std::max<size_t>(1, jobs_.size())}));
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
      for (unsigned i = 1; i < threads; ++i) helpers.emplace_back([this] { Work(true); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for: the ones there are do the work.
    }
    Work(false);
    for (std::thread& helper : helpers) helper.join();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void Work(bool ownReaders) {
    std::map<const ZipArchive*, ZipArchive> readers;
    std::optional<FolderHandle> parent;
    const FileJob* parentOf = nullptr;
    try {
      while (!failed_.load(std::memory_order_relaxed)) {
        const size_t index = next_.fetch_add(1, std::memory_order_relaxed);
        if (index >= jobs_.size()) break;
        if (options_.stop.stop_requested()) throw Cancelled();
        const FileJob& job = jobs_[index];
        const StagedPack& staged = packs_[job.pack];
        const ZipArchive* archive = staged.pack->archive;
        if (ownReaders) {
          auto found = readers.find(archive);
          if (found == readers.end()) found = readers.emplace(archive, archive->Reopen()).first;
          archive = &found->second;
        }
        if (!parentOf || parentOf->pack != job.pack || !std::equal(parentOf->parent.begin(), parentOf->parent.end(),
                                                                   job.parent.begin(), job.parent.end())) {
          parent = staged.folder->OpenBeneath(job.parent);
          if (!parent) throw FolderError(ENOENT, "cannot open a folder under " + staged.folder->path());
          parentOf = &job;
        }
        const std::string path = parent->PathOf(*job.name);
        UniqueFd file = parent->CreateFile(*job.name);
        archive->ReadInPieces(*job.entry, job.entry->size,
                              [&](std::span<const std::uint8_t> piece) { WriteAll(file.get(), piece, path); });
        file.Close(path);
        Done(job.entry->size);
      }
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!error_) error_ = std::current_exception();
      failed_.store(true, std::memory_order_relaxed);
    }
  }

  void Done(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    done_ += bytes;
    if (options_.progress) options_.progress(done_, total_);
    if (options_.afterStep) options_.afterStep("file unpacked");
  }

  std::span<const StagedPack> packs_;
  const UnpackOptions& options_;
  std::vector<FileJob> jobs_;
  std::uint64_t total_ = 0;
  std::atomic<size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr error_;
  std::uint64_t done_ = 0;
};

}  // namespace

void UnpackPacks(std::span<const StagedPack> packs, const UnpackOptions& options) {
  for (const StagedPack& staged : packs) MakeFolders(staged);
  Unpacker(packs, options).Run();
}

}  // namespace packages
