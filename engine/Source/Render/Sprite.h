#pragma once
// A plain drawable made from an image name ("empty" for none) or from a description table in a Lua file.

#include <string>

#include "Render/NullSprite.h"

namespace Corvane {

class Sprite : public NullSprite {
public:
    // Without a texture, to be filled from a table.
    Sprite() = default;
    explicit Sprite(const std::string& image);
    // Runs the Lua file and reads the global table of that name; without such a table the sprite stays
    // without texture.
    Sprite(const std::string& file, const std::string& table);
};

} // namespace Corvane
