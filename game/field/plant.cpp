/*
 * Runs one planted thing through its life: growing, taking water, light and fertiliser, yielding
 * items, being removed or carried off, and being saved. Awake and Init gather the collaborators
 * and the authored sprite pose; Reset then starts a life by clearing the meters and starting a
 * growth step. GrowFrame advances that step, and at its end GrowDone drops an item and either
 * starts another step or lets the plant leave through DisableObject. Tools change only the meters
 * and elapsedTime, which the next GrowFrame and SecondTick act on. Collaborators may be null, so
 * calls through them are guarded.
 */
#include "game/field/plant.h"

#include <algorithm>
#include <typeinfo>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/content/plant_data.h"
#include "game/core/current_records.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/field/plants_controller.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/items/items_controller.h"
#include "game/persistence/plant_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/sorting_component.h"
#include "game/presentation/labels/icon_bubble.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "game/progression/day_controller.h"
#include "game/progression/task_controller.h"

namespace game {

void Plant::Awake() {
  // Collaborators are found once, however often the plant is reused.
  if (auto* controller = scene().Find("GameController")) {
    gameController = controller->GetComponent<GameController>();
    taskController = controller->GetComponent<TaskController>();
    plantsController = controller->GetComponent<PlantsController>();
    itemsController = controller->GetComponent<ItemsController>();
    labelsController = controller->GetComponent<LabelsController>();
    adsController = controller->GetComponent<AdsController>();
    dayController = controller->GetComponent<DayController>();
  }
}

// Has to follow Awake, since plantsController decides where plantData comes from, and precede
// Reset, which works from the sprite pose read here.
void Plant::Init() {
  SpawnObject::Init();
  flashComponent = gameObject().GetComponent<FlashComponent>();
  soundComponent = gameObject().GetComponent<SoundComponent>();
  sortingComponent = gameObject().GetComponent<SortingComponent>();
  if (auto* icon = gameObject().FindChild("Icon")) iconBubble = icon->GetComponent<IconBubble>();
  if (auto* interact = gameObject().GetComponent<InteractComponent>()) {
    Listen(interact->OnClick, [this](MyCursor& cursor) { OnClick(cursor); });
    Listen(interact->OnMouseOver, [this](MyCursor& cursor) { OnMouseOverEvent(cursor); });
  }
  // Without a controller a blank PlantData stands in, so the growth code can read plantData
  // without a null test.
  plantData = plantsController ? plantsController->GetPlantData(id) : std::make_shared<PlantData>();
  spritesParent = gameObject().FindChild("Sprites");
  if (spritesParent) {
    startPosition = spritesParent->LocalPosition();
    startSize = spritesParent->LocalScale();
    if (auto* animator = spritesParent->FindChild("Animator"))
      animation = animator->GetComponent<engine::ClipPlayer>();
  }
}

void Plant::Reset(bool gameLoaded) {
  SpawnObject::Reset(gameLoaded);
  // Mirrored at random, so that a field of one kind does not look stamped.
  const int r = engine().random().Range(0, 2);
  // The draw is 0 or 1, giving a grown width of -1 or 1.
  growSize.x = r == 1 ? 1.0f : -1.0f;
  // Start and grown widths must share a sign, or the sprite would shrink through zero width and
  // flip while growing. With a start of 0.2 and a grown width of -1, the start becomes -0.2.
  if ((startSize.x < 0) != (growSize.x < 0)) startSize.x = -startSize.x;
  if (spritesParent) {
    spritesParent->SetLocalPosition(startPosition);
    spritesParent->SetLocalScale(startSize);
  }
  fullyGrown = false;
  // The two flags say which icons the bubble is showing, so they are cleared together with the
  // bubble's sprites below.
  outOfWater = false;
  outOfSun = false;
  isPickedUp = false;
  targetedBy = nullptr;
  water = 0;
  // The constant 1 lets a plant without a sun meter pass every test for sun > 0.
  sun = needsSun ? 0.0f : 1.0f;
  poop = 0;
  removeClicks = 0;
  if (iconBubble) {
    iconBubble->RemoveAllSpritesToShow();
    iconBubble->Show(true);
  }
  // Comes after fullyGrown is cleared, because StartGrowStep chooses its target time from that
  // flag. Water is still 0, so the immediate first frame credits no growth.
  StopGrowStep();
  StartGrowStep();
  if (flashComponent) flashComponent->Reset();
  if (sortingComponent) sortingComponent->SetSortingOrder(0);
  if (dayController) currentSeason = dayController->currentSeason;
  // A restored plant was counted when it was first planted, so it adds nothing to the statistics
  // or tasks; Load sets its numberItems.
  if (!gameLoaded) {
    numberItems = 1;
    if (auto* statistics = CurrentRecords::Statistics()) statistics->PlantPlanted(id, 1);
    if (taskController) taskController->DoTask(TaskType::Plant, id, 1);
  }
}

engine::Vec3 Plant::Position() const {
  return gameObject().Position();
}

void Plant::StartGrowStep() {
  growing_ = true;
  elapsedTime = 0;
  lastElapsed_ = 0;
  // The first step lasts growTime; once the plant is grown, each further step lasts itemTime.
  growTarget_ = fullyGrown ? plantData->itemTime.value : plantData->growTime.value;
  // Forgets the last frame handled, so that the call below runs even when this step was started
  // from inside GrowFrame.
  lastGrowFrame_ = -1;
  // Its first step runs at once, in the frame it starts.
  const auto& time = engine().time();
  GrowFrame(time.deltaTime, time.frameCount);
}

void Plant::GrowFrame(float deltaTime, long frame) {
  // One step per frame: a plant started in frame 100 has already had that frame from
  // StartGrowStep, so the controller's call for frame 100 returns here.
  if (!growing_ || lastGrowFrame_ == frame) return;
  lastGrowFrame_ = frame;
  // Tested before time is added, so a step that reaches its target ends on the following frame,
  // after its sprites were drawn at full size.
  if (elapsedTime >= growTarget_) {
    // Cleared before GrowDone, which may start the next step; clearing it afterwards would stop
    // that new step.
    growing_ = false;
    GrowDone();
    return;
  }
  // Weeds skip the choking test, as the weed on their cell is the plant itself.
  if (sun > 0 && water > 0 && (IsWeed() || !Choked())) {
    const float fertiliser = poop > 0 ? 2.0f : 1.0f;
    const float season =
        HasFlag(plantData->seasons, currentSeason) ? 1.0f : plantData->incorrectSeasonPenalty;
    // For a frame of 0.5 s, fertiliser and a matching season credit 1 s; with a season penalty of
    // 0.5 instead, they credit 0.5 s.
    elapsedTime += deltaTime * fertiliser * season;
  }
  // Comparing with the last value also catches time added by the Hand tool between frames, even
  // while the plant is dry. The target test prevents a division by zero.
  if (elapsedTime != lastElapsed_ && growTarget_ > 0) {
    if (fullyGrown) {
      IncreaseItemSprites(elapsedTime / growTarget_);
    } else {
      IncreaseSprites(elapsedTime / growTarget_);
    }
  }
  lastElapsed_ = elapsedTime;
}

bool Plant::Choked() const {
  return plantsController && plantsController->HasWeedOnGrid(gridPosition);
}

float Plant::Bonus() const {
  return adsController ? adsController->GetMultiplierBonus() : 1.0f;
}

void Plant::Play(const char* clip) {
  if (soundComponent) soundComponent->PlayAudioClip(clip);
}

void Plant::Flash() {
  if (flashComponent) flashComponent->StartFlash();
}

// Blends linearly from the start pose to the grown pose at the parent's origin. From 0.2 to 1, t =
// 0.5 gives a scale of 0.6 and half the start offset.
void Plant::IncreaseSprites(float t) {
  if (!spritesParent) return;
  t = std::clamp(t, 0.0f, 1.0f);
  spritesParent->SetLocalScale(startSize + (growSize - startSize) * t);
  spritesParent->SetLocalPosition(startPosition * (1 - t));
}

void Plant::IncreaseItemSprites(float /*t*/) {}

// FullyGrown goes first because DropItem does nothing for a plant that is not grown. With one item
// the drop brings numberItems to 0 and no new step starts.
void Plant::GrowDone() {
  if (!fullyGrown) FullyGrown();
  DropItem();
  if (numberItems != 0) StartGrowStep();
}

void Plant::FullyGrown() {
  fullyGrown = true;
  if (taskController) taskController->DoTask(TaskType::Grow, id, 1);
}

void Plant::DropItem() {
  if (!fullyGrown) return;
  const engine::Vec3 position = Position();
  if (itemsController) itemsController->SpawnPrefab(id, position, false);
  if (gameController) gameController->ReceiveExperiencePoints(position, plantData->xp);
  Flash();
  PlayItemDrop();
  // A negative count is not reduced and so never reaches 0: such a plant goes on yielding.
  if (numberItems > 0) --numberItems;
  if (numberItems == 0) DisableObject();
}

void Plant::PlayItemDrop() {
  // Not again mid-hop: the clip starts from where the sprites stand.
  if (animation && !animation->IsPlaying()) animation->Play("Item_Drop");
}

void Plant::SecondTick() {
  // The meters drain only while both sun and water are present, so a dry plant keeps its sun and
  // fertiliser until it is watered.
  if (sun > 0 && water > 0) {
    water = std::max(0.0f, water - plantData->decreaseWaterSpeed);
    if (needsSun) sun = std::max(0.0f, sun - plantData->decreaseSunSpeed);
    poop = std::max(0.0f, poop - plantData->decreasePoopSpeed);
  }
  // An unfinished removal is forgotten by one click a second; a count that has reached the needed
  // number is left alone.
  if (removeClicks > 0 && removeClicks < clicksNeededToRemove)
    removeClicks = removeClicks < 2 ? 0 : removeClicks - 1;
  IconsCheck();
}

// Touches the bubble only when a meter crosses zero. The flags remember what is already shown, so
// repeated calls do not add an icon twice.
void Plant::IconsCheck() {
  if (!iconBubble || !plantsController) return;
  if (sun <= 0 && !outOfSun) {
    iconBubble->AddSpriteToShow(plantsController->sunIcon);
    outOfSun = true;
  } else if (sun > 0 && outOfSun) {
    iconBubble->RemoveSpriteToShow(plantsController->sunIcon);
    outOfSun = false;
  }
  if (water <= 0 && !outOfWater) {
    iconBubble->AddSpriteToShow(plantsController->waterIcon);
    outOfWater = true;
  } else if (water > 0 && outOfWater) {
    iconBubble->RemoveSpriteToShow(plantsController->waterIcon);
    outOfWater = false;
  }
}

void Plant::OnClick(MyCursor& cursor) {
  switch (cursor.type) {
    case CursorType::Remove:
      RemovePlant();
      break;
    case CursorType::Poop:
      // The fertiliser has to be paid for through UsePoop before it has any effect.
      if (gameController && gameController->UsePoop()) CursorInput(cursor);
      break;
    default:
      CursorInput(cursor);
      break;
  }
}

void Plant::OnMouseOverEvent(MyCursor& cursor) {
  // Fertiliser is given by clicking only.
  if (cursor.type != CursorType::Poop) CursorInput(cursor);
}

void Plant::CursorInput(MyCursor& cursor) {
  if (isPickedUp || Choked()) return;
  // These tools leave before the label and the flash, which would otherwise announce a gain that
  // never happens.
  switch (cursor.type) {
    case CursorType::Shovel:
    case CursorType::Hammer:
    case CursorType::Net:
    case CursorType::Remove:
      return;
    default:
      break;
  }
  // A cursor value of 2 with a bonus of 1.5 gives 3: the label shows that amount, and a meter tool
  // adds all of it.
  const float v = cursor.Value() * Bonus();
  if (labelsController)
    labelsController->ShowLabel(Utils::GetCachedPrefixFloatString("+", v), Position(),
                                cursor.labelColor);
  Flash();
  switch (cursor.type) {
    case CursorType::Hand:
      // Credits growth time directly, half a second per point, whether or not the plant has water
      // and sun.
      elapsedTime += v * 0.5f;
      Play("shovel");
      break;
    case CursorType::Sun:
      sun += v;
      Play("sun");
      break;
    case CursorType::WateringCan:
    case CursorType::Cloud:
      water += v;
      Play("water");
      break;
    case CursorType::Poop:
      poop += v;
      Play("poop");
      break;
    default:
      break;
  }
}

// Waters without a cursor: the amount is the bonus alone, 1 when there is no ads controller.
void Plant::Watering(engine::Color labelColor) {
  if (Choked()) return;
  const float b = Bonus();
  water += b;
  Play("water");
  if (labelsController)
    labelsController->ShowLabel(Utils::GetCachedPrefixFloatString("+", b), Position(), labelColor);
}

void Plant::Light(engine::Color labelColor) {
  if (Choked()) return;
  const float b = Bonus();
  sun += b;
  Play("sun");
  if (labelsController)
    labelsController->ShowLabel(Utils::GetCachedPrefixFloatString("+", b), Position(), labelColor);
}

// The refund is made first, while the plant is still in play at the position where the coin label
// appears.
void Plant::RemovePlant() {
  if (plantsController) plantsController->RemovedPlant(*this);
  DisableObject();
}

void Plant::DisableObject() {
  // Makes a repeated call harmless: the plant is handed back, and its listeners told, once per
  // life.
  if (disabled) return;
  disabled = true;
  StopGrowStep();
  if (plantsController) {
    plantsController->DisableObject(gameObject());
  } else {
    gameObject().SetActive(false);
  }
  onPlantDisabled.Raise();
}

// Frees the cell for replanting at once, but the plant stays in the controller's active list while
// it is carried.
void Plant::PickedUp() {
  isPickedUp = true;
  if (iconBubble) iconBubble->Show(false);
  StopGrowStep();
  if (plantsController) plantsController->RemoveFromGrid(*this);
  if (auto* statistics = CurrentRecords::Statistics()) statistics->PlantStolen(id, 1);
}

void Plant::Drop() {
  if (!isPickedUp) return;
  isPickedUp = false;
  if (iconBubble) iconBubble->Show(true);
  if (plantsController) gameObject().SetParent(plantsController->GetParent());
  // Starts the growth step over, so time credited before the plant was picked up is lost.
  StartGrowStep();
}

std::shared_ptr<PlantSaveData> Plant::GetSaveData() const {
  auto record = std::make_shared<PlantSaveData>();
  WriteSaveFields(*record);
  return record;
}

bool Plant::UpdateSaveData(PlantSaveData& record) const {
  // The exact type is compared, so a record of a derived kind is refused too and the caller has to
  // ask for a new one.
  if (typeid(record) != typeid(PlantSaveData)) return false;
  WriteSaveFields(record);
  return true;
}

void Plant::WriteSaveFields(PlantSaveData& record) const {
  record.Place(id, Position(), gameObject().WorldRotation());
  record.water = water;
  record.sun = sun;
  record.poop = poop;
  record.fullyGrown = fullyGrown;
  record.elapsedTime = elapsedTime;
  record.numberItems = numberItems;
}

// Expects Reset to have run on this plant: growTarget_ comes from there, and Reset would wipe the
// values restored here.
void Plant::Load(const PlantSaveData& data) {
  water = data.water;
  sun = needsSun ? data.sun : 1.0f;
  poop = data.poop;
  fullyGrown = data.fullyGrown;
  // Every plant yields once, whatever the save says.
  numberItems = 1;
  elapsedTime = data.elapsedTime;
  // Kept equal so that the next GrowFrame does not take the restored time for new growth; the
  // sprites are posed below instead.
  lastElapsed_ = elapsedTime;
  if (fullyGrown && spritesParent) {
    spritesParent->SetLocalScale(growSize);
    spritesParent->SetLocalPosition({0, 0, 0});
  } else if (growTarget_ > 0) {
    // A plant saved at 5 s of a 20 s step comes back a quarter of the way to full size.
    IncreaseSprites(elapsedTime / growTarget_);
  }
}

}  // namespace game
