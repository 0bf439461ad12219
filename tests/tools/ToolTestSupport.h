#pragma once
// What the tool tests share: the message of the ToolError a step raises, and a tool run as the build runs it.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "ToolKit/ToolError.h"

// "" when the step raises nothing.
inline std::string ToolErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Tools::ToolError& error) {
        return error.what();
    }
    return "";
}

struct ToolOutcome {
    int status;         // the exit status, -1 when the program did not end normally
    std::string output; // what it wrote to stdout and stderr
};

// Runs a program of the build's tools folder (such as "ImageGen/imagegen") with the arguments.
inline ToolOutcome RunToolProgram(const std::string& program, const std::string& arguments)
{
    const std::string command = std::string(CORVANE_BINARY_DIR) + "/tools/" + program + " " + arguments + " 2>&1";
    ToolOutcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}
