/*
 * Small test helpers: a path into the fixture data, whole-file reading and writing, and
 * non-overlapping substring counts. Three guards undo their work on destruction: one puts an
 * environment variable back, one mounts a 1 MB tmpfs and detaches it, and one installs an assert
 * handler that records reports and answers OK.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include "Log/ReportAssert.h"

namespace TestSupport {

std::string DataPath(const std::string& relative)
{
    return std::string(CORVANE_TEST_DATA) + "/" + relative;
}

size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The empty-part test ends the loop at once, so an empty part counts 0. Each search resumes
    // past the whole match, so "aaaa" holds "aa" twice, not three times.
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : mName(name)
{
    // Whether the variable existed is kept, so the destructor unsets one the test created instead
    // of setting it to an empty value.
    if (const char* old = std::getenv(name))
        mOld = old, mHad = true;
    value ? setenv(name, value, 1) : unsetenv(name);
}

ScopedVariable::~ScopedVariable() { mHad ? setenv(mName, mOld.c_str(), 1) : unsetenv(mName); }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

SmallDisk::SmallDisk(const std::string& folder)
    : mFolder(folder), mMounted(::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0)
{
}

SmallDisk::~SmallDisk()
{
    if (mMounted)
        ::umount2(mFolder.c_str(), MNT_DETACH);
}

size_t SmallDisk::Free(const std::string& path)
{
    struct statvfs disk {};
    // The space an unprivileged writer may use, in bytes, or 0 when statvfs fails.
    return ::statvfs(path.c_str(), &disk) == 0 ? size_t(disk.f_bavail) * disk.f_frsize : 0;
}

void SmallDisk::LeaveFree(size_t bytes)
{
    // Written out, not a hole: a file with holes takes no room.
    const std::string other = mFolder + "/another program's file";
    const size_t free = Free(mFolder);
    // With 1000000 free and 200000 asked, 800000 bytes are appended to the filler. With 4096 free
    // and 12288 asked, the filler shrinks by 8192, and the min keeps the cut from exceeding the
    // filler's size.
    if (free > bytes)
        std::ofstream(other, std::ios::binary | std::ios::app) << std::string(free - bytes, 'x');
    else if (std::filesystem::exists(other)) {
        const size_t size = std::filesystem::file_size(other);
        std::filesystem::resize_file(other, size - std::min(size, bytes - free));
    }
}

AssertRecorder::AssertRecorder()
{
    Corvane::SetAssertHandler([this](const std::string& report) {
        mReports.push_back(report);
        return int(Corvane::ASSERT_OK);
    });
}

AssertRecorder::~AssertRecorder()
{
    // Passing nullptr replaces the handler that captured this, before the recorder it points to is
    // gone.
    Corvane::SetAssertHandler(nullptr);
}

bool AssertRecorder::Saw(const std::string& text) const
{
    for (const std::string& r : mReports)
        if (r.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace TestSupport
