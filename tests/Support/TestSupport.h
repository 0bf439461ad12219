#pragma once
// Shared test helpers: every test process runs in a scratch folder of its own, and fatal checks are
// recorded instead of asked.

#include <string>
#include <vector>

namespace TestSupport {

// The fixture folder tests/data.
std::string DataPath(const std::string& relative = "");
// Reads a whole file as text ("" when missing).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);
// How often part stands in text, not overlapping (a log line written so many times).
size_t CountOccurrences(const std::string& text, const std::string& part);

// Sets an environment variable (null: unsets it) while it lives, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::string mOld;
    bool mHad = false;
};

// A small disk of its own (a tmpfs of 1 MB, which only root may mount) on a folder while it lives. It is let
// go at the end even while files there are open (a game the test ends later).
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mMounted; }
    // The free space of the disk the path is on.
    static size_t Free(const std::string& path);
    // A file of another program takes all of the disk but `bytes` (a whole number of blocks), or less of
    // it, as far as it goes.
    void LeaveFree(size_t bytes);

private:
    std::string mFolder;
    bool mMounted;
};

// Records every fatal check made while it lives, answering OK.
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    const std::vector<std::string>& Reports() const { return mReports; }
    size_t Count() const { return mReports.size(); }
    // True when some report's description contains the text.
    bool Saw(const std::string& text) const;
    void Clear() { mReports.clear(); }

private:
    std::vector<std::string> mReports;
};

} // namespace TestSupport
