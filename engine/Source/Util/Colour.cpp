#include "Util/Colour.h"

#include <cmath>

namespace Corvane {

static uint32_t ChannelByte(float c)
{
    if (std::isnan(c) || c <= 0.0f) // a NaN from data counts as 0
        return 0;
    if (c >= 1.0f)
        return 255;
    return uint32_t(int(double(c) * 255.0 + 0.5));
}

uint32_t Colour::GetARGB() const
{
    return ChannelByte(a) << 24 | ChannelByte(r) << 16 | ChannelByte(g) << 8 | ChannelByte(b);
}

} // namespace Corvane
