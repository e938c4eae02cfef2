/*
 * Leads a new game through two separate progressions: the card's steps, advanced by NextTask, and
 * the field bubble's hints, advanced by planting, interacting and opening the task menu. Start
 * finds the interface parts and subscribes to the controllers' events; the handlers record what
 * the player did and move the card on only when the matching step is current. Those records let
 * NextTask pass a step fulfilled earlier. Update serves the steps read from raw input and
 * refreshes the card's wording. Each progression ends on its own, and the flags finished and
 * finishedInstructions decide when the shared panel may go.
 */
#include "game/progression/tutorial_controller.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/utils.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/binding_names.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

namespace {
constexpr float kMoveNeeded = 50;
// Needed in each direction separately, so zooming in alone does not complete the step.
constexpr float kZoomNeeded = 1;
constexpr float kBubbleAbove = 0.6f;
// Weeds are the field's own plants under this id; enemies live under "Enemies".
constexpr const char* kWeedId = "weed";

// Gives null for a missing root, path or component, so a label only needs testing where it is
// written.
TextWobbleEffect* LabelAt(engine::GameObject* root, const char* path) {
  engine::GameObject* part = root ? root->Find(path) : nullptr;
  return part ? part->GetComponent<TextWobbleEffect>() : nullptr;
}

// Starts at the parent and climbs to the top, so an enemy counts at any depth, while the "Enemies"
// object itself does not.
bool UnderEnemies(const engine::GameObject& object) {
  for (const engine::GameObject* up = object.Parent(); up; up = up->Parent()) {
    if (up->Name() == "Enemies") return true;
  }
  return false;
}
}  // namespace

// These words end up inside localization keys such as "tutorial_title_Move", so changing one also
// means renaming its strings.
const char* TutorialController::TaskName(TutorialTasks task) {
  switch (task) {
    case TutorialTasks::Move:
      return "Move";
    case TutorialTasks::Zoom:
      return "Zoom";
    case TutorialTasks::SwitchTool:
      return "SwitchTool";
    case TutorialTasks::Plant:
      return "Plant";
    case TutorialTasks::GrowPlants:
      return "GrowPlants";
    case TutorialTasks::Protect:
      return "Protect";
    case TutorialTasks::UnlockLand:
      return "UnlockLand";
    case TutorialTasks::Done:
      return "Done";
  }
  return "";
}

const char* TutorialController::InstructionName(TutorialInstructions instruction) {
  switch (instruction) {
    case TutorialInstructions::Plant:
      return "Plant";
    case TutorialInstructions::Watering:
      return "Watering";
    case TutorialInstructions::Sun:
      return "Sun";
    case TutorialInstructions::Tasks:
      return "Tasks";
    case TutorialInstructions::Done:
      return "Done";
  }
  return "";
}

const char* TutorialController::DeviceWord(PlayerInputDevice device) {
  switch (device) {
    case PlayerInputDevice::GamePad:
      return "gamepad";
    case PlayerInputDevice::Touch:
      return "touch";
    default:
      return "keyboard";
  }
}

// Done also stands for "no step yet": before the first NextTask the index is -1, and event
// handlers comparing against a step then find no match.
TutorialTasks TutorialController::CurrentTask() const {
  if (finished || currentTask < 0 || currentTask >= static_cast<int>(tasks.size()))
    return TutorialTasks::Done;
  return tasks[currentTask];
}

void TutorialController::Start() {
  tutorialPanel = scene().Find("TutorialPanel");
  tutorialInstructions = scene().Find("TutorialInstructions");
  auto* saves = SaveLoadController::instance;
  // A loaded game marks both guides as over and returns before subscribing; running_ stays false,
  // which keeps Update idle. Without a save controller the guides run as for a new game.
  if (saves && !saves->saveData->newSave) {
    finished = true;
    finishedInstructions = true;
    currentInstruction = TutorialInstructions::Done;
    if (tutorialPanel && tutorialPanel->Parent()) tutorialPanel->Parent()->SetActive(false);
    if (tutorialInstructions) tutorialInstructions->SetActive(false);
    return;
  }
  running_ = true;
  titleLabel = LabelAt(tutorialPanel, "Panel/Title/Label");
  descriptionLabel = LabelAt(tutorialPanel, "Panel/Description/Label");
  if (tutorialInstructions) {
    tutorialInstructionsLabel = tutorialInstructions->GetComponentAt<engine::TextRenderer>(
        "TutorialInstructionsLabel/Label");
  }
  tutorialInstructionsPointer = scene().Find("TutorialInstructionsPointer");
  inputController_ = gameObject().GetComponent<InputController>();
  auto* devices = gameObject().GetComponent<InputDeviceController>();
  if (devices) currentDeviceType = devices->inputDevice;
  PointHand();
  SetBubbleText("tutorial_plant");

  // Handlers stay subscribed and are muted by these flags. Each flag ends at a different moment:
  // planting after the first plant, interactions after the sun hint, the rest with the last step.
  listeningPlants_ = listeningInteractions_ = listeningRest_ = true;
  if (devices) {
    Listen(devices->onInputDeviceChange,
           [this](PlayerInputDevice device, const engine::InputDevice*) {
             if (listeningRest_) OnDeviceChange(device);
           });
  }
  if (auto* plants = gameObject().GetComponent<PlantsController>()) {
    Listen(plants->onPlantPlanted, [this](Plant& plant) {
      if (listeningPlants_) OnPlantPlanted(plant);
    });
  }
  if (inputController_) {
    // Not muted here, because the card's steps still need interactions after the bubble is
    // through; OnInteract tests its flag halfway.
    Listen(inputController_->onCursorInteract,
           [this](MyCursor& cursor, InteractComponent& target) { OnInteract(cursor, target); });
  }
  if (auto* cursors = gameObject().GetComponent<CursorController>()) {
    Listen(cursors->onCursorChange, [this](MyCursor&) {
      if (listeningRest_) OnToolChange();
    });
  }
  if (auto* grid = gameObject().GetComponent<GridController>()) {
    Listen(grid->onUnlockedLand, [this] {
      if (listeningRest_) OnUnlockedLand();
    });
  }
  // Hidden until the first step has its texts; NextTask shows it again through SetTexts.
  if (auto* panel = tutorialPanel ? tutorialPanel->FindChild("Panel") : nullptr)
    panel->SetActive(false);
  NextTask();
  StartRoutine(PointAfterStart());
}

// Places the hand a second time half a second later, at the spot of whichever hint is current by
// then.
engine::Routine TutorialController::PointAfterStart() {
  co_await engine::Wait(0.5f);
  PointHand();
}

void TutorialController::Update() {
  if (!running_ || !inputController_) return;
  if (!finished) ShowDescription();
  moveInput = inputController_->moveInput;
  const TutorialTasks step = CurrentTask();
  if (step == TutorialTasks::Move && (moveInput.x != 0 || moveInput.y != 0)) {
    // Per frame, not per second: a held full deflection takes fifty frames.
    move += std::abs(moveInput.x) + std::abs(moveInput.y);
    if (move >= kMoveNeeded) NextTask();
  } else if (step == TutorialTasks::Zoom && inputController_->zoomInput != 0) {
    Zoom(inputController_->zoomInput);
  }
}

void TutorialController::Zoom(float value) {
  if (CurrentTask() != TutorialTasks::Zoom) return;
  if (value > 0) zoomIn += value;
  if (value < 0) zoomOut += -value;
  if (zoomIn >= kZoomNeeded && zoomOut >= kZoomNeeded) NextTask();
}

// Advances at least one step and goes on past those already fulfilled. With a plant in the ground
// and growPlant at 1, leaving SwitchTool passes Plant (index 3) and stops at GrowPlants (index 4).
void TutorialController::NextTask() {
  while (true) {
    const int next = currentTask + 1;
    // The index stays on the last real step here; CurrentTask reports Done from then on because
    // FinishTasks sets finished.
    if (next >= static_cast<int>(tasks.size()) || tasks[next] == TutorialTasks::Done) {
      FinishTasks();
      return;
    }
    currentTask = next;
    SetTexts();
    const TutorialTasks step = tasks[currentTask];
    // Move, Zoom and Protect are absent since nothing is recorded for them ahead of their turn.
    // The thresholds must match those in OnToolChange and OnInteract, or a step would complete
    // differently depending on when the work was done.
    const bool done = (step == TutorialTasks::Plant && plantPlanted) ||
                      (step == TutorialTasks::SwitchTool && toolsChange > 1) ||
                      (step == TutorialTasks::GrowPlants && growPlant > 1) ||
                      (step == TutorialTasks::UnlockLand && unlockedLand);
    if (!done) return;
  }
}

void TutorialController::SetTexts() {
  const std::string name = TaskName(CurrentTask());
  const std::string title = "tutorial_title_" + name;
  if (titleLabel) titleLabel->SetLabelTextWithLocalization(title);
  // Dropping the remembered text makes ShowDescription write the label even when the new wording
  // equals the old.
  shownDescription_.clear();
  ShowDescription();
  // The interface lays the card out again from its new texts every frame; the card shows
  // from the first step on.
  if (auto* panel = tutorialPanel ? tutorialPanel->FindChild("Panel") : nullptr)
    panel->SetActive(true);
}

// The key joins step and device: GrowPlants on a gamepad looks up
// "tutorial_description_GrowPlants_gamepad".
std::string TutorialController::Description() const {
  const std::string key = std::string("tutorial_description_") + TaskName(CurrentTask()) + "_" +
                          DeviceWord(currentDeviceType);
  const engine::ActionMap& actions = engine().input().actions();
  const auto control = [&](const char* action, const char* scheme) {
    const std::string bound = BindingNames::BoundControl(actions, action, scheme);
    // An unbound action still fills its place with "?", so the controls after it keep their
    // positions.
    return bound.empty() ? std::string("?") : bound;
  };
  // Keyboard passes one control, a gamepad two with PreviousTool first, and touch none; the
  // strings of each device have to be worded for that.
  std::vector<std::string> controls;
  if (currentDeviceType == PlayerInputDevice::KeyboardMouse) {
    controls = {control("NextTool", "KeyboardMouse")};
  } else if (currentDeviceType == PlayerInputDevice::GamePad) {
    controls = {control("PreviousTool", "GamePad"), control("NextTool", "GamePad")};
  }
  return UiFormat::Format(Utils::GetLocalizedString(engine().strings(), key), controls);
}

// Builds the text on every call, which Update makes each frame, but touches the label only when
// the result differs.
void TutorialController::ShowDescription() {
  if (!descriptionLabel) return;
  std::string text = Description();
  if (text == shownDescription_) return;
  shownDescription_ = std::move(text);
  descriptionLabel->SetLabelText(shownDescription_);
}

void TutorialController::FinishTasks() {
  finished = true;
  // Mutes device, tool and land events only; planting and interactions may still drive the bubble.
  listeningRest_ = false;
  if (auto* panel = tutorialPanel ? tutorialPanel->FindChild("Panel") : nullptr)
    panel->SetActive(false);
  // With hints still open the panel object stays active, and OnTaskMenu later closes its parent.
  if (finishedInstructions && tutorialPanel) tutorialPanel->SetActive(false);
}

void TutorialController::PointHand() {
  if (!tutorialInstructionsPointer) return;
  const int index = static_cast<int>(currentInstruction);
  // Tasks is index 3, the last position; Done is 4, equal to the array's size, and hides the hand.
  if (index >= static_cast<int>(instructionHandPosition.size())) {
    tutorialInstructionsPointer->SetActive(false);
    return;
  }
  if (auto* rect = tutorialInstructionsPointer->GetComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = instructionHandPosition[index];
  }
}

void TutorialController::ShowCursorHint(const char* hide, const char* show) {
  if (!tutorialInstructions) return;
  if (auto* off = tutorialInstructions->Find(std::string("TutorialCursors/") + hide))
    off->SetActive(false);
  if (auto* on = tutorialInstructions->Find(std::string("TutorialCursors/") + show))
    on->SetActive(true);
}

void TutorialController::SetBubbleText(const char* key) {
  if (tutorialInstructionsLabel)
    tutorialInstructionsLabel->text = Utils::GetLocalizedString(engine().strings(), key);
}

void TutorialController::OnPlantPlanted(Plant& plant) {
  plantPlanted = true;
  // Only the first planting matters to either guide.
  listeningPlants_ = false;
  if (CurrentTask() == TutorialTasks::Plant) NextTask();
  if (currentInstruction != TutorialInstructions::Plant) return;
  if (tutorialInstructions) {
    // The bubble takes x and y from the plant but keeps its own z: a plant at y 1 puts it at y
    // 1.6.
    const engine::Vec3 at = plant.gameObject().Position();
    // Just above the plant, so that the plant itself stays in view.
    tutorialInstructions->SetPosition(
        {at.x, at.y + kBubbleAbove, tutorialInstructions->Position().z});
  }
  SetBubbleText("tutorial_watering");
  ShowCursorHint("Cursors_Shovel", "Cursors_Cloud");
  currentInstruction = TutorialInstructions::Watering;
  PointHand();
}

// Serves the card first and the bubble second, so one use of a tool can advance both.
void TutorialController::OnInteract(MyCursor& cursor, InteractComponent& target) {
  engine::GameObject& thing = target.gameObject();
  auto* plant = thing.GetComponent<Plant>();
  const bool weed = plant && plant->id == kWeedId;
  // Read once before any NextTask, so the interaction that completes GrowPlants cannot complete
  // Protect as well.
  const TutorialTasks step = CurrentTask();
  if (plant && !weed && (cursor.type == CursorType::Cloud || cursor.type == CursorType::Sun)) {
    // Counts tending from the start of the game, not just during GrowPlants; the second use
    // completes the step.
    ++growPlant;
    if (step == TutorialTasks::GrowPlants && growPlant > 1) NextTask();
  }
  if (step == TutorialTasks::Protect) {
    // The hand and the shovel pull weeds; every other tool chases enemies.
    const bool weedingTool = cursor.type == CursorType::Hand || cursor.type == CursorType::Shovel;
    if ((UnderEnemies(thing) && !weedingTool) || (weed && weedingTool)) NextTask();
  }
  if (!listeningInteractions_) return;
  // The bubble looks only at the tool, not at what it was used on.
  if (currentInstruction == TutorialInstructions::Watering && cursor.type == CursorType::Cloud) {
    SetBubbleText("tutorial_sun");
    ShowCursorHint("Cursors_Cloud", "Cursors_Sun");
    currentInstruction = TutorialInstructions::Sun;
    PointHand();
  } else if (currentInstruction == TutorialInstructions::Sun && cursor.type == CursorType::Sun) {
    // Set while the Tasks hint is still open, since from here only the hand remains, pointing
    // until OnTaskMenu is called.
    finishedInstructions = true;
    if (tutorialInstructions) tutorialInstructions->SetActive(false);
    currentInstruction = TutorialInstructions::Tasks;
    PointHand();
    listeningInteractions_ = false;
  }
}

// Two changes are needed, and those made during earlier steps count.
void TutorialController::OnToolChange() {
  ++toolsChange;
  if (CurrentTask() == TutorialTasks::SwitchTool && toolsChange > 1) NextTask();
}

void TutorialController::OnUnlockedLand() {
  unlockedLand = true;
  if (CurrentTask() == TutorialTasks::UnlockLand) NextTask();
}

void TutorialController::OnDeviceChange(PlayerInputDevice device) {
  currentDeviceType = device;
  // SetTexts also shows the card, so calling it after the last step would bring a finished guide
  // back.
  if (!finished) SetTexts();
}

// Opening the menu before its hint is reached changes nothing. If card steps remain, the panel
// stays for them and FinishTasks hides it.
void TutorialController::OnTaskMenu() {
  if (currentInstruction != TutorialInstructions::Tasks) return;
  currentInstruction = TutorialInstructions::Done;
  if (tutorialInstructionsPointer) tutorialInstructionsPointer->SetActive(false);
  if (finished && tutorialPanel && tutorialPanel->Parent())
    tutorialPanel->Parent()->SetActive(false);
}

}  // namespace game
