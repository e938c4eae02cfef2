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
  // In stepping order.
  std::vector<Tool> tools;

  const Plant& PlantValues(const std::string& id) const;
  const Item& ItemValues(const std::string& id) const;

  // The values the game ships with when no files are given (tests build on them).
  static TemplateValues Defaults();
  // DIR/templates/{plants,items,tools}.json; nullopt with `error` naming the file and the fault.
  static std::optional<TemplateValues> Load(const std::filesystem::path& dataDir,
                                            std::string& error);
  // The same from parsed documents; a missing document keeps the defaults of its part.
  static std::optional<TemplateValues> FromJson(const nlohmann::json* plants,
                                                const nlohmann::json* items,
                                                const nlohmann::json* tools, std::string& error);
};

}  // namespace game
