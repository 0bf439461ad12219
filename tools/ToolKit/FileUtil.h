#pragma once
// Whole-file reading and writing for the tools; failures are ToolErrors naming the file.

#include <string>

namespace Tools {

std::string ReadWholeFile(const std::string& path);
// Writes the bytes, making the parent folders first.
void WriteWholeFile(const std::string& path, const std::string& bytes);
void MakeParentFolders(const std::string& path);

} // namespace Tools
