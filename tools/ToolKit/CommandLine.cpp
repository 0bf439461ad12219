/*
 * Parses argv into valued options, flags and positional arguments, and wraps a tool's body so that
 * help, a wrong argument count and a ToolError each end in a message and an exit code. RunTool
 * builds the CommandLine, which throws on an unknown option, then checks the positional count
 * before calling the body. Option values are read later by name through Text or Number.
 */
#include "ToolKit/CommandLine.h"

#include <cstdio>

#include "ToolKit/TextSource.h"
#include "ToolKit/ToolError.h"

namespace Tools {

CommandLine::CommandLine(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "--" (size 2) and any single-dash word count as positionals. When a name is in
        // both sets, the flag check comes first and wins.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::string name = arg.substr(2);
            if (flags.count(name)) {
                mFlags.insert(name);
            } else if (valued.count(name)) {
                if (i + 1 >= argc)
                    throw ToolError("option --" + name + " needs a value");
                // A repeated option keeps its last value. The next word is taken as the value even
                // when it starts with "--", so "--quality --x" gives quality the text "--x".
                mValues[name] = argv[++i];
            } else {
                throw ToolError("unknown option --" + name);
            }
        } else {
            mPositionals.push_back(arg);
        }
    }
}

std::string CommandLine::Text(const std::string& name, const std::string& fallback) const
{
    auto found = mValues.find(name);
    return found == mValues.end() ? fallback : found->second;
}

double CommandLine::Number(const std::string& name, double fallback) const
{
    auto found = mValues.find(name);
    if (found == mValues.end())
        return fallback;
    double value = 0.0;
    // A malformed value is reported only when the tool asks for it, so a bad value for an option
    // the tool never reads passes unnoticed.
    if (!ParseNumber(found->second, value))
        throw ToolError("option --" + name + " must be a number, not '" + found->second + "'");
    return value;
}

int RunTool(const ToolDescription& tool, int argc, char** argv, const std::function<void(const CommandLine&)>& body)
{
    std::set<std::string> flags = tool.flags;
    // Every tool gets --help without declaring it. It is checked before the positional count, so
    // "tool --help" with no files prints the usage and returns 0.
    flags.insert("help");
    try {
        CommandLine line(argc, argv, tool.valued, flags);
        if (line.Has("help")) {
            std::printf("usage: %s %s", tool.name, tool.usage);
            return 0;
        }
        if (line.Positionals().size() != tool.positionals) {
            std::fprintf(stderr, "%s: expected %zu arguments, got %zu\nusage: %s %s", tool.name, tool.positionals,
                line.Positionals().size(), tool.name, tool.usage);
            return 1;
        }
        body(line);
        return 0;
    } catch (const ToolError& error) {
        std::fprintf(stderr, "%s: error: %s\n", tool.name, error.what());
        return 1;
    }
}

} // namespace Tools
