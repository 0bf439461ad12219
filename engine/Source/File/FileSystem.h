#pragma once
// Base of a source of data files: something that can read a whole file by path.

#include <string>

namespace Corvane {

class FileData;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual const std::string& GetTypeName() const = 0;
    // Reads the whole file into out; false when the source has no such file or it cannot be read.
    virtual bool Read(const std::string& path, const char* mode, FileData& out) = 0;
};

} // namespace Corvane
