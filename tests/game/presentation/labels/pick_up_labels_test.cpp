/*
 * Follows picked-up items from the controller's queue to the lines on screen and into the pool for
 * reuse. AddLabelToShow queues an item, and a beat of two seconds, or 120 frames, takes one entry
 * at a time from the queue and shows it. Tests therefore count frames to land just after a beat.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/data_controller.h"
#include "game/presentation/labels/pick_up_label.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

class PickUpLabelsTest : public testing::UiFixture {
 protected:
  PickUpLabelsTest() {
    engine.strings().SetTable("en", {{"carrot", "Carrot"}, {"honey", "Honey"}});
    engine::Scene::BuildBatch batch(engine.scene());
    auto& data = engine.scene().CreateObject("DATA").AddComponent<DataController>();
    for (const char* id : {"carrot", "honey"}) {
      auto item = std::make_shared<ItemData>();
      item->id = id;
      item->guiSprite = id;
      data.itemData.push_back(item);
    }
    Element("PickUpLabelsPanel", {20, 200}, {300, 300});
    controller =
        &engine.scene().CreateObject("GameController").AddComponent<PickUpLabelsController>();
    // Replaces the way lines are made with a plain build of icon and text, and counts the calls so
    // that a test can tell a reused line from a new one.
    controller->makeLabel = [this](engine::GameObject& parent) -> PickUpLabel& {
      engine::GameObject& line = Element("PickUpLabel", {0, 200}, {260, 40}, &parent);
      Element("Icon", {0, 0}, {40, 40}, &line).AddComponent<engine::Image>();
      engine::GameObject& label = Element("Label", {48, 0}, {200, 40}, &line);
      label.AddComponent<engine::Text>().color = {0.2f, 0.1f, 0.05f, 1};
      label.AddComponent<TextWobbleEffect>();
      ++made;
      return line.AddComponent<PickUpLabel>();
    };
  }
  std::vector<PickUpLabel*> Lines() {
    std::vector<PickUpLabel*> lines;
    engine.scene().Find("PickUpLabelsPanel")->GetComponentsInChildren(lines);
    return lines;
  }

  PickUpLabelsController* controller = nullptr;
  int made = 0;
};

TEST_F(PickUpLabelsTest, PickUpsOfOneItemBeforeTheirLineShowsMergeIntoOne) {
  Frame();
  controller->AddLabelToShow("carrot", 2, 2);
  controller->AddLabelToShow("honey", 1, 1);
  // Joins the carrot entry still waiting: the amounts add up to 2 + 3 = 5, and the total in
  // brackets is the latest one, 5.
  controller->AddLabelToShow("carrot", 3, 5);
  // An id with no item data is dropped, so the queue stays at two.
  controller->AddLabelToShow("no_such_item", 1, 1);
  ASSERT_EQ(controller->Queue().size(), 2u);
  Frames(121);  // just past the first beat
  ASSERT_EQ(Lines().size(), 1u);
  engine::Text* text = Lines()[0]->labelText;
  EXPECT_EQ(text->Value(), "Carrot 5 (5)");
  EXPECT_EQ(Lines()[0]->iconImage->sprite, "carrot");
  Frames(120);
  ASSERT_EQ(Lines().size(), 2u);  // the first line is still fading
  EXPECT_EQ(controller->LastShown()->itemData->id, "honey");
  EXPECT_TRUE(controller->Queue().empty());
}

TEST_F(PickUpLabelsTest, AFadedLineRisesAndIsReusedForTheNextPickUp) {
  Frame();
  controller->AddLabelToShow("carrot", 1, 1);
  Frames(121);
  PickUpLabel* line = Lines().at(0);
  const float startY = line->rectTransform->anchoredPosition.y;
  Frames(150);
  // Screen y grows downwards, so a smaller y is higher up.
  EXPECT_LT(line->rectTransform->anchoredPosition.y, startY);
  Frames(400);
  EXPECT_FALSE(line->gameObject().ActiveSelf());
  EXPECT_EQ(controller->labelsPool.size(), 1u);
  controller->AddLabelToShow("honey", 4, 9);
  // A run of 120 frames holds one beat wherever it starts. 672 frames have gone by, so the beat at
  // 720 falls 48 frames in.
  Frames(120);
  EXPECT_TRUE(line->gameObject().ActiveSelf());
  EXPECT_EQ(line->labelText->Value(), "Honey 4 (9)");
  // The reused line had faded out, so its opacity must be put back.
  EXPECT_FLOAT_EQ(line->labelText->color.a, 1);
  EXPECT_EQ(made, 1);
}

TEST_F(PickUpLabelsTest, TheBeatKeepsTimeWhetherOrNotALineIsWaiting) {
  Frame();
  Frames(100);  // 1.67 s of an empty beat
  controller->AddLabelToShow("carrot", 1, 1);
  // With the frames before, this makes 123, or 2.05 s. A beat that began at the pick-up would not
  // show the line yet.
  Frames(22);  // the beat at 2 s shows it
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace game
