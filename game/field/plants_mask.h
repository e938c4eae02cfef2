#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// The mask of one row of cells: things planted in the row are its children, so the row clips
// and layers its own sprites between the rows in front of and behind it.
class PlantsMask : public engine::Behaviour {
 public:
  // Width of the row it masks, in world units.
  float width = 0;

  int FrontOrder() const { return frontOrder_; }
  int BackOrder() const { return backOrder_; }

 protected:
  void Awake() override;

 private:
  int frontOrder_ = 0;
  int backOrder_ = 0;
};

}  // namespace game
