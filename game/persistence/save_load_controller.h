#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "game/persistence/load_report.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_data_check.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/save_writer.h"
#include "game/persistence/statistics_data.h"

namespace game {

// Holds the current slot's records and moves them between memory and disk. Made with the main
// menu scene, it becomes the one instance and survives every scene change, so the chosen slot,
// the loaded records and the autosave carry over into the game; a second one destroys itself.
//
// Files never get lost: every file is written to a temporary file, flushed and renamed over the
// old one, after the old one was copied to its backup. A main file that does not load is set
// aside (never deleted) and its backup is loaded and put in its place; Load() says so.
class SaveLoadController : public engine::Behaviour {
 public:
  static SaveLoadController* instance;

  ~SaveLoadController() override;

  // Raises OnSave so that every owner of saved state writes its part, then writes the slot
  // table, the save and the statistics of the current slot, and waits until they are on disk.
  // False on any failure, with the reason in lastSaveError (and the log).
  bool Save();
  // The same save, with only the copy of the records on this frame: the writing runs on a
  // worker, after any save still running, and onSaveFinished tells how it went on a later
  // frame. False only when the save could not even start (also told through onSaveFinished).
  bool SaveInBackground();
  // A save started and not yet reported.
  bool Saving() const { return writer_.Busy(); }
  // Waits for every save started and reports them; true when the last one succeeded.
  bool WaitForSaves();
  // Reads the current slot into memory and starts the autosave unless "Autosave" is 0.
  LoadReport Load();
  // Reads the slot table; on the very first start, with `startNewGameFirstStart`, goes straight
  // into a new game in slot 0 (once a run).
  FileLoadOutcome LoadSlotsInfo();
  // Empties the current slot: fresh records, its table entry cleared, its save and statistics
  // files deleted (the backups stay).
  bool NewSave();

  bool SaveSlotsInfo();
  bool SaveSaveData();
  bool SaveStatisticsData();
  FileLoadOutcome LoadSaveData();
  FileLoadOutcome LoadStatisticsData();

  // playTime plus the whole seconds since loadTime.
  uint64_t GetCurrentPlayTime() const;
  std::string GetSavePath() const;
  std::string GetSaveSlotPath(int slot) const;
  std::string GetSaveSlotPath() const { return GetSaveSlotPath(slotID); }

  // Drops the null entries a list read from disk may hold, which no restore step expects.
  // (Lists absent or null in the file already read as empty ones.)
  static void CheckForNulls(SaveData& record);
  // The one check of every value the game is about to take from the current records (see
  // SaveDataCheck), each finding logged; run by the game scene before anything restores.
  void CheckRecords(const SaveDataCheck::Limits& limits);

  std::shared_ptr<SaveInfoData> savesInfo = std::make_shared<SaveInfoData>();
  std::shared_ptr<SaveData> saveData = std::make_shared<SaveData>();
  std::shared_ptr<StatisticsData> statisticsData = std::make_shared<StatisticsData>();
  int slotID = 0;
  int numberSlots = SaveInfoData::kNumberSlots;
  engine::DateTime loadTime;
  engine::Event<> OnSave;
  float autosaveTime = 300;
  bool startNewGameFirstStart = false;
  // What the last Load() found, for a menu that opens after it.
  LoadReport lastLoadReport;
  // After a failed autosave the next try comes sooner (game time).
  float autosaveRetryTime = 30;
  // How the last save ended: true, or false with the reason (in full, with the file, for the
  // log and the script; in short, as the system says it, for the player).
  bool lastSaveOk = true;
  std::string lastSaveError;
  std::string lastSaveReason;
  // Raised on the main thread for every save that ended: whether it reached the disk and, if
  // not, the short reason.
  engine::Event<bool, std::string> onSaveFinished;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine AutosaveLoop();
  void Report(const SaveWriter::Outcome& outcome);
  void ReportFinished();
  // The time stamps of a write of the save record.
  void StampSaveData();
  // When the last save was cut off between the slot's two files, puts the pair before it back.
  void RepairTornSave();
  engine::DateTime Now() const;
  bool SlotInRange(const char* what);
  std::filesystem::path SlotFile(const char* name) const;
  std::filesystem::path MoveAside(const std::filesystem::path& file);
  bool WriteFile(const std::filesystem::path& path, const std::string& bytes,
                 const std::filesystem::path* backup);
  template <class Record, class ReadFn>
  FileLoadOutcome LoadWithBackup(const char* name, const char* backupName, Record& record,
                                 ReadFn read, LoadReport* report);

  SaveWriter writer_;
  LoadReport* loading_ = nullptr;
  bool firstStartTaken_ = false;
};

}  // namespace game
