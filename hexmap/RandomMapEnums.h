/*
 * Fixes the 32-bit numbers for what a cell shows and for how units, blocks and blocked groups are
 * classed. Drawing compares cell types as plain integers obtained through ToInt, so the order
 * inside RandomMapDrawType matters as well as the values.
 */
#pragma once
#include <cstdint>

// The map's shared enumerations; the values are what scripts and stored maps carry.
namespace GameMain::Runtime {

enum class RandomMapDrawType : int32_t {
    BAN = 1,
    PASS = 11,
    FOG = 20,
    BORN = 21,
    // MONSTER to SHOP must stay contiguous, because drawing recognises key content by that range.
    MONSTER = 22,
    BOSS = 23,
    EVENT = 24,
    BOX = 25,
    SPECIAL = 26,
    ELITE = 27,
    WATER = 28,
    SHOP = 29,
    BOSSTIPS = 31,
    PLAYER = 41,
};

// Runs parallel to the draw types from BORN to SHOP, 21 lower: BOX is 4 here and 25 there.
enum class RandomMapKeyType : int32_t { BORN = 0, MONSTER, BOSS, EVENT, BOX, SPECIAL, ELITE, WATER, SHOP };

enum class RandomMapMediaType : int32_t {
    GRID = 0,
    UNIT = 1,
    UNIT_PATH = 2,
    BLOCK = 3,
    BLOCK_PATH = 4,
    BAN = 5,
    PASS = 6,
    TREE_ROOT = 7,
    TREE_LAYER1 = 8,
    TREE_LAYER2 = 9,
    TREE_LAYER3 = 10,
    TREE_LAYER4 = 11,
};

enum class RandomMapUnitType : int32_t { TWO = 1, THREE = 2, THREE_SPECIAL = 3 };

enum class RandomMapBlockType : int32_t {
    TREE_ROOT = 0,
    FIRST_LAYER_CHILD = 1,
    SECOND_LAYER_CHILD = 2,
    THIRD_LAYER_CHILD = 3,
};

enum class RandomMapBanBlockType : int32_t { NONE = -1, BOARD = 0, FIRST_LAYER = 1, SECOND_LAYER = 2, THIRD_LAYER = 3 };

enum class TogatherType : int32_t { TRIANGLE1 = 1, TRIANGLE2 = 2, RHOMBOID1 = 3, RHOMBOID2 = 4 };

constexpr int32_t ToInt(RandomMapDrawType t) { return static_cast<int32_t>(t); }

}  // namespace GameMain::Runtime
