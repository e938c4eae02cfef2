#pragma once

#include <array>
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class RectTransform;
class TextRenderer;
}  // namespace engine

namespace game {

class InputController;
class InteractComponent;
class MyCursor;
class Plant;
class TextWobbleEffect;

// The steps of the task guide, in order.
enum class TutorialTasks { Move, Zoom, SwitchTool, Plant, GrowPlants, Protect, UnlockLand, Done };
// The hints of the bubble on the field, in order.
enum class TutorialInstructions { Plant, Watering, Sun, Tasks, Done };

// Guides a new game with two guides side by side: a list of steps (move the view, zoom, switch
// tools, plant, tend, protect, buy land), each worded for the device in use and skipped when
// already done, and a bubble with a pointing hand (plant, water, give sun, open the tasks).
// A loaded game shows neither.
class TutorialController : public engine::Behaviour {
 public:
  static const char* TaskName(TutorialTasks task);
  static const char* InstructionName(TutorialInstructions instruction);
  // "keyboard", "gamepad" or "touch": the word of a description's key.
  static const char* DeviceWord(PlayerInputDevice device);

  engine::GameObject* tutorialPanel = nullptr;
  TextWobbleEffect* titleLabel = nullptr;
  TextWobbleEffect* descriptionLabel = nullptr;
  engine::GameObject* tutorialInstructions = nullptr;
  // The bubble stands on the field, so its text is drawn in the world.
  engine::TextRenderer* tutorialInstructionsLabel = nullptr;
  engine::GameObject* tutorialInstructionsPointer = nullptr;
  // Where the hand points for the hints Plant, Watering, Sun and Tasks (anchors in the canvas).
  std::array<engine::Vec2, 4> instructionHandPosition{
      engine::Vec2{0.5f, 0.42f}, engine::Vec2{0.5f, 0.42f}, engine::Vec2{0.5f, 0.42f},
      engine::Vec2{0.94f, 0.4f}};
  std::vector<TutorialTasks> tasks{TutorialTasks::Move,       TutorialTasks::Zoom,
                                   TutorialTasks::SwitchTool, TutorialTasks::Plant,
                                   TutorialTasks::GrowPlants, TutorialTasks::Protect,
                                   TutorialTasks::UnlockLand, TutorialTasks::Done};
  TutorialInstructions currentInstruction = TutorialInstructions::Plant;
  int currentTask = -1;
  PlayerInputDevice currentDeviceType = PlayerInputDevice::KeyboardMouse;
  float move = 0;
  engine::Vec2 moveInput;
  float zoomIn = 0;
  float zoomOut = 0;
  int growPlant = 0;
  int toolsChange = 0;
  bool plantPlanted = false;
  bool unlockedLand = false;
  bool finished = false;
  bool finishedInstructions = false;

  // The step under way (Done once the guide is over).
  TutorialTasks CurrentTask() const;
  // A zoom of `value` (in above 0, out below), from the zoom input or a pinch.
  void Zoom(float value);
  void OnTaskMenu();

 protected:
  void Start() override;
  void Update() override;

 private:
  void NextTask();
  void SetTexts();
  // The step's text for the device in use, naming the controls as they are bound now.
  std::string Description() const;
  void ShowDescription();
  void FinishTasks();
  void PointHand();
  void OnPlantPlanted(Plant& plant);
  void OnInteract(MyCursor& cursor, InteractComponent& target);
  void OnToolChange();
  void OnUnlockedLand();
  void OnDeviceChange(PlayerInputDevice device);
  void ShowCursorHint(const char* hide, const char* show);
  void SetBubbleText(const char* key);
  engine::Routine PointAfterStart();

  InputController* inputController_ = nullptr;
  bool running_ = false;
  bool listeningPlants_ = false;
  bool listeningInteractions_ = false;
  bool listeningRest_ = false;
  // What the card says, so that a key rebound (or a language chosen) in the options shows at once.
  std::string shownDescription_;
};

}  // namespace game
