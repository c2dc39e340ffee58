// Reads what the world list shows of a world's level.dat: the world's name
// (LevelName) and when it was last played (LastPlayed). The file is a
// 4-byte little-endian storage version, a 4-byte little-endian length and
// then uncompressed little-endian NBT, a root compound holding the tags.
//
// The reading is lenient, as the game's own files ask: the length field is
// not trusted (some files' is off), the bytes after the header are read to
// the end of the root compound or of the file, and a file cut short still
// gives the tags that came before the cut. Nothing is ever read past the
// end of the bytes, and nesting deeper than any world's is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

struct LevelDat {
  std::string levelName;              // empty: the file has none
  std::optional<long long> lastPlayed;  // Unix seconds
  // Why the file could not be read whole ("cut short", "not NBT"); the
  // tags found before the problem are kept.
  std::string problem;
};

LevelDat ReadLevelDat(std::span<const std::uint8_t> bytes);

// The file at `path`; a missing or unreadable file is a problem, and so is
// one larger than any level.dat (the file is then not read).
LevelDat ReadLevelDatFile(const std::string& path);

// A level.dat of a new world with these two tags, as the game lays one out,
// for the scenario runner's worlds.
std::vector<std::uint8_t> LevelDatBytes(const std::string& levelName, long long lastPlayed);

}  // namespace game
