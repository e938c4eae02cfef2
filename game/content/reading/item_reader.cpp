/*
 * Reads one record of the items or misc section: the id is required, the other members keep
 * ItemData's own defaults when absent, and Done refuses unknown keys.
 */
#include "game/content/reading/item_reader.h"

#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using nlohmann::json;

ItemData ReadItem(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  ItemData item;
  ReadId(fields, item.id);
  fields.Optional("guiSprite", item.guiSprite);
  fields.Optional("type", item.type);
  fields.Optional("value", item.value);
  fields.Done();
  return item;
}

}  // namespace game::content_reading
