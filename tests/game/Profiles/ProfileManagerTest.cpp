// Profiles and their files: the list, ids, the file layouts byte for byte, and a player's progress that
// survives every restart and is never written over by what was not read.

#include "ProfileFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/EducationManager.h"
#include "GameGlobals.h"
#include "Platform/NullAudioDevice.h"
#include "Render/CursorManager.h"
#include "Sound/SoundManager.h"
#include "Util/SaveWriter.h"

using ProfileFixture::Golden;
using ProfileFixture::World;

namespace {

using NameList = std::vector<std::u16string>;

// The progress file of a profile that has never played: version 877, one byte, one 16-bit field,
// two 32-bit fields, six one-byte slot flags and 67 level results, so 4+1+2+4+4+6+67*4 = 289
// bytes.
Golden FreshProgress()
{
    Golden progress;
    // The last header field is -1. The story-clip test stores 2 in this position and reads it back
    // as the clip record.
    progress.U32(877).U8(0).U16(0).I32(0).I32(-1);
    for (int i = 0; i < 6; ++i)
        progress.U8(0);
    // All 67 level results are -1. The story-clip test fills the same run with i % 4 - 1.
    for (int i = 0; i < 67; ++i)
        progress.I32(-1);
    return progress;
}

} // namespace

// An empty list is version, next id 0, count 0 and selected index 0 (16 bytes), then an 8-byte sum
// of those bytes. 877 is the bytes 0x6D and 0x03, so the sum is 109 + 3 = 112.
TEST_F(World, AnEmptyListIs24BytesEndingInItsSumAndOneByteLessFails)
{
    // Start found no Users.dat, so no list counts as loaded, yet SaveUsers still writes the empty
    // one.
    EXPECT_FALSE(profiles->IsUsersLoaded());
    ASSERT_TRUE(profiles->SaveUsers());
    const std::string empty = Golden().U32(877).U32(0).U32(0).U32(0).Sum().bytes;
    ASSERT_EQ(Read("Users.dat"), empty);
    EXPECT_EQ(empty.substr(16), Golden().U64(877 % 256 + 877 / 256).bytes);

    // Dropping the sum's last byte leaves 23 bytes. The next start refuses the file and moves it
    // unchanged to Users.dat.bad, leaving no Users.dat.
    Write("Users.dat", empty.substr(0, 23));
    Start();
    EXPECT_FALSE(profiles->IsUsersLoaded());
    EXPECT_FALSE(Exists("Users.dat"));
    EXPECT_EQ(Read("Users.dat.bad"), empty.substr(0, 23));
}

TEST_F(World, TwoProfilesAreListedAfterARestartWithTheSelectedOneCurrent)
{
    AddProfile(u"Ann");
    AddProfile(u"Bob");
    // The layout is version, next id, count and selected index. Each player follows as a 16-bit
    // length in UTF-16 units, the units and a 32-bit id. Ann gets id 0 and Bob id 1, and Bob,
    // added last, is selected.
    const std::string users =
        Golden().U32(877).U32(2).U32(2).U32(1).U16(3).Units(u"Ann").U32(0).U16(3).Units(u"Bob").U32(1).Sum().bytes;
    EXPECT_EQ(Read("Users.dat"), users);

    Start();
    EXPECT_TRUE(profiles->IsUsersLoaded());
    EXPECT_EQ(Names(), (NameList{u"Ann", u"Bob"}));
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(profiles->GetCurrentId(), 1u);
    EXPECT_EQ(info.GetPlayerName(), u"Bob");
    // Saving right after the restart reproduces the same bytes, so the read loses and reorders
    // nothing.
    profiles->SaveAll();
    EXPECT_EQ(Read("Users.dat"), users);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(World, IdsNotPositionsNameTheFilesAndAreNeverGivenTwice)
{
    AddProfile(u"Ann");
    AddProfile(u"Bob");
    AddProfile(u"Cid");
    // These files carry id 3, the next id, before any player owns it.
    for (int kind = 1; kind <= 6; ++kind)
        Write("Save3_" + std::to_string(kind) + ".dat", "left by an older game");
    list->SetSelectedIndex(1);
    // Bob, id 1, goes and only his files are removed. Cid, current since he was added last, stays
    // current.
    profiles->DeleteProfile();
    EXPECT_EQ(Names(), (NameList{u"Ann", u"Cid"}));
    EXPECT_EQ(profiles->GetCurrentId(), 2u);
    EXPECT_FALSE(Exists("Save1_5.dat"));
    EXPECT_TRUE(Exists("Save0_5.dat") && Exists("Save2_5.dat"));

    // Dan takes id 3 although id 1 is free. His kinds 1 and 6 leftovers are removed, and his
    // progress file is written fresh over the stray one.
    AddProfile(u"Dan");
    EXPECT_EQ(profiles->GetCurrentId(), 3u);
    EXPECT_EQ(profiles->GetNextProfileId(), 4u);
    for (int kind : {1, 6})
        EXPECT_FALSE(Exists("Save3_" + std::to_string(kind) + ".dat")) << kind;
    EXPECT_EQ(Read("Save3_5.dat"), FreshProgress().bytes);

    // Dan's 70 is unsaved. Choose saves Dan before loading Cid, whose money is 0, and choosing Dan
    // again reads the 70 back from his file.
    info.SetMoney(70);
    Choose(1); // Cid, id 2, second in the list
    EXPECT_EQ(profiles->GetCurrentId(), 2u);
    EXPECT_EQ(info.GetPlayerName(), u"Cid");
    EXPECT_EQ(info.GetMoney(), 0);
    Choose(2);
    EXPECT_EQ(info.GetMoney(), 70);
}

TEST_F(World, TheLastProfileIsNeverDeletedAndDeletingTheCurrentOneSelectsTheOther)
{
    // With an empty list the call does nothing.
    profiles->DeleteProfile(); // no profile at all
    AddProfile(u"Ann");
    const auto before = Snapshot();
    // A lone profile stays: the disk snapshot and the list are unchanged.
    profiles->DeleteProfile();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Names(), (NameList{u"Ann"}));

    AddProfile(u"Bob");
    info.SetMoney(5);
    // Deleting a player who is not current leaves memory alone. The unsaved 5 stays 5 and the
    // current id stays 1.
    list->SetSelectedIndex(0); // Ann goes; Bob plays on with what he has not saved yet
    profiles->DeleteProfile();
    EXPECT_EQ(profiles->GetCurrentId(), 1u);
    EXPECT_EQ(info.GetMoney(), 5);
    AddProfile(u"Cid");
    // The list is Bob, Cid. Deleting Cid, the current player, makes Bob (id 1) current again and
    // loads his name.
    list->SetSelectedIndex(1);
    profiles->DeleteProfile();
    EXPECT_EQ(profiles->GetCurrentId(), 1u);
    EXPECT_EQ(info.GetPlayerName(), u"Bob");
    // Both Ann's (id 0) and Cid's (id 2) progress files were removed.
    EXPECT_FALSE(Exists("Save0_5.dat") || Exists("Save2_5.dat"));
}

TEST_F(World, ABadListGoesAsideItsPlayersAreListedFromTheirFilesAndTheNextIdComesFromTheFiles)
{
    // Forty bytes of 0x5A cannot pass as a list, so Start moves them to Users.dat.bad.
    const std::string garbage(40, '\x5A');
    Write("Users.dat", garbage);
    Write("Save4_5.dat", "progress of a profile the list no longer names");
    Write("Save7_2.dat.bad", "x");
    // Neither "9x" nor a name without a kind counts as a player's file. The next id is 8, from
    // Save7, not 10 or 13.
    Write("Save9x_1.dat", "x");
    Write("Save12.dat", "x");
    Start();
    EXPECT_EQ(Read("Users.dat.bad"), garbage);
    // The only player with a file in use comes back, named by her id since she has no name file; a set-aside
    // file alone lists nobody, but its id is never given again.
    ASSERT_TRUE(profiles->IsUsersLoaded());
    EXPECT_EQ(Names(), (NameList{u"Player 4"}));
    EXPECT_EQ(profiles->GetNextProfileId(), 8u);
    // The unreadable progress contents are set aside when the profile loads, yet player 4 stays
    // listed.
    EXPECT_EQ(Read("Save4_5.dat.bad"), "progress of a profile the list no longer names");

    // Eve takes id 8. After the restart both players are listed, so the rebuilt list was written.
    AddProfile(u"Eve");
    EXPECT_EQ(profiles->GetCurrentId(), 8u);
    Start();
    EXPECT_EQ(Names(), (NameList{u"Player 4", u"Eve"}));
}

TEST_F(World, AListThatRepeatsAnIdIsRefusedAndOneBehindItsIdsIsRaised)
{
    // Builds a two-player list: A with id 0, B with the given id, the given next id, and selected
    // index 7.
    auto users = [](uint32_t next, uint32_t second) {
        return Golden().U32(877).U32(next).U32(2).U32(7).U16(1).Units(u"A").U32(0).U16(1).Units(u"B").U32(second).Sum().bytes;
    };
    // Next id 1 is behind id 5, so it is raised to 5 + 1 = 6. Index 7 is past the two rows, so it
    // falls to the last row, B.
    Write("Users.dat", users(1, 5));
    Start();
    EXPECT_EQ(profiles->GetNextProfileId(), 6u);
    EXPECT_EQ(list->GetSelectedIndex(), 1); // 7 is past the list
    EXPECT_EQ(profiles->GetCurrentId(), 5u);

    // Without the list's copy, a refused list lists only the players of the name files.
    std::filesystem::remove(Path("Users.dat.1"));
    std::filesystem::remove(Path("Save0_name.dat"));
    // Giving B id 0 repeats A's id, so this list is refused and put aside.
    Write("Users.dat", users(9, 0));
    Start();
    EXPECT_TRUE(Exists("Users.dat.bad"));
    EXPECT_EQ(Names(), (NameList{u"B"}));
    // A count no file could hold is refused before anything is made for it.
    std::filesystem::remove(Path("Users.dat.1"));
    std::filesystem::remove(Path("Save5_name.dat"));
    // Here the count 0xFFFFFFFF has no players after it. With the copy and both name files gone,
    // nothing is left to list.
    Write("Users.dat", Golden().U32(877).U32(0).U32(0xFFFFFFFF).U32(0).Sum().bytes);
    Start();
    EXPECT_FALSE(profiles->IsUsersLoaded());
}

TEST_F(World, NothingIsWrittenOverFilesThatWereNotReadIn)
{
    // Ann's saved state with money 500 is the reference snapshot.
    AddProfile(u"Ann");
    info.SetMoney(500);
    profiles->SaveAll();
    const auto saved = Snapshot();

    // While gLoading is set, SaveAll writes nothing, so the 1 never reaches disk.
    gLoading = 1;
    info.SetMoney(1);
    profiles->SaveAll();
    gLoading = 0;
    EXPECT_EQ(Snapshot(), saved);

    // A run that ends before the profile was loaded (the start-up read only) saves nothing of it.
    profiles = std::make_unique<ProfileManager>(ProfileFixture::kFolder);
    // Cleared so that only the new manager's read fills the list.
    list->Clear();
    // LoadUsers(false) reads the list only. With no profile loaded, SaveAll writes none of its
    // files and SaveUsers reports false.
    EXPECT_TRUE(profiles->LoadUsers(false));
    profiles->SaveAll();
    EXPECT_FALSE(profiles->SaveUsers());
    EXPECT_EQ(Snapshot(), saved);
}

TEST_F(World, StoryClipsAreSelectedOnlyInRangeAndClearThePreviousFlag)
{
    AddProfile(u"Ann");
    // The header holds clip record 2 in its last field, and the six flag bytes set flags 1, 2 and
    // 5.
    Golden progress = Golden().U32(877).U8(1).U16(3).I32(40).I32(2).U8(0).U8(1).U8(1).U8(0).U8(0).U8(1);
    for (int i = 0; i < 67; ++i)
        progress.I32(i % 4 - 1);
    Write("Save0_5.dat", progress.bytes);
    Start();
    EXPECT_EQ(profiles->GetClipRecord(), 2);
    EXPECT_EQ(map->GetStartHintSeen(), 1);
    EXPECT_EQ(info.GetFirstFieldU16(), 3);
    EXPECT_EQ(info.GetLevelResult(66), LEVEL_PASS_SILVER);
    // Saving the unchanged state reproduces the file byte for byte.
    profiles->SaveAll();
    EXPECT_EQ(Read("Save0_5.dat"), progress.bytes);

    // 6 and -1 fall outside the six slots, so the clip record and flag 2 stay as they were.
    profiles->SelectProfile(6);
    profiles->SelectProfile(-1);
    EXPECT_EQ(profiles->GetClipRecord(), 2);
    EXPECT_TRUE(profiles->GetSlotFlag(2));
    // Selecting 5 makes it the clip record and clears flag 2, the previous record's flag. Flags 1
    // and 5, set in the file, stay set.
    profiles->SelectProfile(5);
    EXPECT_EQ(profiles->GetClipRecord(), 5);
    EXPECT_FALSE(profiles->GetSlotFlag(2));
    EXPECT_TRUE(profiles->GetSlotFlag(1) && profiles->GetSlotFlag(5));
}

TEST_F(World, AFreshProfilesFilesAreTheirLayoutsAndReadBackUnchanged)
{
    Corvane::SoundManager sound(std::make_unique<Corvane::Platform::NullAudioDevice>(), false);
    for (uint32_t i = 0; i < gTimeScores.size(); ++i)
        gTimeScores[i] = TimeScoreItem{i, i % 60, i == 2 ? u"Ann" : u""};
    AddProfile(u"Ann");
    EXPECT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupMusic), 0.5f); // "config.cfg" wins
    ASSERT_TRUE(profiles->SaveSettings());
    // Version, effects volume, music volume, then the three bytes that the stored-settings test
    // maps to education, window mode and software cursor: 4+4+4+3 = 15.
    const std::string settings = Golden().U32(877).F32(0.25f).F32(0.5f).U8(1).U8(0).U8(0).bytes;
    ASSERT_EQ(settings.size(), 15u);
    EXPECT_EQ(Read("Save0_1.dat"), settings);

    EXPECT_EQ(FreshProgress().bytes.size(), 289u);
    EXPECT_EQ(Read("Save0_5.dat"), FreshProgress().bytes);

    // Each of the 22 cost records is a 16-bit level and its built-in flag. The progress boards'
    // own block follows, as SaveWriter produces it.
    Golden costs = Golden().U32(877);
    for (const auto& [id, flag] : ProfileFixture::kCostFlags)
        costs.U16(0).U8(flag);
    SaveWriter boardsBlock;
    gProgressBoardList->Save(boardsBlock);
    costs.bytes.append(boardsBlock.GetBytes().begin(), boardsBlock.GetBytes().end());
    EXPECT_EQ(Read("Save0_3.dat"), costs.bytes);

    Golden times = Golden().U32(877);
    // 67 entries, each a 32-bit name length, the name's units, then i and i % 60.
    for (uint32_t i = 0; i < 67; ++i)
        times.U32(i == 2 ? 3 : 0).Units(i == 2 ? u"Ann" : u"").U32(i).U32(i % 60);
    EXPECT_EQ(Read("Save0b.dat"), times.bytes);

    const auto written = Snapshot();
    // Memory is changed after saving. Start must load the files back, and saving again must
    // reproduce every file.
    gTimeScores[2].name = u"Zed";
    sound.SetVolume(Corvane::SoundManager::kGroupEffects, 1.0f);
    Start();
    EXPECT_EQ(gTimeScores[2].name, u"Ann");
    EXPECT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupEffects), 0.25f);
    profiles->SaveAll();
    profiles->SaveSettings();
    EXPECT_EQ(Snapshot(), written);
}

TEST_F(World, StoredSettingsAreAppliedAndBadOnesLeaveTheDefaults)
{
    Corvane::SoundManager sound(std::make_unique<Corvane::Platform::NullAudioDevice>(), false);
    Corvane::CursorManager cursor;
    EducationManager& education = *main.GetEducationManager();
    AddProfile(u"Ann");
    // Education off, window mode 1 and software cursor on, unlike the fresh file.
    const std::string stored = Golden().U32(877).F32(0.3f).F32(0.9f).U8(0).U8(1).U8(1).bytes;
    Write("Save0_1.dat", stored);
    Start();
    EXPECT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupEffects), 0.3f);
    EXPECT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupMusic), 0.9f);
    EXPECT_EQ(education.IsEnabled(), 0);
    EXPECT_EQ(profiles->GetWindowMode(), 1);
    EXPECT_EQ(gSoftwareCursor, 1);
    EXPECT_FALSE(cursor.GetUseSystemCursor());

    // Not a number, or another version: nothing of it is applied, and the file is kept aside.
    // Each such file keeps its own copy.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {Golden().U32(877).U32(0x7FC00000).F32(0.9f).U8(0).U8(1).U8(1).bytes, "Save0_1.dat.bad"},
        {Golden().U32(876).F32(0.3f).F32(0.9f).U8(0).U8(1).U8(1).bytes, "Save0_1.dat.bad.1"}};
    // Music is set to 0.1 first, so an unchanged 0.1 shows nothing was applied. The second bad
    // file goes to .bad.1 because .bad is taken.
    for (const auto& [bytes, aside] : bad) {
        Write("Save0_1.dat", bytes);
        sound.SetVolume(Corvane::SoundManager::kGroupMusic, 0.1f);
        EXPECT_FALSE(profiles->LoadSettings(true));
        EXPECT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupMusic), 0.1f);
        EXPECT_EQ(Read(aside), bytes);
    }
    gSoftwareCursor = 0;
}

TEST_F(World, CostLevelsAndFlagsRoundTripAndAnotherVersionKeepsTheBuiltInOnes)
{
    AddProfile(u"Ann");
    // Both values differ from the built-in ones: level 0 and flag 0 for record 1.
    table.LogItem(17)->SetLevel(3);
    table.LogItem(1)->SetFlag(1);
    profiles->SaveAll();
    Start();
    EXPECT_EQ(table.LogItem(17)->GetLevel(), 3);
    EXPECT_EQ(table.LogItem(1)->GetFlag(), 1);

    std::string file = Read("Save0_3.dat");
    // Four version bytes plus one 3-byte record reach the low byte of the second record's level,
    // id 5.
    file[4 + 3 + 0] = 9; // the garden's level, past its maximum of 4
    Write("Save0_3.dat", file);
    // A level past the maximum is clamped to 4 rather than refusing the file.
    ASSERT_TRUE(profiles->LoadCosts());
    EXPECT_EQ(table.LogItem(5)->GetLevel(), 4);

    file[0] = char(0x6C); // version 876
    Write("Save0_3.dat", file);
    // A file of another version is refused whole. Levels and flags fall back to the built-in ones,
    // and the file is set aside.
    EXPECT_FALSE(profiles->LoadCosts());
    EXPECT_EQ(table.LogItem(17)->GetLevel(), 0);
    EXPECT_EQ(table.LogItem(1)->GetFlag(), 0);
    EXPECT_EQ(Read("Save0_3.dat.bad"), file);
}

TEST_F(World, ADamagedBoardsBlockLeavesTheBoardsFreshAndTheCostsRead)
{
    AddProfile(u"Ann");
    table.LogItem(17)->SetLevel(3);
    // A current board makes the saved boards block differ from a fresh one.
    gProgressBoardList->SetCurrent(ProgressBoardList::kCompeteBoard, true);
    profiles->SaveAll();
    const std::string saved = Read("Save0_3.dat");
    SaveWriter freshBlock;
    {
        ProgressBoardList fresh;
        fresh.Save(freshBlock);
    }
    // The costs part is 4 version bytes plus 3 per record, and the boards block starts right after
    // it.
    const size_t tail = 4u + 3u * table.GetCount();
    ASSERT_EQ(saved.size(), tail + freshBlock.GetBytes().size());

    std::string nan = saved;
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&nan[tail + 4 + 1 + 4 + 4 + 8], &quiet, 4); // the first row's speed
    std::string rows = saved;
    rows[tail + 4 + 1 + 4] = 6; // six rows
    // Each damaged file is kept aside whole before the next save writes it without its boards.
    int copies = 0;
    for (const auto& [name, file] : {std::pair<const char*, std::string>{"truncated", saved.substr(0, saved.size() - 3)},
                                     {"oversized", saved + "x"}, {"six rows", rows}, {"NaN", nan}}) {
        Write("Save0_3.dat", file);
        // The board and the level are changed before each load, so the checks show what the load
        // itself set.
        gProgressBoardList->SetCurrent(ProgressBoardList::kWrennaBoard, true);
        table.LogItem(17)->SetLevel(0);
        // The costs part is still read, restoring level 3, while the boards reset to a fresh list
        // with no current board.
        EXPECT_TRUE(profiles->LoadCosts()) << name;
        EXPECT_EQ(table.LogItem(17)->GetLevel(), 3) << name;
        EXPECT_EQ(gProgressBoardList->GetCurrent(), ProgressBoardList::kNone) << name;
        SaveWriter after;
        gProgressBoardList->Save(after);
        EXPECT_EQ(after.GetBytes(), freshBlock.GetBytes()) << name;
        // Copies are numbered .bad, .bad.1, .bad.2, .bad.3 in turn.
        EXPECT_EQ(Read(copies == 0 ? "Save0_3.dat.bad" : "Save0_3.dat.bad." + std::to_string(copies)), file) << name;
        EXPECT_FALSE(Exists("Save0_3.dat")) << name;
        ++copies;
    }
    // The whole file reads back its boards.
    Write("Save0_3.dat", saved);
    // The undamaged file brings back the compete board.
    EXPECT_TRUE(profiles->LoadCosts());
    EXPECT_EQ(gProgressBoardList->GetCurrent(), ProgressBoardList::kCompeteBoard);
}
