/*
 * Holds the player's stock by item id and carries it through saves. Start feeds the saved entries
 * through AddItem, the one place where entries are created; later changes go through
 * InventoryItem::SetAmount, which notifies listeners. The map owns the entries and `order_` points
 * to them in creation order, which GetItems, Entries and OnSave follow.
 */
#include "game/items/inventory_controller.h"

#include "engine/core/shortened.h"
#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/pick_up_labels_controller.h"

namespace game {

void InventoryController::Awake() {
  pickUpLabelsController_ = gameObject().GetComponent<PickUpLabelsController>();
  if (auto* data = scene().Find("DATA")) dataController_ = data->GetComponent<DataController>();
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void InventoryController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // A copy: restoring must not read a list that a save could replace meanwhile.
  const auto stored = saves->saveData->inventoryItems;
  // Restoring adds to what an entry already holds, so a listener that created it at 0 beforehand
  // is told: a stored 7 raises (7, 7).
  for (const auto& entry : stored) {
    if (entry) AddItem(entry->id, entry->amount, true);
  }
}

void InventoryController::AddItem(const std::string& id, int amount, bool addToInventory) {
  engine().log().Info(id);
  if (!addToInventory) return;
  InventoryItem* item = GetItem(id);
  if (item) {
    item->SetAmount(item->Amount() + amount);
  } else {
    // An id without ItemData is still stocked, as Food, after a warning.
    ItemType type = ItemType::Food;
    std::shared_ptr<ItemData> data = dataController_ ? dataController_->GetItemData(id) : nullptr;
    if (data) {
      type = data->type;
    } else {
      engine().log().Warning("Datacontroller is missing ItemData of item with id: " +
                             engine::Shortened(id));
    }
    auto created = std::make_unique<InventoryItem>(id, amount, type);
    item = created.get();
    inventoryItems_.emplace(id, std::move(created));
    // The raw pointer stays valid when the map rehashes, because the entry lives behind a
    // unique_ptr and is never erased.
    order_.push_back(item);
  }
  if (amount != 0 && pickUpLabelsController_)
    pickUpLabelsController_->AddLabelToShow(id, amount, item->Amount());
}

bool InventoryController::RemoveItem(const std::string& id, int amount) {
  InventoryItem* item = GetItem(id);
  // With 3 held, removing 3 succeeds and leaves the entry at 0; removing 4 returns false and
  // raises no event.
  if (!item || item->Amount() < amount) return false;
  item->SetAmount(std::max(0, item->Amount() - amount));
  return true;
}

bool InventoryController::HasItem(const std::string& id, int amount) const {
  const InventoryItem* item = GetItem(id);
  return item && item->Amount() >= amount;
}

engine::Subscription InventoryController::AddListner(const std::string& id,
                                                     AmountCallback callback) {
  // Adding 0 ensures the entry exists, so the GetItem below cannot return null, and it queues no
  // pick-up line. The callback is subscribed afterwards and so is not called with the current
  // amount; listeners already there get a change of 0.
  AddItem(id, 0, true);
  return GetItem(id)->onAmountChange.Subscribe(std::move(callback));
}

InventoryItem* InventoryController::GetItem(const std::string& id) const {
  auto it = inventoryItems_.find(id);
  return it == inventoryItems_.end() ? nullptr : it->second.get();
}

std::vector<InventoryItem*> InventoryController::GetItems(ItemType itemType) const {
  std::vector<InventoryItem*> items;
  for (InventoryItem* item : order_) {
    // Used-up entries remain in `order_`, hence the check for a positive amount.
    if (item->Amount() > 0 && item->itemType == itemType) items.push_back(item);
  }
  return items;
}

std::vector<InventoryItem*> InventoryController::Entries() const {
  return order_;
}

void InventoryController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  SaveData::List<InventoryItemData> list;
  list.reserve(order_.size());
  // Entries at 0 are written too, and the new list replaces the saved one whole.
  for (const InventoryItem* item : order_)
    list.push_back(std::make_shared<InventoryItemData>(item->id, item->Amount()));
  saves->saveData->inventoryItems = std::move(list);
}

}  // namespace game
