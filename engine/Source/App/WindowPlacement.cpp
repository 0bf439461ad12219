/*
 * Computes where a windowed game goes. When the client area plus a frame on each side and the
 * caption exceeds the work area, the client is shrunk at its own aspect ratio. The outer window is
 * then centred in the work area.
 */
#include "App/WindowPlacement.h"

namespace Corvane {

WindowPlacement ComputeWindowedPlacement(int width, int height, const Platform::ScreenMetrics& m)
{
    WindowPlacement p;
    p.clientWidth = width;
    p.clientHeight = height;
    const int decorationWidth = 2 * m.frame;
    const int decorationHeight = m.caption + 2 * m.frame;
    const int workWidth = m.workArea.width;
    const int workHeight = m.workArea.height;

    // A size or work area that is not positive skips the fitting: the size asked for is kept and
    // only centred.
    if (width > 0 && height > 0 && workWidth > 0 && workHeight > 0 &&
        (width + decorationWidth > workWidth || height + decorationHeight > workHeight)) {
        // Fit the height first, then the width, keeping the game's aspect ratio.
        int fitHeight = workHeight - decorationHeight;
        // Example: 1600x900 in a 1280x720 work area with no frame gives fitHeight 720 and fitWidth
        // 1600 / 900 * 720 = 1280, which fits the width.
        int fitWidth = int(float(width) / float(height) * float(fitHeight));
        if (fitWidth > workWidth - decorationWidth) {
            fitWidth = workWidth - decorationWidth;
            fitHeight = int(float(height) / float(width) * float(fitWidth));
        }
        p.clientWidth = fitWidth > 1 ? fitWidth : 1;
        p.clientHeight = fitHeight > 1 ? fitHeight : 1;
    }

    const int outerWidth = p.clientWidth + decorationWidth;
    const int outerHeight = p.clientHeight + decorationHeight;
    p.x = m.workArea.x + workWidth / 2 - outerWidth / 2;
    p.y = m.workArea.y + workHeight / 2 - outerHeight / 2;
    return p;
}

} // namespace Corvane
