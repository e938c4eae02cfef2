#pragma once

#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/statistics_data.h"

namespace game {

// Writes saves off the frame. A save is a copy of the three records taken on the frame (the
// lists share their records, which nobody changes once a save has built them); the encoding
// and the writing run on a worker, one save after the other in the order they were started, so
// a second save waits for the first and the disk ends with the last. Destroying the writer
// waits for every save still running: quitting never cuts one off.
class SaveWriter {
 public:
  struct Job {
    std::filesystem::path slotTable;   // "saves.dat"
    std::filesystem::path slotFolder;  // the folder of the save and statistics files
    SaveInfoData slots;
    SaveData save;
    StatisticsData statistics;
  };
  struct Outcome {
    bool ok = false;
    std::string error;  // why the save failed, for the player and the log
  };

  SaveWriter() = default;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  ~SaveWriter();

  void Start(Job job);
  // True from Start until its outcome has been taken.
  bool Busy() const { return !pending_.empty(); }
  // The outcomes of the saves done so far, in order, without waiting for the others.
  std::vector<Outcome> TakeFinished();
  // Waits for every save started, and gives all their outcomes in order.
  std::vector<Outcome> WaitAll();

  // The whole write of one save, on whatever thread calls it.
  static Outcome Run(const Job& job);

 private:
  struct Pending {
    // Owned here, not by the worker, so that a save's records are let go of on the game's
    // thread after its outcome is taken: a record nobody else holds may then be written over.
    std::unique_ptr<Job> job;
    std::shared_future<Outcome> outcome;
  };
  std::deque<Pending> pending_;
};

}  // namespace game
