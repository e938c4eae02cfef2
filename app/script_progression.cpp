/*
 * Carries out the script's claim, upgrade, console and button commands on the live scene. Claim
 * and Upgrade find their panel by object name, open it if it is shut, press the entry's button
 * directly and shut it again. Console and Button queue keyboard and mouse events instead. Queued
 * input waits for the frames callback to advance the game, so the order of queueing and running
 * frames matters.
 */
#include "app/script_progression.h"

#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/content/plant_data.h"
#include "game/content/task_data.h"
#include "game/field/plants_upgrades_controller.h"
#include "game/presentation/panels/plant_upgrades_label.h"
#include "game/presentation/panels/plant_upgrades_panel.h"
#include "game/presentation/panels/task_label.h"
#include "game/presentation/panels/tasks_menu.h"
#include "game/progression/cheats_controller.h"

namespace app {

namespace {

using engine::InputEvent;

// Long enough for a panel to slide away and its dimmer to go.
constexpr long kSettleFrames = 30;

template <class T>
T* On(engine::Engine& engine, const char* object) {
  auto* holder = engine.scene().Find(object);
  return holder ? holder->GetComponent<T>() : nullptr;
}

// Whether `object` is `ancestor` or lies under it.
bool Within(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

void Collect(engine::GameObject& object, const std::string& name,
             std::vector<engine::Button*>& found) {
  // An inactive object ends the walk for its whole subtree, so buttons on a deactivated panel are
  // not candidates.
  if (!object.ActiveInHierarchy()) return;
  if (object.Name() == name) {
    if (auto* button = object.GetComponent<engine::Button>()) found.push_back(button);
  }
  for (const auto& child : object.Children())
    Collect(*child, name, found);
}

// The key that types `c` on the keyboard, and whether it needs Shift; empty when none does.
std::pair<std::string, bool> KeyFor(char c) {
  // Letter keys are named in upper case, so 'a' gives "A" without Shift and 'A' gives "A" with it.
  if (c >= 'a' && c <= 'z') return {std::string(1, static_cast<char>(c - 'a' + 'A')), false};
  if (c >= 'A' && c <= 'Z') return {std::string(1, c), true};
  if (c >= '0' && c <= '9') return {std::string(1, c), false};
  if (c == ' ') return {"Space", false};
  if (c == '-') return {"Minus", false};
  if (c == '_') return {"Minus", true};
  if (c == '.') return {"Period", false};
  return {"", false};
}

// Press and release get a frame each, so the key is down for one frame and every character costs
// two.
void Tap(engine::Engine& engine, const std::string& key, const ScriptProgression::Frames& frames) {
  engine.input().Queue(InputEvent::Button(ScriptProgression::kKeyboard, key, true));
  frames(1);
  engine.input().Queue(InputEvent::Button(ScriptProgression::kKeyboard, key, false));
  frames(1);
}

}  // namespace

std::string ScriptProgression::Claim(engine::Engine& engine, const std::string& taskID,
                                     const Frames& frames) {
  auto* menu = On<game::TasksMenu>(engine, "TaskPanel");
  if (!menu) return "claim: the game has no task menu";
  game::TaskLabel* entry = nullptr;
  for (game::TaskLabel* label : menu->taskLabels) {
    if (label->task && label->task->id == taskID) entry = label;
  }
  if (!entry) return "claim: no task is called \"" + taskID + "\"";
  const bool wasOpen = menu->show;
  if (!wasOpen) menu->OpenMenu();
  frames(1);
  // Read after the menu has been open for a frame and kept in a variable, because the press may
  // change it and a refusal is reported only once the menu is shut again.
  const bool claimable = entry->button && entry->button->Interactable();
  // Pressed as the pad presses it: the entry may lie below the list's window.
  if (claimable) entry->button->OnSubmit();
  frames(1);
  // Puts the menu back as it was, also after a refusal. A claim takes 2 frames with the menu
  // already open and 1 + 1 + 30 = 32 otherwise.
  if (!wasOpen) {
    menu->CloseMenu();
    frames(kSettleFrames);
  }
  if (!claimable) return "claim: the task \"" + taskID + "\" cannot be claimed now";
  return {};
}

std::string ScriptProgression::Upgrade(engine::Engine& engine, const std::string& plantID,
                                       const std::string& stat, const Frames& frames) {
  auto* upgrades = On<game::PlantsUpgradesController>(engine, "GameController");
  auto* page = On<game::PlantUpgradesPanel>(engine, "PlantUpgradesPanel");
  if (!upgrades || !page || !upgrades->unlockedPlants)
    return "upgrade: the game has no upgrade page";
  const bool wasOpen = upgrades->show;
  if (!wasOpen) upgrades->Show(true);
  // Steps through the kinds with the page's arrow, as the player would.
  const size_t kinds = upgrades->unlockedPlants->size();
  // Takes at most as many steps as there are unlocked kinds, so a locked or unknown plant ends the
  // search instead of looping for ever; the check below then sees that the page shows another
  // plant.
  for (size_t i = 0; i < kinds && !(upgrades->plantData && upgrades->plantData->id == plantID); ++i)
    upgrades->NextPlant();
  std::string problem;
  game::PlantUpgradesLabel* row = page->Row(stat);
  if (!upgrades->plantData || upgrades->plantData->id != plantID) {
    problem = "upgrade: the page offers no plant \"" + plantID + "\"";
  } else if (!row) {
    problem =
        "upgrade: no statistic \"" + stat + "\" (GrowTime, HarvestTime, Range, Damage, Cooldown)";
  } else if (row->button && row->button->Interactable()) {
    // A button that cannot be pressed now does nothing, as it does for the player.
    row->button->OnSubmit();
  }
  frames(1);
  if (!wasOpen) upgrades->Show(false);
  return problem;
}

std::string ScriptProgression::Console(engine::Engine& engine, const std::string& text,
                                       const Frames& frames) {
  auto* cheats = On<game::CheatsController>(engine, "GameController");
  if (!cheats || !cheats->cheatsInput) return "console: the game has no console";
  // The whole text is checked before the first key goes down, so a character without a key leaves
  // nothing half typed.
  for (char c : text) {
    if (KeyFor(c).first.empty())
      return std::string("console: \"") + c + "\" cannot be typed on the keyboard";
  }
  if (!cheats->IsCheating()) Tap(engine, "Backquote", frames);
  for (char c : text) {
    const auto [key, shift] = KeyFor(c);
    if (shift) engine.input().Queue(InputEvent::Button(kKeyboard, "LeftShift", true));
    Tap(engine, key, frames);
    // No frame follows, so the release waits for the next Tap and is queued ahead of its key. For
    // "aB" it goes in together with Enter.
    if (shift) engine.input().Queue(InputEvent::Button(kKeyboard, "LeftShift", false));
  }
  Tap(engine, "Enter", frames);
  Tap(engine, "Backquote", frames);
  return {};
}

std::string ScriptProgression::Button(engine::Engine& engine, const std::string& name,
                                      const Frames& frames) {
  std::vector<engine::Button*> found;
  for (const auto& root : engine.scene().Roots())
    Collect(*root, name, found);
  const engine::Vec2 screen = engine.ui().ScreenSize();
  const engine::Rect window{0, 0, screen.x, screen.y};
  std::vector<engine::GameObject*> hits;
  // Several buttons may share the name: those off screen or covered are passed over, and the first
  // one the pointer can reach is clicked.
  for (engine::Button* button : found) {
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Vec2 at = rect->ScreenRect().Center();
    if (!window.Contains(at)) continue;
    // Covered by another element (a dimmer, a card), the pointer would press that instead.
    engine.ui().Raycast(at, hits);
    // The first hit may be a child of the button, such as its caption, so ancestry is tested
    // rather than equality.
    if (hits.empty() || !Within(hits.front(), button->gameObject())) continue;
    // The pointer gets a frame at the spot before the press, and the press a frame before the
    // release. Success means that the click was made, not that the button reacted to it.
    engine.input().Queue(InputEvent::Pointer(kMouse, at));
    frames(1);
    engine.input().Queue(InputEvent::Button(kMouse, "Left", true));
    frames(1);
    engine.input().Queue(InputEvent::Button(kMouse, "Left", false));
    frames(1);
    return {};
  }
  return "button: no interface button called \"" + name + "\" is on screen";
}

}  // namespace app
