#include "game/content/reading/game_data_reader.h"

#include <memory>
#include <utility>

#include "game/content/float_container.h"
#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using nlohmann::json;

void ReadGameData(const FileReader& file, const json& value, const std::string& path,
                  GameData& data) {
  Fields fields(file, value, path);
  const std::pair<const char*, std::shared_ptr<FloatContainer>*> values[] = {
      {"handValue", &data.handValue},      {"shovelValue", &data.shovelValue},
      {"sunValue", &data.sunValue},        {"wateringCanValue", &data.wateringCanValue},
      {"cloudValue", &data.cloudValue},    {"poopValue", &data.poopValue},
      {"hammerValue", &data.hammerValue},  {"netValue", &data.netValue},
      {"xpMultiplier", &data.xpMultiplier}};
  for (const auto& [key, container] : values) {
    fields.Optional(key, **container);
    NotNegative(fields, key, (*container)->value);
  }
  // The spare container of the tools without a value of their own (`Remove`). Receivers
  // apply the strength of whatever tool touches them, so it is never left empty: 0 unless
  // given.
  FloatContainer spare(0);
  fields.Optional("def", spare);
  NotNegative(fields, "def", spare.value);
  data.SetDefaultValue(spare.value);
  fields.Done();
}

}  // namespace game::content_reading
