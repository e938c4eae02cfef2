#include "game/content/item_data.h"

namespace game {

ItemData::~ItemData() = default;

}  // namespace game
