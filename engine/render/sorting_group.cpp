/*
 * Registers the group while it is enabled, so that GroupOf can find it by its object.
 */
#include "engine/render/sorting_group.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace engine {

void SortingGroup::OnEnable() {
  engine().graphics().AddSortingGroup(*this);
}
void SortingGroup::OnDisable() {
  engine().graphics().RemoveSortingGroup(*this);
}

}  // namespace engine
