#pragma once
// The line-based text sources of the content tools. Each line is a command word followed by plain words and
// key=value options; "#" starts a comment; a word or a value may be quoted ("two words", with \" and \\).
// Every accessor reports a bad or missing value as a ToolError naming the file and the line.

#include <map>
#include <string>
#include <vector>

#include "ToolKit/Rgba.h"

namespace Tools {

class SourceLine {
public:
    SourceLine(std::string file, int number) : mFile(std::move(file)), mNumber(number) {}

    const std::string& Command() const { return mWords.front(); }
    size_t WordCount() const { return mWords.size(); }
    int Number() const { return mNumber; }
    const std::string& File() const { return mFile; }

    // Plain word i (0 is the command); `what` names it in the error when it is missing.
    const std::string& Word(size_t i, const char* what) const;
    double NumberWord(size_t i, const char* what) const;

    bool Has(const std::string& key) const { return mOptions.count(key) != 0; }
    std::string Text(const std::string& key, const std::string& fallback) const;
    double Value(const std::string& key, double fallback) const;
    // A value that must lie in [low, high].
    double Value(const std::string& key, double fallback, double low, double high) const;
    Rgba Colour(const std::string& key, const Rgba& fallback) const;
    // A comma-separated list of numbers ("1,2.5,-3"); empty when the option is absent.
    std::vector<double> Numbers(const std::string& key) const;
    // Every option, by key.
    const std::map<std::string, std::string>& Options() const { return mOptions; }
    // Options not in the list are errors, so that a misspelt key is never silently ignored.
    void AllowOnly(const std::vector<std::string>& keys) const;
    // At most `count` plain words after the command.
    void AllowWords(size_t count) const;

    [[noreturn]] void Fail(const std::string& message) const;

private:
    friend std::vector<SourceLine> ParseTextSource(const std::string& text, const std::string& file);
    std::string mFile;
    int mNumber;
    std::vector<std::string> mWords;
    std::map<std::string, std::string> mOptions;
};

// The lines that hold a command, in file order.
std::vector<SourceLine> ParseTextSource(const std::string& text, const std::string& file);
std::vector<SourceLine> ReadTextSource(const std::string& path);

// Parses a whole number or decimal; false for anything else.
bool ParseNumber(const std::string& text, double& out);

} // namespace Tools
