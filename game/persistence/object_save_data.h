#pragma once

#include <string>

#include "engine/math/vec.h"

namespace game {

// The saved form of a world thing: its template id, where it stands and how it is turned.
// Base of every world thing's record; built objects are saved as it is.
class ObjectSaveData {
 public:
  ObjectSaveData() = default;
  // The position's z is dropped; only the angle about the screen axis is kept, in [0, 360).
  ObjectSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation);
  virtual ~ObjectSaveData() = default;

  // Sets what the constructor sets, keeping the id's storage where it is long enough.
  void Place(const std::string& templateId, engine::Vec3 position, engine::Rotation rotation);

  engine::Vec3 GetPosition() const { return {positionX, positionY, 0}; }
  engine::Rotation GetRotation() const { return {rotationZ}; }

  std::string id;
  float positionX = 0;
  float positionY = 0;
  float rotationZ = 0;
};

}  // namespace game
