// On the shipped level of the most buildings: the pictures a level lists for decoding ahead are the ones
// its parts then show, so that each is decoded once and none waits undecoded behind the load.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "PlayByClicks.h"
#include "Render/TextureManager.h"

TEST(BuildingPictures, ALevelDecodesItsBuildingsPicturesAheadAndEachOnce)
{
    GameDriver game;
    Level* level = PlayByClicks::StartLevel(game, 67);
    ASSERT_NE(level, nullptr);
    const auto& parts = level->GetLoadTimes().byPart;
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const auto& part) { return part.name == "(pictures decoded ahead)"; }));

    Corvane::TextureManager& textures = *Corvane::TextureManager::GetSingletonPtr();
    // What the load did not ask for is let go with it.
    EXPECT_EQ(textures.GetPrefetchedCount(), 0u);

    std::vector<std::string> listed;
    size_t buildings = 0;
    for (const auto& [type, entity] : level->GetEntityManager()->GetEntities()) {
        if (!dynamic_cast<const EntityBuilding*>(entity))
            continue;
        ++buildings;
        const size_t before = listed.size();
        entity->ListImages(listed);
        EXPECT_GT(listed.size(), before) << "building type " << int(type);
    }
    EXPECT_GE(buildings, 3u);
    // Every listed picture is one the buildings show: asking for it again finds it in use, no decode.
    const size_t decodes = textures.GetDecodeCount();
    for (const std::string& name : listed) {
        Corvane::Texture* texture = textures.GetTexture(name);
        EXPECT_NE(texture, nullptr) << name;
        textures.UnloadTexture(texture);
    }
    EXPECT_EQ(textures.GetDecodeCount(), decodes);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
