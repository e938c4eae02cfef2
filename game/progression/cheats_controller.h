#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class InputField;
}

namespace game {

class ExperienceComponent;
class GameController;
class MoneyComponent;

// The developer's console: a one-line field, "CheatsInput", opened and closed with the
// back-quote key, that takes "money N", "xp N" and "levelup". Inert without that field.
class CheatsController : public engine::Behaviour {
 public:
  static constexpr int kDefaultAmount = 1000;

  engine::InputField* cheatsInput = nullptr;
  bool cheating = false;
  GameController* gameController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  ExperienceComponent* experienceComponent = nullptr;

  void OpenCheatsMenu();
  void CloseCheatsMenu();
  bool IsCheating() const { return cheating; }
  // Open and taking keys.
  bool IsActive() const;
  // Runs one line as typed in the field.
  void Command(const std::string& line);

 protected:
  void Awake() override;

 private:
  void Submit(const std::string& line);
};

}  // namespace game
