/*
 * Lists a save's counters by tab in a pool of reusable rows. ShowStats picks the maps for the tab
 * and chains calls to Fill, each starting at the row where the one before ended. The final row
 * number also sets the height of the content.
 */
#include "game/presentation/panels/stats_menu.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/count_map.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/panels/stat_label.h"

namespace game {

void StatsMenu::SetUp() {
  GUIPanel::SetUp();
  if (statLabelPrefab && statLabels.empty()) statLabels.push_back(statLabelPrefab);
}

void StatsMenu::OpenMenu() {
  GUIPanel::OpenMenu();
  ShowStats(currentTab);
}

void StatsMenu::ShowStats(const std::string& tab) {
  currentTab = tab;
  // The prefab doubles as the first row; SetUp does the same, and the empty check keeps it from
  // being added twice.
  if (statLabelPrefab && statLabels.empty()) statLabels.push_back(statLabelPrefab);
  if (!SaveLoadController::instance) return;
  const StatisticsData& data = *SaveLoadController::instance->statisticsData;
  // With three planted and two stolen ids, next goes 0, 3, 5, and at a spacing of 56 the content
  // is 280 high.
  int next = 0;
  if (tab == "plants") {
    next = Fill(data.plantsPlanted, next, "_planted_stat");
    next = Fill(data.plantsStolen, next, "_stolen_stat");
  } else if (tab == "items") {
    next = Fill(data.itemsAmount, next, "_collected_stat");
  } else if (tab == "objects") {
    next = Fill(data.objectsBuild, next, "_build_stat");
  } else {
    next = Fill(data.miscStats, next, "_stat");
    next = Fill(data.bugsCaught, next, "_caught_stat");
    next = Fill(data.enemiesScared, next, "_scared_stat");
  }
  if (statLabelsParent) {
    if (auto* rect = statLabelsParent->GetComponent<engine::RectTransform>())
      rect->sizeDelta.y = static_cast<float>(next) * rowSpacing;
  }
}

int StatsMenu::Fill(const CountMap& map, int first, const std::string& suffix) {
  std::vector<CountMap::Entry> entries = map.Entries();
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t needed = static_cast<size_t>(first) + entries.size();
  // The pool grows but does not shrink. Without a factory or parent it stays as it is, and entries
  // beyond it are left out.
  while (statLabels.size() < needed && makeLabel && statLabelsParent)
    statLabels.push_back(&makeLabel(*statLabelsParent));
  const size_t shown = std::min(needed, statLabels.size());
  for (size_t row = static_cast<size_t>(first); row < shown; ++row) {
    const auto& [key, count] = entries[row - first];
    statLabels[row]->Set(key, count, suffix);
  }
  // Hiding the tail clears rows left from a longer tab; a following Fill shows again those it
  // needs, since Set activates its row.
  for (size_t row = shown; row < statLabels.size(); ++row)
    statLabels[row]->Hide();
  return static_cast<int>(shown);
}

int StatsMenu::VisibleRows() const {
  return static_cast<int>(std::count_if(statLabels.begin(), statLabels.end(), [](StatLabel* row) {
    return row->gameObject().ActiveSelf();
  }));
}

}  // namespace game
