/*
 * Follows pets through their cycle of roaming, getting hungry, claiming food, eating and leaving
 * fertiliser. A pet gets hungry ten seconds after it arrives, so the tests run the scene to just
 * short of that and then lay food around the spot it has roamed to. Claims run both ways,
 * targetFood on the pet and targetedBy on the food, and keep two pets off the same item. The save
 * tests check that hunger and the meal count survive a reload.
 */
#include "game/creatures/pet.h"

#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "game/core/money_component.h"
#include "game/creatures/pets_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/food.h"
#include "game/items/items_controller.h"
#include "game/persistence/pet_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Food;
using game::Pet;

class PetTest : public testing_support::GameSceneFixture {
 protected:
  game::PetsController& Pets() { return Controller<game::PetsController>(); }
  game::ItemsController& Items() { return Controller<game::ItemsController>(); }
  Pet& SpawnPet(engine::Vec3 at, const char* id = "cat") {
    engine::GameObject* object = Pets().SpawnPrefab(id, at, engine::Rotation{}, false);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Pet>();
  }
  Food& SpawnFood(engine::Vec3 at) {
    engine::GameObject* object = Items().SpawnPrefab("carrot", at, engine::Rotation{}, true);
    EXPECT_NE(object, nullptr);
    auto* food = object->GetComponent<Food>();
    EXPECT_NE(food, nullptr) << "crops are food";
    return *food;
  }
  // Looks through activeItems only, so food that has been eaten or picked up no longer counts.
  // Each match adds the comparison's true as 1.
  int Count(const std::string& id) {
    int count = 0;
    for (const auto* item : Items().activeItems)
      count += item->id == id;
    return count;
  }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
};

TEST_F(PetTest, AHungryPetEatsTheNearestFoodAndDropsFertiliserAfterItsThirdMeal) {
  Pet& cat = SpawnPet({0, 0, 0});
  // Not hungry, a pet roams; food laid beside it just before it gets hungry is what it finds.
  Seconds(9.8f);
  EXPECT_FALSE(cat.hungry) << "hungry only ten seconds after its arrival";
  // Read after the wait because the pet has wandered from its spawn point; the food distances of
  // 0.4 and 1.5 hold only from here.
  const engine::Vec3 at = cat.gameObject().Position();
  Food& near = SpawnFood(at + engine::Vec3{0.4f, 0, 0});
  Food& far = SpawnFood(at + engine::Vec3{-1.5f, 0, 0});
  const uint64_t money = Money();
  // Brings the pet to 12.2 seconds: hungry at ten, then time to walk to the near food and eat it.
  // The meal ends the hunger, so the far food stays.
  Seconds(2.4f);
  EXPECT_TRUE(near.disabled) << "the nearest food is eaten first";
  EXPECT_FALSE(far.disabled);
  EXPECT_FALSE(cat.hungry);
  EXPECT_EQ(cat.foodEaten, 1);
  EXPECT_GT(Money(), money) << "a meal pays the player as a collection would";

  // The second meal is the food left lying; the third is laid when the pet gets hungry again.
  for (int frame = 0; frame < 60 * 30 && cat.foodEaten < 2; ++frame)
    Frames(1);
  // The loop above stops at the second meal; its 1,800 frames are only a cap, since how long the
  // walk takes depends on where the pet has roamed.
  EXPECT_TRUE(far.disabled);
  EXPECT_EQ(Count("poop"), 0);
  // Hunger starts over after a meal, so this again stops just before the pet begins to look.
  Seconds(9.8f);
  SpawnFood(cat.gameObject().Position() + engine::Vec3{0, 0.3f, 0});
  for (int frame = 0; frame < 60 * 5 && cat.foodEaten == 2; ++frame)
    Frames(1);
  // The third meal sets the count to 0 and never shows as 3, which is why the loop above waits for
  // it to leave 2.
  EXPECT_EQ(cat.foodEaten, 0) << "the third meal starts the count over";
  EXPECT_EQ(Count("poop"), 1) << "and leaves a dropping at the pet";
  EXPECT_EQ(Count("carrot"), 0);
}

TEST_F(PetTest, FoodThePlayerPicksUpFirstSendsThePetToTheNextAtOnce) {
  Pet& cat = SpawnPet({0, 0, 0});
  Seconds(9.8f);
  const engine::Vec3 at = cat.gameObject().Position();
  // At 2 units this is the nearer of the two, yet far enough that the pet is still walking when
  // the player steps in.
  Food& first = SpawnFood(at + engine::Vec3{2, 0, 0});
  Food& second = SpawnFood(at + engine::Vec3{-2.5f, 0, 0});
  Seconds(0.4f);
  ASSERT_EQ(cat.targetFood, &first);
  Seconds(1);  // a pickup may be taken a second after it appears
  ASSERT_EQ(cat.targetFood, &first);
  Controller<game::CursorController>().ShowCursor("Hand");
  // Resting the hand on the food is enough to pick it up; no press is sent.
  MoveTo(first.gameObject().Position());
  Frames(2);
  EXPECT_TRUE(first.disabled) << "the player took it";
  EXPECT_EQ(first.targetedBy, nullptr) << "the mark goes with it";
  EXPECT_EQ(cat.targetFood, &second);
  EXPECT_EQ(cat.state, game::AIState::Move);
}

TEST_F(PetTest, OfTwoHungryPetsOnlyTheFirstToLookTakesTheOneFood) {
  Pet& cat = SpawnPet({0, 0, 0});
  Pet& dog = SpawnPet({0.2f, 0, 0}, "dog");
  Food& food = SpawnFood({1, 0, 0});
  // Both pets arrived together, so they get hungry together, and the food laid at the start lies
  // untouched until then. The cat was spawned first and looks first, so its claim is in place when
  // the dog searches.
  Seconds(10.2f);
  EXPECT_EQ(cat.targetFood, &food);
  EXPECT_EQ(dog.targetFood, nullptr);
  EXPECT_EQ(dog.state, game::AIState::Wander) << "the other finds nothing and wanders";
}

TEST_F(PetTest, ASpecialDropReplacesTheFertiliserOnlyByChance) {
  Pet& hen = SpawnPet({0, 0, 0}, "chicken");
  hen.specialDropItem = "honey";
  // Chances of 100 and 0 take the luck out of the draw, so each call to Poop has one possible
  // outcome.
  hen.specialDropChance = 100;
  hen.Poop();
  EXPECT_EQ(Count("honey"), 1);
  hen.specialDropChance = 0;
  hen.Poop();
  EXPECT_EQ(Count("poop"), 1);
}

TEST_F(PetTest, TheHandStrokesAPetAndNoOtherToolDoes) {
  Pet& cat = SpawnPet({0, 0, 0});
  ASSERT_NE(cat.loveParticles, nullptr);
  auto& cursors = Controller<game::CursorController>();
  cursors.ShowCursor("WateringCan");
  // Called directly, so the refusal comes from the pet itself and does not depend on where the
  // pointer is.
  cat.OnClick(*cursors.GetCurrentCursor());
  EXPECT_EQ(cat.loveParticles->Alive(), 0u);
  cursors.ShowCursor("Hand");
  MoveTo(cat.gameObject().Position());
  Frames(2);
  EXPECT_GT(cat.loveParticles->Alive(), 0u) << "resting the hand on it strokes it";
}

TEST_F(PetTest, PetsAreSavedAndComeBackHungryOrNotWithTheirMealsCounted) {
  Pet& cat = SpawnPet({1, 1, 0});
  cat.hungry = true;
  cat.foodEaten = 2;
  SpawnPet({-1, 0, 0}, "dog");
  Saves().Save();
  ReloadScene();
  ASSERT_EQ(Pets().activePets.size(), 2u);
  // Fetched from the reloaded scene; `cat` refers to the pet of the old one.
  const Pet& back = *Pets().activePets[0];
  EXPECT_EQ(back.id, "cat");
  EXPECT_TRUE(back.hungry);
  EXPECT_EQ(back.foodEaten, 2);
  EXPECT_NEAR(back.gameObject().Position().x, 1, 0.05f);
  EXPECT_EQ(Pets().activePets[1]->id, "dog");
}

TEST_F(PetTest, ASavedPetOfAnUnknownKindIsSkippedAndTheRestLoads) {
  // The unknown kind comes first, so the cat loads only if the loop carries on past it.
  // SaveSaveData writes this list as it stands, where Save would record the pets of the scene.
  Saves().saveData->pets = {std::make_shared<game::PetSaveData>("unicorn", engine::Vec3{0, 0, 0},
                                                                engine::Rotation{}, false, 0),
                            std::make_shared<game::PetSaveData>("cat", engine::Vec3{1, 0, 0},
                                                                engine::Rotation{}, true, 1)};
  Saves().SaveSaveData();
  ReloadScene();
  ASSERT_EQ(Pets().activePets.size(), 1u);
  EXPECT_EQ(Pets().activePets[0]->foodEaten, 1);
}

}  // namespace
