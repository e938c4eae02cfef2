#include "game/items/sign.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/data_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/sign_save_data.h"

namespace game {

void Sign::Init() {
  WorldObject::Init();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  iconImage = gameObject().GetComponentAt<engine::SpriteRenderer>("Canvas/Icon");
}

void Sign::Load(const ObjectSaveData& data) {
  const auto* sign = dynamic_cast<const SignSaveData*>(&data);
  if (!sign) return;
  const size_t plants = dataController ? dataController->plantData.size() : 0;
  // A save names plants by their place in the table; a place the table no longer has (content
  // changed, or a damaged file) falls back to the first plant rather than reading past the end.
  if (sign->plantID < 0 || static_cast<size_t>(sign->plantID) >= plants) {
    engine().log().Warning("Sign: saved plant " + std::to_string(sign->plantID) +
                           " is not in the content; showing the first plant");
    currentPlant = 0;
  } else {
    currentPlant = sign->plantID;
  }
  ShowPlant();
}

void Sign::OnClick(MyCursor& cursor) {
  WorldObject::OnClick(cursor);
  if (cursor.type != CursorType::Hand || disabled || !dataController) return;
  const auto plants = static_cast<int32_t>(dataController->plantData.size());
  if (plants == 0) return;
  currentPlant = (currentPlant + 1) % plants;
  ShowPlant();
}

void Sign::ShowPlant() {
  if (!iconImage || !dataController || dataController->plantData.empty()) return;
  iconImage->SetSprite(dataController->GetIcon(dataController->plantData[currentPlant]->id));
}

std::shared_ptr<ObjectSaveData> Sign::GetSaveData() const {
  return std::make_shared<SignSaveData>(id, gameObject().Position(), gameObject().WorldRotation(),
                                        currentPlant);
}

}  // namespace game
