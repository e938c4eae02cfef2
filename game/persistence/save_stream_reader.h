#pragma once

#include <optional>
#include <string_view>

#include "game/persistence/save_data.h"

namespace game {

// Reads a save straight from its MS-NRBF stream into the record, without making an object
// graph first, when the stream is laid out as the .NET formatter (and our writer) lays out a
// save: the classes' metadata exactly as the game's, every object right after those before it
// in the order they were first referred to. Anything else, damaged or merely unusual, gives no
// record, and the general reader then reads the stream (or says what is wrong with it): this
// one accepts nothing that the general one refuses, and makes the same record of it.
class SaveStreamReader {
 public:
  static std::optional<SaveData> Read(std::string_view bytes);
};

}  // namespace game
