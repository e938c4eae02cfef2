/*
 * Checks layout and interaction of the interface against numbers worked out by hand. The rectangle
 * and text tests need no engine: they call the layout functions directly, with a given parent box
 * or a text measure of fixed width. The others build a canvas, run a frame so that the elements
 * have their places on screen, and then hand pointer positions or directions straight to the UI
 * system, bypassing input devices. Positions count from the top left with y growing downwards.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// The size is the parent's span between the anchors plus sizeDelta, and the pivot says which point
// of the rectangle sits at the anchor plus the position. For the bottom-right case, x is 800 - 10
// - 100 = 690 and y is 600 - 10 - 50 = 540. Stretched anchors with -40 give 800 - 40 = 760 in
// width, centred, so 20 remain on either side.
TEST(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Rect parent{0, 0, 800, 600};
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
      {"stretched with margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 760, 560}},
      {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 800, 80}},
  };
  for (const auto& c : cases) {
    RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    EXPECT_EQ(rect.Compute(parent, 1), c.expected) << c.name;
  }
  RectTransform scaled;
  scaled.Pin({0, 0}, {100, 50}, {10, 10});
  // The scale applies to the position as well as the size: 10 becomes 20, and 100 by 50 becomes
  // 200 by 100.
  EXPECT_EQ(scaled.Compute(parent, 2), (Rect{20, 20, 200, 100}));
}

// Ten pixels per character at size 20, so the numbers below are easy to follow.
float FixedMeasure(std::string_view text, float size) {
  // Linear in length and size, so halving the font size halves the width.
  return static_cast<float>(text.size()) * size * 0.5f;
}

TEST(TextTest, WrapsLongTextsAtTheWidth) {
  engine::Text text;
  // Without shrinking the size stays at 20, so the text can only fit by wrapping.
  text.shrinkToFit = false;
  text.fontSize = 20;
  text.align = engine::TextAlign::Left;
  text.SetText("grow your carrots well");
  text.Layout(120, 200, 1, FixedMeasure);
  // "grow your" is 90 px; " carrots" would make it 170; "carrots well" is exactly 120.
  ASSERT_EQ(text.Lines().size(), 2u);
  for (const auto& line : text.Lines())
    EXPECT_LE(line.width, 120);
  // The space at the break is dropped: the line starts with the word and measures 12 characters,
  // 120 px. A line exactly as wide as the box still fits.
  EXPECT_EQ(text.Lines()[1].runs[0].text, "carrots");
  EXPECT_EQ(text.Lines()[1].width, 120);
  EXPECT_FALSE(text.Overflowed());
}

TEST(TextTest, ShrinksUntilItFitsAndNeverDrawsOutsideItsBox) {
  engine::Text text;
  // At 40 a character takes 20 px, so "longer" alone would need 120 of the 100 px; wrapping cannot
  // save this size and the text has to shrink.
  text.fontSize = 40;
  text.minFontSize = 10;
  text.SetText("a label much longer than its little box");
  text.Layout(100, 40, 1, FixedMeasure);
  EXPECT_LT(text.PixelSize(), 40);
  const float lineHeight = text.PixelSize() * text.lineSpacing;
  for (const auto& line : text.Lines()) {
    // Lines are measured at the size finally chosen; the extra half pixel here and below leaves
    // room for rounding.
    EXPECT_LE(line.y + lineHeight, 40.5f);
    for (const auto& run : line.runs)
      EXPECT_LE(run.x + run.width, 100.5f);
  }
}

TEST(TextTest, CutsWhatCannotFitEvenAtTheSmallestSize) {
  engine::Text text;
  text.fontSize = 20;
  // The smallest size equals the normal one, which rules out shrinking.
  text.minFontSize = 20;
  text.SetText("one two three four five six seven eight nine ten");
  // Six characters fit in 60 px, so "one two" with seven already breaks and each word gets its own
  // line. The height of 30 has room for just one of them; the rest is cut and reported as
  // overflow.
  text.Layout(60, 30, 1, FixedMeasure);
  EXPECT_TRUE(text.Overflowed());
  EXPECT_EQ(text.Lines().size(), 1u);
}

TEST(TextTest, InlineIconsBecomeTheirOwnRuns) {
  auto runs = engine::Text::Tokenize("Get 5 <sprite name=\"coin\"> now");
  std::vector<std::string> icons;
  for (const auto& run : runs) {
    // Text runs have an empty icon, which is how the two kinds are told apart.
    if (!run.icon.empty()) icons.push_back(run.icon);
  }
  EXPECT_EQ(icons, std::vector<std::string>{"coin"});
  // An unclosed tag is plain text.
  auto plain = engine::Text::Tokenize("<sprite name=\"coin");
  for (const auto& run : plain)
    EXPECT_TRUE(run.icon.empty());
}

class UiSystemTest : public ::testing::Test {
 protected:
  UiSystemTest() {
    // At this size the canvas scale is 1, so the positions given to AddButton are screen pixels
    // too.
    engine.ui().SetScreenSize({1280, 720});
    canvasObject = &engine.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<RectTransform>();
  }

  // Places a 100 by 40 button with its top left corner at `at`, measured from the parent, or from
  // the canvas when no parent is given. The image is what a raycast hits. The button has no place
  // on screen until a layout has run, so tests call Frame before pointing at it.
  engine::Button& AddButton(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& object = (parent ? *parent : *canvasObject).CreateChild(name);
    object.SetLayer(5);
    object.AddComponent<RectTransform>().Pin({0, 0}, {100, 40}, at, {0, 0});
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    return button;
  }
  void Frame() { engine.Step(1.0f / 60); }

  engine::Engine engine;
  GameObject* canvasObject = nullptr;
};

TEST_F(UiSystemTest, RaycastFindsTheTopmostTargetAndCountsAsOverTheInterface) {
  auto& below = AddButton("Below", {100, 100});
  auto& above = AddButton("Above", {150, 110});
  Frame();
  std::vector<GameObject*> hits;
  // The buttons overlap between x 150 and 200 and y 110 and 140, and this point lies in both. The
  // one made later is drawn over the other and comes first.
  engine.ui().Raycast({160, 120}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], &above.gameObject());
  EXPECT_EQ(hits[1], &below.gameObject());
  EXPECT_TRUE(engine.ui().IsPointerOverUi({105, 105}));
  EXPECT_FALSE(engine.ui().IsPointerOverUi({600, 600}));
  above.gameObject().SetActive(false);
  // No frame runs in between: an inactive object drops out of the hits at once. The list is also
  // replaced rather than added to, or the two old hits would still be in it.
  engine.ui().Raycast({160, 120}, hits);
  EXPECT_EQ(hits, std::vector<GameObject*>{&below.gameObject()});
}

// What lies over what: a child over its parent, a canvas of a higher order over the others,
// whatever order they were made in.
TEST_F(UiSystemTest, RaycastListsWhatIsDrawnLastFirst) {
  auto& parent = AddButton("Parent", {100, 100});
  // The child's position is relative to its parent, so it starts at (110, 110) on screen.
  auto& child = AddButton("Child", {10, 10}, &parent.gameObject());
  GameObject& upperCanvas = engine.scene().CreateObject("Upper");
  upperCanvas.AddComponent<engine::Canvas>().sortingOrder = 5;
  upperCanvas.AddComponent<RectTransform>();
  auto& upper = AddButton("OnTop", {105, 105}, &upperCanvas);
  GameObject& lowerCanvas = engine.scene().CreateObject("Lower");
  lowerCanvas.AddComponent<engine::Canvas>().sortingOrder = -5;
  lowerCanvas.AddComponent<RectTransform>();
  auto& lower = AddButton("Underneath", {105, 105}, &lowerCanvas);
  Frame();
  std::vector<GameObject*> hits;
  // The point lies inside all four buttons, so the order of the hits depends on the stacking
  // alone.
  engine.ui().Raycast({125, 125}, hits);
  EXPECT_EQ(hits, (std::vector<GameObject*>{&upper.gameObject(), &child.gameObject(),
                                            &parent.gameObject(), &lower.gameObject()}));
  upper.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  engine.ui().Raycast({125, 125}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), &child.gameObject()) << "a graphic that takes no hits is passed through";
}

TEST_F(UiSystemTest, ClickNeedsPressAndReleaseInsideTheSameButton) {
  auto& button = AddButton("Play", {100, 100});
  int clicks = 0;
  auto subscription = button.onClick.Subscribe([&] { ++clicks; });
  Frame();
  // Pointer calls take effect immediately, so no frame is needed between press, release and the
  // check.
  engine.ui().PointerDown({120, 120});
  engine.ui().PointerUp({120, 120});
  EXPECT_EQ(clicks, 1);
  engine.ui().PointerDown({120, 120});
  engine.ui().PointerUp({700, 700});  // dragged off before letting go
  EXPECT_EQ(clicks, 1);
  engine.ui().PointerDown({700, 700});
  engine.ui().PointerUp({120, 120});  // pressed elsewhere, released on it
  EXPECT_EQ(clicks, 1);
  // A disabled button ignores a press and release that would otherwise be a full click.
  button.SetInteractable(false);
  engine.ui().PointerDown({120, 120});
  engine.ui().PointerUp({120, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Disabled);
}

TEST_F(UiSystemTest, ChildGraphicsForwardTheirClicksToTheButton) {
  auto& button = AddButton("Slot", {100, 100});
  GameObject& label = button.gameObject().CreateChild("Label");
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<engine::Image>();  // a raycast target above the button's own image
  int clicks = 0;
  auto subscription = button.onClick.Subscribe([&] { ++clicks; });
  Frame();
  // The topmost hit is the label, which has no button of its own; the click has to find its way up
  // to the parent.
  engine.ui().PointerDown({110, 110});
  engine.ui().PointerUp({110, 110});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, HoverEntersAndExitsAndSurvivesTheButtonGoingAway) {
  auto& button = AddButton("Play", {100, 100});
  std::vector<bool> hovers;
  auto subscription = button.onHover.Subscribe([&](bool on) { hovers.push_back(on); });
  Frame();
  engine.ui().PointerMove({110, 110});
  EXPECT_TRUE(button.Hovered());
  engine.ui().PointerMove({500, 500});
  // Entering and leaving are each reported once.
  EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
  engine.ui().PointerMove({110, 110});
  engine.ui().PointerDown({110, 110});
  // Destroyed while it is both hovered and pressed, so the UI system holds references to it in
  // both roles. The frame that follows carries out the removal before the pointer moves again.
  button.gameObject().Destroy();
  Frame();
  engine.ui().PointerUp({110, 110});  // the pressed button is gone: nothing to call
  engine.ui().PointerMove({111, 111});
  // The focus must not keep pointing at the destroyed button either.
  EXPECT_EQ(engine.ui().Selected(), nullptr);
}

TEST_F(UiSystemTest, NavigationPicksTheNearestElementInTheDirection) {
  auto& topLeft = AddButton("TopLeft", {100, 100});
  auto& topRight = AddButton("TopRight", {400, 100});
  auto& farRight = AddButton("FarRight", {900, 100});
  auto& below = AddButton("Below", {100, 300});
  Frame();
  engine.ui().SetSelected(&topLeft);
  // Both buttons on the right lie in the same row; TopRight is 300 away and FarRight 800, so the
  // nearer one is taken.
  EXPECT_TRUE(engine.ui().Navigate({1, 0}));
  EXPECT_EQ(engine.ui().Selected(), &topRight);
  EXPECT_TRUE(engine.ui().Navigate({1, 0}));
  EXPECT_EQ(engine.ui().Selected(), &farRight);
  // The return value tells whether the focus moved; at the end of the row there is no wrapping
  // round to the first.
  EXPECT_FALSE(engine.ui().Navigate({1, 0}));  // nothing further right
  engine.ui().SetSelected(&topLeft);
  EXPECT_TRUE(engine.ui().Navigate({0, 1}));
  EXPECT_EQ(engine.ui().Selected(), &below);
  int clicks = 0;
  auto subscription = below.onClick.Subscribe([&] { ++clicks; });
  // Submitting clicks the focused button without any pointer involved.
  engine.ui().Submit();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(below.Focused());
}

TEST_F(UiSystemTest, FocusedSliderTakesLeftAndRightButNotUpAndDown) {
  GameObject& object = canvasObject->CreateChild("MusicSlider");
  object.AddComponent<RectTransform>().Pin({0, 0}, {200, 20}, {100, 100}, {0, 0});
  object.AddComponent<engine::Image>();
  auto& slider = object.AddComponent<engine::Slider>();
  // Set before anyone subscribes, so the changes counted below start from the first navigation.
  slider.SetValueWithoutNotify(0.5f);
  AddButton("Below", {100, 300});
  std::vector<float> changes;
  auto subscription = slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  Frame();
  engine.ui().SetSelected(&slider);
  engine.ui().Navigate({1, 0});
  // One step to the right adds 0.05, and the focus stays on the slider.
  EXPECT_FLOAT_EQ(slider.Value(), 0.55f);
  engine.ui().Navigate({0, 1});
  EXPECT_NE(engine.ui().Selected(), &slider);
  // The slider spans x 100 to 300, so this point stands for 199.5 / 200 = 0.9975.
  engine.ui().PointerDown({299.5f, 110});  // the right end
  EXPECT_NEAR(slider.Value(), 1.0f, 0.01f);
  engine.ui().PointerMove({50, 110});  // dragged past the left end
  // The drag goes on outside the slider's rectangle, and the value is held at 0 instead of going
  // negative.
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
  engine.ui().PointerUp({50, 110});
  // One change each for the navigation step, the press and the drag; moving the focus away and
  // releasing add none.
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UiSystemTest, ScrollListClipsItsEntriesAndRevealsTheFocusedOne) {
  GameObject& listObject = canvasObject->CreateChild("Scroll View");
  listObject.AddComponent<RectTransform>().Pin({0, 0}, {300, 200}, {0, 0}, {0, 0});
  listObject.AddComponent<engine::Image>();
  auto& list = listObject.AddComponent<engine::ScrollList>();
  GameObject& content = listObject.CreateChild("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  // Five times the height of the 200 px view, so the list can scroll by up to 800.
  contentRect.Pin({0, 0}, {300, 1000}, {0, 0}, {0, 0});
  list.content = &contentRect;
  std::vector<engine::Button*> entries;
  for (int i = 0; i < 10; ++i)
    entries.push_back(&AddButton("Entry", {0, 100.0f * i}, &content));
  Frame();
  // Entry 5 lies below the viewport: not hit through the clip.
  std::vector<GameObject*> hits;
  // Entry 5 spans 500 to 540 in the content, so it would be hit here if the list did not clip.
  engine.ui().Raycast({10, 510}, hits);
  EXPECT_TRUE(hits.empty());
  engine.ui().SetSelected(entries[5]);
  // Focusing an entry scrolls the list by itself. An offset between 340 and 500 brings the whole
  // entry into the view.
  EXPECT_GT(list.Offset(), 0);
  // The offset changes at once, but the screen rectangle read below comes from the layout, so a
  // frame is needed first.
  Frame();
  const Rect shown = entries[5]->GetRectTransform()->ScreenRect();
  EXPECT_GE(shown.y, 0);
  EXPECT_LE(shown.Bottom(), 200.5f);
  list.SetOffset(1e6f);
  EXPECT_FLOAT_EQ(list.Offset(), 800);  // 1000 of content in a 200 view
}

TEST_F(UiSystemTest, AScrollBarShowsTheShareInViewAndHidesWhenAllFits) {
  GameObject& listObject = canvasObject->CreateChild("Scroll View");
  listObject.AddComponent<RectTransform>().Pin({0, 0}, {300, 200}, {0, 0}, {0, 0});
  auto& list = listObject.AddComponent<engine::ScrollList>();
  GameObject& content = listObject.CreateChild("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.Pin({0, 0}, {300, 800}, {0, 0}, {0, 0});
  list.content = &contentRect;
  GameObject& barObject = canvasObject->CreateChild("Scrollbar");
  barObject.AddComponent<RectTransform>().Pin({0, 0}, {8, 200}, {304, 0}, {0, 0});
  // Both parts are in place before the ScrollBar is added. The bar is not a child of the list; it
  // knows it only through `list`.
  for (const char* part : {"Track", "Thumb"})
    barObject.CreateChild(part).AddComponent<RectTransform>();
  auto& bar = barObject.AddComponent<engine::ScrollBar>();
  bar.list = &list;

  struct Case {
    float contentHeight;
    float offset;
    bool shown;
    float top;
    float bottom;
  };
  // Top and bottom are shares of the content height. At offset 300 of 800 the view reaches from
  // 300 / 800 = 0.375 to 500 / 800 = 0.625. In the long list the true share is only 200 / 4000 =
  // 0.05, but the thumb keeps 0.15, hence 0.85 to 1.
  const Case cases[] = {
      {800, 0, true, 0, 0.25f},  // a quarter of the content in view, at the top
      {800, 300, true, 0.375f, 0.625f},
      {800, 600, true, 0.75f, 1},    // scrolled to the end
      {4000, 3800, true, 0.85f, 1},  // a long list keeps a thumb one can see
      {150, 0, false, 0, 0},         // everything fits
  };
  for (const Case& c : cases) {
    contentRect.sizeDelta.y = c.contentHeight;
    // The new height has to be laid out before the offset is set, because the offset is limited by
    // it: 3800 is within reach at 4000 but not at the previous 800. The second frame lets the bar
    // follow.
    Frame();
    list.SetOffset(c.offset);
    Frame();
    EXPECT_EQ(bar.Shown(), c.shown) << c.contentHeight;
    EXPECT_EQ(barObject.FindChild("Track")->ActiveSelf(), c.shown) << c.contentHeight;
    // A hidden bar has no meaningful thumb, so its ends are not compared.
    if (!c.shown) continue;
    EXPECT_NEAR(bar.ThumbTop(), c.top, 1e-4f) << c.contentHeight << " at " << c.offset;
    EXPECT_NEAR(bar.ThumbBottom(), c.bottom, 1e-4f) << c.contentHeight << " at " << c.offset;
  }
}

TEST_F(UiSystemTest, TheInterfaceScaleNeverLeavesLessThanTheCanvasNeeds) {
  auto& canvas = *canvasObject->GetComponent<engine::Canvas>();
  // The canvas must keep at least this much room in its own units, which caps the scale at screen
  // width / 1000 and screen height / 640, whichever is less.
  canvas.minimumSize = {1000, 640};
  struct Case {
    Vec2 screen;
    float userScale;
    float expected;
  };
  // The wanted scale is the screen's fit to 1280 by 720 times the user's factor, then capped. For
  // 2560 by 1440 that is 2 * 1.1 = 2.2, below the cap of 1440 / 640 = 2.25. For 640 by 360 it is
  // 0.5 * 1.5 = 0.75, cut to 360 / 640 = 0.5625.
  const Case cases[] = {
      {{1280, 720}, 1, 1},          // the reference size fits as it is
      {{1280, 720}, 0.75f, 0.75f},  // smaller is always allowed
      {{1280, 720}, 1.5f, 1.125f},  // 720 / 640 rows is as large as it gets
      {{1024, 768}, 1.5f, 1.024f},  // here the width runs out first
      {{2560, 1440}, 1.1f, 2.2f},   // room to spare on a big screen
      {{640, 360}, 1.5f, 0.5625f},  // a tiny window: as large as its rows allow
  };
  for (const Case& c : cases) {
    engine.ui().SetScreenSize(c.screen);
    engine.ui().SetUserScale(c.userScale);
    // Laying out directly is enough to refresh the scale; no engine frame is needed.
    engine.ui().Layout();
    EXPECT_NEAR(canvas.Scale(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

}  // namespace
