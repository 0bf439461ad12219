#pragma once
// Shows or hides the window system's arrow over the client area.

namespace Corvane::Platform {

void ShowSystemCursor(bool visible);

} // namespace Corvane::Platform
