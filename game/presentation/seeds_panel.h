#pragma once

#include "game/presentation/gui_panel.h"

namespace game {

// The phone's seed shop page; a press on the field closes it.
class SeedsPanel : public GUIPanel {};

}  // namespace game
