#pragma once

#include <array>
#include <string>

#include "game/items/world_object.h"

namespace game {

class Bee;
class GameController;
class ItemsController;
class PetsController;

// A built hive with its one bee: each load of nectar the bee brings home comes out as honey and
// experience.
class Beehive : public WorldObject {
 public:
  GameController* gameController = nullptr;
  ItemsController* itemsController = nullptr;
  PetsController* petsController = nullptr;
  int xp = 5;
  std::string itemID = "honey";
  std::array<Bee*, 1> bees{};

  void Init() override;
  // A new hive sends out its bee; a loaded one gets it back from the bee's own record.
  void Reset(bool gameLoaded) override;
  // Removed with the Remove tool: its bee leaves with it.
  void DisableObject() override;

  void ReceiveNectar();
  // Takes a bee into the first free slot; a bee for which there is none leaves play.
  void AssignBeeToBeehive(Bee& bee);
};

}  // namespace game
