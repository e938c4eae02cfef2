/*
 * Runs saves in the background as a chain in which each task waits for the one before it. The
 * queue belongs to the calling thread: Start adds at the back, while TakeFinished and WaitAll
 * remove from the front. A worker sees only its own job and the previous future, so no lock is
 * needed.
 */
#include "game/persistence/save_writer.h"

#include <chrono>
#include <memory>
#include <system_error>

#include "engine/storage/atomic_file.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/slot_generations.h"

namespace game {

SaveWriter::~SaveWriter() {
  WaitAll();
}

void SaveWriter::Start(Job job) {
  // A shared future, because both the queue and the next task wait on it. It is empty when no save
  // is pending.
  std::shared_future<Outcome> before =
      pending_.empty() ? std::shared_future<Outcome>() : pending_.back().outcome;
  // On the heap, so that the worker's pointer stays good when the owner is moved into the queue.
  auto owned = std::make_unique<Job>(std::move(job));
  const Job* written = owned.get();
  std::shared_future<Outcome> outcome;
  try {
    outcome = std::async(std::launch::async, [written, before] {
                // Only waits: an earlier save that failed does not stop this one.
                if (before.valid()) before.wait();
                return Run(*written);
              }).share();
  } catch (const std::system_error&) {
    // No thread to be had: the save is written here, still after the ones before it.
    if (before.valid()) before.wait();
    std::promise<Outcome> done;
    done.set_value(Run(*written));
    outcome = done.get_future().share();
  }
  pending_.push_back({std::move(owned), std::move(outcome)});
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeFinished() {
  std::vector<Outcome> done;
  // A wait of zero seconds merely asks. The loop stops at the first unfinished save, which keeps
  // the outcomes in order.
  while (!pending_.empty() &&
         pending_.front().outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    done.push_back(pending_.front().outcome.get());
    pending_.pop_front();
  }
  return done;
}

std::vector<SaveWriter::Outcome> SaveWriter::WaitAll() {
  std::vector<Outcome> done;
  while (!pending_.empty()) {
    done.push_back(pending_.front().outcome.get());
    pending_.pop_front();
  }
  return done;
}

SaveWriter::Outcome SaveWriter::Run(const Job& job) {
  try {
    // All three records are encoded before the disk is touched, so one that cannot be encoded
    // leaves the old files whole.
    auto slots = SaveFileCodec::Write(job.slots);
    if (!slots.ok()) return {false, "the slot table cannot be written: " + slots.error};
    auto save = SaveFileCodec::Write(job.save);
    if (!save.ok()) return {false, "the game cannot be written: " + save.error};
    auto statistics = SaveFileCodec::Write(job.statistics);
    if (!statistics.ok()) return {false, "the statistics cannot be written: " + statistics.error};

    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(job.slotFolder, ec);
    if (!engine::AtomicFile::Write(job.slotTable, slots.bytes, error)) return {false, error};
    error = SlotGenerations::WriteSave(job.slotFolder, save.bytes, statistics.bytes);
    if (!error.empty()) return {false, error};
    return {true, {}};
  } catch (const std::exception& failure) {
    // Out of memory, mostly; the game goes on and the player is told.
    return {false, failure.what()};
  }
}

}  // namespace game
