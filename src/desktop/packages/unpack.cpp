#include "desktop/packages/unpack.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "desktop/packages/folder_lock.h"
#include "desktop/packages/parallel_jobs.h"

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
    const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(byBytes, std::max(1u, options_.maxThreads)));
    std::vector<Thread> state(threads);
    RunJobs(jobs_.size(), threads, [&](size_t index, unsigned thread) {
      if (options_.stop.stop_requested()) throw Cancelled();
      Write(jobs_[index], state[thread], thread != 0);
    });
  }

 private:
  // What a thread keeps between its files: its own readers of the
  // archives, and the folder it wrote into last.
  struct Thread {
    std::map<const ZipArchive*, ZipArchive> readers;
    std::optional<FolderHandle> parent;
    const FileJob* parentOf = nullptr;
  };

  void Write(const FileJob& job, Thread& thread, bool ownReaders) {
    const StagedPack& staged = packs_[job.pack];
    const ZipArchive* archive = staged.pack->archive;
    if (ownReaders) {
      auto found = thread.readers.find(archive);
      if (found == thread.readers.end()) found = thread.readers.emplace(archive, archive->Reopen()).first;
      archive = &found->second;
    }
    const FileJob* last = thread.parentOf;
    if (!last || last->pack != job.pack ||
        !std::equal(last->parent.begin(), last->parent.end(), job.parent.begin(), job.parent.end())) {
      thread.parent = staged.folder->OpenBeneath(job.parent);
      if (!thread.parent) throw FolderError(ENOENT, "cannot open a folder under " + staged.folder->path());
      thread.parentOf = &job;
    }
    const std::string path = thread.parent->PathOf(*job.name);
    UniqueFd file = thread.parent->CreateFile(*job.name);
    archive->ReadInPieces(*job.entry, job.entry->size,
                          [&](std::span<const std::uint8_t> piece) { WriteAll(file.get(), piece, path); });
    file.Close(path);
    Done(job.entry->size);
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
  std::mutex mutex_;
  std::uint64_t done_ = 0;
};

}  // namespace

void UnpackPacks(std::span<const StagedPack> packs, const UnpackOptions& options) {
  for (const StagedPack& staged : packs) MakeFolders(staged);
  Unpacker(packs, options).Run();
}

}  // namespace packages
