/*
 * Holds one replaceable reader function in a function-local static; ReadTextureFile clears the
 * output first and returns false when no reader is set.
 */
#include "Render/TextureFile.h"

namespace Corvane {

namespace {
TextureFileSource& Source()
{
    static TextureFileSource source;
    return source;
}
} // namespace

bool ReadTextureFile(const std::string& name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const TextureFileSource& source = Source();
    return source && source(name, bytes);
}

void SetTextureFileSource(TextureFileSource source)
{
    Source() = std::move(source);
}

} // namespace Corvane
