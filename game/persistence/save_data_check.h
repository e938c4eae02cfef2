#pragma once

#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vec_int.h"
#include "game/persistence/save_data.h"
#include "game/persistence/statistics_data.h"

namespace game {

// The one pass over a record read from disk before the game takes anything from it. A file can
// be well formed and still hold values no game ever wrote (NaN, a cell far off the field, a
// level past the curve); each check either mends the value (clamps it, resets it to what a new
// game has, or takes its neighbour's) or skips the record it belongs to, and says so in one
// line naming the record. Nothing is refused: what remains is a game that plays.
class SaveDataCheck {
 public:
  // What the game's content and its field allow.
  struct Limits {
    engine::Curve levelCurve;  // experience per level; its last key is the top level
    float timePerDay = 600;
    engine::Vec3Int newGameLevelSize{12, 12, 0};
    int maxLevelSize = 1024;
    float cellSize = 0.5f;
  };

  // The highest day a save may hold: years of play, and far from where adding a day overflows.
  static constexpr int kMaxGameDay = 1'000'000;
  // A century of play, in seconds: adding a session can never wrap the counter.
  static constexpr uint64_t kMaxPlayTime = uint64_t{100} * 365 * 24 * 3600;
  // More experience than any play earns; the bar shows it as a whole number.
  static constexpr float kMaxExperience = 1e9f;
  // Creatures and pickups may stand beyond the field's edge (crows fly in from outside), but
  // not further than this many units.
  static constexpr float kMaxDistanceOffField = 64;

  // Mends `record` in place; returns one line per value mended or record skipped.
  static std::vector<std::string> Mend(SaveData& record, const Limits& limits);
  static std::vector<std::string> Mend(StatisticsData& record);
};

}  // namespace game
