#pragma once
// The command line of a content tool: "--name value" options, "--name" flags and positional arguments,
// and the common frame of a tool's main: usage on --help or a wrong call, one error line on failure.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tools {

class CommandLine {
public:
    // Unknown options and options without their value are ToolErrors.
    CommandLine(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags);

    bool Has(const std::string& name) const { return mValues.count(name) != 0 || mFlags.count(name) != 0; }
    std::string Text(const std::string& name, const std::string& fallback) const;
    double Number(const std::string& name, double fallback) const;
    const std::vector<std::string>& Positionals() const { return mPositionals; }

private:
    std::map<std::string, std::string> mValues;
    std::set<std::string> mFlags;
    std::vector<std::string> mPositionals;
};

struct ToolDescription {
    const char* name;
    const char* usage; // printed after "usage: <name> "
    std::set<std::string> valued;
    std::set<std::string> flags;
    size_t positionals;
};

// Parses the command line and runs the body: 0 on success, 1 (after a message on stderr) on any failure.
int RunTool(const ToolDescription& tool, int argc, char** argv, const std::function<void(const CommandLine&)>& body);

} // namespace Tools
