#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_data.h"
#include "game/persistence/statistics_data.h"

namespace game {

// One save slot as one file, to carry a farm to another machine or keep it aside: the slot's
// save and statistics streams, whole, in a small checked wrapper:
//
//   "SUNPATCH-SLOT\n", version (u32), save length (u32) and bytes, statistics length (u32) and
//   bytes, CRC-32 of everything before it (u32); numbers little-endian.
//
// An import reads and checks the whole file (wrapper, checksum, both records) before it
// touches anything, and never overwrites a used slot unless told to.
class SaveTransfer {
 public:
  static constexpr std::string_view kMagic = "SUNPATCH-SLOT\n";
  static constexpr uint32_t kVersion = 1;

  struct Result {
    bool ok = false;
    // For the player: what was done, or why nothing was.
    std::string message;
  };
  struct Bundle {
    std::string saveBytes;
    std::string statisticsBytes;  // empty: the slot had no statistics yet
    SaveData save;
  };

  // The slot's files, checked, into `file` (written atomically).
  static Result Export(const std::filesystem::path& saveRoot, int slot,
                       const std::filesystem::path& file);
  // `file` into the slot; a used slot only with `overwrite`. The old files go to the backups.
  static Result Import(const std::filesystem::path& file, const std::filesystem::path& saveRoot,
                       int slot, bool overwrite);
  // Whether `file` would import: read and checked whole, nothing written.
  static Result Check(const std::filesystem::path& file);
  static bool SlotUsed(const std::filesystem::path& saveRoot, int slot);

  static std::string Pack(std::string_view saveBytes, std::string_view statisticsBytes);
  // Null with `error` when any part of the file is wrong.
  static std::optional<Bundle> Unpack(std::string_view bytes, std::string& error);
  static uint32_t Crc32(std::string_view bytes);
};

}  // namespace game
