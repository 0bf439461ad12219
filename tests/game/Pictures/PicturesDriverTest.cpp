// The pictures a player sees on the way into the first level, photographed as the game draws them: the level
// map (build/screenshots/pictures_map.png) and the first level's field with a customer and his count
// (pictures_customer.png).

#include <gtest/gtest.h>


#include "GameDriver.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"

TEST(PicturesPlayed, TheMapAndACustomersCountAsTheyShow)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMap());
    ASSERT_FALSE(game.Screenshot("pictures_map").empty());

    ASSERT_TRUE(game.StartLevelFromMap(1));

    // A customer with his bubble up: the count of what he still wants beside it.
    auto waiting = [] {
        PersManager* people = PersManager::GetSingletonPtr();
        if (!people)
            return false;
        for (const auto& [id, pers] : people->GetBuyers())
            if (auto* buyer = dynamic_cast<PersRunBuyer*>(pers))
                if (buyer->GetFrameIndexDream() > 0 && !buyer->IsBubbleHidden())
                    return true;
        return false;
    };
    ASSERT_TRUE(game.WaitUntil(waiting, 60 * 40));
    ASSERT_TRUE(game.StepFor(0.5f));
    ASSERT_FALSE(game.Screenshot("pictures_customer").empty());
}
