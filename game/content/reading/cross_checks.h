#pragma once

namespace game::content_reading {

struct ContentTables;

// The checks between tables, once every file is read: no id twice in a table, the ids the game
// names are there, every plant has its crop item, unlock levels are reachable, and tasks count
// and give things that exist. The first fault throws, naming where it was written.
void CheckAcrossTables(const ContentTables& tables);

}  // namespace game::content_reading
