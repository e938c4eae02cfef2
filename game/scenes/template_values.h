#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/rect.h"
#include "game/core/enums.h"

namespace game {

// What the templates of world things and the tools are made of, read from data/templates.
// Each file gives defaults and, per id, only what differs from them.
class TemplateValues {
 public:
  enum class PlantKind { Plant, Flower, Tree };
  enum class ItemKind { Item, Coin, Food };

  struct Plant {
    PlantKind kind = PlantKind::Plant;
    bool needsSun = true;
    // The pose of "Sprites" on the template: a seedling, grown toward `growSize`.
    engine::Vec2 spritesScale{0.3f, 0.3f};
    engine::Vec3 spritesPosition{0, -0.1f, 0};
    engine::Vec2 growSize{1, 1};
    // A tree's fruit ("ItemSprites") starts at this scale.
    engine::Vec2 itemSpritesScale{0.2f, 0.2f};
    float colliderRadius = 0.22f;
    std::string sprite;
  };
  struct Item {
    ItemKind kind = ItemKind::Item;
    float colliderRadius = 0.2f;
    std::string sprite;
  };
  // A creature: its movement, health and hit shape, and what a raider pays and waits.
  struct Creature {
    AIState state = AIState::Idle;
    float walkSpeed = 0.5f;
    float runSpeed = 2;
    int minIdleTime = 3;
    int maxIdleTime = 15;
    int minWanderTime = 30;
    int maxWanderTime = 60;
    float startHealth = 3;
    // The player's tools, the scarecrow and the farmers all deal Player damage.
    DamageType takesDamages = DamageType::Player;
    float colliderRadius = 0.25f;
    // Where the pointer finds the creature, from its feet: a flier is drawn above its place.
    engine::Vec2 colliderOffset;
    float wobbleSpeed = 1;
    float xp = 1;
    float enemyValue = 1;
    float reloadTime = 3;
    float minFindTargetTime = 30;
    float maxFindTargetTime = 60;
    float minWaitTimeSound = 30;
    float maxWaitTimeSound = 60;
  };
  struct Tool {
    CursorType type = CursorType::Hand;
    int unlockLevel = 0;
    bool unlocked = false;
    std::optional<engine::Color> labelColor;
    std::string sprite;
  };

  Plant plantDefaults;
  std::map<std::string, Plant> plants;
  Item itemDefaults;
  std::map<std::string, Item> items;
  Creature creatureDefaults;
  std::map<std::string, Creature> creatures;
  // In stepping order.
  std::vector<Tool> tools;

  const Plant& PlantValues(const std::string& id) const;
  const Item& ItemValues(const std::string& id) const;
  const Creature& CreatureValues(const std::string& id) const;

  // The values the game ships with when no files are given (tests build on them).
  static TemplateValues Defaults();
  // DIR/templates/{plants,items,tools,creatures}.json; nullopt with `error` naming the file and
  // the fault.
  static std::optional<TemplateValues> Load(const std::filesystem::path& dataDir,
                                            std::string& error);
  // The same from parsed documents; a missing document keeps the defaults of its part.
  static std::optional<TemplateValues> FromJson(const nlohmann::json* plants,
                                                const nlohmann::json* items,
                                                const nlohmann::json* tools, std::string& error,
                                                const nlohmann::json* creatures = nullptr);
};

}  // namespace game
