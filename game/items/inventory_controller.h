#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"
#include "game/items/inventory_item.h"

namespace game {

class DataController;
class PickUpLabelsController;

// The stock the player holds that does not lie in the world, such as fertiliser. Entries are
// never removed; an entry used up stays at 0.
class InventoryController : public engine::Behaviour {
 public:
  using AmountCallback = std::function<void(int amount, int change)>;

  // Does nothing unless `addToInventory`. Queues a pick-up line for a non-zero amount.
  void AddItem(const std::string& id, int amount, bool addToInventory);
  // False, changing nothing, when fewer than `amount` are held.
  bool RemoveItem(const std::string& id, int amount);
  bool HasItem(const std::string& id, int amount) const;
  // Creates the entry at 0 if needed, so a listener can wait for an item never owned yet. The
  // listener keeps the subscription: it is never called after it has gone.
  [[nodiscard]] engine::Subscription AddListner(const std::string& id, AmountCallback callback);
  InventoryItem* GetItem(const std::string& id) const;
  // Entries of that kind held at least once, in the order they were first created.
  std::vector<InventoryItem*> GetItems(ItemType itemType) const;
  // Every entry, in creation order.
  std::vector<InventoryItem*> Entries() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSave();

  PickUpLabelsController* pickUpLabelsController_ = nullptr;
  DataController* dataController_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<InventoryItem>> inventoryItems_;
  std::vector<InventoryItem*> order_;
};

}  // namespace game
