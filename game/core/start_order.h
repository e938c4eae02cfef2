#pragma once

// The order of first frames where one controller reads what another restores. Behaviours not
// named here start at 0, in creation order.
namespace game::start_order {

// The frame-rate watcher is known before the effects that listen to its verdict start.
constexpr int kPerformance = -200;

// The field is built first: plants and objects size their cell tables from it.
constexpr int kGrid = -100;
// The season is known before restored plants ask for it.
constexpr int kDay = -50;
// Read-outs of the bag attach before the inventory restores it, so they hear what it restores.
constexpr int kInventoryListeners = -10;
// Plants and built objects are restored after the grid.
constexpr int kPlants = 10;
constexpr int kObjects = 10;
// Crows find the plants they were after by cell, so they come after the plants.
constexpr int kEnemies = 15;
// Bees look their hive up by cell, so pets come after built objects.
constexpr int kPets = 20;

}  // namespace game::start_order
