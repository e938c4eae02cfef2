#include "game/content/task_data.h"

namespace game {

TaskData::~TaskData() = default;

}  // namespace game
