#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Log/ReportAssert.h"

namespace TestSupport {

std::string DataPath(const std::string& relative)
{
    return std::string(CORVANE_TEST_DATA) + "/" + relative;
}

size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : mName(name)
{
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

AssertRecorder::AssertRecorder()
{
    Corvane::SetAssertHandler([this](const std::string& report) {
        mReports.push_back(report);
        return int(Corvane::ASSERT_OK);
    });
}

AssertRecorder::~AssertRecorder()
{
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
