#pragma once
// Where the texture loaders take a whole image file from. Tests may put a source of their own in place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane {

using TextureFileSource = std::function<bool(const std::string& name, std::vector<uint8_t>& bytes)>;

// Reads the named file whole; false when it cannot be found.
bool ReadTextureFile(const std::string& name, std::vector<uint8_t>& bytes);

// Replaces the source of the files; an empty function restores the default.
void SetTextureFileSource(TextureFileSource source);

} // namespace Corvane
