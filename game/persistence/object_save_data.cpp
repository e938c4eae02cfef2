/*
 * Flattens a position and a rotation into a record's plain fields, the same way in the constructor
 * and in Place.
 */
#include "game/persistence/object_save_data.h"

#include <cmath>

namespace game {

namespace {

// fmod keeps the sign, so negative angles need a turn added: 450 gives 90, and -90 stays -90 until
// 360 makes it 270.
float AngleInTurn(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  // A tiny negative angle rounds up to exactly 360.
  return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

ObjectSaveData::ObjectSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation)
    : id(std::move(id)),
      positionX(position.x),
      positionY(position.y),
      rotationZ(AngleInTurn(rotation.degrees)) {}

void ObjectSaveData::Place(const std::string& templateId, engine::Vec3 position,
                           engine::Rotation rotation) {
  id = templateId;
  positionX = position.x;
  positionY = position.y;
  rotationZ = AngleInTurn(rotation.degrees);
}

}  // namespace game
