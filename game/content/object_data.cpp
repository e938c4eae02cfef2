#include "game/core/object_data.h"

namespace game {

ObjectData::~ObjectData() = default;

}  // namespace game
