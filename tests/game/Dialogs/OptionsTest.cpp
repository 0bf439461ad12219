// The options window: the volumes follow the sliders at once, OK applies the boxes and keeps the settings
// with the profile, and the window leads back where it was opened from.

#include "DialogFixture.h"

#include "../Profiles/ProfileFixture.h"
#include "Game/EducationManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiSlider.h"

using ProfileFixture::Golden;
using Corvane::SoundManager;

namespace {

class OptionsWindow : public DialogFixture::World {
protected:
    explicit OptionsWindow(const std::map<std::string, std::string>& replaced = {}) : World(replaced)
    {
        AddProfile(u"Ann");
    }
    // A press on the music slider's track at three quarters of its travel, released in the next frame.
    void DragMusicToThreeQuarters()
    {
        Step(kFrame, 100.0f + 10.0f + 0.75f * 180.0f, 110.0f, true);
        Step();
    }
    std::string Settings() const { return TestSupport::ReadFile(Path("Save0_1.dat")); }
};

class OptionsWithoutMusicSlider : public OptionsWindow {
protected:
    OptionsWithoutMusicSlider()
        : OptionsWindow({{"Options.gui", DialogFixture::Layout("Options", DialogFixture::Slider("OPT_SOUND_SLIDER", 40) +
                                                                              DialogFixture::Button("OPT_OK_BUTTON"))}})
    {
    }
};

} // namespace

TEST_F(OptionsWindow, TheMusicFollowsItsSliderAtOnceAndOkKeepsItWithTheBoxes)
{
    Open(5);
    EXPECT_EQ(dynamic_cast<Corvane::GuiSlider*>(Element("OPT_MUSIC_SLIDER"))->GetValue(), 0.5f);
    DragMusicToThreeQuarters();
    EXPECT_EQ(sound.GetVolume(SoundManager::kGroupMusic), 0.75f); // before OK
    EXPECT_FALSE(Exists("Save0_1.dat"));
    dynamic_cast<Corvane::GuiCheckBox*>(Element("OPT_EDUCATION_CHECKBOX"))->SetChecked(false);
    Press("OPT_OK_BUTTON");
    EXPECT_EQ(main.GetEducationManager()->IsEnabled(), 0);
    EXPECT_EQ(Settings(), Golden().U32(877).F32(0.25f).F32(0.75f).U8(0).U8(0).U8(0).bytes);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow); // opened from the main menu: no window follows
}

TEST_F(OptionsWindow, UncheckingTheFarmCursorShowsTheSystemCursorAndStoresZero)
{
    gSoftwareCursor = 1;
    cursor.SetSystemCursor(false);
    Open(5);
    auto* box = dynamic_cast<Corvane::GuiCheckBox*>(Element("OPT_PRETTYCURSOR_CHECKBOX"));
    EXPECT_TRUE(box->IsChecked());
    Press("OPT_OK_BUTTON");
    EXPECT_EQ(Settings()[14], 1);
    StepFor(0.2f);
    Open(5);
    box->SetChecked(false);
    EXPECT_FALSE(cursor.GetUseSystemCursor()); // only OK applies the box
    Press("OPT_OK_BUTTON");
    EXPECT_TRUE(cursor.GetUseSystemCursor());
    EXPECT_EQ(gSoftwareCursor, 0);
    ASSERT_EQ(Settings().size(), 15u);
    EXPECT_EQ(Settings()[14], 0);
}

TEST_F(OptionsWithoutMusicSlider, AMissingControlIsLeftOutAndOkStillSaves)
{
    Open(5);
    Press("OPT_OK_BUTTON");
    EXPECT_EQ(Settings(), Golden().U32(877).F32(0.25f).F32(0.5f).U8(1).U8(0).U8(0).bytes);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_TRUE(asserts.Reports().empty()) << (asserts.Reports().empty() ? "" : asserts.Reports()[0]);
}
