#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/math/vec_int.h"
#include "engine/ui/rect.h"
#include "game/core/enums.h"
#include "game/core/spawn_object.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class AdsController;
class DayController;
class FlashComponent;
class GameController;
class IconBubble;
class ItemsController;
class LabelsController;
class MyCursor;
class PlantData;
class PlantSaveData;
class PlantsController;
class SortingComponent;
class SoundComponent;
class TaskController;

// One crop on a soil cell. Keeps a water, a sun and a fertiliser meter that the tools fill and
// that drain every second; grows while it has water and sun (twice as fast fertilised, slower
// out of season), then drops its crop with experience and leaves the field.
class Plant : public SpawnObject {
 public:
  GameController* gameController = nullptr;
  TaskController* taskController = nullptr;
  PlantsController* plantsController = nullptr;
  ItemsController* itemsController = nullptr;
  LabelsController* labelsController = nullptr;
  AdsController* adsController = nullptr;
  DayController* dayController = nullptr;
  FlashComponent* flashComponent = nullptr;
  IconBubble* iconBubble = nullptr;
  SoundComponent* soundComponent = nullptr;
  // Draw order by height: lower plants in front.
  SortingComponent* sortingComponent = nullptr;
  engine::GameObject* spritesParent = nullptr;
  // On "Sprites/Animator": plays "Item_Drop", the little hop of a plant giving its crop.
  engine::ClipPlayer* animation = nullptr;
  std::shared_ptr<PlantData> plantData;

  engine::Vec2Int gridPosition;
  bool outOfWater = false;
  bool outOfSun = false;
  bool fullyGrown = false;
  bool isPickedUp = false;
  // Authored per template: a plant without a sun meter has sun fixed at 1.
  bool needsSun = true;
  // Yields left before the plant leaves the field.
  int numberItems = 1;
  engine::Vec2 startSize{1, 1};
  engine::Vec3 startPosition;
  engine::Vec2 growSize{1, 1};
  // Seconds of growth credited in the current growth step.
  float elapsedTime = 0;
  engine::Event<> onPlantDisabled;
  engine::Behaviour* targetedBy = nullptr;
  int removeClicks = 0;
  int clicksNeededToRemove = 2;
  Season currentSeason = Season::Spring;

  float Water() const { return water; }
  void SetWater(float value) { water = value; }
  float Sun() const { return sun; }
  void SetSun(float value) { sun = value; }
  float Poop() const { return poop; }
  void SetPoop(float value) { poop = value; }

  void Init() override;
  void Reset(bool gameLoaded) override;
  void DisableObject() override;

  virtual void Load(const PlantSaveData& data);
  virtual void SecondTick();
  virtual void IncreaseSprites(float t);
  virtual void IncreaseItemSprites(float t);
  virtual void GrowDone();
  virtual void FullyGrown();
  virtual void DropItem();
  virtual void RemovePlant();
  virtual void OnClick(MyCursor& cursor);
  virtual void OnMouseOverEvent(MyCursor& cursor);
  virtual void CursorInput(MyCursor& cursor);
  virtual std::shared_ptr<PlantSaveData> GetSaveData() const;
  // Writes this plant over a record of its own kind and answers true; a record of another kind
  // is left as it is.
  virtual bool UpdateSaveData(PlantSaveData& record) const;
  // Weeds answer true; they share the plants' machinery but not their cell table.
  virtual bool IsWeed() const { return false; }

  void PickedUp();
  void Drop();
  void Targeted(engine::Behaviour* creature) { targetedBy = creature; }
  void StopTargeted() { targetedBy = nullptr; }
  bool IsTargeted() const { return targetedBy != nullptr; }
  bool IsPickedUp() const { return isPickedUp; }
  void IconsCheck();
  void Watering(engine::Color labelColor);
  void Light(engine::Color labelColor);
  void OnNewSeason(Season season) { currentSeason = season; }

  // The growth step: runs once per frame from its start until the growth time is reached.
  void StartGrowStep();
  void StopGrowStep() { growing_ = false; }
  bool Growing() const { return growing_; }
  // One frame of the growth step; the plants controller calls it for every plant in play,
  // with the frame's game time and number.
  void GrowFrame(float deltaTime, long frame);
  float GrowTarget() const { return growTarget_; }
  engine::Vec3 Position() const;

 protected:
  void Awake() override;

  float water = 0;
  float sun = 0;
  float poop = 0;

 protected:
  void PlayItemDrop();
  // The fields every plant's record shares, whatever its kind.
  void WriteSaveFields(PlantSaveData& record) const;

 private:
  bool Choked() const;
  float Bonus() const;
  void Play(const char* clip);
  void Flash();

  bool growing_ = false;
  float growTarget_ = 0;
  float lastElapsed_ = 0;
  long lastGrowFrame_ = -1;
};

}  // namespace game
