/*
 * Detects a save that was cut off between its two files, and finds a matching pair to go back to.
 * A small note in the slot's folder holds the size and hash of both files for the newest save and,
 * where known, the one before. WriteSave writes the note first, then the save, then the
 * statistics, copying each old file to its backup. TornPair compares the files on disk with the
 * note, and NoteRepaired brings the note into line once a pair has been chosen.
 */
#include "game/persistence/slot_generations.h"

#include <sstream>
#include <vector>

#include "engine/storage/atomic_file.h"

namespace game {

namespace {

constexpr std::string_view kHeader = "sunpatch save generations 1";
// The note is a few lines; anything larger is not ours.
constexpr uint64_t kLongestNote = 4096;

// One generation as five fields, the sizes in decimal and the hashes in hex, such as "7 1200 af3
// 80 1c". The base stays set on a stream until it is changed, hence the switch back to decimal
// before the second size.
std::string Line(const SlotGenerations::Generation& g) {
  std::ostringstream line;
  line << g.number << ' ' << g.save.size << ' ' << std::hex << g.save.hash << std::dec << ' '
       << g.statistics.size << ' ' << std::hex << g.statistics.hash << '\n';
  return line.str();
}

std::optional<SlotGenerations::Generation> ParseLine(const std::string& text) {
  std::istringstream line(text);
  SlotGenerations::Generation g;
  line >> g.number >> g.save.size >> std::hex >> g.save.hash >> std::dec >> g.statistics.size >>
      std::hex >> g.statistics.hash;
  // A field that is missing or no number fails the stream, and anything left after the fifth field
  // is refused too.
  if (!line || line.rdbuf()->in_avail() > 0) return std::nullopt;
  return g;
}

}  // namespace

SlotGenerations::Stamp SlotGenerations::StampOf(std::string_view bytes) {
  // FNV-1a: enough to tell our own files apart; nobody forges a save to fool this.
  uint64_t hash = 14695981039346656037ull;
  // The bytes must be unsigned: a negative char would be sign-extended and change the upper bits
  // of the hash.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return {bytes.size(), hash};
}

std::optional<SlotGenerations::Stamp> SlotGenerations::StampOfFile(
    const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string error;
  auto bytes = engine::AtomicFile::Read(path, error);
  if (!bytes) return std::nullopt;
  return StampOf(*bytes);
}

std::optional<SlotGenerations::Note> SlotGenerations::ReadNote(
    const std::filesystem::path& folder) {
  const auto path = folder / kFileName;
  std::error_code ec;
  // If the size cannot be had, file_size gives the largest possible number, so that case also ends
  // as no note.
  if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) > kLongestNote)
    return std::nullopt;
  std::string error;
  auto bytes = engine::AtomicFile::Read(path, error);
  if (!bytes) return std::nullopt;
  std::istringstream text(*bytes);
  std::string header, last, before;
  if (!std::getline(text, header) || header != kHeader || !std::getline(text, last))
    return std::nullopt;
  auto lastGeneration = ParseLine(last);
  if (!lastGeneration) return std::nullopt;
  Note note{*lastGeneration, std::nullopt};
  // The second generation is optional. If its line is missing or malformed, the note still counts
  // with the first one alone.
  if (std::getline(text, before)) note.before = ParseLine(before);
  return note;
}

bool SlotGenerations::WriteNote(const std::filesystem::path& folder, const Note& note,
                                std::string& error) {
  std::string text = std::string(kHeader) + "\n" + Line(note.last);
  if (note.before) text += Line(*note.before);
  return engine::AtomicFile::Write(folder / kFileName, text, error);
}

std::string SlotGenerations::WriteSave(const std::filesystem::path& folder,
                                       std::string_view saveBytes,
                                       std::string_view statisticsBytes) {
  const auto note = ReadNote(folder);
  Note next;
  // Numbers start at 1 without a readable note. If the last save was 7, this one becomes 8 and the
  // files now on disk are noted as 7.
  next.last = {note ? note->last.number + 1 : 1, StampOf(saveBytes), StampOf(statisticsBytes)};
  // What is on disk now goes to the backups: that is the save before, whether or not it was
  // noted (a slot from before the note, or one repaired by hand).
  const auto mainSave = StampOfFile(folder / kSave);
  const auto mainStatistics = StampOfFile(folder / kStatistics);
  // Both files are needed to make a generation. Without one, TornPair can tell that a save cut off
  // halfway had no whole save before it.
  if (mainSave && mainStatistics)
    next.before = Generation{next.last.number - 1, *mainSave, *mainStatistics};

  std::string error;
  // The note has to be first. If the write stops right after it, both files still match the
  // earlier generation and count as whole; a new save without a note could not be recognised.
  if (!WriteNote(folder, next, error)) return error;
  std::error_code ec;
  const auto step = [&](const char* name, const char* backup, std::string_view bytes) {
    if (std::filesystem::exists(folder / name, ec) &&
        !engine::AtomicFile::Copy(folder / name, folder / backup, error))
      return false;
    return engine::AtomicFile::Write(folder / name, bytes, error);
  };
  if (!step(kSave, kSaveBackup, saveBytes)) return error;
  if (!step(kStatistics, kStatisticsBackup, statisticsBytes)) return error;
  return {};
}

std::optional<SlotGenerations::Pair> SlotGenerations::TornPair(
    const std::filesystem::path& folder) {
  const auto note = ReadNote(folder);
  if (!note) return std::nullopt;
  const auto save = StampOfFile(folder / kSave);
  const auto statistics = StampOfFile(folder / kStatistics);
  // The first save of a slot cut off before its statistics: the save before it is no save.
  if (save && !statistics && !note->before && note->last.save == *save)
    return Pair{nullptr, nullptr, 0};
  if (!save || !statistics) return std::nullopt;
  std::vector<Generation> generations{note->last};
  if (note->before) generations.push_back(*note->before);

  bool saveKnown = false, statisticsKnown = false;
  for (const Generation& g : generations) {
    // Both files belong to the same save, so nothing is torn.
    if (g.save == *save && g.statistics == *statistics) return std::nullopt;
    saveKnown = saveKnown || g.save == *save;
    statisticsKnown = statisticsKnown || g.statistics == *statistics;
  }
  // A file that matches neither generation came from elsewhere, so the note says nothing about it
  // and the files are left alone.
  if (!saveKnown || !statisticsKnown) return std::nullopt;

  const auto saveBackup = StampOfFile(folder / kSaveBackup);
  const auto statisticsBackup = StampOfFile(folder / kStatisticsBackup);
  // Newest first, taking each half from the main file or its backup. Say save 8 was cut off after
  // its save file: the statistics of 8 are nowhere, so 8 is skipped, and 7 is found as the backup
  // save with the main statistics.
  for (const Generation& g : generations) {
    Pair pair;
    pair.number = g.number;
    if (g.save == *save) {
      pair.save = kSave;
    } else if (saveBackup && g.save == *saveBackup) {
      pair.save = kSaveBackup;
    } else {
      continue;
    }
    if (g.statistics == *statistics) {
      pair.statistics = kStatistics;
    } else if (statisticsBackup && g.statistics == *statisticsBackup) {
      pair.statistics = kStatisticsBackup;
    } else {
      continue;
    }
    return pair;
  }
  return std::nullopt;
}

void SlotGenerations::NoteRepaired(const std::filesystem::path& folder, const Pair& pair) {
  const auto note = ReadNote(folder);
  if (!note) return;
  // The last generation is wrapped in an optional so that both have the same type in the list.
  for (const auto& g : {std::optional(note->last), note->before}) {
    if (!g || g->number != pair.number) continue;
    std::string ignored;
    // Only the chosen generation stays in the note. After going back to 7, the next save is
    // numbered 8 again. A failed write leaves the old note as it was.
    WriteNote(folder, {*g, std::nullopt}, ignored);
    return;
  }
}

void SlotGenerations::Remove(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove(folder / kFileName, ignored);
}

}  // namespace game
