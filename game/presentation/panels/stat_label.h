#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Image;
}

namespace game {

class DataController;
class TextWobbleEffect;

// One row of the statistics menu: a counted id's icon, its name and the count.
class StatLabel : public engine::Behaviour {
 public:
  DataController* dataController = nullptr;
  engine::Image* icon = nullptr;
  TextWobbleEffect* nameLabel = nullptr;
  TextWobbleEffect* amountLabel = nullptr;
  bool init = false;

  // Name: the localised text of `id` + `suffix`.
  void Set(const std::string& id, int32_t amount, const std::string& suffix);
  void Hide();

 protected:
  void Awake() override;

 private:
  void FindParts();
};

}  // namespace game
