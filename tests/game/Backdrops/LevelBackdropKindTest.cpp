// The backdrop a level shows, chosen by the backdrop byte of its file: a level built from a file of each kind
// holds its scene, loaded, as its first part; a byte past the four shows the first scene.

#include "../Level/LevelFixture.h"

#include <typeinfo>

#include "Game/Bk01.h"
#include "Game/Bk02.h"
#include "Game/Bk03.h"
#include "Game/Bk04.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"

using namespace LevelFixture;

namespace {

class LevelBackdropKind : public World {};

} // namespace

TEST_F(LevelBackdropKind, TheFilesBackdropByteChoosesTheSceneAndAnyBytePastTheFourShowsTheFirst)
{
    const std::pair<uint8_t, const std::type_info*> kinds[] = {
        {0, &typeid(Bk01)}, {1, &typeid(Bk02)}, {2, &typeid(Bk03)}, {3, &typeid(Bk04)}, {7, &typeid(Bk01)}};
    for (const auto& [byte, type] : kinds) {
        SCOPED_TRACE("backdrop byte " + std::to_string(byte));
        AsciiLevel farm = Farm();
        farm.Contents().backdrop = byte;
        Build(farm);
        Blank* background = level->GetByName("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(level->GetByIndex(0), background); // drawn first, behind everything
        EXPECT_EQ(typeid(*background), *type);
        // Loaded with the level: its back picture covers the playing area.
        auto* backdrop = dynamic_cast<LevelBackdrop*>(background);
        ASSERT_NE(backdrop, nullptr);
        ASSERT_NE(backdrop->GetPicture(), nullptr);
        ASSERT_NE(backdrop->GetPicture()->GetTexture(), nullptr);
        EXPECT_EQ(backdrop->GetPicture()->GetTexture()->GetWidth(), 1024.0f);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}
