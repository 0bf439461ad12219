/*
 * Reads and writes whole files in binary mode, turning each failure into a ToolError that names
 * the path or folder. Writing creates the parent folders before opening the file.
 */
#include "ToolKit/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ToolKit/ToolError.h"

namespace Tools {

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ToolError(path + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void MakeParentFolders(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is nothing to create.
    if (parent.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error)
        throw ToolError(parent.string() + ": cannot make the folder (" + error.message() + ")");
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    MakeParentFolders(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream's state covers both a failed open and a failed write, so this one check catches
    // either.
    if (!out)
        throw ToolError(path + ": cannot be written");
}

} // namespace Tools
