#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class ScrollBar;
class ScrollList;
class Slider;
}  // namespace engine

namespace game {

class TextWobbleEffect;

// The look of the game's interface in one place, so every screen shares its colours, corner
// radii and spacing, and the builders that put the pieces together.
struct UiTheme {
  static constexpr engine::Color kInk = engine::Color::Rgb(74, 52, 38);
  static constexpr engine::Color kInkSoft = engine::Color::Rgb(120, 94, 72);
  static constexpr engine::Color kPaper = engine::Color::Rgb(255, 248, 232);
  static constexpr engine::Color kPaperDeep = engine::Color::Rgb(243, 228, 199);
  static constexpr engine::Color kShadow = engine::Color::Rgb(40, 26, 14, 0.28f);
  static constexpr engine::Color kLeaf = engine::Color::Rgb(104, 178, 76);
  static constexpr engine::Color kWood = engine::Color::Rgb(201, 139, 79);
  static constexpr engine::Color kSky = engine::Color::Rgb(92, 160, 214);
  static constexpr engine::Color kBerry = engine::Color::Rgb(214, 96, 82);
  static constexpr engine::Color kSun = engine::Color::Rgb(255, 204, 77);
  static constexpr engine::Color kWhite = engine::Color::White();
  static constexpr engine::Color kTrack = engine::Color::Rgb(214, 196, 166);

  static constexpr float kRadius = 18;
  static constexpr float kButtonRadius = 14;
  static constexpr float kGap = 14;
  static constexpr float kPadding = 24;
  static constexpr float kButtonHeight = 58;
  static constexpr float kTitleSize = 40;
  static constexpr float kBodySize = 24;
  static constexpr float kSmallSize = 18;
};

enum class ButtonStyle { Primary, Secondary, Danger, Quiet };

// Builds interface pieces with the theme. Every text shown is given as a localisation key.
class UiKit {
 public:
  // A canvas over the whole window at the game's reference size.
  // `needs`: the canvas units its panels take, which the interface-size setting keeps on screen.
  static engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int order,
                                    engine::Vec2 needs = {1280, 720});
  // An empty rectangle pinned at `anchor` (pivot there too) with a size and offset.
  static engine::GameObject& Rect(engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 position = {});
  static engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name,
                                       float margin = 0);
  // A soft rounded card with a drop shadow; content goes straight under it.
  static engine::GameObject& Card(engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 position = {}, engine::Color color = UiTheme::kPaper,
                                  float radius = UiTheme::kRadius);
  static engine::Image& Fill(engine::GameObject& object, engine::Color color, float radius = 0);
  // A full-window dimmer that swallows pointer presses behind a dialog.
  static engine::GameObject& Backdrop(engine::GameObject& parent);
  static engine::Image& Icon(engine::GameObject& parent, const std::string& name,
                             const std::string& sprite, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position = {});

  // A text through its wobble effect; `key` empty leaves it blank for code to fill.
  static TextWobbleEffect& Label(engine::GameObject& parent, const std::string& name,
                                 const std::string& key, float size,
                                 engine::Color color = UiTheme::kInk,
                                 engine::TextAlign align = engine::TextAlign::Center,
                                 bool bold = false, bool wobble = false);

  // A rounded button with a label ("Label") and an optional icon ("Icon") on its left,
  // swelling under the pointer and ringed while it has the gamepad focus.
  static engine::Button& Button(engine::GameObject& parent, const std::string& name,
                                const std::string& key, ButtonStyle style, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 position = {},
                                const std::string& icon = {});
  // A list that scrolls within its box: "Scroll View/Viewport/Content", the content growing
  // downwards from the top, with a scroll bar just inside the box's right edge.
  static engine::ScrollList& ScrollView(engine::GameObject& parent, engine::Vec2 size,
                                        engine::Vec2 position);
  // A thin bar showing how much of `list` is in view ("Track" and "Thumb"), hidden when all fits.
  static engine::ScrollBar& ScrollBar(engine::GameObject& parent, engine::ScrollList& list,
                                      engine::Vec2 anchor, engine::Vec2 size,
                                      engine::Vec2 position = {});
  // A labelled volume slider: caption ("Label") above a track, fill and knob.
  static engine::Slider& Slider(engine::GameObject& parent, const std::string& name,
                                const std::string& key, engine::Vec2 anchor, engine::Vec2 size,
                                engine::Vec2 position = {});

  static engine::Color StyleColor(ButtonStyle style);
};

}  // namespace game
