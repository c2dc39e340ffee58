// A temporary game folder (the launcher's games/com.mojang) per test, in
// the package tests' temporary folder, with helpers that put packs, worlds
// and lists into it the way the game lays them out, and level.dat bytes
// written tag by tag.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packages/package_fixture.h"

namespace game_test {

namespace fs = std::filesystem;

using package_test::ReadText;

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Little-endian NBT, written by hand so that the reader is tested against
// bytes it did not make.
class Nbt {
 public:
  Nbt& Tag(std::uint8_t type, const std::string& name) {
    bytes.push_back(type);
    return Text(name);
  }
  Nbt& Text(const std::string& text) {
    Number(text.size(), 2);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Nbt& Number(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  Nbt& End() {
    bytes.push_back(0);
    return *this;
  }
  // The 8-byte header: storage version and the length, which may be made
  // wrong on purpose.
  std::vector<std::uint8_t> WithHeader(long long length = -1) const {
    Nbt out;
    out.Number(10, 4).Number(length < 0 ? bytes.size() : static_cast<std::uint64_t>(length), 4);
    out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
    return out.bytes;
  }
  std::vector<std::uint8_t> bytes;
};

// A level.dat as the game writes one: other tags around the two read.
inline std::vector<std::uint8_t> GameLevelDat(const std::string& name, long long lastPlayed) {
  Nbt nbt;
  nbt.Tag(10, "").Tag(3, "GameType").Number(1, 4);
  nbt.Tag(10, "experiments").Tag(1, "gametest").Number(1, 1).End();
  nbt.Tag(9, "lastOpenedWithVersion").Number(3, 1).Number(3, 4).Number(1, 4).Number(26, 4).Number(0, 4);
  nbt.Tag(8, "LevelName").Text(name);
  nbt.Tag(4, "LastPlayed").Number(static_cast<std::uint64_t>(lastPlayed), 8);
  nbt.Tag(5, "rainLevel").Number(0, 4).End();
  return nbt.WithHeader();
}

inline std::string Manifest(const std::string& name, const std::string& uuid, const std::string& type,
                            const std::string& version = "[1, 0, 0]", const std::string& dependencies = "[]",
                            const std::string& scope = "") {
  return R"({"format_version": 2, "header": {"name": ")" + name + R"(", "uuid": ")" + uuid + R"(", "version": )" +
         version + (scope.empty() ? "" : R"(, "pack_scope": ")" + scope + "\"") + R"(}, "modules": [{"type": ")" +
         type + R"(", "uuid": "m-)" + uuid + R"(", "version": [1, 0, 0]}], "dependencies": )" + dependencies + "}";
}

class GameFixture : public package_test::PackageFixture {
 protected:
  GameFixture() { fs::create_directories(game()); }

  fs::path game() const { return root() / "com.mojang"; }
  std::string gameFolder() const { return game().string(); }

  // An installed pack: its folder under the kind's folder with manifest.json.
  void InstallPack(const std::string& kindFolder, const std::string& folder, const std::string& manifest) const {
    WriteText(game() / kindFolder / folder / "manifest.json", manifest);
  }

  fs::path MakeWorld(const std::string& folder, const std::string& name, long long lastPlayed,
                     bool nameFile = true) const {
    const fs::path world = game() / "minecraftWorlds" / folder;
    fs::create_directories(world / "db");
    const auto bytes = GameLevelDat(name, lastPlayed);
    std::ofstream(world / "level.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (nameFile) WriteText(world / "levelname.txt", name);
    return world;
  }

  fs::path globalList() const { return game() / "minecraftpe" / "global_resource_packs.json"; }
};

}  // namespace game_test
