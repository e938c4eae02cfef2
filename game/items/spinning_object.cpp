#include "game/items/spinning_object.h"

#include <cmath>

#include "engine/engine.h"

namespace game {

void SpinningObject::Awake() {
  spinTransfrom = gameObject().FindChild("Spin");
  degrees_ = static_cast<float>(engine().random().Range(0, 360));
  if (spinTransfrom) spinTransfrom->SetLocalRotation({degrees_});
}

void SpinningObject::FixedUpdate() {
  degrees_ -= rotationSpeed * engine().time().fixedDeltaTime;
  // Wrapped now and then, far from where a float would lose the fraction of a degree.
  if (std::abs(degrees_) > 36000) degrees_ = std::fmod(degrees_, 360.0f);
  if (spinTransfrom) spinTransfrom->SetLocalRotation({degrees_});
  Spun(degrees_);
}

}  // namespace game
