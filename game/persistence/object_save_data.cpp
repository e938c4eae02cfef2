#include "game/persistence/object_save_data.h"

#include <cmath>

namespace game {

ObjectSaveData::ObjectSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation)
    : id(std::move(id)), positionX(position.x), positionY(position.y) {
  float degrees = std::fmod(rotation.degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  // A tiny negative angle rounds up to exactly 360.
  rotationZ = degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace game
