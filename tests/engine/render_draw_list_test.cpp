/*
 * Sets up scenes of sprites, texts, tile maps and particles and checks the draw list built from
 * them: pixel positions, order, culling and colours. The fixture's constructor fixes the screen
 * and camera that the expected numbers rest on; tests add drawables and then call Build or Order,
 * which refill one shared list. Building is separate from stepping, so a changed property shows in
 * the next build without a frame, while destruction, particles and sway need frames to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/global_light.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/runtime_texture.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tile_map_layer.h"

namespace {

using namespace engine;

// An 800 x 400 screen looking at 4 world units of height: 100 pixels per unit, the origin at
// the screen's centre (400, 200).
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    engine.graphics().SetScreenSize(800, 400);
    cameraObject = &engine.scene().CreateObject("Main Camera");
    camera = &cameraObject->AddComponent<Camera>();
    // Half the visible height: 2 gives 4 world units over 400 pixels, hence 100 pixels per unit.
    camera->orthographicSize = 2;
  }

  SpriteRenderer& Sprite(const std::string& name, Vec3 at, const std::string& sprite = "carrot") {
    GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    return object.AddComponent<SpriteRenderer>(sprite);
  }

  // Refills the shared list, so references to items of an earlier build no longer hold.
  const DrawList& Build() {
    engine.graphics().BuildDrawList(list);
    return list;
  }

  // Names the items from back to front. Not for lists with overlay rects, whose source is null and
  // would be dereferenced here.
  std::vector<std::string> Order() {
    Build();
    std::vector<std::string> names;
    for (const DrawItem& item : list.items)
      names.push_back(item.source->gameObject().Name());
    return names;
  }

  Engine engine;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  DrawList list;
};

struct ScreenCase {
  Vec3 cameraAt;
  float cameraDegrees;
  Vec3 world;
  Vec2 screen;
};

// Screen y grows downwards: with the camera at the origin, x = 400 + 100 * world x and y = 200 -
// 100 * world y. So (-4, -2) lands at (0, 400).
TEST_F(DrawListTest, CameraMapsWorldToScreenAndBack) {
  const ScreenCase cases[] = {
      {{0, 0}, 0, {0, 0}, {400, 200}},    // centre
      {{0, 0}, 0, {1, 1}, {500, 100}},    // up is up on screen
      {{0, 0}, 0, {-4, -2}, {0, 400}},    // bottom-left corner of the view
      {{3, -1}, 0, {3, -1}, {400, 200}},  // the view follows the camera
      {{0, 0}, 90, {0, 1}, {500, 200}},   // a camera turned left has world up on its right
  };
  for (const ScreenCase& c : cases) {
    cameraObject->SetPosition(c.cameraAt);
    cameraObject->SetRotation({c.cameraDegrees});
    const Vec3 screen = camera->WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    // Feeds the result back in, so the two mappings have to be inverses of each other, rotation
    // included.
    const Vec3 back = camera->ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
}

TEST_F(DrawListTest, ZoomChangesPixelsPerUnitAndTheViewFollowsTheScreen) {
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100);
  camera->orthographicSize = 4;
  // 400 pixels over 2 * 4 units is 50 per unit.
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 50);
  engine.graphics().SetScreenSize(1000, 500);
  EXPECT_EQ(camera->PixelWidth(), 1000);
  const Bounds view = camera->ViewBounds();
  // Extents are half sizes. The height follows from orthographicSize alone and the width from the
  // screen's shape: 4 * 1000 / 500 = 8.
  EXPECT_FLOAT_EQ(view.extents.x, 8);
  EXPECT_FLOAT_EQ(view.extents.y, 4);
}

TEST_F(DrawListTest, SpriteItemFollowsTransformPivotScaleAndFlip) {
  SpriteRenderer& sprite = Sprite("Carrot", {1, 0.5f});
  sprite.size = {0.5f, 1};
  sprite.pivot = {0.5f, 0};  // standing on its foot
  // The negative sign has to turn into flipX while the width uses the absolute value.
  sprite.gameObject().SetLocalScale({-2, 1});
  sprite.gameObject().SetRotation({30});
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(engine.graphics().SpriteName(item.sprite), "carrot");
  EXPECT_FLOAT_EQ(item.w, 100);  // 0.5 units x |-2| x 100 px
  EXPECT_FLOAT_EQ(item.h, 100);
  // The foot sits on the object: (1, 0.5) is (500, 150) on screen.
  EXPECT_FLOAT_EQ(item.x + item.pivotX, 500);
  EXPECT_FLOAT_EQ(item.y + item.pivotY, 150);
  // The pivot is measured in pixels from the item's top edge, so a pivot at the foot lies a full
  // height of 100 down.
  EXPECT_FLOAT_EQ(item.pivotY, 100);
  EXPECT_TRUE(item.flipX);
  EXPECT_FALSE(item.flipY);
  EXPECT_FLOAT_EQ(item.angle, -30);  // counter-clockwise in the world is clockwise-negative
}

TEST_F(DrawListTest, ChildrenTakeTheirParentsScale) {
  GameObject& row = engine.scene().CreateObject("Row");
  row.SetLocalScale({2, 3});
  GameObject& plant = engine.scene().CreateObject("Plant", &row);
  plant.AddComponent<SpriteRenderer>("tomato", Vec2{0.5f, 0.5f});
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  // Size, parent scale and pixels per unit multiply: 0.5 * 2 * 100 = 100 across and 0.5 * 3 * 100
  // = 150 down.
  EXPECT_FLOAT_EQ(list.items[0].w, 100);
  EXPECT_FLOAT_EQ(list.items[0].h, 150);
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenHeightThenCreation) {
  auto& front = Sprite("OnObjects", {0, 0});
  front.SetSortingLayer("Objects");
  auto& high = Sprite("HighOrder", {0, 0});
  high.sortingOrder = 5;
  auto& upper = Sprite("Upper", {0, 1});
  upper.sortByY = true;
  upper.sortingOrder = 1;
  auto& lower = Sprite("Lower", {0, -1});
  lower.sortByY = true;
  lower.sortingOrder = 1;
  Sprite("FirstPlain", {0.5f, 0});
  Sprite("SecondPlain", {0.5f, 0});
  auto& ground = Sprite("Ground", {0, 0});
  ground.SetSortingLayer("Ground");
  // Items without a set layer fall between Ground and Objects. Among them, order 0 comes before 1
  // and 5; Upper and Lower share order 1, so the higher one is drawn first and the lower one
  // covers it. The two plain sprites tie on everything and keep their order of creation.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Ground", "FirstPlain", "SecondPlain", "Upper",
                                               "Lower", "HighOrder", "OnObjects"}));
}

TEST_F(DrawListTest, HeightSortingPutsLowerThingsInFront) {
  // Depth sorting as the game does it: order from -100 x y, whole part towards zero.
  auto order = [](float y) { return static_cast<int>(-100 * y); };
  auto& a = Sprite("AtOne", {0, 1.0f});
  a.sortingOrder = order(1.0f);
  auto& b = Sprite("AtOnePointOhTwo", {0, 1.02f});
  b.sortingOrder = order(1.02f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"AtOnePointOhTwo", "AtOne"}));
}

TEST_F(DrawListTest, SortingGroupKeepsAThingsSpritesTogether) {
  // Two plants: the back one's leaves have a high order of their own, yet stay behind the
  // front plant as a whole.
  GameObject& back = engine.scene().CreateObject("BackPlant");
  back.AddComponent<SortingGroup>().sortingOrder = 1;
  GameObject& backLeaves = engine.scene().CreateObject("BackLeaves", &back);
  // Compared only with sprites of the same group; against the front plant, the groups' orders 1
  // and 2 decide.
  backLeaves.AddComponent<SpriteRenderer>("leaf").sortingOrder = 50;
  GameObject& front = engine.scene().CreateObject("FrontPlant");
  front.AddComponent<SortingGroup>().sortingOrder = 2;
  GameObject& frontIcon = engine.scene().CreateObject("FrontIcon", &front);
  frontIcon.AddComponent<SpriteRenderer>("need_water").sortingOrder = 1;
  // Created after the icon, so order of creation alone would put the two the wrong way round.
  GameObject& frontStem = engine.scene().CreateObject("FrontStem", &front);
  frontStem.AddComponent<SpriteRenderer>("stem").sortingOrder = 0;
  EXPECT_EQ(Order(), (std::vector<std::string>{"BackLeaves", "FrontStem", "FrontIcon"}));
}

TEST_F(DrawListTest, CullsWhatLiesOutsideTheView) {
  Sprite("Inside", {0, 0});
  // A sprite reaches 0.5 from its centre here: -4.4 + 0.5 = -3.9 is within the view, -4.6 + 0.5 =
  // -4.1 is not.
  Sprite("JustLeft", {-4.4f, 0});  // half a unit wide, its right edge past -4: touches the view
  Sprite("FarLeft", {-4.6f, 0});   // entirely beyond x = -4
  Sprite("Above", {0, 2.6f});
  // Unturned, it would end at (4.05, 2.05), just outside. Turned by 45 degrees its bounding box
  // reaches about 0.71, to (3.84, 1.84), so it is kept.
  auto& turned = Sprite("TurnedCorner", {4.55f, 2.55f});  // a turned square reaches further
  turned.gameObject().SetRotation({45});
  EXPECT_EQ(Order(), (std::vector<std::string>{"Inside", "JustLeft", "TurnedCorner"}));
  EXPECT_EQ(list.culled, 2u);
  // Counts the culled sprites too: three drawn and two left out.
  EXPECT_EQ(list.considered, 5u);
}

TEST_F(DrawListTest, InactiveAndDestroyedThingsDrawNothing) {
  auto& hidden = Sprite("Hidden", {0, 0});
  auto& gone = Sprite("Gone", {0, 0});
  auto& off = Sprite("Off", {0, 0});
  Sprite("Shown", {0, 0});
  hidden.gameObject().SetActive(false);
  gone.gameObject().Destroy();
  off.SetEnabled(false);
  // Destroy waits for the end of the frame, so one has to run before Gone is really gone.
  engine.Step(1 / 60.0f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
}

TEST_F(DrawListTest, LightTintsTheWorldButNotTexts) {
  GameObject& sun = engine.scene().CreateObject("Sun");
  auto& light = sun.AddComponent<GlobalLight>();
  light.color = {0.5f, 0.4f, 1, 1};
  auto& sprite = Sprite("Plant", {0, 0});
  sprite.color = {1, 1, 0.5f, 0.8f};
  GameObject& label = engine.scene().CreateObject("Label");
  label.AddComponent<TextRenderer>("+5").color = {1, 0.9f, 0.2f, 1};
  Build();
  ASSERT_EQ(list.items.size(), 2u);
  // The order of the two items is not what is tested, so each is picked by its kind.
  const DrawItem& plant = list.items[0].kind == DrawKind::Sprite ? list.items[0] : list.items[1];
  const DrawItem& text = list.items[0].kind == DrawKind::Text ? list.items[0] : list.items[1];
  // Light and sprite colour multiply channel by channel: 1 * 0.5, 1 * 0.4, 0.5 * 1, and 0.8 * 1
  // for alpha.
  EXPECT_FLOAT_EQ(plant.color.r, 0.5f);
  EXPECT_FLOAT_EQ(plant.color.g, 0.4f);
  EXPECT_FLOAT_EQ(plant.color.b, 0.5f);
  EXPECT_FLOAT_EQ(plant.color.a, 0.8f);
  EXPECT_EQ(text.color, (Color{1, 0.9f, 0.2f, 1}));
  EXPECT_EQ(list.TextOf(text), "+5");
  // With no active light the sprite must keep its own colour, and the next build shows it without
  // a step in between.
  sun.SetActive(false);
  Build();
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawKind::Sprite) {
      EXPECT_EQ(item.color, sprite.color);
    }
  }
}

TEST_F(DrawListTest, TextIsCentredOnItsObjectAtItsWorldHeight) {
  GameObject& label = engine.scene().CreateObject("Price");
  label.SetPosition({1, 1});
  label.AddComponent<TextRenderer>("1000", 0.5f);
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  // A text height of 0.5 units at 100 pixels per unit.
  EXPECT_FLOAT_EQ(item.fontPixels, 50);
  EXPECT_EQ(item.align, TextAlign::Center);
  // For centred text x is the middle, not the left edge, while y is the top; hence the h / 2 below
  // to reach the object's 100.
  EXPECT_FLOAT_EQ(item.x, 500);
  EXPECT_FLOAT_EQ(item.y + item.h / 2, 100);
}

TEST_F(DrawListTest, RuntimeTextureDrawsAsATextureItem) {
  auto texture = std::make_shared<RuntimeTexture>(8, 4);
  auto& overlay = Sprite("WetOverlay", {0, 0}, "");
  overlay.SetTexture(texture);
  overlay.size = {2, 1};
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::Texture);
  // The item holds a plain pointer, so the shared owners have to keep the texture alive while the
  // list is in use.
  EXPECT_EQ(list.items[0].texture, texture.get());
}

TEST_F(DrawListTest, TileMapDrawsOnlyTheCellsInView) {
  GameObject& field = engine.scene().CreateObject("GrassTilemap");
  field.SetPosition({-32, -32});
  auto& layer = field.AddComponent<TileMapLayer>();
  auto grass = std::make_shared<Tile>("soil");
  std::vector<CellPosition> cells;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      cells.push_back({x, y});
  }
  // The two vectors run in parallel, one tile for each cell, and here all the cells share a single
  // Tile.
  layer.SetTiles(cells, std::vector<std::shared_ptr<const Tile>>(cells.size(), grass));
  EXPECT_EQ(layer.TileCount(), 64u * 64u);
  Build();
  // The view spans x in [-4, 4] and y in [-2, 2]; cells are whole units from -32: eight columns
  // and four rows lie inside, plus the ones whose edges touch the view's edges.
  EXPECT_EQ(list.items.size(), 9u * 5u);
  // Top row first, so that lower rows overlap the ones above them.
  EXPECT_LT(list.items.front().y, list.items.back().y);
  // The view now spans -3.5 to 4.5 across and -1.5 to 2.5 up, cutting through cells on each side:
  // nine columns by five rows, 45 again.
  cameraObject->SetPosition({0.5f, 0.5f});
  Build();
  EXPECT_EQ(list.items.size(), 8u * 4u + 8u + 4u + 1u);
}

TEST_F(DrawListTest, OverlayListenersDrawAfterTheWorld) {
  Sprite("Plant", {0, 0});
  auto subscription = engine.graphics().onOverlay.Subscribe([](DrawList& out) {
    out.AddScreenRect(0, 0, 100, 20, {0, 0, 0, 0.5f});
  });
  Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items.back().kind, DrawKind::Rect);
  // A screen rect comes from a listener and not from a component, so it has no source.
  EXPECT_EQ(list.items.back().source, nullptr);
}

TEST_F(DrawListTest, WithoutACameraOnlyTheOverlayDraws) {
  Sprite("Plant", {0, 0});
  cameraObject->SetActive(false);
  Build();
  // No overlay listener is subscribed here, so the list is empty once the sprite drops out.
  EXPECT_TRUE(list.items.empty());
}

TEST_F(DrawListTest, ParticlesUseTheirOwnRandomSourceAndDieWithAge) {
  GameObject& hearts = engine.scene().CreateObject("Love");
  auto& emitter = hearts.AddComponent<ParticleEmitter>("heart");
  // The range's ends are equal, so each particle lives exactly 0.5 s.
  emitter.lifetime = {0.5f, 0.5f};
  const uint64_t drawsBefore = engine.random().Draws();
  emitter.Burst(5);
  EXPECT_EQ(emitter.Alive(), 5u);
  // An unchanged count shows that the burst took its random numbers elsewhere, so effects cannot
  // shift the sequence that a seeded game draws.
  EXPECT_EQ(engine.random().Draws(), drawsBefore);
  Build();
  EXPECT_EQ(list.items.size(), 5u);
  engine.RunFrames(20, 0.02f);  // 0.4 s: still alive
  EXPECT_EQ(emitter.Alive(), 5u);
  // Brings the age to 0.6 s, past the lifetime.
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(emitter.Alive(), 0u);
}

TEST_F(DrawListTest, ParticlesStandStillWhileThePauseHoldsGameTime) {
  GameObject& spray = engine.scene().CreateObject("Spray");
  auto& emitter = spray.AddComponent<ParticleEmitter>("water_drop");
  emitter.rate = 50;
  emitter.Play();
  engine.RunFrames(10, 0.02f);
  const size_t alive = emitter.Alive();
  // 0.2 s at 50 per second makes about ten; the loose bound leaves room for rounding.
  EXPECT_GT(alive, 5u);
  engine.time().timeScale = 0;
  // Two seconds of frames at scale 0 must neither spawn nor age a particle.
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(emitter.Alive(), alive);
}

TEST_F(DrawListTest, FrameStepsBuildNoDrawList) {
  // Stepping frames is all a headless run does; nothing is asked of the drawables.
  class Counting : public Drawable {
   public:
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    // Counts the calls instead of drawing, which shows when drawables are asked.
    void Emit(DrawContext&) override { ++*calls; }
  };
  int calls = 0;
  engine.scene().CreateObject("Counter").AddComponent<Counting>(&calls);
  engine.RunFrames(10, 1 / 60.0f);
  EXPECT_EQ(calls, 0);
  Build();
  EXPECT_EQ(calls, 1);
}

TEST_F(DrawListTest, FoliageSwaysAboutItsPivotWithinItsReach) {
  auto& still = Sprite("Still", {0, 0});
  auto& leafy = Sprite("Leafy", {1, 0});
  leafy.swayDegrees = 4;
  float lowest = 0, highest = 0;
  // Samples four seconds of movement, one build for each frame.
  for (int frame = 0; frame < 120; ++frame) {
    engine.Step(1 / 30.0f);
    Build();
    for (const DrawItem& item : list.items) {
      if (item.source == &still) {
        EXPECT_EQ(item.angle, 0);
      } else {
        lowest = std::min(lowest, item.angle);
        highest = std::max(highest, item.angle);
      }
    }
  }
  EXPECT_LE(highest, 4.0f);
  EXPECT_GE(lowest, -4.0f);
  // Neither side may pass 4 degrees, so a total above 4 is possible only if the angle goes both
  // below and above zero.
  EXPECT_GT(highest - lowest, 4.0f);  // it does swing, both ways
}

}  // namespace
