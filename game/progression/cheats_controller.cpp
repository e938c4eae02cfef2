/*
 * Reads typed lines from an input field and turns them into money or experience. The "Console"
 * action toggles the field; a submitted line goes through Submit to Command, which splits it and
 * picks the action by its first word. Unknown words are ignored without a message.
 */
#include "game/progression/cheats_controller.h"

#include <charconv>
#include <exception>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"

namespace game {

namespace {
std::vector<std::string> SplitAtSpaces(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    const size_t space = line.find(' ', start);
    // On the last word space is npos, and substr cuts the oversized count at the end of the line.
    // Each space separates, so a double space yields an empty word: "money  500" becomes "money",
    // "" and "500", and the amount is then read from the empty word.
    words.push_back(line.substr(start, space - start));
    if (space == std::string::npos) return words;
    start = space + 1;
  }
}

// The second word as a 32-bit number; 0 when there is none or it is no number.
int32_t Amount(const std::vector<std::string>& words) {
  if (words.size() < 2) return 0;
  const std::string& word = words[1];
  int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be digits, with at most a leading minus: "12a" gives 0, and so does a
  // number too large for 32 bits.
  if (error != std::errc{} || end != word.data() + word.size()) return 0;
  return value;
}
}  // namespace

void CheatsController::Awake() {
  auto* field = scene().Find("CheatsInput");
  cheatsInput = field ? field->GetComponent<engine::InputField>() : nullptr;
  // Returning here also skips the "Console" listener below, so the key has no effect in a scene
  // without the field.
  if (!cheatsInput) return;
  Listen(cheatsInput->onSubmit, [this](const std::string& line) { Submit(line); });
  cheatsInput->gameObject().SetActive(false);
  gameController = gameObject().GetComponent<GameController>();
  if (auto* components = scene().Find("GameComponents")) {
    moneyComponent = components->GetComponent<MoneyComponent>();
    experienceComponent = components->GetComponent<ExperienceComponent>();
  }
  Listen(engine().input().actions().onAction, [this](const engine::ActionEvent& event) {
    if (!event.action || event.action->Name() != "Console") return;
    // Reacts to one phase only, so the other phases of the same key press don't toggle the console
    // again.
    if (event.phase != engine::ActionPhase::Performed) return;
    if (cheating) {
      CloseCheatsMenu();
    } else {
      OpenCheatsMenu();
    }
  });
}

void CheatsController::OpenCheatsMenu() {
  if (!cheatsInput) return;
  cheating = true;
  cheatsInput->gameObject().SetActive(true);
  cheatsInput->Focus();
}

void CheatsController::CloseCheatsMenu() {
  if (!cheatsInput) return;
  cheating = false;
  cheatsInput->gameObject().SetActive(false);
  cheatsInput->SetText("");
}

bool CheatsController::IsActive() const {
  // Needs the focus as well as the open flag: an open console that has lost the focus is not
  // active.
  return cheating && cheatsInput && cheatsInput->IsFocused();
}

void CheatsController::Submit(const std::string& line) {
  Command(line);
  // Emptied and focused again so that the next command can be typed at once.
  cheatsInput->SetText("");
  cheatsInput->Focus();
}

void CheatsController::Command(const std::string& line) {
  if (line.empty()) return;
  try {
    const std::vector<std::string> words = SplitAtSpaces(line);
    const int32_t n = Amount(words);
    // The split returns at least one word, so index 0 exists. A line starting with a space has an
    // empty first word and matches no command.
    const std::string& command = words[0];
    if (command == "money") {
      // Zero, negative and unreadable amounts all become the default: "money" and "money -5" both
      // add 1000, "money 50" adds 50.
      if (moneyComponent) moneyComponent->AddMoney(n >= 1 ? n : kDefaultAmount);
    } else if (command == "xp") {
      if (gameController)
        gameController->ReceiveExperiencePoints({0, 0, 0},
                                                static_cast<float>(n >= 1 ? n : kDefaultAmount));
    } else if (command == "levelup") {
      // Grants exactly what is missing to the next level, through the same path as earned
      // experience.
      if (gameController && experienceComponent)
        gameController->ReceiveExperiencePoints({0, 0, 0},
                                                experienceComponent->GetAmountToNextLevel());
    }
  } catch (const std::exception& failure) {
    engine().log().Warning(std::string("Console: ") + failure.what());
  }
}

}  // namespace game
