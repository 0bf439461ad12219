#pragma once
// The one way a content tool reports a failure: the message says what went wrong and in which file.

#include <stdexcept>
#include <string>

namespace Tools {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tools
