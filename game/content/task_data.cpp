#include "game/core/task_data.h"

namespace game {

TaskData::~TaskData() = default;

}  // namespace game
