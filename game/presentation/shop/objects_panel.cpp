/*
 * Fills and stacks the list of objects and slides the panel in and out. SetObjectButtons does the
 * whole refresh, on opening and on every level change, while Update moves the panel towards the
 * position that show selects. A click returns from ObjectButton to ObjectSelected, which hides the
 * panel and passes the id to the objects controller.
 */
#include "game/presentation/shop/objects_panel.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/content/data_controller.h"
#include "game/core/experience_component.h"
#include "game/items/objects_controller.h"
#include "game/presentation/shop/object_button.h"

namespace game {

void ObjectsPanel::Awake() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (!objectButtonsParent) objectButtonsParent = gameObject().Find("Scroll View/Viewport/Content");
  if (objectButtonsParent && !objectButtonPrefab) {
    if (auto* first = objectButtonsParent->FindChild("ObjectButton"))
      objectButtonPrefab = first->GetComponent<ObjectButton>();
  }
  // The scene's own button takes the first place, so the first object fills it and the factory
  // makes just the rest.
  if (objectButtons.empty() && objectButtonPrefab) objectButtons.push_back(objectButtonPrefab);
  if (auto* controller = scene().Find("GameController"))
    objectsController = controller->GetComponent<ObjectsController>();
  if (auto* components = scene().Find("GameComponents"))
    experienceComponent = components->GetComponent<ExperienceComponent>();
  if (experienceComponent)
    Listen(experienceComponent->onLevelChange, [this](int, int) { SetObjectButtons(); });
}

void ObjectsPanel::Start() {
  // Shown by construction, hidden now: it slides out of view as the scene starts.
  show = false;
}

void ObjectsPanel::Update() {
  if (!rectTransform) return;
  const engine::Vec2 target = show ? showPosition : hidePosition;
  // The share of the remaining distance covered this frame: 0.016 seconds give 0.16, so opening
  // from y 2000 towards -180 first moves about 349 units. The upper limit prevents overshoot on
  // frames longer than 0.1 seconds.
  const float k = std::clamp(10 * engine().time().deltaTime, 0.0f, 1.0f);
  rectTransform->anchoredPosition =
      rectTransform->anchoredPosition + (target - rectTransform->anchoredPosition) * k;
}

void ObjectsPanel::Show(bool flag) {
  // Asking for the current state returns here, without a refresh.
  if (flag == show) return;
  show = flag;
  if (show) SetObjectButtons();
}

void ObjectsPanel::ToggleShow() {
  show = !show;
  if (show) SetObjectButtons();
}

void ObjectsPanel::ObjectSelected(const std::string& objectID) {
  show = false;
  if (objectsController) objectsController->SetNextObject(objectID);
}

void ObjectsPanel::SetObjectButtons() {
  auto* data = scene().Find("DATA");
  auto* dataController = data ? data->GetComponent<DataController>() : nullptr;
  std::vector<const ObjectData*> objects;
  if (dataController) {
    for (const auto& object : dataController->objectData)
      objects.push_back(object.get());
  }
  // Objects of equal level keep their table order. Each position must mean the same object at
  // every refresh, because ObjectButton keeps the id and texts of its first Set and would
  // otherwise show them with another object's lock.
  std::stable_sort(objects.begin(), objects.end(), [](const ObjectData* a, const ObjectData* b) {
    return a->unlockLevel < b->unlockLevel;
  });
  // With no content there is nothing to offer, so the panel is sent out of view and its buttons
  // stay untouched.
  if (objects.empty()) {
    show = false;
    return;
  }
  while (objectButtons.size() < objects.size() && makeButton && objectButtonsParent)
    objectButtons.push_back(&makeButton(*objectButtonsParent));
  const int level = experienceComponent ? experienceComponent->GetLevel() : 0;
  for (size_t i = 0; i < objectButtons.size(); ++i) {
    if (i < objects.size()) {
      objectButtons[i]->Set(*objects[i], level);
    } else {
      objectButtons[i]->gameObject().SetActive(false);
    }
  }
  // Empty when nothing is chosen. The mark below tests for that, since a button not yet set has an
  // empty objectID too and would match.
  const std::string inHand =
      objectsController && objectsController->nextObject ? objectsController->nextObject->id : "";
  int row = 0;
  for (ObjectButton* button : objectButtons) {
    if (auto* mark = button->gameObject().FindChild("Chosen"))
      mark->SetActive(!inHand.empty() && button->objectID == inHand);
    // Hidden buttons take no row: for unlock levels -1, 1 and 2 the first is skipped, and the
    // others lie at 0 and 86.
    if (!button->gameObject().ActiveSelf()) continue;
    if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = static_cast<float>(row) * rowSpacing;
    ++row;
  }
  if (objectButtonsParent) {
    if (auto* content = objectButtonsParent->GetComponent<engine::RectTransform>())
      content->sizeDelta.y = static_cast<float>(row) * rowSpacing;
  }
}

}  // namespace game
