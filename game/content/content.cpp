/*
 * Joins the record count of each content list into one line, with the level count read off the
 * experience curve.
 */
#include "game/content/content.h"

#include <string>

namespace game {

std::string Content::Summary() const {
  return std::to_string(plantData.size()) + " plants, " + std::to_string(itemData.size()) +
         " items, " + std::to_string(objectData.size()) + " objects, " +
         std::to_string(miscData.size()) + " misc, " + std::to_string(taskData.size()) +
         " tasks, " + std::to_string(MaxLevel()) + " levels";
}

}  // namespace game
