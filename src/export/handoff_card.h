// What the hand-off card says after a press of an install button: the
// packs that went to the game (each with its icon, name, kind and
// version), the companions that came with the add-on, what it still
// needs, the next step for that kind of pack, or why nothing was
// installed, in the device's language. Built from what the press came to,
// so that it can be checked without a screen.
#pragma once

#include <string>
#include <vector>

#include "platform/content_opener.h"
#include "platform/game_link.h"
#include "platform/package_reader.h"

namespace exporting {

// One package a press handed off: the add-on's own, or one of the app's
// packages that it needs (a companion).
struct Delivery {
  std::string path;  // where it was saved
  bool companion = false;
  packages::Contents contents;     // its packs, as the package says
  std::vector<std::string> icons;  // a picture per pack of `contents`; empty: none
  content_opener::HandOff handOff;
};

struct PressOutcome {
  // Where the press stopped before its hand-off, if it did.
  enum class Stop { None, Unreadable, NotSaved, NotHandedOn };
  Stop stop = Stop::None;
  packages::Problem problem = packages::Problem::None;  // NotHandedOn
  std::vector<Delivery> deliveries;                     // companions first, the add-on last
  // Packs it needs that are not installed and did not come with it.
  std::vector<game_link::NeededPack> missing;
  // The game's folder is at hand, so the packs can be turned on from here.
  bool gameFolder = false;
};

enum class NextStep { None, InWorld, Everywhere };

struct CardPack {
  std::string name;
  std::string detail;  // "Behavior pack · 1.2.0"
  std::string icon;    // a picture file; empty: the card's own picture
};

struct CardContent {
  bool failed = false;
  std::string title;
  std::vector<CardPack> packs;  // companions first
  std::string message;
  NextStep next = NextStep::None;
  std::vector<std::string> uuids;  // what the next step turns on
  // The saved package, for its folder to be opened or its path copied;
  // empty when there is none to offer.
  std::string savedPath;
};

CardContent CardOf(const PressOutcome& outcome);

// What turning the packs on came to, in the device's language; `place` is
// the world's name, empty for the whole game.
std::string TurnOnMessage(const game_link::TurnOnResult& result, const std::string& place);

// "Last played 2024-05-01 14:03" in local time, or "Not played yet".
std::string LastPlayedLine(long long unixSeconds);

// "Behavior pack · 1.2.0".
std::string PackDetail(packages::PackKind kind, const std::string& version);

}  // namespace exporting
