#pragma once

#include <optional>
#include <vector>

#include "game/persistence/save_slot_info.h"

namespace game {

// The slot table ("saves.dat"): one entry per slot, empty for a slot never saved or deleted.
class SaveInfoData {
 public:
  static constexpr int kNumberSlots = 3;

  // A table read from disk keeps any extra entries it had, so that writing it back loses none.
  std::vector<std::optional<SaveSlotInfo>> slots =
      std::vector<std::optional<SaveSlotInfo>>(kNumberSlots);
};

}  // namespace game
