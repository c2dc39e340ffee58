// The content-opener plugin: hands a package of the app's storage on to
// the game. On a phone it has the system open the file with the app
// registered for its type (Minecraft for .mcpack and .mcaddon); where the
// game's own folder is at hand, the plugin may install the packs into it
// instead. Either way it says what became of the hand-off, and which app
// took the file, so that the screen can tell the user.
//
// A path that is empty or names no file writes the error line
// "File does not exist at path or permission denied: " followed by the path,
// and opens nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/package_reader.h"

namespace content_opener {

enum class Result {
  Opened,           // an app registered for the file took it
  InstalledInGame,  // the packs were put into the game's folders
  NoApp,            // no app could take the file; it stays where it was saved
  Refused,          // the package was not fit to install; nothing was changed
  Failed,           // installing into the game's folders failed; see leftChanged
  NoFile,           // the path was empty or named no file
};

struct InstalledPack {
  std::string name;
  std::string version;
  packages::PackKind kind = packages::PackKind::Resources;
  // Where it is now, e.g. "behavior_packs/VO VOD".
  std::string place;
  // A newer version was installed already and was kept: `version` is the
  // one that stays.
  bool keptNewer = false;
  std::string uuid{};
};

struct HandOff {
  Result result = Result::NoFile;
  std::vector<InstalledPack> packs;  // InstalledInGame only
  packages::Problem problem = packages::Problem::None;  // Refused only
  // What happened, in English, for the log.
  std::string detail;
  // InstalledInGame while the game runs: its packs show once it restarts.
  // Opened while the game runs: the running game's own import took it.
  bool gameRunning = false;
  // Failed only: the game's folders could not be put back as they were
  // yet; the next install does it. Otherwise a failure changed nothing.
  bool leftChanged = false;
  // Opened only: the app that took the file, by the name the system shows
  // it under; empty when that is not known.
  std::string openedWith{};
  // Opened only: the app that took it is the game (or its launcher).
  bool openedByGame = false;
};

// A hand-off under way: an install into the game's folders runs as
// background work, so that no frame waits on the disk. The main thread
// looks at it each frame until it is done; dropping it cancels what can
// still be cancelled (an install that waits for another to end).
class PendingHandOff {
 public:
  virtual ~PendingHandOff() = default;
  virtual bool done() const = 0;
  // Whether it waits for another install into the game's folder to end.
  virtual bool waiting() const = 0;
  // What became of it; once done.
  virtual HandOff result() = 0;
};

namespace detail {
class FinishedHandOff : public PendingHandOff {
 public:
  explicit FinishedHandOff(HandOff handOff) : handOff_(std::move(handOff)) {}
  bool done() const override { return true; }
  bool waiting() const override { return false; }
  HandOff result() override { return handOff_; }

 private:
  HandOff handOff_;
};
}  // namespace detail

class ContentOpener {
 public:
  virtual ~ContentOpener() = default;
  virtual HandOff Open(const std::string& path) = 0;
  // Starts the hand-off; what may take long runs off the main thread. By
  // default the hand-off is Open's, done at once.
  virtual std::unique_ptr<PendingHandOff> Start(const std::string& path) {
    return std::make_unique<detail::FinishedHandOff>(Open(path));
  }
  // Shows the folder that holds the file at `path` in the system's file
  // manager, so that the user can take the package on by hand; false when
  // it cannot be shown.
  virtual bool ShowFolder(const std::string& path) = 0;
};

ContentOpener& Instance();
void Install(ContentOpener* opener);

}  // namespace content_opener
