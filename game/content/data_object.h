#pragma once

#include "game/core/utils.h"

namespace game {

// Base of the content records that are looked up by id.
class DataObject : public Utils::TArray {
 public:
  ~DataObject() override;
};

}  // namespace game
