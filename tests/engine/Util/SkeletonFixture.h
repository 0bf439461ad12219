#pragma once
// Skeleton and animation tests write their Lua descriptions into the working folder, where the file
// system finds them, and read back what was logged.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

class SkeletonFixture : public ::testing::Test {
protected:
    // Writes the script under that name and returns the name.
    static std::string Put(const std::string& name, const std::string& script)
    {
        TestSupport::WriteFile(name, script);
        return name;
    }
    static size_t CountLogged(const std::string& text)
    {
        const std::string log = TestSupport::ReadFile("log.log");
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
            ++count;
        return count;
    }

    Corvane::FileSysManager mFiles;
    Corvane::LogManager mLog{Corvane::LogManager::LOG_FILE};
};
