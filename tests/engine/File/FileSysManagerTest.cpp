#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;
namespace fs = std::filesystem;

namespace {
// A manager made in the given folder, with the current folder moved back to the scratch folder at once:
// every lookup below also shows that the manager does not follow the current folder.
class FileSysManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeIn(TestSupport::DataPath("files"));
        mFiles->AddPath("media");
        mFiles->AddPath("fsdata");
    }
    void MakeIn(const fs::path& folder)
    {
        mFiles.reset();
        fs::current_path(folder);
        mFiles = std::make_unique<FileSysManager>();
        fs::current_path(mScratch);
    }

    // The file's text, or "<missing>".
    std::string Read(const std::string& name)
    {
        FileData data;
        if (!mFiles->FindFileData(name, "rb", data))
            return "<missing>";
        return std::string(data.GetData(), data.GetSize());
    }

    fs::path mScratch = fs::current_path();
    std::unique_ptr<FileSysManager> mFiles;
};
} // namespace

TEST_F(FileSysManagerTest, FoldersAreSearchedInOrderThenTheWorkingFolder)
{
    EXPECT_EQ(Read("shared.txt"), "from media");
    EXPECT_EQ(Read("only_fsdata.txt"), "only in fsdata");
    EXPECT_EQ(Read("work_only.txt"), "only in the working folder");
    EXPECT_EQ(Read("folder.txt"), "a file, not a folder");
    EXPECT_EQ(Read("no_such_file.txt"), "<missing>");
    mFiles->AddPath("Media"); // a different text, so a different folder
    mFiles->AddPath("media");
    EXPECT_EQ(mFiles->GetPaths(), (std::vector<std::string>{"media", "fsdata", "Media"}));

    MakeIn(TestSupport::DataPath("files"));
    EXPECT_EQ(Read("shared.txt"), "from the working folder");
    mFiles->AddPath("fsdata");
    EXPECT_EQ(Read("shared.txt"), "from fsdata");
}

TEST_F(FileSysManagerTest, LoadedTextEndsInAZeroByte)
{
    FileData data;
    ASSERT_TRUE(mFiles->FindFileData("only_fsdata.txt", "rb", data));
    ASSERT_EQ(data.GetSize(), 14u);
    EXPECT_EQ(data.GetData()[14], '\0');
    EXPECT_EQ(data.GetRemaining(), 14u);
}

TEST_F(FileSysManagerTest, NamesMatchWhateverTheirCaseOrSlash)
{
    EXPECT_EQ(Read("textures/grass.png"), "grass");
    EXPECT_EQ(Read("TEXTURES\\GRASS.PNG"), "grass");
    EXPECT_EQ(Read("fsdata\\Sub\\Nested.TXT"), "nested");
    EXPECT_EQ(Read("FSDATA/./sub//nested.txt"), "nested");
    EXPECT_EQ(Read("textures/grass.jpg"), "<missing>");
}

TEST_F(FileSysManagerTest, FileAddedAfterAFolderWasListedIsFound)
{
    fs::path root = mScratch / "late";
    fs::create_directories(root / "media");
    MakeIn(root);
    mFiles->AddPath("media");
    // Old enough for its listing to be kept; the new file then changes the folder's stamp.
    fs::last_write_time(root / "media", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(Read("LATE.TXT"), "<missing>"); // lists media/ while it is empty
    TestSupport::WriteFile((root / "media" / "Late.txt").string(), "arrived");
    EXPECT_EQ(Read("LATE.TXT"), "arrived");
}

TEST_F(FileSysManagerTest, EmptyFileIsAWarningAndTakenAsMissingAndAMissingOneIsNeitherLoggedNorChecked)
{
    TestSupport::AssertRecorder asserts;
    LogManager log(LogManager::LOG_FILE);
    EXPECT_EQ(Read("missing/deeper/file.txt"), "<missing>");
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(TestSupport::ReadFile("log.log"), "");

    // The empty file in media is a broken one, the same fault as none: a later folder's copy serves, and
    // no fatal check is raised.
    EXPECT_EQ(Read("empty.txt"), "in fsdata");
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_NE(TestSupport::ReadFile("log.log").find("Warning: Empty file, taken as missing: media/empty.txt"),
              std::string::npos);
}

TEST_F(FileSysManagerTest, TwoThreadsFindFilesAtOnce)
{
    std::atomic<int> failures{0};
    auto work = [&](const char* name, const char* expected) {
        for (int k = 0; k < 300; ++k) {
            FileData data;
            if (!mFiles->FindFileData(name, "rb", data) || std::string(data.GetData()) != expected)
                ++failures;
        }
    };
    std::thread loader(work, "Textures\\GRASS.png", "grass");
    work("SUB/nested.txt", "nested");
    loader.join();
    EXPECT_EQ(failures.load(), 0);
}
