#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/UserFolder.h"
#include "TestSupport.h"

using namespace Corvane::Platform;

namespace {

using TestSupport::ScopedVariable;

std::string Here(const std::string& relative)
{
    return std::filesystem::absolute(relative).string();
}

} // namespace

TEST(UserFolder, DataHomeIsPreferredThenHomeAndTheFolderIsMadeForTheUserOnly)
{
    std::filesystem::remove_all("userfolder");
    {
        ScopedVariable data("XDG_DATA_HOME", Here("userfolder/data/").c_str());
        const std::string folder = UserDataFolder("brambleton");
        EXPECT_EQ(folder, Here("userfolder/data/brambleton"));
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Asked again, the folder is simply there.
        EXPECT_EQ(UserDataFolder("brambleton"), folder);
    }
    {
        // A relative data home is not to be used: the home's default takes its place.
        ScopedVariable data("XDG_DATA_HOME", "relative/data");
        ScopedVariable home("HOME", Here("userfolder/home").c_str());
        EXPECT_EQ(UserDataFolder("brambleton"), Here("userfolder/home/.local/share/brambleton"));
        EXPECT_FALSE(std::filesystem::exists("relative"));
    }
    {
        ScopedVariable data("XDG_DATA_HOME", nullptr);
        ScopedVariable home("HOME", nullptr);
        EXPECT_EQ(UserDataFolder("brambleton"), "");
        EXPECT_EQ(UserDataPath("brambleton"), "");
    }
    {
        // A plain file where the folder should be: no folder, no pretending.
        std::filesystem::create_directories("userfolder/blocked");
        { FILE* f = std::fopen("userfolder/blocked/brambleton", "w"); std::fclose(f); }
        ScopedVariable data("XDG_DATA_HOME", Here("userfolder/blocked").c_str());
        EXPECT_EQ(UserDataFolder("brambleton"), "");
        // Where it was to be is still known, to be named in a message.
        EXPECT_EQ(UserDataPath("brambleton"), Here("userfolder/blocked/brambleton"));
    }
}
