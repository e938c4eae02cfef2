/*
 * Keeps the running game's save and statistics records and the table of slots in memory, and moves
 * them to and from the slot folders. Saving raises OnSave, stamps the records and hands copies to
 * writer_; finished outcomes come back through Report, once a frame or when WaitForSaves blocks.
 * Loading first undoes a save cut off between its two files, then reads each record, falling back
 * to its backup and setting damaged files aside. Methods that touch the files directly call
 * WaitForSaves first, so that they don't meet a background write. slotID picks the slot and must
 * lie inside savesInfo, which SlotInRange checks.
 */
#include "game/persistence/save_load_controller.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/storage/atomic_file.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/slot_generations.h"

namespace game {

SaveLoadController* SaveLoadController::instance = nullptr;

namespace {

constexpr const char* kSlotsFile = "saves.dat";
// These names come from SlotGenerations because RepairTornSave compares them, as text, with the
// names that class returns.
constexpr const char* kSaveFile = SlotGenerations::kSave;
constexpr const char* kSaveBackup = SlotGenerations::kSaveBackup;
constexpr const char* kStatisticsFile = SlotGenerations::kStatistics;
constexpr const char* kStatisticsBackup = SlotGenerations::kStatisticsBackup;

// Part seconds are dropped by the integer division: 2.9 seconds counts as 2, and so does 2.0.
uint64_t WholeSecondsBetween(engine::DateTime from, engine::DateTime to) {
  const int64_t ticks = to.Ticks() - from.Ticks();
  // A clock set back must not take play time away.
  return ticks <= 0 ? 0 : static_cast<uint64_t>(ticks / engine::DateTime::kTicksPerSecond);
}

}  // namespace

// A duplicate that Awake turned away is destroyed too; the comparison keeps it from clearing the
// pointer to the controller in use.
SaveLoadController::~SaveLoadController() {
  if (instance == this) instance = nullptr;
}

// The first controller to wake stays and survives scene changes; a later one destroys its own game
// object and returns before it touches the folders. A folder that can't be created is only logged,
// and the loop goes on to the next slot.
void SaveLoadController::Awake() {
  if (instance && instance != this) {
    gameObject().Destroy();
    return;
  }
  instance = this;
  loadTime = Now();
  gameObject().DontDestroyOnLoad();
  if (!engine().storage().HasRoot()) {
    engine().log().Error("SaveLoadController: no save folder is set; saving will fail");
    return;
  }
  std::error_code ec;
  for (int slot = 0; slot < numberSlots; ++slot) {
    const std::filesystem::path folder = GetSaveSlotPath(slot);
    std::filesystem::create_directories(folder, ec);
    if (ec) engine().log().Error("Cannot create " + folder.string() + ": " + ec.message());
    engine::AtomicFile::RemoveStaleTemporaries(folder);
  }
  // The slot table lies in the root rather than in a slot folder, so the root is cleaned as well.
  engine::AtomicFile::RemoveStaleTemporaries(GetSavePath());
}

void SaveLoadController::OnDestroy() {
  // Quitting waits for a save still being written.
  WaitForSaves();
  if (instance == this) instance = nullptr;
}

// Outcomes of background saves are picked up here, so listeners of onSaveFinished hear of them
// during a frame without anyone having to wait.
void SaveLoadController::Update() {
  ReportFinished();
}

engine::DateTime SaveLoadController::Now() const {
  return engine().clock().Now();
}

std::string SaveLoadController::GetSavePath() const {
  return engine().storage().Root().string();
}

std::string SaveLoadController::GetSaveSlotPath(int slot) const {
  return GetSavePath() + "/slot" + std::to_string(slot);
}

std::filesystem::path SaveLoadController::SlotFile(const char* name) const {
  return std::filesystem::path(GetSaveSlotPath()) / name;
}

// Logs under the caller's name and returns false when the current slot can't be used. The size of
// the table is checked besides numberSlots because a table read from disk may be shorter, and
// SaveInBackground and NewSave index it with slotID. savesInfo must not be null here.
bool SaveLoadController::SlotInRange(const char* what) {
  // Without a chosen folder the paths would start at the file system's root.
  if (!engine().storage().HasRoot()) {
    engine().log().Error(std::string(what) + ": no save folder is set");
    return false;
  }
  if (slotID >= 0 && slotID < numberSlots && slotID < static_cast<int>(savesInfo->slots.size())) {
    return true;
  }
  engine().log().Error(std::string(what) + ": no slot " + std::to_string(slotID));
  return false;
}

// Adds the time since loadTime without changing the record. With 100 seconds stored and 30 passed
// it gives 130; after StampSaveData stores 130 and moves loadTime, it still gives 130.
uint64_t SaveLoadController::GetCurrentPlayTime() const {
  return saveData->playTime + WholeSecondsBetween(loadTime, Now());
}

// Blocks until the write is done. If the save can't start, the && skips the wait and false is
// returned at once.
bool SaveLoadController::Save() {
  return SaveInBackground() && WaitForSaves();
}

// True means only that the write was started; how it ended arrives later through Report. Failures
// before that point are reported here, so lastSaveOk turns false for them too.
bool SaveLoadController::SaveInBackground() {
  if (!SlotInRange("Save")) {
    Report({false, "no save folder or slot is set"});
    return false;
  }
  try {
    OnSave.Raise();
  } catch (const std::exception& error) {
    Report({false, std::string("the game could not write its state: ") + error.what()});
    return false;
  }
  // Done only after OnSave went through: a listener that throws leaves the slot's date and the
  // play time as they were.
  savesInfo->slots[static_cast<size_t>(slotID)] = SaveSlotInfo{Now()};
  StampSaveData();
  // Copies of the records as they stand on this frame; the game plays on while they are written.
  writer_.Start({std::filesystem::path(GetSavePath()) / kSlotsFile, GetSaveSlotPath(), *savesInfo,
                 *saveData, *statisticsData});
  return true;
}

// Outcomes are reported in turn, so the result is that of the last one. With nothing left to
// report, it is the result of an earlier save.
bool SaveLoadController::WaitForSaves() {
  for (const auto& outcome : writer_.WaitAll())
    Report(outcome);
  return lastSaveOk;
}

void SaveLoadController::ReportFinished() {
  for (const auto& outcome : writer_.TakeFinished())
    Report(outcome);
}

// The lastSave fields are set before the event is raised, so a listener can read them. The log
// gets the full error, the event only the short reason.
void SaveLoadController::Report(const SaveWriter::Outcome& outcome) {
  lastSaveOk = outcome.ok;
  lastSaveError = outcome.error;
  // The last part of a failure is what the system said ("No space left on device"); the paths
  // before it mean nothing to a player and would not fit a notice.
  const size_t last = outcome.error.rfind(": ");
  // The 2 skips the colon and the space: "save.dat: No space left on device" becomes "No space
  // left on device". An error without ": " is used whole.
  lastSaveReason = last == std::string::npos ? outcome.error : outcome.error.substr(last + 2);
  // 77 characters and three dots make exactly 80.
  if (lastSaveReason.size() > 80) lastSaveReason = lastSaveReason.substr(0, 77) + "...";
  if (!outcome.ok) engine().log().Error("Saving failed: " + outcome.error);
  onSaveFinished.Raise(outcome.ok, lastSaveReason);
}

// The clock is read once, so the stretch just added to playTime ends where the next begins. Moving
// loadTime is what keeps the same seconds from being counted again at the next save. Call it
// before the record is copied or encoded.
void SaveLoadController::StampSaveData() {
  const engine::DateTime now = Now();
  saveData->newSave = false;
  saveData->saveTime = now;
  saveData->playTime += WholeSecondsBetween(loadTime, now);
  loadTime = now;
}

// Writes on the calling thread. With a backup path, the present file is copied there first, and if
// that copy fails the present file is left untouched. A first save has nothing to copy and goes
// straight to the write.
bool SaveLoadController::WriteFile(const std::filesystem::path& path, const std::string& bytes,
                                   const std::filesystem::path* backup) {
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (backup && std::filesystem::exists(path, ec) &&
      !engine::AtomicFile::Copy(path, *backup, error)) {
    engine().log().Error("Saving failed: " + error);
    return false;
  }
  if (!engine::AtomicFile::Write(path, bytes, error)) {
    engine().log().Error("Saving failed: " + error);
    return false;
  }
  return true;
}

// No backup is made of the table, since LoadSlotsInfo can rebuild it from the slots.
bool SaveLoadController::SaveSlotsInfo() {
  if (!SlotInRange("SaveSlotsInfo")) return false;
  WaitForSaves();
  auto written = SaveFileCodec::Write(*savesInfo);
  if (!written.ok()) {
    engine().log().Error("Saving the slot table failed: " + written.error);
    return false;
  }
  return WriteFile(std::filesystem::path(GetSavePath()) / kSlotsFile, written.bytes, nullptr);
}

// The stamp stays in memory even if encoding or writing then fails, so the play time counted so
// far is carried into the next save.
bool SaveLoadController::SaveSaveData() {
  if (!SlotInRange("SaveSaveData")) return false;
  WaitForSaves();
  StampSaveData();
  auto written = SaveFileCodec::Write(*saveData);
  if (!written.ok()) {
    engine().log().Error("Saving the game failed: " + written.error);
    return false;
  }
  const auto backup = SlotFile(kSaveBackup);
  return WriteFile(SlotFile(kSaveFile), written.bytes, &backup);
}

bool SaveLoadController::SaveStatisticsData() {
  if (!SlotInRange("SaveStatisticsData")) return false;
  WaitForSaves();
  auto written = SaveFileCodec::Write(*statisticsData);
  if (!written.ok()) {
    engine().log().Error("Saving the statistics failed: " + written.error);
    return false;
  }
  const auto backup = SlotFile(kStatisticsBackup);
  return WriteFile(SlotFile(kStatisticsFile), written.bytes, &backup);
}

// Returns where the file is afterwards: the new path, or the old one if the rename failed, so that
// callers can name it in their messages.
std::filesystem::path SaveLoadController::MoveAside(const std::filesystem::path& file) {
  // "save.dat" -> "save.damaged-20240102-030405.dat", numbered if that is taken.
  std::string stamp;
  for (char c : Now().ToText().substr(0, 19)) {
    if (c >= '0' && c <= '9') stamp += c;
  }
  // Splits the date from the time, turning 20240102030405 into 20240102-030405. The string must
  // hold at least eight digits, or insert throws.
  stamp.insert(8, "-");
  const std::string stem = file.stem().string() + ".damaged-" + stamp;
  std::filesystem::path aside = file.parent_path() / (stem + file.extension().string());
  std::error_code ec;
  // A rename replaces an existing target, so a free name is looked for first: the plain one, then
  // "-2", "-3" and so on.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file.parent_path() / (stem + "-" + std::to_string(n) + file.extension().string());
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    engine().log().Error("Cannot set aside " + file.string() + ": " + ec.message());
    return file;
  }
  return aside;
}

// The record is reset first and filled only by a successful read, so after Missing or Damaged it
// holds its defaults. The backup is tried only when the main file exists but doesn't load; without
// a main file the slot counts as Missing even if a backup is there, which is how NewSave leaves a
// slot.
template <class Record, class ReadFn>
FileLoadOutcome SaveLoadController::LoadWithBackup(const char* name, const char* backupName,
                                                   Record& record, ReadFn read,
                                                   LoadReport* report) {
  record = Record();
  if (!SlotInRange("Load")) return FileLoadOutcome::Missing;
  const auto main = SlotFile(name);
  const auto backup = SlotFile(backupName);
  std::error_code ec;
  if (!std::filesystem::exists(main, ec)) return FileLoadOutcome::Missing;

  // Gives an empty result with the error set whether reading or decoding failed. The raw bytes are
  // handed out too, so that a good backup can be written back unchanged.
  auto attempt = [&](const std::filesystem::path& path, std::string& bytes, std::string& error) {
    auto read_bytes = engine::AtomicFile::Read(path, error);
    if (!read_bytes) return std::optional<Record>();
    bytes = std::move(*read_bytes);
    auto decoded = read(bytes);
    error = decoded.error;
    return std::move(decoded.record);
  };
  auto tell = [&](const std::string& line) {
    engine().log().Warning(line);
    if (report) report->problems.push_back(line);
  };

  std::string bytes, error;
  if (auto loaded = attempt(main, bytes, error)) {
    record = std::move(*loaded);
    return FileLoadOutcome::Loaded;
  }
  // Must come before the backup is written to the same name below, which would otherwise replace
  // the damaged file.
  const auto mainAside = MoveAside(main);
  tell("Slot " + std::to_string(slotID) + ": " + main.filename().string() + " does not load (" +
       error + "); kept as " + mainAside.filename().string());
  if (std::filesystem::exists(backup, ec)) {
    std::string backupBytes, backupError;
    if (auto loaded = attempt(backup, backupBytes, backupError)) {
      std::string writeError;
      // Puts the good bytes back under the main name, since a later load would call a slot without
      // that file Missing. The record already in memory is used even if this write fails.
      if (!engine::AtomicFile::Write(main, backupBytes, writeError)) {
        engine().log().Error("Cannot put the backup in place: " + writeError);
      }
      tell("Slot " + std::to_string(slotID) + ": loaded " + backup.filename().string() +
           " instead; the last save is lost");
      record = std::move(*loaded);
      return FileLoadOutcome::RecoveredFromBackup;
    }
    const auto backupAside = MoveAside(backup);
    tell("Slot " + std::to_string(slotID) + ": " + backup.filename().string() +
         " does not load either (" + backupError + "); kept as " + backupAside.filename().string());
  }
  tell("Slot " + std::to_string(slotID) + ": starting over; the damaged files are kept");
  return FileLoadOutcome::Damaged;
}

// Fills a fresh record and swaps it in at the end, so saveData never points to one half loaded or
// with null entries still in its lists.
FileLoadOutcome SaveLoadController::LoadSaveData() {
  auto record = std::make_shared<SaveData>();
  const FileLoadOutcome outcome = LoadWithBackup(
      kSaveFile, kSaveBackup, *record,
      [](std::string_view bytes) { return SaveFileCodec::ReadSaveData(bytes); }, loading_);
  CheckForNulls(*record);
  saveData = std::move(record);
  return outcome;
}

FileLoadOutcome SaveLoadController::LoadStatisticsData() {
  auto record = std::make_shared<StatisticsData>();
  const FileLoadOutcome outcome = LoadWithBackup(
      kStatisticsFile, kStatisticsBackup, *record,
      [](std::string_view bytes) { return SaveFileCodec::ReadStatisticsData(bytes); }, loading_);
  statisticsData = std::move(record);
  return outcome;
}

// Has to run before the two records are read, or a save and statistics from different saves would
// be loaded together. Does nothing if SlotGenerations finds no torn pair.
void SaveLoadController::RepairTornSave() {
  const std::filesystem::path folder = GetSaveSlotPath();
  const auto pair = SlotGenerations::TornPair(folder);
  if (!pair) return;
  if (pair->Empty()) {
    // Kept, not deleted, though the slot starts as if it had never been saved.
    const auto aside = MoveAside(folder / kSaveFile);
    // With the save file moved away, LoadWithBackup finds no main file and reports Missing, which
    // gives the empty start.
    SlotGenerations::Remove(folder);
    engine().log().Warning("Slot " + std::to_string(slotID) +
                           ": its first save was cut off before its statistics; kept as " +
                           aside.filename().string() + ", and the slot starts empty");
    return;
  }
  std::string error;
  for (auto [from, to] : {std::pair{pair->save, kSaveFile}, {pair->statistics, kStatisticsFile}}) {
    // A file already under its final name needs no copy. A failed copy returns before
    // NoteRepaired, so the repair is noted only once both files are in place.
    if (std::string_view(from) != to &&
        !engine::AtomicFile::Copy(folder / from, folder / to, error)) {
      engine().log().Error("Cannot put " + std::string(from) + " back: " + error);
      return;
    }
  }
  SlotGenerations::NoteRepaired(folder, *pair);
  engine().log().Warning("Slot " + std::to_string(slotID) +
                         ": the last save was cut off between its two files; the save before it "
                         "is loaded");
}

// Repairs, loads both records and restarts the play clock. For an unusable slot the repair is
// skipped and both records come out as defaults, reported as Missing.
LoadReport SaveLoadController::Load() {
  WaitForSaves();
  LoadReport report;
  if (SlotInRange("Load")) RepairTornSave();
  // Lets LoadWithBackup add its problems to this report. It points to a local variable, so it is
  // cleared before returning.
  loading_ = &report;
  report.save = LoadSaveData();
  report.statistics = LoadStatisticsData();
  loading_ = nullptr;
  loadTime = Now();
  if (engine().settings().GetInt("Autosave", 1) == 1) StartRoutine(AutosaveLoop());
  lastLoadReport = report;
  return report;
}

// A save that can't start also leads to the short wait, because SaveInBackground has by then
// reported the failure.
engine::Routine SaveLoadController::AutosaveLoop() {
  float wait = autosaveTime;
  for (;;) {
    co_await engine::Wait(wait);
    // Looked at after the wait, not before, because Load may start this loop while another scene
    // is still up, as on the first start in LoadSlotsInfo.
    if (engine().SceneName() != "Game") co_return;
    if (SaveInBackground()) {
      // Lets frames pass while the writer works instead of blocking the game as WaitForSaves
      // would.
      while (Saving()) {
        co_await engine::NextFrame();
        ReportFinished();
      }
    }
    // A failed save is tried again soon: a full disk may have been cleared meanwhile.
    wait = lastSaveOk ? autosaveTime : std::min(autosaveRetryTime, autosaveTime);
  }
}

// Replaces savesInfo on every path, with an empty table if there is no folder or no file. A table
// that doesn't load is set aside, rebuilt and written back.
FileLoadOutcome SaveLoadController::LoadSlotsInfo() {
  WaitForSaves();
  if (!engine().storage().HasRoot()) {
    engine().log().Error("LoadSlotsInfo: no save folder is set");
    savesInfo = std::make_shared<SaveInfoData>();
    return FileLoadOutcome::Missing;
  }
  const std::filesystem::path path = std::filesystem::path(GetSavePath()) / kSlotsFile;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    savesInfo = std::make_shared<SaveInfoData>();
    // Once a run: back from a first game whose saves all failed there is still no table, and
    // the menu must not send the player straight into yet another new game.
    if (startNewGameFirstStart && !firstStartTaken_) {
      firstStartTaken_ = true;
      // The new table is already in place at this point, which Load needs because it checks slotID
      // against it.
      slotID = 0;
      Load();
      engine().LoadScene("LoadingScene");
    }
    return FileLoadOutcome::Missing;
  }
  std::string error;
  if (auto bytes = engine::AtomicFile::Read(path, error)) {
    auto decoded = SaveFileCodec::ReadSaveInfoData(*bytes);
    if (decoded.record) {
      savesInfo = std::make_shared<SaveInfoData>(std::move(*decoded.record));
      return FileLoadOutcome::Loaded;
    }
    error = decoded.error;
  }
  // The table only holds each slot's last save date, which the slots' own files also hold.
  const auto aside = MoveAside(path);
  auto rebuilt = std::make_shared<SaveInfoData>();
  for (int slot = 0; slot < numberSlots && slot < static_cast<int>(rebuilt->slots.size()); ++slot) {
    const std::filesystem::path folder = GetSaveSlotPath(slot);
    // A deleted slot keeps its backups but has no save: it stays empty, as loading it would
    // start a new game.
    if (!std::filesystem::exists(folder / kSaveFile, ec)) continue;
    // The save comes before its backup, so the date is that of the newest file that decodes. If
    // neither does, the slot stays empty in the table.
    for (const char* name : {kSaveFile, kSaveBackup}) {
      std::string ignored;
      auto bytes = engine::AtomicFile::Read(folder / name, ignored);
      if (!bytes) continue;
      auto decoded = SaveFileCodec::ReadSaveData(*bytes);
      if (!decoded.record) continue;
      rebuilt->slots[static_cast<size_t>(slot)] = SaveSlotInfo{decoded.record->saveTime};
      break;
    }
  }
  savesInfo = std::move(rebuilt);
  engine().log().Warning("The slot table does not load (" + error + "); kept as " +
                         aside.filename().string() + " and rebuilt from the slots");
  SaveSlotsInfo();
  return FileLoadOutcome::Rebuilt;
}

// Empties the current slot in memory and on disk but leaves the backup files. Deleting a file that
// isn't there is no error, and if one can't be deleted the other is still tried.
bool SaveLoadController::NewSave() {
  if (!SlotInRange("NewSave")) return false;
  WaitForSaves();
  SlotGenerations::Remove(GetSaveSlotPath());
  saveData = std::make_shared<SaveData>();
  statisticsData = std::make_shared<StatisticsData>();
  bool removed = true;
  for (const char* name : {kSaveFile, kStatisticsFile}) {
    std::error_code ec;
    std::filesystem::remove(SlotFile(name), ec);
    if (ec) {
      engine().log().Error("Cannot delete " + SlotFile(name).string() + ": " + ec.message());
      removed = false;
    }
  }
  // The table tells what is on disk: a save that could not be deleted still loads, so its
  // slot keeps its date instead of showing as free.
  std::error_code ec;
  if (!std::filesystem::exists(SlotFile(kSaveFile), ec))
    savesInfo->slots[static_cast<size_t>(slotID)].reset();
  // SaveSlotsInfo stands first so that the table is written even when a file could not be deleted.
  return SaveSlotsInfo() && removed;
}

// Mends both records in memory and logs what was changed; the files change only with the next
// save.
void SaveLoadController::CheckRecords(const SaveDataCheck::Limits& limits) {
  // Mending changes records in place, which a save still being written may share.
  WaitForSaves();
  for (const std::string& line : SaveDataCheck::Mend(*saveData, limits))
    engine().log().Warning(line);
  for (const std::string& line : SaveDataCheck::Mend(*statisticsData))
    engine().log().Warning(line);
}

// Removes null entries rather than just looking for them. The others keep their order, but their
// positions move up.
void SaveLoadController::CheckForNulls(SaveData& record) {
  auto drop = [](auto& list) { std::erase(list, nullptr); };
  drop(record.inventoryItems);
  drop(record.items);
  drop(record.plants);
  drop(record.weeds);
  drop(record.pets);
  drop(record.farmers);
  drop(record.objects);
  drop(record.lands);
  drop(record.enemies);
  drop(record.bugs);
}

}  // namespace game
