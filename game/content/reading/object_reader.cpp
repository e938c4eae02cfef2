/*
 * Builds an ObjectData from one JSON entry, reading the id first, then the optional fields, and
 * checking the cost only after Done.
 */
#include "game/content/reading/object_reader.h"

#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using nlohmann::json;

ObjectData ReadObject(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  ObjectData object;
  ReadId(fields, object.id);
  fields.Optional("cost", object.cost);
  fields.Optional("unlockLevel", object.unlockLevel);
  fields.Optional("guiSprite", object.guiSprite);
  fields.Done();
  // The cast to float keeps the sign, so even a large cost is judged correctly.
  NotNegative(fields, "cost", static_cast<float>(object.cost));
  return object;
}

}  // namespace game::content_reading
