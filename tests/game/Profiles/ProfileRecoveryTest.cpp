// A profile list that is older than the files beside it, or damaged, or whose copy is damaged too: no
// player with files on disk is ever lost or has her files taken by a new player. And a file damaged again
// and again keeps a copy of each damage, up to a bound.

#include "ProfileFixture.h"

#include "Game/ProfileFolder.h"

namespace {

using Names = std::vector<std::u16string>;

class Recovery : public ProfileFixture::World {
protected:
    Recovery()
    {
        AddProfile(u"Ann");
        info.SetMoney(11);
        profiles->SaveAll();
        annOnly = Read("Users.dat");
        AddProfile(u"Bob");
        info.SetMoney(22);
        profiles->SaveAll();
    }
    // Bob's own files, with their contents.
    std::map<std::string, std::string> BobsFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& [name, bytes] : Snapshot())
            if (ProfileFolder::IdOfFile(name) == 1)
                files[name] = bytes;
        return files;
    }
    std::string annOnly; // the list as it stood before Bob came
};

} // namespace

TEST_F(Recovery, AListOlderThanTheFilesListsTheirPlayerAgainAndANewPlayerTakesAnUnusedId)
{
    const auto bob = BobsFiles();
    ASSERT_EQ(bob.count("Save1_5.dat") + bob.count("Save1_name.dat"), 2u);
    // A folder restored from a copy: both lists name Ann only and give 1 as the next id.
    Write("Users.dat", annOnly);
    Write("Users.dat.1", annOnly);
    Start();
    EXPECT_EQ(Names(), (::Names{u"Ann", u"Bob"}));
    AddProfile(u"Cid");
    EXPECT_EQ(profiles->GetCurrentId(), 2u);
    EXPECT_EQ(BobsFiles(), bob);

    Start();
    EXPECT_EQ(Names(), (::Names{u"Ann", u"Bob", u"Cid"}));
    list->SetSelectedIndex(1);
    profiles->LoadAll();
    EXPECT_EQ(info.GetMoney(), 22);
}

TEST_F(Recovery, ADamagedListIsReadFromItsCopyAndWithBothDamagedFromThePlayersNameFiles)
{
    std::string list = Read("Users.dat");
    list[20] = char(list[20] ^ 0x40);
    Write("Users.dat", list);
    Start();
    EXPECT_EQ(Names(), (::Names{u"Ann", u"Bob"}));
    EXPECT_EQ(info.GetPlayerName(), u"Bob"); // the selection is the list's
    EXPECT_EQ(Read("Users.dat.bad"), list);
    EXPECT_EQ(Read("Users.dat"), Read("Users.dat.1")); // both whole again

    Write("Users.dat", list);
    Write("Users.dat.1", "not a list");
    Start();
    EXPECT_EQ(Names(), (::Names{u"Ann", u"Bob"}));
    EXPECT_EQ(Read("Users.dat.bad.1"), list);
    EXPECT_EQ(Read("Users.dat.1.bad"), "not a list");
    EXPECT_EQ(profiles->GetNextProfileId(), 2u);
    for (int32_t i = 0; i < 2; ++i) {
        this->list->SetSelectedIndex(i);
        profiles->LoadAll();
        EXPECT_EQ(info.GetMoney(), 11 * (i + 1));
    }
    // A player whose name file is gone too is listed by her id.
    Write("Users.dat", "x");
    Write("Users.dat.1", "y");
    std::filesystem::remove(Path("Save1_name.dat"));
    Start();
    EXPECT_EQ(Names(), (::Names{u"Ann", u"Player 1"}));
    EXPECT_EQ(Read("Save1_name.dat").empty(), false); // written again under the name she is listed by
}

TEST_F(Recovery, EachDamageOfAFileKeepsItsOwnCopyUpToABound)
{
    for (int damage = 0; damage < ProfileFolder::kSetAsideCopies + 2; ++damage) {
        Write("Save1_5.dat", "damage " + std::to_string(damage));
        EXPECT_FALSE(profiles->LoadProgress());
    }
    EXPECT_EQ(Read("Save1_5.dat.bad"), "damage 0");
    EXPECT_EQ(Read("Save1_5.dat.bad.1"), "damage 1");
    const int last = ProfileFolder::kSetAsideCopies - 1;
    EXPECT_EQ(Read("Save1_5.dat.bad." + std::to_string(last - 1)), "damage " + std::to_string(last - 1));
    // Past the bound the newest copy is the one replaced; the earliest ones stay.
    EXPECT_EQ(Read("Save1_5.dat.bad." + std::to_string(last)), "damage " + std::to_string(last + 2));
    EXPECT_FALSE(Exists("Save1_5.dat.bad." + std::to_string(last + 1)));
    // Set-aside copies keep their ids from being given again.
    EXPECT_EQ(ProfileFolder::IdOfFile("Save1_5.dat.bad.9"), 1);
    EXPECT_EQ(ProfileFolder::IdOfFile("Save1_5.dat.bad.9", true), -1);
    EXPECT_EQ(ProfileFolder::IdOfFile("Save1_5.dat.bad.x"), -1);
    EXPECT_EQ(ProfileFolder::IdOfFile("Save3_name.dat"), 3);
}
