#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class CountMap;
class StatLabel;

// The statistics menu, "StatsMenu": the slot's counts by tab, one row per counted id, sorted by
// id. Rows are made from the first as needed and reused.
class StatsMenu : public GUIPanel {
 public:
  using LabelFactory = std::function<StatLabel&(engine::GameObject& content)>;

  StatLabel* statLabelPrefab = nullptr;
  engine::GameObject* statLabelsParent = nullptr;
  std::vector<StatLabel*> statLabels;
  std::string currentTab = "plants";
  LabelFactory makeLabel;
  float rowSpacing = 56;

  void OpenMenu() override;
  // "plants", "items", "objects", or any other name for the rest (money, bugs, enemies).
  void ShowStats(const std::string& tab);
  // Rows shown now (scripts and tests read what the player sees).
  int VisibleRows() const;

 protected:
  void SetUp() override;

 private:
  // Fills the rows from `first` on with the map, sorted by key; hides every row after it.
  int Fill(const CountMap& map, int first, const std::string& suffix);
};

}  // namespace game
