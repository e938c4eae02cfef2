/*
 * Lists the items held, redrawing from Update whenever dirty_ is set. Enabling the page, a changed
 * amount or a changed number of inventory entries sets it, so several changes in one frame cost a
 * single Refresh. Refresh renews the watchers, collects the ids to show and then fills the rows,
 * which are reused from one redraw to the next.
 */
#include "game/presentation/shop/inventory_page.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/content/data_controller.h"
#include "game/items/inventory_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void InventoryPage::Awake() {
  if (!rowsParent) rowsParent = gameObject().Find("Scroll View/Viewport/Content");
  if (!emptyNote) emptyNote = gameObject().Find("Empty");
  if (auto* controller = scene().Find("GameController"))
    inventory = controller->GetComponent<InventoryController>();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
}

void InventoryPage::OnEnable() {
  dirty_ = true;
}

void InventoryPage::Update() {
  // An item owned for the first time while the page is open has no watcher yet.
  if (inventory && inventory->Entries().size() != knownEntries_) dirty_ = true;
  if (dirty_) Refresh();
}

void InventoryPage::Refresh() {
  dirty_ = false;
  // Both lists are rebuilt from nothing, so the watchers match the current entries and shown_
  // follows their order.
  watched_.clear();
  shown_.clear();
  if (!inventory) return;
  const std::vector<InventoryItem*> entries = inventory->Entries();
  knownEntries_ = entries.size();
  for (InventoryItem* entry : entries) {
    // Redrawn on the next frame, not inside the change that is still under way.
    watched_.push_back(entry->onAmountChange.Subscribe([this](int, int) { dirty_ = true; }));
    // Entries at zero are watched but not listed, so an item regained later brings its line back.
    if (entry->Amount() > 0) shown_.push_back(entry->id);
  }
  // Rows are added but not destroyed: going from 5 items to 3 hides two rows, which serve again
  // when the list grows.
  while (rows.size() < shown_.size() && makeRow && rowsParent)
    rows.push_back(&makeRow(*rowsParent));
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool used = i < shown_.size();
    rows[i]->SetActive(used);
    if (!used) continue;
    Fill(*rows[i], shown_[i], inventory->GetItem(shown_[i])->Amount());
    // Positions count from zero, so with a spacing of 56 the third row lies at 112.
    if (auto* rect = rows[i]->GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = static_cast<float>(i) * rowSpacing;
  }
  if (rowsParent) {
    if (auto* content = rowsParent->GetComponent<engine::RectTransform>())
      content->sizeDelta.y = static_cast<float>(shown_.size()) * rowSpacing;
  }
  if (emptyNote) emptyNote->SetActive(shown_.empty());
}

void InventoryPage::Fill(engine::GameObject& row, const std::string& id, int amount) {
  if (auto* image = row.GetComponentAt<engine::Image>("Icon")) {
    const auto item = dataController ? dataController->GetItemData(id) : nullptr;
    // An item without content data uses its id as the sprite name.
    image->sprite = item ? item->guiSprite : id;
  }
  // Names follow the language; an id without a text shows as itself.
  auto* name = row.GetComponentAt<TextWobbleEffect>("Name");
  // Every amount change redraws all rows, so a name whose key is already right is left alone.
  if (name && name->LocalizationKey() != id) name->SetLabelTextWithLocalization(id);
  if (auto* count = row.GetComponentAt<TextWobbleEffect>("Amount")) count->SetLabelText(amount);
}

}  // namespace game
