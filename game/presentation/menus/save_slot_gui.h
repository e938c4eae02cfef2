#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Button;
}

namespace game {

class TextWobbleEffect;

// One slot's line in the load menu: its number and the date it was last saved, or "-".
class SaveSlotGUI : public engine::Behaviour {
 public:
  TextWobbleEffect* dateText = nullptr;
  TextWobbleEffect* titleText = nullptr;
  engine::Button* button = nullptr;
  engine::Button* deleteButton = nullptr;
  engine::Button* exportButton = nullptr;
  engine::Button* importButton = nullptr;
  int slotID = 0;

  void SetInfo(engine::DateTime dateTime);
  void SetInfoNew();
  bool HoldsGame() const { return date_.has_value(); }

  // A date and time in the short form of the language's usual culture: "3/14/2026 9:05 PM"
  // in English, "14.03.2026 21:05" in German and the others.
  static std::string FormatDate(engine::DateTime dateTime, std::string_view language);

 protected:
  void Awake() override;

 private:
  void Redraw();
  std::optional<engine::DateTime> date_;
};

}  // namespace game
