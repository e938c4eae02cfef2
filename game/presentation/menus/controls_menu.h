#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Button;
struct InputDevice;
struct InputEvent;
}  // namespace engine

namespace game {

class TextWobbleEffect;

// The key and pad controls of the game's actions: press a row's key (or pad) button, then the
// new control; a control another action had is swapped over to it and said so. Kept in
// "input_bindings.json" beside the settings; "restore defaults" goes back to the authored ones.
class ControlsMenu : public GUIPanel {
 public:
  struct Row {
    std::string action;
    TextWobbleEffect* keyLabel = nullptr;
    TextWobbleEffect* padLabel = nullptr;
  };
  std::vector<Row> rows;
  // One line under the list: waiting for a control, or what was swapped.
  TextWobbleEffect* status = nullptr;
  // Where the player's bindings are kept; empty keeps them in memory (tests, shots).
  std::string bindingsFile;

  // Waits for the next key ("KeyboardMouse") or pad button ("GamePad") for the row.
  void WaitForControl(size_t row, const std::string& scheme);
  void RestoreDefaults();
  void Refresh();
  bool Waiting() const { return !waitingScheme_.empty(); }

  void CloseMenu() override;

 protected:
  void Awake() override;
  void SetUp() override;

 private:
  void OnInput(const engine::InputEvent& event, const engine::InputDevice& device);
  void SetStatus(const std::string& text);

  size_t waitingRow_ = 0;
  std::string waitingScheme_;
  engine::Subscription inputSubscription_;
};

}  // namespace game
