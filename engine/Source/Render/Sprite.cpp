/*
 * Builds a sprite from an image name, building the quad even for "empty", or through LoadFromTable
 * from a file's table.
 */
#include "Render/Sprite.h"

namespace Corvane {

Sprite::Sprite(const std::string& image)
{
    if (image != "empty")
        LoadImage(image);
    BuildQuad();
}

Sprite::Sprite(const std::string& file, const std::string& table)
{
    ReadDescription(file, table, [this](const LuaObject& description) { LoadFromTable(description); });
}

} // namespace Corvane
