/*
 * Builds a PlantData from one JSON entry in two passes. The first takes the fields by key and ends
 * with Done; the second checks the ranges of the values just read and names the offending key
 * through the same Fields object. The record is returned only after both passes.
 */
#include "game/content/reading/plant_reader.h"

#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using nlohmann::json;

PlantData ReadPlant(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  PlantData plant;
  ReadId(fields, plant.id);
  fields.Optional("xp", plant.xp);
  fields.Optional("cost", plant.cost);
  fields.Optional("unlockLevel", plant.unlockLevel);
  fields.Optional("seasons", plant.seasons);
  fields.Optional("incorrectSeasonPenalty", plant.incorrectSeasonPenalty);
  // The two times are the only fields besides the id that an entry is made to state.
  fields.Required("growTime", plant.growTime);
  fields.Required("itemTime", plant.itemTime);
  fields.Optional("decreaseSunSpeed", plant.decreaseSunSpeed);
  fields.Optional("decreaseWaterSpeed", plant.decreaseWaterSpeed);
  fields.Optional("decreasePoopSpeed", plant.decreasePoopSpeed);
  fields.Optional("minItems", plant.minItems);
  fields.Optional("maxItems", plant.maxItems);
  fields.Optional("range", plant.range);
  fields.Optional("damage", plant.damage);
  fields.Optional("coolDown", plant.coolDown);
  fields.Done();

  // Zero passes these checks, so a plant may be free, give no xp or have no decrease at all.
  NotNegative(fields, "xp", plant.xp);
  NotNegative(fields, "cost", static_cast<float>(plant.cost));
  NotNegative(fields, "incorrectSeasonPenalty", plant.incorrectSeasonPenalty);
  NotNegative(fields, "decreaseSunSpeed", plant.decreaseSunSpeed);
  NotNegative(fields, "decreaseWaterSpeed", plant.decreaseWaterSpeed);
  NotNegative(fields, "decreasePoopSpeed", plant.decreasePoopSpeed);
  // A time of 0 would finish a growth cycle every frame (a weed would spread without end).
  Positive(fields, "growTime", plant.growTime.value);
  // The check looks at the base value inside the container, not at its upgrades.
  Positive(fields, "itemTime", plant.itemTime.value);
  return plant;
}

}  // namespace game::content_reading
