#pragma once

#include "engine/render/drawable.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Sorts every drawable below its object as one unit: the group's layer and order place it
// among the other things, and the members' own layers and orders only sort them within it.
class SortingGroup : public Behaviour {
 public:
  int sortingLayer = kDefaultSortingLayer;
  int sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
