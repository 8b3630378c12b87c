/*
 * Exposes two sprite renderers to Lua as globals, changes them from script and reads the result
 * back in C++, and the other way round. The test covers sprite identity, assigning and clearing a
 * sprite, the sorting order, and a value of the wrong type.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/lua/LuaState.h"
#include "tests/support/ScriptHarness.h"

namespace {

using testsupport::ScriptHarness;

// Map scripts swap the sprites and sorting orders of tiles they read off the cell records.
TEST(WorldBindings, SpriteRendererSpriteAndSortingOrder) {
    ScriptHarness h;
    auto texture = eng::Texture::Create(8, 8, "tiles");
    auto grass = eng::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, "grass");
    auto rock = eng::Sprite::Create(texture, {4, 4, 4, 4}, {0.5f, 0.5f}, "rock");
    auto* tile = eng::GameObject::Create("Tile")->AddComponent<eng::SpriteRenderer>();
    auto* other = eng::GameObject::Create("Other")->AddComponent<eng::SpriteRenderer>();
    tile->SetSprite(grass);
    other->SetSprite(rock);
    // The explicit type tells the binding which script class the pointer gets. PushObject leaves
    // the value on the Lua stack, and lua_setglobal pops it under the given name.
    for (auto [name, renderer] : {std::pair{"tile", tile}, std::pair{"other", other}}) {
        h.State().PushObject(h.L(), renderer, typeid(eng::SpriteRenderer));
        lua_setglobal(h.L(), name);
    }
    EXPECT_EQ(h.Eval<std::string>("return tile.sprite.name"), "grass");
    // One sprite is one script value, so scripts can compare them.
    EXPECT_TRUE(h.Eval<bool>("return tile.sprite == tile.sprite and tile.sprite ~= other.sprite"));
    h.Run("tile.sprite = other.sprite tile.sortingOrder = 122");
    // Compares pointers, so the script has passed on the same sprite object rather than a copy.
    EXPECT_EQ(tile->GetSprite(), rock);
    EXPECT_EQ(tile->SortingOrder(), 122);
    EXPECT_TRUE(h.Eval<bool>("return tostring(tile):find('Engine.SpriteRenderer') ~= nil and tile.enabled"));
    // nil is a valid value here: it clears the sprite, and reading it back gives nil again.
    h.Run("tile.sprite = nil");
    EXPECT_EQ(tile->GetSprite(), nullptr);
    EXPECT_TRUE(h.Eval<bool>("return tile.sprite == nil"));
    // A string that is not a number has to raise a script error rather than be turned into some
    // order.
    EXPECT_FALSE(h.ErrorOf("tile.sortingOrder = 'top'").empty());
}

}  // namespace
