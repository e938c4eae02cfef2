#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/game_object.h"
#include "game/presentation/effects/panel_animation.h"
#include "game/scenes/ui_kit.h"

namespace engine {
class Button;
}

namespace game {

class DeleteSaveMenu;
class InGameMenu;
class LoadMenu;
class NoticeMenu;
class OptionsMenu;
class TextWobbleEffect;
class TransferPicker;

// The pieces of the main menu's screen: its sunny backdrop and the panels of the save slots,
// the delete confirmation and the notices, each a full-window root with its card "MenuPanel"
// sliding up from below.
struct MenuPanels {
  static constexpr engine::Vec2 kShown{0, 0};
  static constexpr engine::Vec2 kBelow{0, 900};

  static void Backdrop(engine::GameObject& canvas);
  template <class Panel>
  static Panel& Make(engine::GameObject& canvas, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 size, bool dims, engine::GameObject*& card) {
    engine::GameObject& root = UiKit::Stretched(canvas, name);
    engine::GameObject* backdrop = dims ? &UiKit::Backdrop(root) : nullptr;
    card = &UiKit::Card(root, "MenuPanel", anchor, size);
    PanelAnimation::Add(*card, kShown, kShown + kBelow, backdrop);
    return root.AddComponent<Panel>();
  }
  // The card's title, "MenuPanel/Title"; `key` empty leaves it for code to fill.
  static TextWobbleEffect& Title(engine::GameObject& card, const std::string& key);

  // The slots with their rows wired to the menu (load, hover, delete); `back` for the caller.
  static LoadMenu& BuildLoadMenu(engine::GameObject& canvas, engine::Button*& back);
  // Wired: Yes deletes, No closes.
  static DeleteSaveMenu& BuildDeleteMenu(engine::GameObject& canvas);
  // Wired: its button goes on.
  static TransferPicker& BuildTransferPicker(engine::GameObject& canvas);
  static NoticeMenu& BuildNoticeMenu(engine::GameObject& canvas);
  // The volume and interface-size sliders and the language button (wired); `language` and
  // `back` for the caller. `dims` darkens what lies behind while it is open (over the game).
  static OptionsMenu& BuildOptionsMenu(engine::GameObject& canvas, engine::Button*& language,
                                       engine::Button*& back, bool dims = false);
  // The menu of the game screen, "InGameMenu": continue, save (with its saved notice), back to
  // the main menu.
  static InGameMenu& BuildInGameMenu(engine::GameObject& canvas);
};

}  // namespace game
