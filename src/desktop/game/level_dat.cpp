#include "desktop/game/level_dat.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace game {

namespace {

constexpr std::size_t kHeaderBytes = 8;
// A level.dat is a few kilobytes; anything near this is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// A world's tags nest a few levels; the reader recurses once per level.
constexpr int kMaxDepth = 64;

enum Tag : std::uint8_t {
  End = 0,
  Byte = 1,
  Short = 2,
  Int = 3,
  Long = 4,
  Float = 5,
  Double = 6,
  ByteArray = 7,
  String = 8,
  List = 9,
  Compound = 10,
  IntArray = 11,
  LongArray = 12,
};

// Why reading stopped.
enum class Stop { None, Cut, Malformed };

class NbtReader {
 public:
  explicit NbtReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Stop stop() const { return stop_; }

  bool Take(std::size_t count, std::span<const std::uint8_t>* taken = nullptr) {
    if (stop_ != Stop::None) return false;
    if (bytes_.size() - at_ < count) {
      stop_ = Stop::Cut;
      return false;
    }
    if (taken) *taken = bytes_.subspan(at_, count);
    at_ += count;
    return true;
  }

  // Little-endian unsigned value of `count` bytes.
  bool Number(std::size_t count, std::uint64_t& value) {
    std::span<const std::uint8_t> taken;
    if (!Take(count, &taken)) return false;
    value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | taken[i];
    return true;
  }

  bool Text(std::string& text) {
    std::uint64_t length = 0;
    std::span<const std::uint8_t> taken;
    if (!Number(2, length) || !Take(static_cast<std::size_t>(length), &taken)) return false;
    text.assign(taken.begin(), taken.end());
    return true;
  }

  // A count of elements: a signed 32-bit number that must not be negative.
  bool Count(std::uint64_t& count) {
    if (!Number(4, count)) return false;
    if (count & 0x80000000u) return Malformed();
    return true;
  }

  bool Malformed() {
    if (stop_ == Stop::None) stop_ = Stop::Malformed;
    return false;
  }

  // Skips the payload of a tag of `type`.
  bool SkipPayload(std::uint8_t type, int depth) {
    if (depth > kMaxDepth) return Malformed();
    std::uint64_t count = 0;
    switch (type) {
      case Byte: return Take(1);
      case Short: return Take(2);
      case Int:
      case Float: return Take(4);
      case Long:
      case Double: return Take(8);
      case ByteArray: return Count(count) && TakeElements(count, 1);
      case IntArray: return Count(count) && TakeElements(count, 4);
      case LongArray: return Count(count) && TakeElements(count, 8);
      case String: return Number(2, count) && Take(static_cast<std::size_t>(count));
      case List: {
        std::uint64_t elementType = 0;
        if (!Number(1, elementType) || !Count(count)) return false;
        if (elementType > LongArray) return Malformed();
        // An empty list may name any element type, End included.
        if (count == 0 || elementType == End) return count == 0 || Malformed();
        if (const std::size_t size = FixedSize(static_cast<std::uint8_t>(elementType)); size > 0) {
          return TakeElements(count, size);
        }
        for (std::uint64_t i = 0; i < count; ++i) {
          if (!SkipPayload(static_cast<std::uint8_t>(elementType), depth + 1)) return false;
        }
        return true;
      }
      case Compound: {
        for (;;) {
          std::uint64_t child = 0;
          std::string name;
          if (!Number(1, child)) return false;
          if (child == End) return true;
          if (child > LongArray) return Malformed();
          if (!Text(name) || !SkipPayload(static_cast<std::uint8_t>(child), depth + 1)) return false;
        }
      }
      default: return Malformed();
    }
  }

 private:
  static std::size_t FixedSize(std::uint8_t type) {
    switch (type) {
      case Byte: return 1;
      case Short: return 2;
      case Int:
      case Float: return 4;
      case Long:
      case Double: return 8;
      default: return 0;
    }
  }

  bool TakeElements(std::uint64_t count, std::size_t size) {
    if (count > (bytes_.size() - at_) / size) {
      if (stop_ == Stop::None) stop_ = Stop::Cut;
      return false;
    }
    return Take(static_cast<std::size_t>(count) * size);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  Stop stop_ = Stop::None;
};

}  // namespace

LevelDat ReadLevelDat(std::span<const std::uint8_t> bytes) {
  LevelDat result;
  if (bytes.size() < kHeaderBytes) {
    result.problem = "cut short before its header ends";
    return result;
  }
  // The length field (bytes 4 to 7) is not trusted: the NBT runs to the end
  // of its root compound.
  NbtReader reader(bytes.subspan(kHeaderBytes));
  std::uint64_t rootType = 0;
  std::string rootName;
  if (!reader.Number(1, rootType) || rootType != Compound || !reader.Text(rootName)) {
    result.problem = reader.stop() == Stop::Cut ? "cut short before its tags" : "not NBT after its header";
    return result;
  }
  for (;;) {
    std::uint64_t type = 0;
    std::string name;
    if (!reader.Number(1, type) || type == End) break;
    if (type > LongArray) {
      reader.Malformed();
      break;
    }
    if (!reader.Text(name)) break;
    if (name == "LevelName" && type == String) {
      std::string value;
      if (!reader.Text(value)) break;
      result.levelName = std::move(value);
    } else if (name == "LastPlayed" && type == Long) {
      std::uint64_t value = 0;
      if (!reader.Number(8, value)) break;
      result.lastPlayed = static_cast<long long>(value);
    } else if (!reader.SkipPayload(static_cast<std::uint8_t>(type), 1)) {
      break;
    }
  }
  if (reader.stop() == Stop::Cut) result.problem = "cut short";
  else if (reader.stop() == Stop::Malformed) result.problem = "not NBT past its first tags";
  return result;
}

LevelDat ReadLevelDatFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  LevelDat result;
  if (error) {
    result.problem = "no level.dat";
    return result;
  }
  if (size > kMaxFileBytes) {
    result.problem = "level.dat is too large to be one";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    result.problem = "level.dat cannot be read";
    return result;
  }
  return ReadLevelDat(bytes);
}

std::vector<std::uint8_t> LevelDatBytes(const std::string& levelName, long long lastPlayed) {
  std::vector<std::uint8_t> nbt;
  auto number = [&](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) nbt.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto text = [&](const std::string& value) {
    number(value.size(), 2);
    nbt.insert(nbt.end(), value.begin(), value.end());
  };
  auto tag = [&](std::uint8_t type, const std::string& name) {
    nbt.push_back(type);
    text(name);
  };
  tag(Compound, "");
  tag(String, "LevelName");
  text(levelName.substr(0, 0xFFFF));
  tag(Long, "LastPlayed");
  number(static_cast<std::uint64_t>(lastPlayed), 8);
  nbt.push_back(End);

  // The storage version the game writes today, then the length.
  constexpr std::uint32_t kStorageVersion = 10;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(kStorageVersion >> (8 * i)));
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(nbt.size() >> (8 * i)));
  bytes.insert(bytes.end(), nbt.begin(), nbt.end());
  return bytes;
}

}  // namespace game
