/*
 * Maps tool kinds to their names and back, and unlocks a tool by level. Awake subscribes to the
 * level reports of the ExperienceComponent on "GameComponents"; each report runs OnLevelChange,
 * which may set `unlocked`, announce the tool on the unlocks panel and refresh its button. Nothing
 * here locks a tool again.
 */
#include "game/interaction/my_cursor.h"

#include "engine/engine.h"
#include "game/core/experience_component.h"
#include "game/content/float_container.h"
#include "game/presentation/panels/unlocks_panel.h"

namespace game {

namespace {
// Indexed by the numeric value of CursorType: both lookups cast between index and enumerator, so
// the order here must follow the enum.
constexpr const char* kTypeNames[] = {"Hand",  "Shovel", "Sun", "WateringCan", "Poop",
                                      "Cloud", "Hammer", "Net", "Remove"};
}  // namespace

const char* MyCursor::TypeName(CursorType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(std::size(kTypeNames))) return "";
  return kTypeNames[index];
}

std::optional<CursorType> MyCursor::ParseType(std::string_view name) {
  // The match is exact, case included: "Shovel" gives index 1, "shovel" gives nullopt.
  for (size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (name == kTypeNames[i]) return static_cast<CursorType>(i);
  }
  return std::nullopt;
}

void MyCursor::Awake() {
  if (auto* components = scene().Find("GameComponents")) {
    if (auto* experience = components->GetComponent<ExperienceComponent>()) {
      Listen(experience->onLevelChange,
             [this](int level, int levelUpCount) { OnLevelChange(level, levelUpCount); });
    }
  }
}

void MyCursor::Show(bool show) {
  gameObject().SetActive(show);
}

float MyCursor::Value() const {
  return value ? value->value : 0.0f;
}

void MyCursor::OnLevelChange(int level, int levelUpCount) {
  if (!unlocked && level >= unlockLevel) {
    unlocked = true;
    // The report of the loaded level at start unlocks quietly.
    if (levelUpCount > 0) {
      if (auto* panel = scene().Find("UnlocksPanel")) {
        if (auto* unlocks = panel->GetComponent<UnlocksPanel>())
          unlocks->ShowToolUnlockPanel(TypeName(type));
      }
    }
  }
  // Runs on each report, not just on an unlock, so the button of a tool still locked is hidden.
  if (toolButton) toolButton->SetActive(unlocked);
}

}  // namespace game
