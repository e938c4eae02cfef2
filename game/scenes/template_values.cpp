/*
 * Turns four optional JSON files into one checked set of plant, item, creature and tool values
 * laid over built-in ones. Load reads and parses the files and hands FromJson a pointer for each
 * one found. FromJson starts from Defaults and replaces the parts it was given, through
 * ReadSection and the Read functions. Those report a bad value by throwing Fault with its key
 * path, which FromJson catches and turns into nullopt plus an error text, so a caller gets a
 * complete set or none. The lookups by id fall back to the defaults of their kind.
 */
#include "game/scenes/template_values.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/interaction/my_cursor.h"

namespace game {

namespace {

using nlohmann::json;

// A fault in a template file, with the key path that names it.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Refuses keys outside `known`, so a misspelled key stops the load with its path instead of
// leaving a default silently in place. The object test comes first because items() would also walk
// an array, giving its indexes as keys.
void CheckKeys(const json& object, const std::set<std::string>& known, const std::string& path) {
  if (!object.is_object()) throw Fault(path + ": expected an object");
  for (const auto& [key, value] : object.items()) {
    if (!known.contains(key)) throw Fault(path + "." + key + ": unknown key");
  }
}

// Takes whole and fractional JSON numbers alike and narrows them to float.
float Number(const json& value, const std::string& path) {
  if (!value.is_number()) throw Fault(path + ": expected a number");
  return value.get<float>();
}

// Exactly two elements are accepted. The index goes into the path, so a bad second element of a
// default growSize is reported at "plants.json.default.growSize[1]".
engine::Vec2 ReadVec2(const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 2) throw Fault(path + ": expected [x, y]");
  return {Number(value[0], path + "[0]"), Number(value[1], path + "[1]")};
}

engine::Color ReadColor(const json& value, const std::string& path) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    throw Fault(path + ": expected [r, g, b] or [r, g, b, a]");
  engine::Color color;
  color.r = Number(value[0], path + "[0]");
  color.g = Number(value[1], path + "[1]");
  color.b = Number(value[2], path + "[2]");
  // Three elements give an opaque color; a fourth replaces the alpha of 1.
  color.a = value.size() == 4 ? Number(value[3], path + "[3]") : 1.0f;
  return color;
}

std::string Text(const json& value, const std::string& path) {
  if (!value.is_string()) throw Fault(path + ": expected a string");
  return value.get<std::string>();
}

// `plant` comes in by value holding the defaults, and keys absent from the object leave its fields
// as they were. The same function therefore reads both the "default" block and the single ids.
TemplateValues::Plant ReadPlant(const json& object, TemplateValues::Plant plant,
                                const std::string& path) {
  CheckKeys(object,
            {"kind", "needsSun", "spritesScale", "spritesPosition", "growSize", "itemSpritesScale",
             "colliderRadius", "sprite"},
            path);
  if (object.contains("kind")) {
    const std::string kind = Text(object["kind"], path + ".kind");
    if (kind == "Plant") {
      plant.kind = TemplateValues::PlantKind::Plant;
    } else if (kind == "Flower") {
      plant.kind = TemplateValues::PlantKind::Flower;
    } else if (kind == "Tree") {
      plant.kind = TemplateValues::PlantKind::Tree;
    } else {
      // Kind names must match exactly, including case: "tree" ends up here.
      throw Fault(path + ".kind: \"" + kind + "\" is none of Plant, Flower, Tree");
    }
  }
  if (object.contains("needsSun")) {
    if (!object["needsSun"].is_boolean()) throw Fault(path + ".needsSun: expected true or false");
    plant.needsSun = object["needsSun"].get<bool>();
  }
  if (object.contains("spritesScale"))
    plant.spritesScale = ReadVec2(object["spritesScale"], path + ".spritesScale");
  if (object.contains("spritesPosition"))
    plant.spritesPosition = ReadVec2(object["spritesPosition"], path + ".spritesPosition");
  if (object.contains("growSize"))
    plant.growSize = ReadVec2(object["growSize"], path + ".growSize");
  if (object.contains("itemSpritesScale"))
    plant.itemSpritesScale = ReadVec2(object["itemSpritesScale"], path + ".itemSpritesScale");
  if (object.contains("colliderRadius"))
    plant.colliderRadius = Number(object["colliderRadius"], path + ".colliderRadius");
  if (object.contains("sprite")) plant.sprite = Text(object["sprite"], path + ".sprite");
  // Checked on the merged result, outside the contains test, so it holds for an inherited radius
  // as well as for one given here.
  if (plant.colliderRadius <= 0) throw Fault(path + ".colliderRadius: must be above 0");
  return plant;
}

// Merges like ReadPlant: `item` brings the defaults, and the object overrides only the keys it
// has.
TemplateValues::Item ReadItem(const json& object, TemplateValues::Item item,
                              const std::string& path) {
  CheckKeys(object, {"kind", "colliderRadius", "sprite"}, path);
  if (object.contains("kind")) {
    const std::string kind = Text(object["kind"], path + ".kind");
    if (kind == "Item") {
      item.kind = TemplateValues::ItemKind::Item;
    } else if (kind == "Coin") {
      item.kind = TemplateValues::ItemKind::Coin;
    } else if (kind == "Food") {
      item.kind = TemplateValues::ItemKind::Food;
    } else {
      throw Fault(path + ".kind: \"" + kind + "\" is none of Item, Coin, Food");
    }
  }
  if (object.contains("colliderRadius"))
    item.colliderRadius = Number(object["colliderRadius"], path + ".colliderRadius");
  if (object.contains("sprite")) item.sprite = Text(object["sprite"], path + ".sprite");
  if (item.colliderRadius <= 0) throw Fault(path + ".colliderRadius: must be above 0");
  return item;
}

// Unlike the other readers this one takes no defaults: it starts from a fresh Tool, and "type" is
// required because nothing else identifies a list entry.
TemplateValues::Tool ReadTool(const json& object, const std::string& path) {
  CheckKeys(object, {"type", "unlockLevel", "unlocked", "labelColor", "sprite"}, path);
  if (!object.contains("type")) throw Fault(path + ".type: missing");
  TemplateValues::Tool tool;
  const std::string type = Text(object["type"], path + ".type");
  const auto parsed = MyCursor::ParseType(type);
  // ParseType returns an empty optional for a name it doesn't know; this test has to precede the
  // dereference below.
  if (!parsed) throw Fault(path + ".type: \"" + type + "\" is not a tool");
  tool.type = *parsed;
  if (object.contains("unlockLevel")) {
    if (!object["unlockLevel"].is_number_integer())
      throw Fault(path + ".unlockLevel: expected a whole number");
    tool.unlockLevel = object["unlockLevel"].get<int>();
  }
  // Not derived from unlockLevel: an entry with level 0 and no "unlocked" key stays locked,
  // whereas Defaults unlocks its level 0 tools.
  if (object.contains("unlocked")) {
    if (!object["unlocked"].is_boolean()) throw Fault(path + ".unlocked: expected true or false");
    tool.unlocked = object["unlocked"].get<bool>();
  }
  if (object.contains("labelColor"))
    tool.labelColor = ReadColor(object["labelColor"], path + ".labelColor");
  if (object.contains("sprite")) tool.sprite = Text(object["sprite"], path + ".sprite");
  return tool;
}

int WholeNumber(const json& value, const std::string& path) {
  // The JSON type decides, not the value: 3 passes, while 3.0 is parsed as a floating-point number
  // and refused.
  if (!value.is_number_integer()) throw Fault(path + ": expected a whole number");
  return value.get<int>();
}

// Merges over the incoming `creature` like ReadPlant, but plain numeric fields go through tables
// of key and member pointer. The tables feed both the key check and the assignment, so a new
// numeric field needs one row here and nothing else in this function.
TemplateValues::Creature ReadCreature(const json& object, TemplateValues::Creature creature,
                                      const std::string& path) {
  const std::pair<const char*, float TemplateValues::Creature::*> numbers[] = {
      {"walkSpeed", &TemplateValues::Creature::walkSpeed},
      {"runSpeed", &TemplateValues::Creature::runSpeed},
      {"startHealth", &TemplateValues::Creature::startHealth},
      {"colliderRadius", &TemplateValues::Creature::colliderRadius},
      {"wobbleSpeed", &TemplateValues::Creature::wobbleSpeed},
      {"xp", &TemplateValues::Creature::xp},
      {"enemyValue", &TemplateValues::Creature::enemyValue},
      {"reloadTime", &TemplateValues::Creature::reloadTime},
      {"minFindTargetTime", &TemplateValues::Creature::minFindTargetTime},
      {"maxFindTargetTime", &TemplateValues::Creature::maxFindTargetTime},
      {"minWaitTimeSound", &TemplateValues::Creature::minWaitTimeSound},
      {"maxWaitTimeSound", &TemplateValues::Creature::maxWaitTimeSound}};
  // Kept apart from `numbers` because a member pointer carries the field's type; these go through
  // WholeNumber, so 2.5 is refused instead of being cut to 2.
  const std::pair<const char*, int TemplateValues::Creature::*> wholes[] = {
      {"minIdleTime", &TemplateValues::Creature::minIdleTime},
      {"maxIdleTime", &TemplateValues::Creature::maxIdleTime},
      {"minWanderTime", &TemplateValues::Creature::minWanderTime},
      {"maxWanderTime", &TemplateValues::Creature::maxWanderTime}};
  // Starts with the keys that have their own parsing below; the table keys are added before
  // CheckKeys runs, or they would be reported as unknown.
  std::set<std::string> known{"state", "colliderOffset", "takesDamages"};
  for (const auto& [key, field] : numbers)
    known.insert(key);
  for (const auto& [key, field] : wholes)
    known.insert(key);
  CheckKeys(object, known, path);
  for (const auto& [key, field] : numbers) {
    if (object.contains(key)) creature.*field = Number(object[key], path + "." + key);
  }
  for (const auto& [key, field] : wholes) {
    if (object.contains(key)) creature.*field = WholeNumber(object[key], path + "." + key);
  }
  if (object.contains("colliderOffset"))
    creature.colliderOffset = ReadVec2(object["colliderOffset"], path + ".colliderOffset");
  if (object.contains("state")) {
    const std::string state = Text(object["state"], path + ".state");
    if (state == "Idle") {
      creature.state = AIState::Idle;
    } else if (state == "Wander") {
      creature.state = AIState::Wander;
    } else {
      throw Fault(path + ".state: \"" + state + "\" is none of Idle, Wander");
    }
  }
  if (object.contains("takesDamages")) {
    const json& kinds = object["takesDamages"];
    if (!kinds.is_array()) throw Fault(path + ".takesDamages: expected a list of damage kinds");
    // The list replaces the inherited kinds instead of adding to them. With the built-in Player
    // default, ["Enemy", "Tower"] gives Enemy and Tower without Player, and an empty list leaves
    // None.
    creature.takesDamages = DamageType::None;
    for (const auto& kind : kinds) {
      const std::string name = Text(kind, path + ".takesDamages");
      if (name == "Enemy") {
        creature.takesDamages = creature.takesDamages | DamageType::Enemy;
      } else if (name == "Tower") {
        creature.takesDamages = creature.takesDamages | DamageType::Tower;
      } else if (name == "Player") {
        creature.takesDamages = creature.takesDamages | DamageType::Player;
      } else {
        throw Fault(path + ".takesDamages: \"" + name + "\" is none of Enemy, Tower, Player");
      }
    }
  }
  // These limits apply to the merged creature, so a zero in "default" fails at the default block,
  // before the ids are read.
  if (creature.colliderRadius <= 0) throw Fault(path + ".colliderRadius: must be above 0");
  if (creature.startHealth <= 0) throw Fault(path + ".startHealth: must be above 0");
  if (creature.walkSpeed <= 0 || creature.runSpeed <= 0)
    throw Fault(path + ": walkSpeed and runSpeed must be above 0");
  return creature;
}

// Reads one file of the form default plus a list of ids. `defaults` is both input and output: it
// arrives with the built-in values and leaves with the file's changes, which the ids then build
// on.
template <class Values, class Reader>
void ReadSection(const json& document, const char* listKey, Values& defaults,
                 std::map<std::string, Values>& perId, Reader read, const std::string& file) {
  CheckKeys(document, {"default", listKey}, file);
  // Must come before the ids. If "default" sets colliderRadius to 0.3 and an id gives only
  // "sprite", that id gets 0.3 too.
  if (document.contains("default"))
    defaults = read(document["default"], defaults, file + ".default");
  // A file with only a "default" block is valid; `perId` then stays as the caller left it.
  if (!document.contains(listKey)) return;
  const json& list = document[listKey];
  if (!list.is_object()) throw Fault(file + "." + listKey + ": expected an object of ids");
  // Each id starts from the file's defaults, never from another id or from an earlier entry of the
  // same name.
  for (const auto& [id, values] : list.items())
    perId[id] = read(values, defaults, file + "." + listKey + "." + id);
}

}  // namespace

// Uses find, so an unknown id gets the defaults without an entry being added to the map. The
// reference points into this object and must not outlive it.
const TemplateValues::Plant& TemplateValues::PlantValues(const std::string& id) const {
  auto it = plants.find(id);
  return it == plants.end() ? plantDefaults : it->second;
}

// An id without an entry is an ordinary case and yields itemDefaults, so callers can't tell it
// from a listed one.
const TemplateValues::Item& TemplateValues::ItemValues(const std::string& id) const {
  auto it = items.find(id);
  return it == items.end() ? itemDefaults : it->second;
}

const TemplateValues::Creature& TemplateValues::CreatureValues(const std::string& id) const {
  auto it = creatures.find(id);
  return it == creatures.end() ? creatureDefaults : it->second;
}

// Gives the set that FromJson begins with. Only the coin, the crow and the tools are filled in
// here; the rest comes from the member initializers of the structs.
TemplateValues TemplateValues::Defaults() {
  TemplateValues values;
  values.items["coin"] = {ItemKind::Coin, 0.2f, ""};
  // Crows fly in from far off the field: quicker than the walkers' default, and found by the
  // pointer on the ground and in flight.
  Creature& crow = values.creatures["crow"];
  // Fields not set below keep the Creature initializers, for example startHealth 3 and Player
  // damage.
  crow.walkSpeed = 1.2f;
  crow.runSpeed = 3;
  crow.colliderRadius = 0.32f;
  crow.colliderOffset = {0, 0.2f};
  crow.wobbleSpeed = 2;
  // Pairs of tool and unlock level. The row order becomes the order of `tools`, which is the
  // stepping order.
  const std::pair<CursorType, int> kTools[] = {
      {CursorType::Hand, 0},   {CursorType::Shovel, 0}, {CursorType::WateringCan, 0},
      {CursorType::Sun, 0},    {CursorType::Cloud, 1},  {CursorType::Poop, 2},
      {CursorType::Remove, 2}, {CursorType::Hammer, 3}, {CursorType::Net, 4}};
  // Level 0 means unlocked from the start: Hand, Shovel, WateringCan and Sun. Cloud at level 1 and
  // the later rows begin locked.
  for (const auto& [type, level] : kTools)
    values.tools.push_back({type, level, level == 0, std::nullopt, ""});
  return values;
}

// A null document leaves its part as Defaults made it. `values` is a local copy, so a fault in the
// last section also discards the sections already read; `error` is written only on failure.
std::optional<TemplateValues> TemplateValues::FromJson(const json* plants, const json* items,
                                                       const json* tools, std::string& error,
                                                       const json* creatures) {
  TemplateValues values = Defaults();
  try {
    if (plants) {
      values.plants.clear();
      ReadSection(*plants, "plants", values.plantDefaults, values.plants, ReadPlant, "plants.json");
    }
    if (items) {
      // Drops the built-in coin entry. An items.json that doesn't list "coin" makes
      // ItemValues("coin") return itemDefaults, whose kind is Item unless the file's default says
      // otherwise.
      values.items.clear();
      ReadSection(*items, "items", values.itemDefaults, values.items, ReadItem, "items.json");
    }
    if (creatures) {
      // The built-in crow goes the same way: a creatures.json has to state its speeds and offset
      // again to keep them.
      values.creatures.clear();
      ReadSection(*creatures, "creatures", values.creatureDefaults, values.creatures, ReadCreature,
                  "creatures.json");
    }
    if (tools) {
      // Also proves that the document is an object, which value() on the next line needs, since it
      // throws a less helpful error on other types.
      CheckKeys(*tools, {"tools"}, "tools.json");
      // An absent "tools" key becomes an empty list, which passes the loop and then fails the
      // shovel check.
      const json& list = tools->value("tools", json::array());
      if (!list.is_array()) throw Fault("tools.json.tools: expected a list");
      // The file's list replaces the built-in one whole, so a tool it leaves out is absent, and
      // its order becomes the stepping order.
      values.tools.clear();
      std::set<CursorType> seen;
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "tools.json.tools[" + std::to_string(i) + "]";
        Tool tool = ReadTool(list[i], path);
        // insert reports false in `second` when the type is already in the set, so the second
        // entry is the one named in the error.
        if (!seen.insert(tool.type).second)
          throw Fault(path + ".type: " + MyCursor::TypeName(tool.type) + " is listed twice");
        values.tools.push_back(tool);
      }
      // Every part of the game assumes a current tool: the shovel, from the first frame.
      bool shovel = false;
      // Being listed is not enough: a shovel entry without "unlocked": true fails, because
      // ReadTool leaves tools locked by default.
      for (const Tool& tool : values.tools)
        shovel = shovel || (tool.type == CursorType::Shovel && tool.unlocked);
      if (!shovel) throw Fault("tools.json.tools: the Shovel must be listed and unlocked");
    }
  } catch (const std::exception& fault) {
    // Catching std::exception covers Fault as well as errors the JSON library throws itself.
    error = fault.what();
    return std::nullopt;
  }
  return values;
}

// Stops at the first file that doesn't parse, before any values are read. Syntax errors carry the
// full path, while content errors from FromJson begin with the bare file name.
std::optional<TemplateValues> TemplateValues::Load(const std::filesystem::path& dataDir,
                                                   std::string& error) {
  json documents[4];
  // The order ties `documents`, `present` and the indexes passed to FromJson together; change them
  // as one.
  const char* names[] = {"plants.json", "items.json", "tools.json", "creatures.json"};
  bool present[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    const auto path = dataDir / "templates" / names[i];
    std::ifstream file(path);
    // A file that can't be opened counts as not given, so its part keeps the built-in values.
    if (!file) continue;
    std::stringstream text;
    text << file.rdbuf();
    // The last two arguments turn exceptions off and let the files contain comments. A syntax
    // error then yields a discarded value, tested next; an empty file ends there too.
    documents[i] = json::parse(text.str(), nullptr, false, true);
    if (documents[i].is_discarded()) {
      error = path.string() + ": not valid JSON";
      return std::nullopt;
    }
    present[i] = true;
  }
  // Creatures have index 3 but come after `error`, as the last and optional parameter. The
  // pointers refer to local documents, which outlive the call.
  return FromJson(present[0] ? &documents[0] : nullptr, present[1] ? &documents[1] : nullptr,
                  present[2] ? &documents[2] : nullptr, error,
                  present[3] ? &documents[3] : nullptr);
}

}  // namespace game
