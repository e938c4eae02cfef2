/*
 * Describes each saved record once, as a walk over its members that any visitor can follow. A
 * caller hands Kind<T>::Members a record and a visitor, and the visitor's overloads pick by each
 * member's C++ type what to do with it. The schema builder walks a const blank record this way and
 * the stream reader a new mutable one, so both meet the members in the same order. Family then
 * limits which classes the reader accepts as elements of a list.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/nrbf/collections.h"
#include "game/persistence/bee_save_data.h"
#include "game/persistence/flower_save_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/sign_save_data.h"
#include "game/persistence/statistics_data.h"

// The record classes of the save files as the codec's readers and writers see them: names,
// members in the formatter's order, and the classes a list of each base may hold.
namespace game::save_records {

namespace nrbf = engine::nrbf;

inline const std::string kLibraryName(SaveFileCodec::kLibrary);

// The members of each record class in the order the .NET formatter writes them: a class's own
// members first, then those it inherits. `R` is the record, const or not; `V` sees each member.
template <class R, class V>
void ObjectMembers(R& r, V& v) {
  v("id", r.id);
  v("positionX", r.positionX);
  v("positionY", r.positionY);
  v("rotationZ", r.rotationZ);
}
// A subclass gives its own members before this call: a flower has hasNectar, then these six, then
// the four of ObjectMembers, 11 in all. Reordering the lines here changes the layout of plants and
// flowers alike.
template <class R, class V>
void PlantMembers(R& r, V& v) {
  v("water", r.water);
  v("sun", r.sun);
  v("poop", r.poop);
  v("fullyGrown", r.fullyGrown);
  v("elapsedTime", r.elapsedTime);
  v("numberItems", r.numberItems);
  ObjectMembers(r, v);
}
template <class R, class V>
void PetMembers(R& r, V& v) {
  v("hungry", r.hungry);
  v("foodEaten", r.foodEaten);
  ObjectMembers(r, v);
}

// Has no general definition, so walking a type without a specialization below fails to compile.
template <class T>
struct Kind;

// The class name in the file is the spelling of Type, so renaming a C++ class changes the name its
// schema declares. The body is one macro argument and braces do not shield commas: a comma outside
// parentheses would split it.
#define SUNPATCH_RECORD_KIND(Type, body)             \
  template <>                                        \
  struct Kind<Type> {                                \
    static constexpr std::string_view kName = #Type; \
    template <class R, class V>                      \
    static void Members(R& r, V& v) body             \
  };

// These three share one layout, so in a stream only the class name tells an item from a farmer.
SUNPATCH_RECORD_KIND(ObjectSaveData, { ObjectMembers(r, v); })
SUNPATCH_RECORD_KIND(ItemSaveData, { ObjectMembers(r, v); })
SUNPATCH_RECORD_KIND(FarmerSaveData, { ObjectMembers(r, v); })
SUNPATCH_RECORD_KIND(PlantSaveData, { PlantMembers(r, v); })
SUNPATCH_RECORD_KIND(FlowerSaveData, {
  v("hasNectar", r.hasNectar);
  PlantMembers(r, v);
})
SUNPATCH_RECORD_KIND(PetSaveData, { PetMembers(r, v); })
SUNPATCH_RECORD_KIND(BeeSaveData, {
  v("beehivePositionX", r.beehivePositionX);
  v("beehivePositionY", r.beehivePositionY);
  PetMembers(r, v);
})
SUNPATCH_RECORD_KIND(BugSaveData, {
  v("secondsAlive", r.secondsAlive);
  ObjectMembers(r, v);
})
SUNPATCH_RECORD_KIND(SignSaveData, {
  v("plantID", r.plantID);
  ObjectMembers(r, v);
})
SUNPATCH_RECORD_KIND(EnemySaveData, {
  v("health", r.health);
  v("plantGridPositionX", r.plantGridPositionX);
  v("plantGridPositionY", r.plantGridPositionY);
  v("findTargetTime", r.findTargetTime);
  ObjectMembers(r, v);
})
SUNPATCH_RECORD_KIND(InventoryItemData, {
  v("id", r.id);
  v("amount", r.amount);
})
SUNPATCH_RECORD_KIND(LandData, {
  v("tilePositionX", r.tilePositionX);
  v("tilePositionY", r.tilePositionY);
})
SUNPATCH_RECORD_KIND(SaveSlotInfo, { v("saveDate", r.saveDate); })
SUNPATCH_RECORD_KIND(SaveInfoData, { v("slots", r.slots); })
SUNPATCH_RECORD_KIND(SaveData, {
  v("newSave", r.newSave);
  v("saveTime", r.saveTime);
  v("playTime", r.playTime);
  v("levelSizeX", r.levelSizeX);
  v("levelSizeY", r.levelSizeY);
  v("money", r.money);
  v("experience", r.experience);
  v("level", r.level);
  v("gameTime", r.gameTime);
  v("gameDay", r.gameDay);
  v("inventoryItems", r.inventoryItems);
  v("items", r.items);
  v("plants", r.plants);
  v("weeds", r.weeds);
  v("pets", r.pets);
  v("farmers", r.farmers);
  v("objects", r.objects);
  v("enemies", r.enemies);
  v("bugs", r.bugs);
  v("lands", r.lands);
  v("completedTasks", r.completedTasks);
})
SUNPATCH_RECORD_KIND(StatisticsData, {
  v("collectedMoney", r.collectedMoney);
  v("spendMoney", r.spendMoney);
  v("plantsPlanted", r.plantsPlanted);
  v("plantsStolen", r.plantsStolen);
  v("itemsAmount", r.itemsAmount);
  v("objectsBuild", r.objectsBuild);
  v("bugsCaught", r.bugsCaught);
  v("enemiesScared", r.enemiesScared);
  v("miscStats", r.miscStats);
})
#undef SUNPATCH_RECORD_KIND

// The classes that may stand in a list of `Base`, most derived first.
template <class Base>
struct Family {
  using Kinds = std::tuple<Base>;
};
// A class missing here is refused by the stream reader: a pet in a plant list makes it give up the
// whole stream.
template <>
struct Family<PlantSaveData> {
  using Kinds = std::tuple<FlowerSaveData, PlantSaveData>;
};
template <>
struct Family<PetSaveData> {
  using Kinds = std::tuple<BeeSaveData, PetSaveData>;
};
// Families do not build on one another, so a new kind of plant or pet must be added here too
// before a list of ObjectSaveData can hold it.
template <>
struct Family<ObjectSaveData> {
  using Kinds =
      std::tuple<FlowerSaveData, PlantSaveData, BeeSaveData, PetSaveData, SignSaveData, BugSaveData,
                 EnemySaveData, FarmerSaveData, ItemSaveData, ObjectSaveData>;
};

inline const nrbf::TypeName kString{"System.String", ""};
inline const nrbf::TypeName kInt32{"System.Int32", ""};

// The format's enum nrbf::RecordType has the same name; the stream reader brings that enum into
// its own scope, where it hides this function.
template <class T>
nrbf::TypeName RecordType() {
  return {std::string(Kind<T>::kName), kLibraryName};
}

}  // namespace game::save_records
