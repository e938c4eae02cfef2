#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Keeps the two files of one save together. A slot's save is two files written one after the
// other, so a process killed between them would leave a game with the statistics of the save
// before. The records may not grow a member for it (a .NET program reads the files into the
// same classes), so a small text file beside them names, for the last save and the one before,
// the size and hash of each file. Loading recognises each file by its bytes and, when the two
// main files come from different saves, takes the newest pair that belongs together (the
// backups hold the save before). Files it does not recognise (an older game, an import, a file
// made by hand) load as they are.
class SlotGenerations {
 public:
  static constexpr const char* kFileName = "save_generations.txt";
  static constexpr const char* kSave = "save.dat";
  static constexpr const char* kSaveBackup = "save_backup.dat";
  static constexpr const char* kStatistics = "statistics.dat";
  static constexpr const char* kStatisticsBackup = "statistics_backup.dat";

  // What identifies a file's bytes.
  struct Stamp {
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Stamp&) const = default;
  };
  // One save: its number and the stamps of its two files.
  struct Generation {
    uint64_t number = 0;
    Stamp save;
    Stamp statistics;
  };
  // The files a load should read, both of one save; none at all (both null) when the save
  // before is the empty slot.
  struct Pair {
    const char* save = kSave;
    const char* statistics = kStatistics;
    uint64_t number = 0;
    bool Empty() const { return !save && !statistics; }
  };

  static Stamp StampOf(std::string_view bytes);

  // Writes one save's two files into `folder`: the note of both saves first, then each old file
  // to its backup, then the new files, each step atomic. Empty on success, else what failed.
  static std::string WriteSave(const std::filesystem::path& folder, std::string_view saveBytes,
                               std::string_view statisticsBytes);

  // The pair to load when the main files come from different saves; none when they belong
  // together or cannot be told apart, and the main files are to be loaded as they are.
  static std::optional<Pair> TornPair(const std::filesystem::path& folder);
  // After the files of `pair` were put in place as the main files: note them as the last save.
  static void NoteRepaired(const std::filesystem::path& folder, const Pair& pair);

  static void Remove(const std::filesystem::path& folder);

 private:
  struct Note {
    Generation last;
    std::optional<Generation> before;
  };
  static std::optional<Note> ReadNote(const std::filesystem::path& folder);
  static bool WriteNote(const std::filesystem::path& folder, const Note& note, std::string& error);
  static std::optional<Stamp> StampOfFile(const std::filesystem::path& path);
};

}  // namespace game
