#pragma once
// Cutting a drawn picture down to a clip area: the part of a source rectangle, drawn with its top-left at
// (x, y), that lies inside the clip rectangle.

#include "Util/Rect.h"

namespace Corvane {

// False when nothing of it is inside (an edge that only touches counts as outside). Otherwise src is
// narrowed to the visible part and (x, y) moved to where that part starts.
inline bool ClipToArea(Rect& src, const Rect& clip, float& x, float& y)
{
    const float w = src.right - src.left;
    const float h = src.bottom - src.top;
    if (!(clip.right > x && clip.bottom > y && clip.left < x + w && clip.top < y + h))
        return false;
    if (clip.right < x + w)
        src.right -= x + w - clip.right;
    if (clip.left > x) {
        src.left += clip.left - x;
        x = clip.left;
    }
    if (clip.bottom < y + h)
        src.bottom -= y + h - clip.bottom;
    if (clip.top > y) {
        src.top += clip.top - y;
        y = clip.top;
    }
    return true;
}

} // namespace Corvane
