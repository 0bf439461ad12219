// The save layer: little-endian fields, a reader that never reads past its data, and a commit that leaves
// either the old file or the new one whatever happens during the write.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/DurableFile.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using Corvane::Platform::SetWriteSeam;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The seam is process-wide: every test leaves it empty.
class Commits : public ::testing::Test {
protected:
    ~Commits() override { SetWriteSeam(nullptr); }
};

} // namespace

TEST(SaveWriterAndReader, FieldsRoundTripLittleEndian)
{
    SaveWriter writer;
    writer.U8(0xAB);
    writer.U16(0x1234);
    writer.U32(877);
    writer.I32(-2);
    writer.U64(0x0102030405060708ull);
    writer.F32(0.7f);
    writer.Units(u"Ab\u00e9");
    EXPECT_EQ(writer.Tell(), 1u + 2 + 4 + 4 + 8 + 4 + 6);
    const std::vector<uint8_t> expected = {0xAB, 0x34, 0x12, 0x6D, 0x03, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
                                           8,    7,    6,    5,    4,    3, 2, 1,    0x33, 0x33, 0x33,
                                           0x3F, 'A',  0,    'b',  0,    0xE9, 0};
    EXPECT_EQ(writer.GetBytes(), expected);

    SaveReader reader(writer.GetBytes());
    EXPECT_EQ(reader.U8(), 0xAB);
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.U32(), 877u);
    EXPECT_EQ(reader.I32(), -2);
    EXPECT_EQ(reader.U64(), 0x0102030405060708ull);
    EXPECT_EQ(reader.F32(), 0.7f);
    EXPECT_EQ(reader.Tell(), 23u);
    EXPECT_EQ(reader.Units(3, 3), u"Ab\u00e9");
    EXPECT_TRUE(reader.Finished());
}

TEST(SaveWriterAndReader, NoReadPassesTheEndOrACapAndTheFirstFailureStays)
{
    SaveReader reader(Bytes(std::string("\x01\x02\x03", 3)));
    EXPECT_EQ(reader.U16(), 0x0201);
    EXPECT_EQ(reader.U32(), 0u); // two bytes are not four
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.U8(), 0u); // the byte that is there is not read any more
    EXPECT_EQ(reader.Tell(), 2u);

    SaveReader flags(Bytes(std::string("\x00\x01\x02", 3)));
    EXPECT_FALSE(flags.Flag());
    EXPECT_TRUE(flags.Flag());
    EXPECT_FALSE(flags.Failed());
    flags.Flag();
    EXPECT_TRUE(flags.Failed());

    // Texts over their cap or the bytes left, and counts that cannot fit, fail before anything is made.
    SaveReader overCap(Bytes(std::string(10, 'x')));
    EXPECT_EQ(overCap.Units(4, 3), u"");
    SaveReader overEnd(Bytes(std::string(10, 'x')));
    EXPECT_EQ(overEnd.Units(6, 256), u""); // 12 bytes asked of 10
    SaveReader huge(Bytes(std::string(10, 'x')));
    EXPECT_TRUE(huge.CanHold(2, 5));
    EXPECT_FALSE(huge.CanHold(0xFFFFFFFFu, 6));
    for (const SaveReader* failed : {&overCap, &overEnd, &huge})
        EXPECT_TRUE(failed->Failed());
}

TEST(SaveWriterAndReader, OpeningTellsMissingFromUnreadable)
{
    SaveReader reader;
    EXPECT_EQ(reader.Open("no_such_file.dat"), SaveReader::OpenResult::Missing);
    EXPECT_EQ(reader.Open(""), SaveReader::OpenResult::Missing);
    Corvane::Platform::MakeFolder("a_folder.dat");
    EXPECT_EQ(reader.Open("a_folder.dat"), SaveReader::OpenResult::Bad);
    EXPECT_TRUE(reader.Failed());
    // Past the cap the file is not read at all.
    TestSupport::WriteFile("too_big.dat", std::string(SaveReader::kMaxFileSize + 1, '\0'));
    EXPECT_EQ(reader.Open("too_big.dat"), SaveReader::OpenResult::Bad);
    EXPECT_EQ(reader.Size(), 0u);
    TestSupport::WriteFile("small.dat", "abc");
    EXPECT_EQ(reader.Open("small.dat"), SaveReader::OpenResult::Ok);
    EXPECT_EQ(reader.Size(), 3u);
    EXPECT_FALSE(reader.Failed());
}

TEST_F(Commits, ReplaceTheFileAndIgnoreAStaleTemporary)
{
    TestSupport::WriteFile("s.dat", "old contents");
    TestSupport::WriteFile(Corvane::Platform::TemporaryPathFor("s.dat"), "left by a crash, longer than the new");
    SaveWriter writer;
    writer.Units(u"new");
    ASSERT_TRUE(writer.Commit("s.dat"));
    EXPECT_EQ(TestSupport::ReadFile("s.dat"), std::string("n\0e\0w\0", 6));
    EXPECT_FALSE(Corvane::Platform::FileExists(Corvane::Platform::TemporaryPathFor("s.dat")));
    EXPECT_FALSE(writer.Commit("")); // no profile: no path, nothing written
    EXPECT_FALSE(writer.Commit("no_such_folder/s.dat"));
}

TEST_F(Commits, AWriteThatFailsAfterAnyNumberOfBytesLeavesTheOldFileWhole)
{
    const std::string old = "the player's old progress";
    SaveWriter writer;
    for (int i = 0; i < 15; ++i)
        writer.U8(uint8_t('A' + i));
    for (size_t n = 0; n < writer.Tell(); ++n) {
        TestSupport::WriteFile("p.dat", old);
        size_t calls = 0;
        SetWriteSeam([n, &calls](size_t written, size_t wanted) {
            ++calls;
            return written < n ? std::min(wanted, n - written) : 0; // the disk is full after n bytes
        });
        EXPECT_FALSE(writer.Commit("p.dat")) << n;
        EXPECT_GT(calls, 0u);
        EXPECT_EQ(TestSupport::ReadFile("p.dat"), old) << n;
        EXPECT_FALSE(Corvane::Platform::FileExists(Corvane::Platform::TemporaryPathFor("p.dat"))) << n;
    }
    SetWriteSeam(nullptr);
    EXPECT_TRUE(writer.Commit("p.dat"));
    EXPECT_EQ(TestSupport::ReadFile("p.dat"), Text(writer.GetBytes()));
}

TEST_F(Commits, AProcessKilledAfterAnyNumberOfBytesLeavesTheOldFileWhole)
{
    const std::string old = "old settings";
    SaveWriter writer;
    for (int i = 0; i < 15; ++i)
        writer.U8(uint8_t(i));
    for (size_t n = 0; n < writer.Tell(); ++n) {
        TestSupport::WriteFile("k.dat", old);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes n bytes, then dies in the middle of its save.
            SetWriteSeam([n](size_t written, size_t wanted) -> size_t {
                if (written < n)
                    return std::min(wanted, n - written);
                _exit(3);
            });
            writer.Commit("k.dat");
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0) << n;
        EXPECT_EQ(TestSupport::ReadFile("k.dat"), old) << n;
        // The next save goes through whatever the crash left behind.
        EXPECT_TRUE(writer.Commit("k.dat"));
        EXPECT_EQ(TestSupport::ReadFile("k.dat"), Text(writer.GetBytes()));
    }
}
