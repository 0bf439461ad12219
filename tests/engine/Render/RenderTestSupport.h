#pragma once
// Helpers of the render tests: images made on the spot by the content tools' encoders (so each test says
// exactly which texels it expects), image files in the working folder, the log read back, and the headers
// every render test uses.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RecordingScene.h"
#include "TestSupport.h"
#include "Util/Rect.h"
#include "Util/Vertex.h"

namespace Corvane {
class FileSysManager;
class LogManager;
} // namespace Corvane

namespace RenderTest {
using namespace Corvane;
using Platform::RecordingGraphicsDevice;

enum class JpegKind { Grey, Rgb, Cmyk };

// pixel(x, y) gives 0xAARRGGBB; grey files take the red channel, CMYK files invert R, G, B into C, M, Y.
// A PNG without alpha is an RGB file.
std::vector<uint8_t> EncodeJpeg(int width, int height, JpegKind kind, const std::function<uint32_t(int, int)>& pixel);
std::vector<uint8_t> EncodePng(int width, int height, bool alpha, const std::function<uint32_t(int, int)>& pixel);
inline std::vector<uint8_t> FlatPng(int width, int height, uint32_t colour, bool alpha = true)
{
    return EncodePng(width, height, alpha, [colour](int, int) { return colour; });
}

// A quad in the sprites' corner order (bottom-left, bottom-right, top-right, top-left), the whole image
// from v = 0 at its top, in one vertex colour.
void MakeQuad(RenderData& rd, Texture* texture, float x, float y, float w, float h, uint32_t colour = 0xFFFFFFFF);

inline int Alpha(uint32_t c) { return int(c >> 24); }
inline int Red(uint32_t c) { return int((c >> 16) & 0xFF); }
inline int Green(uint32_t c) { return int((c >> 8) & 0xFF); }
inline int Blue(uint32_t c) { return int(c & 0xFF); }

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Positions and texture coordinates of vertices, and the edges of a rectangle, for comparing in one go.
using XY = std::pair<float, float>;
std::vector<XY> Positions(const Vertex* v, size_t n);
std::vector<XY> Uvs(const Vertex* v, size_t n);
inline std::vector<XY> Positions(const std::vector<Vertex>& v) { return Positions(v.data(), v.size()); }
inline std::vector<XY> Uvs(const std::vector<Vertex>& v) { return Uvs(v.data(), v.size()); }
inline std::array<float, 4> Edges(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
using E = std::array<float, 4>;

using TestSupport::RecordingScene;

// A file system manager over the working folder, and the files a test puts there (removed again at the end).
class TestFiles {
public:
    TestFiles();
    ~TestFiles();
    void Put(const std::string& name, const std::vector<uint8_t>& bytes);
    void Put(const std::string& name, const std::string& text) { Put(name, Bytes(text)); }

private:
    std::unique_ptr<FileSysManager> mManager;
    std::vector<std::string> mWritten;
};

// A log manager writing "log.log", its trace lines too, while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string Text() const;
    // True when some line is exactly this text (after its time).
    bool Has(const std::string& line) const;

private:
    std::unique_ptr<LogManager> mLog;
};

} // namespace RenderTest

using namespace RenderTest;
