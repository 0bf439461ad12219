/*
 * Splits a text source into SourceLines of words and key=value options, and gives each line
 * checked accessors whose failures are "file:line: message" ToolErrors. ParseTextSource walks the
 * text one newline at a time and tokenises each line. Tool readers then fetch words by index and
 * options by key, and AllowOnly and AllowWords reject anything left over.
 */
#include "ToolKit/TextSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed and the value must be finite, so "1.5x", "inf" and "nan" are
    // refused even though strtod reads the latter two.
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

void SourceLine::Fail(const std::string& message) const
{
    // Fail always throws, so callers such as Word can go on after it as if the check had passed.
    throw ToolError(mFile + ":" + std::to_string(mNumber) + ": " + message);
}

const std::string& SourceLine::Word(size_t i, const char* what) const
{
    if (i >= mWords.size())
        Fail("'" + Command() + "' needs " + what);
    return mWords[i];
}

// Word fails first when the word is missing, so mWords[i] in the message is in range.
double SourceLine::NumberWord(size_t i, const char* what) const
{
    double value = 0.0;
    if (!ParseNumber(Word(i, what), value))
        Fail(std::string(what) + " must be a number, not '" + mWords[i] + "'");
    return value;
}

std::string SourceLine::Text(const std::string& key, const std::string& fallback) const
{
    auto found = mOptions.find(key);
    return found == mOptions.end() ? fallback : found->second;
}

double SourceLine::Value(const std::string& key, double fallback) const
{
    auto found = mOptions.find(key);
    if (found == mOptions.end())
        return fallback;
    double value = 0.0;
    if (!ParseNumber(found->second, value))
        Fail(key + " must be a number, not '" + found->second + "'");
    return value;
}

double SourceLine::Value(const std::string& key, double fallback, double low, double high) const
{
    double value = Value(key, fallback);
    // std::to_string prints six decimals, so the message reads like "between -1.000000 and
    // 1.000000".
    if (value < low || value > high)
        Fail(key + " must lie between " + std::to_string(low) + " and " + std::to_string(high));
    return value;
}

Rgba SourceLine::Colour(const std::string& key, const Rgba& fallback) const
{
    auto found = mOptions.find(key);
    if (found == mOptions.end())
        return fallback;
    std::optional<Rgba> colour = ParseRgba(found->second);
    if (!colour)
        Fail(key + " must be a colour #rrggbb or #rrggbbaa, not '" + found->second + "'");
    return *colour;
}

// "1,2.5" gives {1, 2.5}; an empty piece, as in "1,,2" or a trailing comma, fails because empty
// text is not a number. A missing key gives an empty vector.
std::vector<double> SourceLine::Numbers(const std::string& key) const
{
    std::vector<double> numbers;
    auto found = mOptions.find(key);
    if (found == mOptions.end())
        return numbers;
    const std::string& text = found->second;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double value = 0.0;
        // When no comma is left, comma is npos and substr takes the rest of the text.
        if (!ParseNumber(text.substr(start, comma - start), value))
            Fail(key + " must be numbers separated by commas, not '" + text + "'");
        numbers.push_back(value);
        if (comma == std::string::npos)
            return numbers;
        start = comma + 1;
    }
}

void SourceLine::AllowOnly(const std::vector<std::string>& keys) const
{
    for (const auto& [key, value] : mOptions)
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail("'" + Command() + "' has no option '" + key + "'");
}

void SourceLine::AllowWords(size_t count) const
{
    // AllowWords(count) permits count words after the first; with count 2, a fourth word fails.
    if (mWords.size() > count + 1)
        Fail("'" + Command() + "' takes " + std::to_string(count) + " words, found '" + mWords[count + 1] + "' too many");
}

std::vector<SourceLine> ParseTextSource(const std::string& text, const std::string& file)
{
    std::vector<SourceLine> lines;
    // A UTF-8 byte-order mark, as some editors save one, is no part of the first line.
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        // number counts every line, including blank and comment lines, so messages match an
        // editor's line numbers.
        SourceLine line(file, number);
        size_t i = pos;
        while (i < end) {
            char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            // '#' starts a comment only at the start of a token; inside a token such as "a#b" it
            // is kept.
            if (c == '#')
                break;
            // One token: unquoted characters and quoted stretches up to the next blank.
            std::string token;
            bool quoted = false;
            size_t equals = std::string::npos;
            // Quoted and unquoted stretches join into one token: ab"c d"e gives "abc de".
            while (i < end && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                if (text[i] == '"') {
                    quoted = true;
                    ++i;
                    bool closed = false;
                    while (i < end) {
                        // Inside quotes, a backslash takes the next character as it is, so \"
                        // gives a quote mark.
                        if (text[i] == '\\' && i + 1 < end) {
                            token += text[i + 1];
                            i += 2;
                        } else if (text[i] == '"') {
                            closed = true;
                            ++i;
                            break;
                        } else {
                            token += text[i++];
                        }
                    }
                    if (!closed)
                        line.Fail("a quoted text is not closed");
                } else {
                    // Only an '=' seen before any quote splits the token: text="a=b" is option
                    // text with value a=b, while "x"=y is the word x=y.
                    if (text[i] == '=' && equals == std::string::npos && !quoted)
                        equals = token.size();
                    token += text[i++];
                }
            }
            // equals > 0 keeps "=5" a word, and the first token on a line is always a word, so the
            // command itself is never an option.
            if (equals != std::string::npos && equals > 0 && !line.mWords.empty()) {
                std::string key = token.substr(0, equals);
                if (line.mOptions.count(key))
                    line.Fail("option '" + key + "' is given twice");
                line.mOptions[key] = token.substr(equals + 1);
            } else {
                line.mWords.push_back(token);
            }
        }
        // Blank and comment-only lines yield no SourceLine.
        if (!line.mWords.empty())
            lines.push_back(std::move(line));
        // Past the last line, end + 1 goes beyond the text and ends the loop.
        pos = end + 1;
    }
    return lines;
}

std::vector<SourceLine> ReadTextSource(const std::string& path)
{
    return ParseTextSource(ReadWholeFile(path), path);
}

} // namespace Tools
