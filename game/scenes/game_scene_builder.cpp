#include "game/scenes/game_scene_builder.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/global_light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_map_layer.h"
#include "engine/ui/graphic.h"
#include "game/content/content.h"
#include "game/content/data_controller.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/creatures/bugs_controller.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/farmers_controller.h"
#include "game/creatures/pets_controller.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/field/plants_upgrades_controller.h"
#include "game/field/wet_overlay.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/interaction/touch_device.h"
#include "game/items/inventory_controller.h"
#include "game/items/items_controller.h"
#include "game/items/objects_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/persistence/statistics_controller.h"
#include "game/presentation/audio/ambience_controller.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/audio/sounds_controller.h"
#include "game/presentation/audio/volume_component.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "game/presentation/menus/gui_panel.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "game/progression/ads_controller.h"
#include "game/progression/cheats_controller.h"
#include "game/progression/day_controller.h"
#include "game/progression/task_controller.h"
#include "game/progression/tutorial_controller.h"
#include "game/progression/unlock_land_button.h"
#include "game/scenes/crow_template_builder.h"
#include "game/scenes/game_ui.h"
#include "game/scenes/helper_template_builder.h"
#include "game/scenes/item_template_builder.h"
#include "game/scenes/object_template_builder.h"
#include "game/scenes/plant_template_builder.h"
#include "game/scenes/progression_ui.h"
#include "game/scenes/season_decor_builder.h"
#include "game/scenes/tool_bar_builder.h"
#include "game/scenes/touch_controls_builder.h"

namespace game {

namespace {

// Weeds grow by rules of their own, on a template of their own.
constexpr const char* kWeedId = "weed";

std::vector<MyCursor*> BuildTools(engine::Scene& scene, const TemplateValues& templates) {
  engine::GameObject& cursors = scene.CreateObject("Cursors");
  std::vector<MyCursor*> tools;
  for (const auto& tool : templates.tools) {
    const char* name = MyCursor::TypeName(tool.type);
    engine::GameObject& object = scene.CreateObject(name, &cursors);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(
        tool.sprite.empty() ? std::string(name) : tool.sprite, engine::Vec2{0.6f, 0.6f});
    sprite.SetSortingLayer("Cursor");
    // The tool's tip sits at the pointer.
    sprite.pivot = {0.2f, 0.2f};
    auto& cursor = object.AddComponent<MyCursor>();
    tools.push_back(&cursor);
    cursor.type = tool.type;
    cursor.unlockLevel = tool.unlockLevel;
    cursor.unlocked = tool.unlocked;
    if (tool.labelColor) cursor.labelColor = *tool.labelColor;
  }
  for (const char* marker : {"GridCursor", "TileCursor"}) {
    engine::GameObject& object = scene.CreateObject(marker);
    const bool cell = std::string_view(marker) == "GridCursor";
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(
        cell ? "grid_marker" : "tile_marker", cell ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{1, 1});
    sprite.SetSortingLayer("GroundOverlay");
    object.SetActive(false);
  }
  return tools;
}

void BuildWorld(engine::Scene& scene) {
  // The rig pans in the plane; the camera on it zooms, and every hit nudges its shake.
  engine::GameObject& rig = scene.CreateObject("CameraRig");
  rig.AddComponent<CameraController>();
  engine::GameObject& camera = rig.CreateChild("Main Camera");
  camera.AddComponent<engine::Camera>().orthographicSize = 3.5f;
  camera.SetLocalPosition({0, 0, -3.5f});
  auto& shake = camera.AddComponent<ShakeComponent>();
  shake.local = true;
  shake.multiplier = 0;
  shake.maxMultiplier = 0.5f;
  shake.multiplierReduce = 1;
  shake.freezeScale = true;
  scene.CreateObject("Sun").AddComponent<engine::GlobalLight>();
  const std::pair<const char*, const char*> layers[] = {
      {"GrassTilemap", "Background"}, {"SandTilemap", "Ground"}, {"FenceTilemap", "Objects"}};
  for (const auto& [name, layer] : layers) {
    auto& tiles = scene.CreateObject(name).AddComponent<engine::TileMapLayer>();
    tiles.SetSortingLayer(layer);
  }
  // Over the soil, under everything standing on it; the paint shows at part strength, so wet
  // soil reads darker rather than black.
  engine::GameObject& wet = scene.CreateObject("WetOverlay");
  wet.SetLocalScale({4, 4});
  auto& paint = wet.AddComponent<engine::SpriteRenderer>("", engine::Vec2{1, 1});
  paint.SetSortingLayer("Ground");
  paint.sortingOrder = 1;
  paint.color = engine::Color{1, 1, 1, 0.4f};
  auto& overlay = wet.AddComponent<WetOverlay>();
  overlay.rainColor = overlay.wetColor = engine::Color::Rgb(58, 36, 18);
  overlay.snowColor = engine::Color{1, 1, 1, 1};
}

// The two ambience loops the day cycle cross-fades, and the music, which plays on its own.
// Runs without sound (the script mode) have no clips; the sources then stay quiet.
void BuildAmbience(engine::Scene& scene) {
  auto& audio = scene.GetEngine().audio();
  auto makeSource = [&](engine::GameObject& object, engine::VolumeKind kind, const char* clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.kind = kind;
    if (audio.HasClip(clip)) source.SetClip(clip);
    return &source;
  };
  makeSource(scene.CreateObject("DayAmbience"), engine::VolumeKind::Ambience, "ambience_day");
  makeSource(scene.CreateObject("NightAmbience"), engine::VolumeKind::Ambience, "ambience_night");
  engine::GameObject& music = scene.CreateObject("Music");
  engine::AudioSource* source = makeSource(music, engine::VolumeKind::Music, "music");
  source->loop = true;
  source->playOnEnable = true;
  music.AddComponent<VolumeComponent>().type = VolumeType::Music;
}

void BuildInterface(engine::Scene& scene) {
  // The heads-up display, the phone and its shop, the pick-up lines and the in-game menu, with
  // the price label over land and the world labels' templates.
  engine::GameObject& canvas = GameUi::Build(scene);
  // Tasks, unlock cards, plant upgrades, statistics, the tutorial, the console and the
  // reward buttons.
  ProgressionUi::Build(scene, canvas);
  scene.CreateObject("VirtualCursor").SetActive(false);
}

// The panels and menus that open over the game lie over what is built after them on the game's
// canvas (the reward and menu buttons, the tool bar, the touch controls): first the shop's and
// the progression's panels, over them the in-game menu and its options, over all a notice.
void RaiseOverlays(engine::Scene& scene) {
  engine::GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  for (const char* name : {"SeedsPanel", "ObjectsPanel", "PhonePanel", "TaskPanel", "StatsMenu",
                           "PlantUpgradesPanel", "UnlocksPanel", "InGameMenu", "OptionsMenuPanel",
                           "ControlsMenuPanel", "AccessibilityMenuPanel", "NoticePanel"}) {
    if (engine::GameObject* panel = canvas->FindChild(name)) panel->SetAsLastSibling();
  }
}

// The creatures that help or visit: pets (task rewards) and the hives' bees, hired farmers and
// the net's butterflies.
void BuildCompany(engine::GameObject& controller, const TemplateValues& templates) {
  auto& pets = controller.AddComponent<PetsController>();
  for (const char* id : {"cat", "dog", "chicken"})
    pets.prefabs.push_back(HelperTemplateBuilder::MakePet(id, templates.CreatureValues(id)));
  // Hives send out their bees through the pets' spawner.
  pets.prefabs.push_back(HelperTemplateBuilder::MakeBee(templates.CreatureValues("bee")));
  controller.AddComponent<FarmersController>().prefabs.push_back(
      HelperTemplateBuilder::MakeFarmer(templates.CreatureValues("farmer")));
  controller.AddComponent<BugsController>().prefabs.push_back(
      HelperTemplateBuilder::MakeButterfly(templates.CreatureValues("butterfly")));
}

}  // namespace

void GameSceneBuilder::Build(engine::Scene& scene, const Setup& setup) {
  engine::Scene::BuildBatch batch(scene);
  const Content& content = *setup.content;
  // Every value taken from a save is checked once, before anything built below reads it.
  if (auto* saves = SaveLoadController::instance) {
    saves->CheckRecords({.levelCurve = content.levelProgressing,
                         .timePerDay = DayController::kTimePerDay,
                         .newGameLevelSize = GridController::kNewGameLevelSize,
                         .maxLevelSize = GridController::kMaxLevelSize});
  }

  scene.CreateObject("DATA").AddComponent<DataController>(setup.content);

  engine::GameObject& components = scene.CreateObject("GameComponents");
  components.AddComponent<engine::AudioSource>();
  components.AddComponent<SoundComponent>();
  components.AddComponent<MoneyComponent>();
  components.AddComponent<ExperienceComponent>().levelProgressing = content.levelProgressing;

  for (const char* parent :
       {"Plants", "PlantsMasks", "Items", "Objects", "Enemies", "Bugs", "Pets", "Farmers"})
    scene.CreateObject(parent);
  scene.CreateObject("Labels", &scene.CreateObject("WorldObjects"));
  BuildWorld(scene);
  BuildAmbience(scene);
  SeasonDecorBuilder::Build(scene);
  const std::vector<MyCursor*> tools = BuildTools(scene, setup.templates);
  BuildInterface(scene);
  ToolBarBuilder::Build(scene, tools);
  TouchControlsBuilder::Build(scene);
  RaiseOverlays(scene);
  // Kept across scenes: a touch once seen makes the whole run a touch run.
  if (!TouchDevice::instance) {
    engine::GameObject& touch = scene.CreateObject("TouchDevice");
    touch.AddComponent<TouchDevice>();
  }

  engine::GameObject& controller = scene.CreateObject("GameController");
  // First, so that every sound source created with the scene finds its volume.
  controller.AddComponent<VolumeController>();
  controller.AddComponent<SoundsController>();
  auto& labels = controller.AddComponent<LabelsController>();
  auto& pickUps = controller.AddComponent<PickUpLabelsController>();
  GameUi::ConfigureLabels(labels, pickUps);
  controller.AddComponent<InventoryController>();
  controller.AddComponent<AdsController>();
  controller.AddComponent<GameController>();
  controller.AddComponent<GridController>();
  controller.AddComponent<DayController>();
  controller.AddComponent<AmbienceController>();
  controller.AddComponent<TaskController>();
  controller.AddComponent<StatisticsController>();
  controller.AddComponent<TutorialController>();
  controller.AddComponent<CheatsController>();
  controller.AddComponent<InputDeviceController>();
  controller.AddComponent<CursorController>().cursors = tools;
  controller.AddComponent<InputController>();

  auto& plants = controller.AddComponent<PlantsController>();
  for (const auto& plant : content.plantData) {
    const auto& values = setup.templates.PlantValues(plant.id);
    plants.prefabs.push_back(plant.id == kWeedId ? PlantTemplateBuilder::MakeWeed(plant.id, values)
                                                 : PlantTemplateBuilder::Make(plant.id, values));
  }
  auto& objects = controller.AddComponent<ObjectsController>();
  for (const auto& object : content.objectData)
    objects.prefabs.push_back(ObjectTemplateBuilder::Make(object.id));
  controller.AddComponent<EnemiesController>().prefabs.push_back(
      CrowTemplateBuilder::Make(setup.templates.CreatureValues("crow")));
  controller.AddComponent<PlantsUpgradesController>();
  auto& items = controller.AddComponent<ItemsController>();
  for (const auto& item : content.itemData)
    items.prefabs.push_back(
        ItemTemplateBuilder::Make(item.id, setup.templates.ItemValues(item.id)));
  BuildCompany(controller, setup.templates);
  ProgressionUi::Wire(scene);
}

void GameSceneBuilder::Register(engine::Engine& engine, Setup setup) {
  engine.RegisterScene(kSceneName,
                       [setup = std::move(setup)](engine::Scene& scene) { Build(scene, setup); });
}

}  // namespace game
