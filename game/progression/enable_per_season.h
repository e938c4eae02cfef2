#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

// Shows its object only in the seasons it is meant for (snow in winter, blossom in spring).
class EnablePerSeason : public engine::Behaviour {
 public:
  bool springEnable = true;
  bool summerEnable = true;
  bool fallEnable = true;
  bool winterEnable = true;

  void OnNewSeason(Season season);

 protected:
  // Listens from its creation on, and keeps listening while its object is switched off, so
  // that a later season can bring it back.
  void Awake() override;
};

}  // namespace game
