/*
 * Carries one slot between its folder and a single checked file. Export reads the slot's streams,
 * decodes them as a test and packs the bytes as they were. Check and Import both go through
 * Unpack, which yields a bundle only after the wrapper, the checksum and the records have passed.
 * Import then settles everything that can be refused without writing, and replaces the statistics,
 * the save and the slot table in that order. Failures come back as text, either in the Result or
 * through the error argument.
 */
#include "game/persistence/save_transfer.h"

#include <array>

#include "engine/storage/atomic_file.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_info_data.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSlotsFile = "saves.dat";
constexpr const char* kSaveFile = "save.dat";
constexpr const char* kSaveBackup = "save_backup.dat";
constexpr const char* kStatisticsFile = "statistics.dat";
constexpr const char* kStatisticsBackup = "statistics_backup.dat";

fs::path SlotFolder(const fs::path& root, int slot) {
  return root / ("slot" + std::to_string(slot));
}

// Export and Import ask this before the number reaches a path or is cast to size_t. SlotUsed does
// not ask, and leaves the range to its caller.
bool SlotInRange(int slot) {
  return slot >= 0 && slot < SaveInfoData::kNumberSlots;
}

std::string SlotRangeMessage(int slot) {
  return "there is no slot " + std::to_string(slot) + " (slots are 0 to " +
         std::to_string(SaveInfoData::kNumberSlots - 1) + ")";
}

// Shifting makes the byte order independent of the machine: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads a number at `at` and moves past it; false at the end of the bytes.
bool GetU32(std::string_view bytes, size_t& at, uint32_t& value) {
  // The subtraction needs `at` to be no greater than the size, or it would wrap round to a huge
  // number. That holds because `at` starts after a magic that was found and moves only over bytes
  // known to be there.
  if (bytes.size() - at < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i)
    value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  at += 4;
  return true;
}

bool GetBlock(std::string_view bytes, size_t& at, std::string& block) {
  uint32_t length = 0;
  // The length is compared with what remains, not added to `at`, so a huge value cannot overflow.
  // It is also checked before the copy, so a damaged length allocates nothing.
  if (!GetU32(bytes, at, length) || bytes.size() - at < length) return false;
  block.assign(bytes.substr(at, length));
  at += length;
  return true;
}

// Copies the old file aside, then writes the new one in its place.
bool Replace(const fs::path& path, const fs::path& backup, std::string_view bytes,
             std::string& error) {
  std::error_code ec;
  // With no old file there is nothing to keep, and the write goes ahead. If the copy fails the
  // function stops before the write, and the old file stays in place.
  if (fs::exists(path, ec) && !engine::AtomicFile::Copy(path, backup, error)) return false;
  return engine::AtomicFile::Write(path, bytes, error);
}

}  // namespace

uint32_t SaveTransfer::Crc32(std::string_view bytes) {
  // Built at the first call and kept. Entry i is the effect of the byte i after eight steps of the
  // reflected CRC-32 polynomial, so the loop below handles a byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes)
    crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xff] ^ (crc >> 8);
  // The usual CRC-32 start and final inversion: no bytes give 0, and the text "123456789" gives
  // 0xCBF43926.
  return crc ^ 0xFFFFFFFFu;
}

std::string SaveTransfer::Pack(std::string_view saveBytes, std::string_view statisticsBytes) {
  std::string out(kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(saveBytes.size()));
  out += saveBytes;
  PutU32(out, static_cast<uint32_t>(statisticsBytes.size()));
  out += statisticsBytes;
  // The checksum is computed before its own four bytes are added, so it covers everything from the
  // magic to the statistics. A save of 100 bytes without statistics makes a file of 14 + 4 + 4 +
  // 100 + 4 + 4 = 130 bytes.
  PutU32(out, Crc32(out));
  return out;
}

std::optional<SaveTransfer::Bundle> SaveTransfer::Unpack(std::string_view bytes,
                                                         std::string& error) {
  if (!bytes.starts_with(kMagic)) {
    error = "not an exported save slot";
    return std::nullopt;
  }
  size_t at = kMagic.size();
  uint32_t version = 0;
  Bundle bundle;
  if (!GetU32(bytes, at, version)) {
    error = "the file ends early";
    return std::nullopt;
  }
  // Settled before the lengths are read, since the layout below is known to hold for this version
  // only.
  if (version != kVersion) {
    error = "made by a newer game (format " + std::to_string(version) + ")";
    return std::nullopt;
  }
  uint32_t crc = 0;
  if (!GetBlock(bytes, at, bundle.saveBytes) || !GetBlock(bytes, at, bundle.statisticsBytes)) {
    error = "the file ends early";
    return std::nullopt;
  }
  // The end of the part that the checksum covers, kept because reading the checksum moves `at` on.
  const size_t body = at;
  if (!GetU32(bytes, at, crc)) {
    error = "the file ends early";
    return std::nullopt;
  }
  // Extra bytes lie outside the checksum, so they have to be refused by a test of their own.
  if (at != bytes.size()) {
    error = "the file has " + std::to_string(bytes.size() - at) + " bytes too many";
    return std::nullopt;
  }
  // Compared before the records are decoded, so that damage is reported as damage and not as
  // whatever the decoder trips over.
  if (crc != Crc32(bytes.substr(0, body))) {
    error = "the file is damaged (its checksum does not match)";
    return std::nullopt;
  }
  auto save = SaveFileCodec::ReadSaveData(bundle.saveBytes);
  if (!save.record) {
    error = "its save does not load: " + save.error;
    return std::nullopt;
  }
  // Empty statistics are allowed. Otherwise they are decoded only as a test: the bundle keeps
  // their bytes, while of the save it keeps the record too, whose time Import needs.
  if (!bundle.statisticsBytes.empty()) {
    auto statistics = SaveFileCodec::ReadStatisticsData(bundle.statisticsBytes);
    if (!statistics.record) {
      error = "its statistics do not load: " + statistics.error;
      return std::nullopt;
    }
  }
  bundle.save = std::move(*save.record);
  return bundle;
}

bool SaveTransfer::SlotUsed(const fs::path& saveRoot, int slot) {
  std::error_code ec;
  // Either sign is enough: a save file in the folder, or an entry in the slot table. A table that
  // cannot be read or decoded counts as no entry; Import has already refused such a table before
  // it asks.
  if (fs::exists(SlotFolder(saveRoot, slot) / kSaveFile, ec)) return true;
  std::string error;
  auto bytes = engine::AtomicFile::Read(saveRoot / kSlotsFile, error);
  if (!bytes) return false;
  auto table = SaveFileCodec::ReadSaveInfoData(*bytes);
  return table.record && static_cast<size_t>(slot) < table.record->slots.size() &&
         table.record->slots[static_cast<size_t>(slot)].has_value();
}

SaveTransfer::Result SaveTransfer::Export(const fs::path& saveRoot, int slot,
                                          const fs::path& file) {
  if (!SlotInRange(slot)) return {false, SlotRangeMessage(slot)};
  const fs::path folder = SlotFolder(saveRoot, slot);
  std::string error;
  auto save = engine::AtomicFile::Read(folder / kSaveFile, error);
  if (!save) return {false, "slot " + std::to_string(slot) + " holds no saved game"};
  // The decoded record is dropped after the test. The file gets the bytes that were read, not a
  // new encoding of them.
  if (auto decoded = SaveFileCodec::ReadSaveData(*save); !decoded.record) {
    return {false, "slot " + std::to_string(slot) + "'s save does not load (" + decoded.error +
                       "); open it in the game once, which restores it from its backup"};
  }
  std::string statistics;
  std::error_code ec;
  if (fs::exists(folder / kStatisticsFile, ec)) {
    auto read = engine::AtomicFile::Read(folder / kStatisticsFile, error);
    // Statistics that do not load are left behind: the game starts them afresh too.
    if (read && SaveFileCodec::ReadStatisticsData(*read).record) statistics = std::move(*read);
  }
  if (!engine::AtomicFile::Write(file, Pack(*save, statistics), error))
    return {false, "could not write " + file.string() + ": " + error};
  return {true, "slot " + std::to_string(slot) + " exported to " + file.string()};
}

SaveTransfer::Result SaveTransfer::Check(const fs::path& file) {
  std::string error;
  auto bytes = engine::AtomicFile::Read(file, error);
  if (!bytes) return {false, "could not read " + file.string() + ": " + error};
  if (!Unpack(*bytes, error)) return {false, file.string() + " was not imported: " + error};
  return {true, {}};
}

SaveTransfer::Result SaveTransfer::Import(const fs::path& file, const fs::path& saveRoot, int slot,
                                          bool overwrite) {
  if (!SlotInRange(slot)) return {false, SlotRangeMessage(slot)};
  std::string error;
  auto bytes = engine::AtomicFile::Read(file, error);
  if (!bytes) return {false, "could not read " + file.string() + ": " + error};
  auto bundle = Unpack(*bytes, error);
  if (!bundle) return {false, file.string() + " was not imported: " + error};

  // The slot table is read before anything is written: a table that does not load is the
  // game's to set aside, not ours to replace.
  SaveInfoData table;
  std::error_code ec;
  if (fs::exists(saveRoot / kSlotsFile, ec)) {
    auto tableBytes = engine::AtomicFile::Read(saveRoot / kSlotsFile, error);
    // A table that could not be read becomes a result without a record, so it meets the same
    // refusal as one that does not decode.
    auto decoded = tableBytes ? SaveFileCodec::ReadSaveInfoData(*tableBytes)
                              : SaveFileCodec::Decoded<SaveInfoData>{};
    if (!decoded.record)
      return {false, "the slot table does not load; start the game once, then import again"};
    table = std::move(*decoded.record);
  }
  if (SlotUsed(saveRoot, slot) && !overwrite) {
    return {false,
            "slot " + std::to_string(slot) +
                " holds a game; nothing was changed (delete it first, or import with --force)"};
  }

  const fs::path folder = SlotFolder(saveRoot, slot);
  // The error code is not looked at here: without a folder the writes below fail, and they give
  // the message.
  fs::create_directories(folder, ec);
  std::string statistics = bundle->statisticsBytes;
  // A slot is never left with the statistics of the game that was in it before: an import without
  // any writes empty ones over them.
  if (statistics.empty()) {
    auto fresh = SaveFileCodec::Write(StatisticsData{});
    statistics = fresh.bytes;
  }
  // A short table grows just far enough. Importing into slot 2 with one entry present makes three,
  // and slot 1 stays empty.
  if (table.slots.size() <= static_cast<size_t>(slot)) table.slots.resize(slot + 1);
  // The time comes from the imported save, so the table shows when the game was saved and not when
  // it was imported.
  table.slots[static_cast<size_t>(slot)] = SaveSlotInfo{bundle->save.saveTime};
  // Encoded before any of the slot's files is replaced, so a failure here leaves them as they
  // were.
  auto tableBytes = SaveFileCodec::Write(table);
  if (!tableBytes.ok()) return {false, "could not write the slot table: " + tableBytes.error};
  // The first failure stops the chain. The table comes last, so it does not announce the imported
  // save until both files are in place.
  if (!Replace(folder / kStatisticsFile, folder / kStatisticsBackup, statistics, error) ||
      !Replace(folder / kSaveFile, folder / kSaveBackup, bundle->saveBytes, error) ||
      !engine::AtomicFile::Write(saveRoot / kSlotsFile, tableBytes.bytes, error)) {
    return {false, "importing into slot " + std::to_string(slot) + " failed: " + error};
  }
  return {true, file.string() + " imported into slot " + std::to_string(slot)};
}

}  // namespace game
