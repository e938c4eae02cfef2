/*
 * Builds interface pieces as small trees of game objects and returns the object or component the
 * caller is likely to go on with. Rect and Stretched place an object, Fill and Icon paint it, and
 * the larger pieces are put together from these. Nothing is kept between calls. Positions run
 * downwards from the top, and later children are drawn over earlier ones, so the order of creation
 * matters. Images laid over a control turn off raycastTarget so that presses reach the control.
 */
#include "game/scenes/ui_kit.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "game/presentation/effects/button_scale_effect.h"
#include "game/presentation/menus/focus_ring.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Moves each channel the given share of the way to 1 and keeps the alpha: 0.5 with an amount of
// 0.06 becomes 0.53. An amount of 0 changes nothing and 1 gives white.
Color Lighter(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace

Color UiKit::StyleColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return UiTheme::kLeaf;
    case ButtonStyle::Secondary:
      return UiTheme::kWood;
    case ButtonStyle::Danger:
      return UiTheme::kBerry;
    case ButtonStyle::Quiet:
      return UiTheme::kPaperDeep;
  }
  // Reached just by a value outside the four styles, which the switch handles in full.
  return UiTheme::kLeaf;
}

GameObject& UiKit::Canvas(engine::Scene& scene, const std::string& name, int order, Vec2 needs) {
  GameObject& root = scene.CreateObject(name);
  root.AddComponent<RectTransform>().Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = order;
  canvas.minimumSize = needs;
  return root;
}

// The offset counts from the anchor with y downwards, so a piece at the bottom edge needs a
// negative y: {0.5f, 1} with {0, -14} sits 14 units above the bottom.
GameObject& UiKit::Rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                        Vec2 position) {
  GameObject& object = parent.CreateChild(name);
  object.AddComponent<RectTransform>().Pin(anchor, size, position);
  return object;
}

// A positive margin insets the object on all sides and a negative one lets it stick out, as the
// rings around buttons do.
GameObject& UiKit::Stretched(GameObject& parent, const std::string& name, float margin) {
  GameObject& object = parent.CreateChild(name);
  object.AddComponent<RectTransform>().Stretch(margin);
  return object;
}

engine::ScrollList& UiKit::ScrollView(GameObject& parent, Vec2 size, Vec2 position) {
  GameObject& scroll = Rect(parent, "Scroll View", {0.5f, 0}, size, position);
  auto& list = scroll.AddComponent<engine::ScrollList>();
  GameObject& viewport = Stretched(scroll, "Viewport");
  GameObject& content = viewport.CreateChild("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  // The content spans the viewport's width and hangs from its top edge. Its height is not set
  // here.
  contentRect.anchorMin = {0, 0};
  contentRect.anchorMax = {1, 0};
  contentRect.pivot = {0.5f, 0};
  list.content = &contentRect;
  // The bar is a child of the outer box, not of the content, so it stays in place while the
  // content scrolls.
  ScrollBar(scroll, list, {1, 0}, {6, size.y}, {0, 0});
  return list;
}

engine::ScrollBar& UiKit::ScrollBar(GameObject& parent, engine::ScrollList& list, Vec2 anchor,
                                    Vec2 size, Vec2 position) {
  GameObject& bar = Rect(parent, "Scrollbar", anchor, size, position);
  // Half the width as radius makes the ends round: a bar 6 wide gets a radius of 3.
  Fill(Stretched(bar, "Track"), UiTheme::kPaperDeep, size.x / 2).raycastTarget = false;
  // A copy, since the theme's colour is constant and just the alpha differs.
  Color thumb = UiTheme::kInkSoft;
  thumb.a = 0.55f;
  Fill(Stretched(bar, "Thumb"), thumb, size.x / 2).raycastTarget = false;
  auto& scrollBar = bar.AddComponent<engine::ScrollBar>();
  scrollBar.list = &list;
  return scrollBar;
}

// Adds an image to an existing object and returns it, so that a caller can go on to set its
// outline or turn off its raycastTarget.
engine::Image& UiKit::Fill(GameObject& object, Color color, float radius) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

// Returns the outer object, not "Background": children added to it later come after the shadow and
// the background and so are drawn on top of both.
GameObject& UiKit::Card(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                        Vec2 position, Color color, float radius) {
  GameObject& card = Rect(parent, name, anchor, size, position);
  // The shadow is the card's first child, so it is drawn before (under) everything inside.
  GameObject& shadow = card.CreateChild("Shadow");
  auto& shadowRect = shadow.AddComponent<RectTransform>();
  shadowRect.Stretch();
  // Shifted 6 down and 4 larger each way than the card, which is 2 on each side; hence the radius
  // is 2 larger too. A card of 230 by 96 gets a shadow of 234 by 100.
  shadowRect.anchoredPosition = {0, 6};
  shadowRect.sizeDelta = {4, 4};
  Fill(shadow, UiTheme::kShadow, radius + 2).raycastTarget = false;
  GameObject& body = Stretched(card, "Background");
  Fill(body, color, radius);
  return card;
}

// Starts inactive and with an alpha of 0, so code that opens a dialog has to activate it, and has
// to raise the alpha for the dimming to be seen.
GameObject& UiKit::Backdrop(GameObject& parent) {
  GameObject& backdrop = Stretched(parent, "Backdrop");
  Fill(backdrop, Color::Rgb(30, 20, 10, 0));
  backdrop.SetActive(false);
  return backdrop;
}

engine::Image& UiKit::Icon(GameObject& parent, const std::string& name, const std::string& sprite,
                           Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& object = Rect(parent, name, anchor, size, position);
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.preserveAspect = true;
  // An icon often lies on a button, whose presses it must not catch.
  image.raycastTarget = false;
  return image;
}

// The text fills its parent, so the parent's rectangle sets where it may go. The effect is
// returned rather than the text, as it is the effect that takes the localisation key; the text is
// a component of the same object.
TextWobbleEffect& UiKit::Label(GameObject& parent, const std::string& name, const std::string& key,
                               float size, Color color, engine::TextAlign align, bool bold,
                               bool wobble) {
  GameObject& object = Stretched(parent, name);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = size;
  text.minFontSize = std::min(size, 12.0f);
  text.color = color;
  text.align = align;
  text.bold = bold;
  auto& effect = object.AddComponent<TextWobbleEffect>();
  effect.wobble = wobble;
  effect.distanceMultiplier = {1.2f, 1.6f};
  // An empty key is not looked up at all.
  if (!key.empty()) effect.SetLabelTextWithLocalization(key);
  return effect;
}

// The child names are relied on outside: builders of buttons with just an icon find "LabelArea"
// and hide it. The label area is created even when the key is empty.
engine::Button& UiKit::Button(GameObject& parent, const std::string& name, const std::string& key,
                              ButtonStyle style, Vec2 anchor, Vec2 size, Vec2 position,
                              const std::string& icon) {
  GameObject& object = Rect(parent, name, anchor, size, position);
  const Color base = StyleColor(style);
  auto& image = Fill(object, base, UiTheme::kButtonRadius);
  auto& button = object.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  // Tints multiply the colour: the base is drawn a little darker than white so that the
  // highlight can brighten it.
  button.normalColor = Color::Rgb(235, 235, 235);
  button.highlightedColor = Color::White();
  button.selectedColor = Color::White();
  button.pressedColor = Color::Rgb(200, 200, 200);
  button.disabledColor = Color::Rgb(190, 190, 190, 0.55f);
  // Replaces the plain base given to Fill above. Lightening makes up for part of the normal tint:
  // the red of kLeaf goes from 104 to about 113, which 235/255 brings back to about 104 at rest,
  // while the white highlight shows the full 113.
  image.color = Lighter(base, 0.06f);

  const bool quiet = style == ButtonStyle::Quiet;
  const Color ink = quiet ? UiTheme::kInk : UiTheme::kWhite;
  if (!icon.empty()) {
    // The icon is a square 9 units clear of the top and bottom: a height of 58 gives 40.
    const float side = size.y - 18;
    Icon(object, "Icon", icon, {0, 0.5f}, {side, side}, {12, 0});
    GameObject& labelArea = object.CreateChild("LabelArea");
    auto& area = labelArea.AddComponent<RectTransform>();
    area.Stretch();
    // The shift and the smaller width work together. With a side of 40 the area moves 26 right and
    // loses 64 in width, so it starts at 58, which is 6 past the icon's end at 52, and stops 6
    // short of the right edge.
    area.anchoredPosition = {side * 0.5f + 6, 0};
    area.sizeDelta = {-(side + 24), -8};
    Label(labelArea, "Label", key, UiTheme::kBodySize, ink, engine::TextAlign::Center, true);
  } else {
    GameObject& labelArea = Stretched(object, "LabelArea", 6);
    Label(labelArea, "Label", key, UiTheme::kBodySize, ink, engine::TextAlign::Center, true);
  }

  // Created last, so it is drawn over the face and the label. It starts hidden, and the FocusRing
  // component sits on the button rather than on this inactive object.
  GameObject& ring = object.CreateChild("Focus");
  auto& ringRect = ring.AddComponent<RectTransform>();
  ringRect.Stretch(-5);
  auto& ringImage = Fill(ring, UiTheme::kSun, UiTheme::kButtonRadius + 5);
  ringImage.outline = 4;
  ringImage.raycastTarget = false;
  ring.SetActive(false);
  auto& focus = object.AddComponent<FocusRing>();
  focus.target = &button;
  focus.ring = &ring;

  auto& swell = object.AddComponent<ButtonScaleEffect>();
  swell.scale = {1.06f, 1.06f};
  return button;
}

engine::Slider& UiKit::Slider(GameObject& parent, const std::string& name, const std::string& key,
                              Vec2 anchor, Vec2 size, Vec2 position) {
  // The row gets the suffix so that the given name belongs to the object with the Slider
  // component, which is the one a search by name should find.
  GameObject& row = Rect(parent, name + "Row", anchor, size, position);
  GameObject& caption = Rect(row, "Caption", {0, 0}, {size.x, 30}, {0, 0});
  Label(caption, "Label", key, UiTheme::kBodySize, UiTheme::kInk, engine::TextAlign::Left, true);

  GameObject& object = row.CreateChild(name);
  auto& rect = object.AddComponent<RectTransform>();
  // A strip along the bottom of the row, 8 in from each side, 34 high and 4 above the edge. In a
  // row 76 high it covers 38 to 72, below the caption that ends at 30.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {-16, 34};
  rect.anchoredPosition = {0, -4};
  auto& slider = object.AddComponent<engine::Slider>();

  GameObject& track = object.CreateChild("Track");
  auto& trackRect = track.AddComponent<RectTransform>();
  trackRect.anchorMin = {0, 0.5f};
  trackRect.anchorMax = {1, 0.5f};
  // With the anchors at both sides, a width of 0 means the full width of the strip. The height of
  // 14 goes with the radius of 7 for round ends.
  trackRect.sizeDelta = {0, 14};
  auto& trackImage = Fill(track, UiTheme::kTrack, 7);
  // The track is the graphic that takes the tints and, unlike the fill and the handle, it keeps
  // its raycastTarget.
  slider.targetGraphic = &trackImage;
  slider.normalColor = Color::White();
  slider.highlightedColor = Color::Rgb(245, 240, 232);
  slider.selectedColor = Color::Rgb(245, 240, 232);

  GameObject& fill = track.CreateChild("Fill");
  fill.AddComponent<RectTransform>().Stretch();
  auto& fillImage = Fill(fill, UiTheme::kLeaf, 7);
  fillImage.raycastTarget = false;
  slider.fillImage = &fillImage;

  GameObject& handle = object.CreateChild("Handle");
  auto& handleRect = handle.AddComponent<RectTransform>();
  // The pivot is the handle's centre, so it is the centre that sits on the track's left end, not
  // the handle's edge.
  handleRect.Pin({0, 0.5f}, {30, 30}, {}, {0.5f, 0.5f});
  Fill(handle, UiTheme::kWhite, 15).raycastTarget = false;
  GameObject& knob = Rect(handle, "Dot", {0.5f, 0.5f}, {14, 14});
  Fill(knob, UiTheme::kLeaf, 7).raycastTarget = false;
  slider.handleRect = &handleRect;

  // A child of the handle, so the ring moves along with it. The radius of 20 is the handle's 15
  // plus the 5 it sticks out.
  GameObject& ring = handle.CreateChild("Focus");
  ring.AddComponent<RectTransform>().Stretch(-5);
  auto& ringImage = Fill(ring, UiTheme::kSun, 20);
  ringImage.outline = 4;
  ringImage.raycastTarget = false;
  ring.SetActive(false);
  auto& focus = object.AddComponent<FocusRing>();
  focus.target = &slider;
  focus.ring = &ring;
  return slider;
}

}  // namespace game
