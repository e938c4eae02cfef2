/*
 * Defines the record's virtual destructor out of line, in one object file.
 */
#include "game/content/object_data.h"

namespace game {

ObjectData::~ObjectData() = default;

}  // namespace game
