// Turning installed packs on and off: in a world (its
// world_behavior_packs.json and world_resource_packs.json) or for the whole
// game (minecraftpe/global_resource_packs.json, resource packs only).
//
// Turning a pack on turns on, with it, the installed packs it depends on
// (and theirs), as the game does when a player turns it on. A pack whose
// dependency is not installed, or is older than it asks for, is not turned
// on: the game would refuse it. Its result names what it needs, with the
// package that holds it when the caller knows one.
//
// A change reads every list it touches first: when one cannot be read
// (not JSON, not an array) nothing is written. The lists are then saved
// one by one (pack_list.h); when a later one fails, the earlier ones are
// put back. Changes to one game folder take turns under its lock.
//
// Nothing here asks whether the game runs: callers refuse first
// (game_process.h), since the game keeps its lists open while it runs.
#pragma once

#include <string>
#include <vector>

#include "desktop/game/installed_packs.h"
#include "desktop/game/worlds.h"
#include "platform/package_reader.h"

namespace game {

// Where packs are turned on: a world, or the whole game.
struct ListPlace {
  bool global = false;
  World world;  // when not global

  static ListPlace Global() { return {true, {}}; }
  static ListPlace InWorld(World world) { return {false, std::move(world)}; }
  // "\"My World\"" or "the whole game", for messages.
  std::string Describe() const;
};

// The list of the place that packs of `kind` go on; empty when packs of the
// kind are never listed there (skin packs; behaviour packs globally).
std::string ListFile(const std::string& gameFolder, const ListPlace& place, packages::PackKind kind);

struct NeededPack {
  std::string uuid;
  std::string version;           // the least version asked for; may be empty
  std::string name;              // from the known packages; empty: not known
  std::string package;           // the package that holds it; empty: not known
  std::string installedVersion;  // set when an older version is installed
};

struct PackSwitch {
  enum class Status {
    TurnedOn,      // put on its list
    Updated,       // was listed at another version; now at the installed one
    AlreadyOn,     // was listed at the installed version
    TurnedOff,     // taken off its list
    WasOff,        // was not on the list it would be on
    NotForPlace,   // refused: this kind or scope of pack is not turned on there (`reason`)
    NeedsPacks,    // refused: packs it needs are not installed (`needs`)
    NotInstalled,  // no pack of this uuid is in the game's folder
  };
  std::string uuid;
  std::string name;  // empty when not installed
  packages::PackKind kind = packages::PackKind::Resources;
  std::string version;
  Status status = Status::NotInstalled;
  // Turned on because a pack that was asked for needs it.
  bool companion = false;
  std::string reason;
  std::vector<NeededPack> needs;
  // Turning off: the packs still on the list that need this one.
  std::vector<std::string> neededBy;
  std::string listFile;
};

struct SwitchReport {
  // A list that could not be read or written: then nothing changed.
  std::string problem;
  bool listUnreadable = false;  // the problem is a list that is not one (not JSON, not an array)
  std::vector<PackSwitch> packs;  // in the order asked, each pack's companions before it

  // Every pack asked for is on (or off) as asked.
  bool done() const;
};

// Turns the packs of these uuids on at `place`, with their dependencies.
SwitchReport TurnOn(const std::string& gameFolder, const ListPlace& place, const std::vector<std::string>& uuids,
                    const KnownPacks& known = {});

// Takes the packs of these uuids off the lists of `place`. A uuid that is
// not installed is looked for in every list of the place, so a pack removed
// from the game's folders can still be taken off; on none of them, it is
// NotInstalled.
SwitchReport TurnOff(const std::string& gameFolder, const ListPlace& place, const std::vector<std::string>& uuids);

// The packs that the installed pack of `uuid` needs, directly or through
// the packs it needs, and that are not installed (or older than asked
// for); none when all are there.
std::vector<NeededPack> MissingDependencies(const InstalledPacks& installed, const std::string& uuid,
                                            const KnownPacks& known = {});

// Whether the lists a change of packs of these kinds at `place` would
// write can be read; the problem of the first that cannot, else empty. An
// install checks this first, so that a bad list stops it before anything
// is installed.
std::string ListsProblem(const std::string& gameFolder, const ListPlace& place,
                         const std::vector<packages::PackKind>& kinds);

// The places whose lists name the uuid: each world's name, and "the whole
// game" for the global list. Lists that cannot be read are in `unreadable`.
struct Listings {
  std::vector<std::string> places;
  std::vector<std::string> unreadable;
};
Listings PlacesListing(const std::string& gameFolder, const std::string& uuid);

}  // namespace game
