// The tests' main: every test process runs headless, in a scratch folder of its own, and no fatal check may
// stop it on a dialog. Kept apart from the helpers, so that a program with a main of its own (a benchmark)
// can use them.

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Log/ReportAssert.h"
#include "Platform/CrashReport.h"

namespace {
// Each test process works in a fresh folder, since the program writes its files into the working folder.
class ScratchFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::current_path() / "scratch-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            mPath = made;
            std::filesystem::current_path(mPath);
        }
    }
    void TearDown() override
    {
        if (mPath.empty())
            return;
        std::filesystem::current_path(std::filesystem::path(mPath).parent_path());
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

private:
    std::string mPath;
};

// And each case in a fresh folder inside it, removed after the case: a file one case leaves behind (a
// picture, a level file) must not change what the next sees, so that a binary run whole passes as its cases
// run one by one.
class CaseFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        mParent = std::filesystem::current_path().string();
        std::string pattern = mParent + "/case-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) {
            mPath = made;
            std::filesystem::current_path(mPath);
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (mPath.empty())
            return;
        std::error_code ignored;
        std::filesystem::current_path(mParent, ignored);
        std::filesystem::remove_all(mPath, ignored);
        mPath.clear();
    }

private:
    std::string mParent;
    std::string mPath;
};
} // namespace

// Mesa's EGL and software driver are unloaded when the last window closes, which leaves the leak checker
// unable to name the memory they keep for good. Pinning them keeps their names for its suppressions.
static void PinGraphicsDrivers()
{
    for (const char* name : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

// This toolchain's sanitizer runtime can read a garbage dynamic-TLS record of the GL driver's threads and
// crash its leak check at exit, depending only on how the test binary happens to be laid out. It then
// leaves dynamic TLS alone; the engine keeps nothing there.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    // Tests run headless whoever starts them: SDL's offscreen video over Mesa's software renderer, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // A crash test's child, started afresh for the crash's box: the box (headless, its text on stderr), no tests.
    if (Corvane::Platform::ShowCrashBoxIfAsked(argc, argv))
        return 0;
    PinGraphicsDrivers();
    ::testing::InitGoogleTest(&argc, argv);
    // No fatal check may stop a test run on a dialog.
    Corvane::SetAssertHandler([](const std::string&) { return int(Corvane::ASSERT_OK); });
    ::testing::AddGlobalTestEnvironment(new ScratchFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseFolder);
    return RUN_ALL_TESTS();
}
