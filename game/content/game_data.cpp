/*
 * Keeps one shared container for each tool value and for the experience factor, and maps a cursor
 * kind to its field. The constructor gives the nine named fields containers holding 1 and leaves
 * the spare null.
 */
#include "game/content/game_data.h"

namespace game {

namespace {

// Null stays null, so an unset spare is still unset in the clone.
std::shared_ptr<FloatContainer> CopyOf(const std::shared_ptr<FloatContainer>& container) {
  return container ? std::make_shared<FloatContainer>(*container) : nullptr;
}

}  // namespace

GameData::GameData()
    : handValue(std::make_shared<FloatContainer>()),
      shovelValue(std::make_shared<FloatContainer>()),
      sunValue(std::make_shared<FloatContainer>()),
      wateringCanValue(std::make_shared<FloatContainer>()),
      cloudValue(std::make_shared<FloatContainer>()),
      poopValue(std::make_shared<FloatContainer>()),
      hammerValue(std::make_shared<FloatContainer>()),
      netValue(std::make_shared<FloatContainer>()),
      xpMultiplier(std::make_shared<FloatContainer>()) {}

std::shared_ptr<FloatContainer>& GameData::GetCursorValue(CursorType type) {
  switch (type) {
    case CursorType::Hand:
      return handValue;
    case CursorType::Shovel:
      return shovelValue;
    case CursorType::Sun:
      return sunValue;
    case CursorType::WateringCan:
      return wateringCanValue;
    case CursorType::Poop:
      return poopValue;
    case CursorType::Cloud:
      return cloudValue;
    case CursorType::Hammer:
      return hammerValue;
    case CursorType::Net:
      return netValue;
    default:
      // This is the field itself, so assigning through the reference replaces the spare for every
      // kind that ends up here.
      return def_;
  }
}

GameData GameData::Clone() const {
  // The copy starts with default containers, and each is replaced below. A field added to the
  // class but not here would be 1 in every clone, whatever the source holds.
  GameData copy;
  copy.handValue = CopyOf(handValue);
  copy.shovelValue = CopyOf(shovelValue);
  copy.sunValue = CopyOf(sunValue);
  copy.wateringCanValue = CopyOf(wateringCanValue);
  copy.cloudValue = CopyOf(cloudValue);
  copy.poopValue = CopyOf(poopValue);
  copy.hammerValue = CopyOf(hammerValue);
  copy.netValue = CopyOf(netValue);
  copy.xpMultiplier = CopyOf(xpMultiplier);
  copy.def_ = CopyOf(def_);
  return copy;
}

}  // namespace game
