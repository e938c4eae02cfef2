/*
 * Defines enumerations with explicit numbers, plus the operators that combine and test the two bit
 * sets. Because the numbers are stored, existing ones must keep their meaning when a value is
 * added.
 */
#pragma once

// The game's shared enumerations, with the values that content and save files store.

namespace game {

enum class CursorType { Hand = 0, Shovel = 1, Sun = 2, WateringCan = 3, Poop = 4, Cloud = 5,
                        Hammer = 6, Net = 7, Remove = 8 };
enum class ItemType { Food = 0, Seed = 1, Fertilizer = 2, Object = 3, Item = 4, AI = 5, Misc = 6 };
enum class DayPart { Morning = 0, Day = 1, Evening = 2, Night = 3 };
enum class AIState { Idle = 0, Wander = 1, Move = 2, Follow = 3, Flee = 4, Attack = 5 };
enum class UpgradeOperation { IncreasePercentage = 0, DecreasePercentage = 1, IncreaseAmount = 2,
                              DecreaseAmount = 3 };
enum class TaskType { Plant = 0, Collect = 1, Grow = 2, GetXP = 3, LevelUp = 4, EarnMoney = 5 };
enum class TaskReward { Pet = 0, Farmer = 1, Item = 2, Money = 3 };
enum class PlayerInputDevice { KeyboardMouse = 0, GamePad = 1, Touch = 2 };
enum class FarmerState { Watering = 0, Weeding = 1 };
enum class VolumeType { Sound = 0, Music = 1, UI = 2, Ambience = 3 };

// Bit sets: a value may combine several flags.
enum class Season : int { None = 0, Spring = 1, Summer = 2, Fall = 4, Winter = 8 };
// Each flag is its own power of two, so that combinations stay distinct; a new flag would take 8.
enum class DamageType : int { None = 0, Enemy = 1, Tower = 2, Player = 4 };

// A scoped enum has no built-in |. Spring | Fall is 1 | 4 = 5.
constexpr Season operator|(Season a, Season b) {
  return static_cast<Season>(static_cast<int>(a) | static_cast<int>(b));
}
// True when the two share at least one bit: 5 contains Fall (4) but not Summer (2). Testing for
// None gives false for every set.
constexpr bool HasFlag(Season set, Season flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
constexpr DamageType operator|(DamageType a, DamageType b) {
  return static_cast<DamageType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace game
