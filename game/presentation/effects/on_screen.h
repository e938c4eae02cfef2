#pragma once

namespace engine {
class SpriteRenderer;
}

namespace game {

// Whether a sprite is where the main camera sees it (with its own size as margin); without a
// camera nothing counts as seen, so effects of a headless run rest.
bool OnScreen(const engine::SpriteRenderer& sprite);

}  // namespace game
