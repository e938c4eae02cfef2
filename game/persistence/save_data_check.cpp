/*
 * Goes through a loaded save or statistics record, changes out-of-range values in place, drops
 * entries that cannot be kept and returns lines of text telling what it did. The field size is
 * settled first, because Pass derives its cell counts from it once and the position and land
 * checks rest on those counts. The lists then go through Filter, whose callback decides whether a
 * record stays and mends its members through a Members object. Pass gathers the lines in the order
 * the checks run.
 */
#include "game/persistence/save_data_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "game/persistence/bug_save_data.h"
#include "game/persistence/enemy_save_data.h"

namespace game {

namespace {

// A hostile id may be megabytes long; a log line names it, it does not repeat it.
std::string Shown(const std::string& id) {
  // The cut is made on bytes: a 100-byte id shows its first 40 and then its length, while one of
  // exactly 40 is shown whole.
  constexpr size_t kLongest = 40;
  if (id.size() <= kLongest) return "\"" + id + "\"";
  return "\"" + id.substr(0, kLongest) + "...\" (" + std::to_string(id.size()) + " bytes)";
}

std::string Number(double v) {
  // A stream with default settings prints six significant digits, so 1e9 appears as 1e+09; NaN and
  // infinity still give readable text.
  std::ostringstream text;
  text << v;
  return text.str();
}

// Collects the lines and knows the field the record describes.
class Pass {
 public:
  // The level size must already be mended, as it is read here once and not again. The limits are
  // held by reference and must outlive the Pass.
  Pass(const SaveData& record, const SaveDataCheck::Limits& limits) : limits_(limits) {
    // A tile is two cells wide, and an odd tile count is rounded up to the next even one: 12 tiles
    // give 24 cells, 13 give 28.
    const auto cells = [](int tiles) { return 2 * tiles + (tiles % 2 != 0 ? 2 : 0); };
    width_ = cells(record.levelSizeX);
    height_ = cells(record.levelSizeY);
  }

  void Tell(std::string line) { lines.push_back(std::move(line)); }

  // The cell under a world position, as the grid computes it; none for positions off it.
  std::optional<std::pair<int, int>> Cell(const ObjectSaveData& thing) const {
    // NaN would slip through the range test below, since its comparisons are all false, and would
    // then reach the cast to int.
    if (!std::isfinite(thing.positionX) || !std::isfinite(thing.positionY)) return std::nullopt;
    // The field is centred on the world origin, hence the added half width. With 24 cells of 0.5,
    // x = 0 falls in cell 12, x = -6 in cell 0, and x = 6 gives 24, one past the last cell.
    const double x = std::floor(thing.positionX / limits_.cellSize + width_ * 0.5);
    const double y = std::floor(thing.positionY / limits_.cellSize + height_ * 0.5);
    // Tested while still doubles, because converting a value too large for an int is undefined.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
  }

  bool NearField(const ObjectSaveData& thing) const {
    if (!std::isfinite(thing.positionX) || !std::isfinite(thing.positionY)) return false;
    // Half the field in world units plus the margin: 24 cells of 0.5 reach 6 from the centre, so
    // with 64 added a thing may stand up to 70 away along this axis.
    const double reachX = width_ * limits_.cellSize * 0.5 + SaveDataCheck::kMaxDistanceOffField;
    const double reachY = height_ * limits_.cellSize * 0.5 + SaveDataCheck::kMaxDistanceOffField;
    return std::abs(thing.positionX) <= reachX && std::abs(thing.positionY) <= reachY;
  }

  // Half the rounded cell count, so a level 13 tiles wide accepts tile columns 0 to 13.
  int TilesX() const { return width_ / 2; }
  int TilesY() const { return height_ / 2; }

  std::vector<std::string> lines;

 private:
  const SaveDataCheck::Limits& limits_;
  int width_ = 0;
  int height_ = 0;
};

std::string Where(const ObjectSaveData& thing) {
  return "(" + Number(thing.positionX) + ", " + Number(thing.positionY) + ")";
}

// Mends the members of one record; `mended` names each one changed.
class Members {
 public:
  // Meters, clocks and counts: never negative, never NaN or infinite.
  void Amount(const char* name, float& value) {
    // Infinity would pass the second test alone, so the first is what catches it; NaN fails both.
    if (std::isfinite(value) && value >= 0) return;
    Add(std::string(name) + " " + Number(value) + " set to 0");
    value = 0;
  }
  void Count(const char* name, int32_t& value) {
    if (value >= 0) return;
    Add(std::string(name) + " " + std::to_string(value) + " set to 0");
    value = 0;
  }
  void Rotation(float& degrees) {
    // Angles already in [0, 360) return here unchanged and unreported. Of the others, -90 becomes
    // 270, 725 becomes 5, and NaN or infinity becomes 0.
    if (std::isfinite(degrees) && degrees >= 0 && degrees < 360) return;
    float mended = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
    if (mended < 0) mended += 360.0f;
    if (mended >= 360.0f) mended = 0;  // -0.00001 + 360 rounds to 360
    Add("rotationZ " + Number(degrees) + " set to " + Number(mended));
    degrees = mended;
  }

  // One line covers all the members changed in a record; a record with nothing changed adds no
  // line.
  void Report(Pass& pass, const std::string& record) const {
    if (!mended_.empty()) pass.Tell("Save: " + record + ": " + mended_);
  }

 private:
  void Add(const std::string& what) { mended_ += (mended_.empty() ? "" : ", ") + what; }
  std::string mended_;
};

std::string Name(const char* list, size_t index, const ObjectSaveData& thing) {
  return std::string(list) + "[" + std::to_string(index) + "] " + Shown(thing.id);
}

// Drops the records `keep` refuses, keeping the order of the rest.
template <class T, class Keep>
void Filter(SaveData::List<T>& list, Keep keep) {
  // The kept records go into a new list, so i stays the position before any dropping and the lines
  // name records by it. Null entries are dropped without a line. The callback gets the record by
  // reference and may mend it before accepting it.
  SaveData::List<T> kept;
  kept.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && keep(i, *list[i])) kept.push_back(std::move(list[i]));
  }
  list = std::move(kept);
}

// Things that stand on one cell of the field, one of a kind on each.
template <class T, class MendMembers>
void CheckOnCells(Pass& pass, const char* name, SaveData::List<T>& list, bool onePerCell,
                  MendMembers mendMembers) {
  // Lives for one call, so each list has its own set: a weed may share a cell with a plant, but
  // two plants may not share one.
  std::set<std::pair<int, int>> taken;
  Filter(list, [&](size_t i, T& thing) {
    const auto cell = pass.Cell(thing);
    if (!cell) {
      pass.Tell("Save: " + Name(name, i, thing) + " at " + Where(thing) +
                " is off the field; skipped");
      return false;
    }
    // The first record on a cell wins. With onePerCell false, as for objects, the insert is never
    // run and cells may be shared.
    if (onePerCell && !taken.insert(*cell).second) {
      pass.Tell("Save: " + Name(name, i, thing) + " stands on cell (" +
                std::to_string(cell->first) + ", " + std::to_string(cell->second) +
                "), which is taken; skipped");
      return false;
    }
    // Mending comes after the refusals, so a skipped record gets one line about the skip and none
    // about its members.
    Members members;
    members.Rotation(thing.rotationZ);
    mendMembers(members, thing);
    members.Report(pass, Name(name, i, thing));
    return true;
  });
}

// Things that move about: anywhere on the field or near it.
template <class T, class MendMembers>
void CheckMoving(Pass& pass, const char* name, SaveData::List<T>& list, MendMembers mendMembers) {
  Filter(list, [&](size_t i, T& thing) {
    if (!pass.NearField(thing)) {
      pass.Tell("Save: " + Name(name, i, thing) + " at " + Where(thing) +
                " is far off the field; skipped");
      return false;
    }
    Members members;
    members.Rotation(thing.rotationZ);
    // A refusal drops the record together with whatever members had gathered, since Report is not
    // reached.
    if (!mendMembers(members, thing)) {
      pass.Tell("Save: " + Name(name, i, thing) + " cannot be mended; skipped");
      return false;
    }
    members.Report(pass, Name(name, i, thing));
    return true;
  });
}

void MendPlant(Members& members, PlantSaveData& plant) {
  members.Amount("water", plant.water);
  members.Amount("sun", plant.sun);
  members.Amount("poop", plant.poop);
  members.Amount("elapsedTime", plant.elapsedTime);
}

void CheckField(std::vector<std::string>& lines, SaveData& record,
                const SaveDataCheck::Limits& limits) {
  const int maxSize = limits.maxLevelSize;
  // A size of 0 x 0 counts as not set and takes the new-game size without a line, while 0 x 12 is
  // reported as out of range.
  const bool unset = record.levelSizeX == 0 && record.levelSizeY == 0;
  if (!unset && (record.levelSizeX <= 0 || record.levelSizeY <= 0 || record.levelSizeX > maxSize ||
                 record.levelSizeY > maxSize)) {
    lines.push_back("Save: level size " + std::to_string(record.levelSizeX) + " x " +
                    std::to_string(record.levelSizeY) + " is out of range; set to " +
                    std::to_string(limits.newGameLevelSize.x) + " x " +
                    std::to_string(limits.newGameLevelSize.y));
  }
  // The size is replaced as a pair, so 12 x -1 loses its valid half as well.
  if (unset || record.levelSizeX <= 0 || record.levelSizeY <= 0 || record.levelSizeX > maxSize ||
      record.levelSizeY > maxSize) {
    record.SetLevelSize(limits.newGameLevelSize);
  }
}

void CheckLands(Pass& pass, SaveData& record) {
  std::set<std::pair<int, int>> bought;
  Filter(record.lands, [&](size_t i, LandData& land) {
    const std::string name = "lands[" + std::to_string(i) + "] (" +
                             std::to_string(land.tilePositionX) + ", " +
                             std::to_string(land.tilePositionY) + ")";
    // Tile positions count up from 0, unlike world positions, which are measured from the field's
    // centre.
    if (land.tilePositionX < 0 || land.tilePositionY < 0 || land.tilePositionX >= pass.TilesX() ||
        land.tilePositionY >= pass.TilesY()) {
      pass.Tell("Save: " + name + " is off the field; skipped");
      return false;
    }
    if (!bought.insert({land.tilePositionX, land.tilePositionY}).second) {
      pass.Tell("Save: " + name + " is bought twice; skipped");
      return false;
    }
    return true;
  });
}

void CheckInventory(Pass& pass, SaveData& record) {
  // The pointers stay valid while Filter runs, because it moves the shared pointers and not the
  // records themselves, and the entries stored here are the ones that are kept.
  std::unordered_map<std::string, InventoryItemData*> first;
  Filter(record.inventoryItems, [&](size_t i, InventoryItemData& entry) {
    const std::string name = "inventoryItems[" + std::to_string(i) + "] " + Shown(entry.id);
    if (entry.id.empty()) {
      pass.Tell("Save: " + name + " has no id; skipped");
      return false;
    }
    // Done before the merge below, so a negative duplicate adds 0 and does not lower the first
    // entry.
    if (entry.amount < 0) {
      pass.Tell("Save: " + name + ": amount " + std::to_string(entry.amount) + " set to 0");
      entry.amount = 0;
    }
    auto [found, fresh] = first.emplace(entry.id, &entry);
    if (fresh) return true;
    // The sum is taken in 64 bits and capped: 2,000,000,000 and 500,000,000 give 2,147,483,647.
    const int64_t sum = int64_t{found->second->amount} + entry.amount;
    found->second->amount =
        static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    pass.Tell("Save: " + name + " is listed twice; added to the first");
    return false;
  });
}

void CheckTasks(Pass& pass, SaveData& record) {
  std::set<std::string> claimed;
  std::vector<std::string> kept;
  for (size_t i = 0; i < record.completedTasks.size(); ++i) {
    std::string& id = record.completedTasks[i];
    // insert copies the id into the set, so moving it out further down leaves the set intact. An
    // empty id stops at the first test and is never inserted.
    if (id.empty() || !claimed.insert(id).second) {
      pass.Tell("Save: completedTasks[" + std::to_string(i) + "] " + Shown(id) +
                (id.empty() ? " is empty" : " is claimed twice") + "; skipped");
      continue;
    }
    kept.push_back(std::move(id));
  }
  record.completedTasks = std::move(kept);
}

void CheckProgress(Pass& pass, SaveData& record, const SaveDataCheck::Limits& limits) {
  // The max with 0 keeps the range valid for clamp, which needs its lower bound to be no greater
  // than its upper one.
  const int top = std::max(0, static_cast<int>(limits.levelCurve.LastTime()));
  // The level is settled before the experience, because the fallback for unusable experience is
  // looked up by level.
  if (record.level < 0 || record.level > top) {
    const int mended = std::clamp(record.level, 0, top);
    pass.Tell("Save: level " + std::to_string(record.level) + " is outside the level curve (0 to " +
              std::to_string(top) + "); set to " + std::to_string(mended));
    record.level = mended;
  }
  if (!std::isfinite(record.experience) || record.experience < 0) {
    // The start of the saved level is the nearest value that agrees with it.
    const float mended =
        record.level > 0 ? limits.levelCurve.Evaluate(static_cast<float>(record.level)) : 0.0f;
    pass.Tell("Save: experience " + Number(record.experience) + " set to " + Number(mended));
    // The curve could itself give a negative or non-finite value, in which case 0 is stored.
    record.experience = std::isfinite(mended) && mended >= 0 ? mended : 0.0f;
  } else if (record.experience > SaveDataCheck::kMaxExperience) {
    pass.Tell("Save: experience " + Number(record.experience) + " set to " +
              Number(SaveDataCheck::kMaxExperience));
    record.experience = SaveDataCheck::kMaxExperience;
  }
  // The counter is unsigned, so only its upper end needs a test.
  if (record.playTime > SaveDataCheck::kMaxPlayTime) {
    pass.Tell("Save: playTime " + std::to_string(record.playTime) + " set to " +
              std::to_string(SaveDataCheck::kMaxPlayTime));
    record.playTime = SaveDataCheck::kMaxPlayTime;
  }
}

void CheckClock(Pass& pass, SaveData& record, const SaveDataCheck::Limits& limits) {
  // With timePerDay at 600, a gameTime of 1250 becomes 50 and exactly 600 becomes 0; gameDay is
  // not advanced for the days cut off. A day length of 0 or less skips that step, since fmod needs
  // a non-zero divisor.
  if (!std::isfinite(record.gameTime) || record.gameTime < 0) {
    pass.Tell("Save: gameTime " + Number(record.gameTime) + " set to 0");
    record.gameTime = 0;
  } else if (limits.timePerDay > 0 && record.gameTime >= limits.timePerDay) {
    // A day's length past the end starts a new day at once, so only the time into it counts.
    const float mended = std::fmod(record.gameTime, limits.timePerDay);
    pass.Tell("Save: gameTime " + Number(record.gameTime) + " is past the day's end; set to " +
              Number(mended));
    record.gameTime = mended;
  }
  if (record.gameDay < 0 || record.gameDay > SaveDataCheck::kMaxGameDay) {
    const int mended = std::clamp(record.gameDay, 0, SaveDataCheck::kMaxGameDay);
    pass.Tell("Save: gameDay " + std::to_string(record.gameDay) + " set to " +
              std::to_string(mended));
    record.gameDay = mended;
  }
}

}  // namespace

std::vector<std::string> SaveDataCheck::Mend(SaveData& record, const Limits& limits) {
  std::vector<std::string> lines;
  CheckField(lines, record, limits);
  // Positions are checked against the field as mended.
  Pass pass(record, limits);
  // CheckField wrote to a plain list because no Pass could be made until the size was settled. Its
  // lines are handed over before the other checks add theirs, so they stay first.
  pass.lines = std::move(lines);
  CheckProgress(pass, record, limits);
  CheckClock(pass, record, limits);
  CheckLands(pass, record);
  CheckInventory(pass, record);
  CheckTasks(pass, record);
  CheckOnCells(pass, "plants", record.plants, true, MendPlant);
  CheckOnCells(pass, "weeds", record.weeds, true, MendPlant);
  CheckOnCells(pass, "objects", record.objects, false, [](Members&, ObjectSaveData&) {});
  CheckMoving(pass, "items", record.items, [](Members&, ItemSaveData&) { return true; });
  CheckMoving(pass, "pets", record.pets, [](Members& members, PetSaveData& pet) {
    members.Count("foodEaten", pet.foodEaten);
    return true;
  });
  CheckMoving(pass, "farmers", record.farmers, [](Members&, FarmerSaveData&) { return true; });
  CheckMoving(pass, "bugs", record.bugs, [](Members& members, BugSaveData& bug) {
    members.Count("secondsAlive", bug.secondsAlive);
    return true;
  });
  CheckMoving(pass, "enemies", record.enemies, [](Members& members, EnemySaveData& enemy) {
    members.Amount("findTargetTime", enemy.findTargetTime);
    // A crow saved at 0 health was fleeing and comes back fleeing; below 0 or not a number it
    // could never be driven off.
    return std::isfinite(enemy.health) && enemy.health >= 0;
  });
  // A member of a local object is not moved implicitly on return; without std::move the lines
  // would be copied.
  return std::move(pass.lines);
}

std::vector<std::string> SaveDataCheck::Mend(StatisticsData& record) {
  std::vector<std::string> lines;
  // The names serve only the lines; the pointers let one loop change the record's own maps.
  const std::pair<const char*, CountMap*> maps[] = {
      {"plantsPlanted", &record.plantsPlanted}, {"plantsStolen", &record.plantsStolen},
      {"itemsAmount", &record.itemsAmount},     {"objectsBuild", &record.objectsBuild},
      {"bugsCaught", &record.bugsCaught},       {"enemiesScared", &record.enemiesScared},
      {"miscStats", &record.miscStats}};
  for (const auto& [name, map] : maps) {
    // The keys are copied out before anything is set, so Set never runs while Entries is being
    // walked. Setting an existing key keeps its place in the order.
    std::vector<std::string> negative;
    for (const auto& [key, count] : map->Entries()) {
      if (count < 0) negative.push_back(key);
    }
    for (const std::string& key : negative) {
      lines.push_back("Statistics: " + std::string(name) + " " + Shown(key) + " " +
                      std::to_string(map->Get(key)) + " set to 0");
      map->Set(key, 0);
    }
  }
  return lines;
}

}  // namespace game
