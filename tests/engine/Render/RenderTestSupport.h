#pragma once
// Helpers of the render tests: images made on the spot by the content tools' encoders (so each test says
// exactly which texels it expects), image files in the working folder, and the log read back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Util/Vertex.h"

namespace Corvane {
class FileSysManager;
class LogManager;
class RenderData;
class RenderSystem;
class Texture;
class TextureManager;
namespace Platform {
class RecordingGraphicsDevice;
}
} // namespace Corvane

namespace RenderTest {

enum class JpegKind { Grey, Rgb, Cmyk };

// pixel(x, y) gives 0xAARRGGBB; grey files take the red channel, CMYK files invert R, G, B into C, M, Y.
// A PNG without alpha is an RGB file.
std::vector<uint8_t> EncodeJpeg(int width, int height, JpegKind kind, const std::function<uint32_t(int, int)>& pixel);
std::vector<uint8_t> EncodePng(int width, int height, bool alpha, const std::function<uint32_t(int, int)>& pixel);

// A quad in the sprites' corner order (bottom-left, bottom-right, top-right, top-left), the whole image
// from v = 0 at its top, in one vertex colour.
void MakeQuad(Corvane::RenderData& rd, Corvane::Texture* texture, float x, float y, float w, float h,
              uint32_t colour = 0xFFFFFFFF);

// Colour channels of 0xAARRGGBB.
inline int Alpha(uint32_t c) { return int(c >> 24); }
inline int Red(uint32_t c) { return int((c >> 16) & 0xFF); }
inline int Green(uint32_t c) { return int((c >> 8) & 0xFF); }
inline int Blue(uint32_t c) { return int(c & 0xFF); }

// Text as file bytes (Lua description files).
inline std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A 1024 x 768 render system on the recording device, and the vertices that drawing steps send to it.
class RecordingScene {
public:
    RecordingScene();
    ~RecordingScene();
    Corvane::RenderSystem& System() { return *mSystem; }
    Corvane::Platform::RecordingGraphicsDevice& Device() { return *mDevice; }
    Corvane::TextureManager& Textures();
    // Runs draw inside a scene on the back buffer; every vertex that reached the device, in order.
    std::vector<Corvane::Vertex> Capture(const std::function<void()>& draw);
    // The number of draw calls the last capture made.
    size_t LastDrawCalls() const { return mLastDrawCalls; }
    // The device's id of the texture bound for the last capture's first draw (0 for none).
    int LastTextureId() const { return mLastTextureId; }

private:
    Corvane::Platform::RecordingGraphicsDevice* mDevice = nullptr;
    std::unique_ptr<Corvane::RenderSystem> mSystem;
    size_t mLastDrawCalls = 0;
    int mLastTextureId = 0;
};

// A file system manager over the working folder, and the files a test puts there (removed again at the end).
class TestFiles {
public:
    TestFiles();
    ~TestFiles();
    void Put(const std::string& name, const std::vector<uint8_t>& bytes);

private:
    std::unique_ptr<Corvane::FileSysManager> mManager;
    std::vector<std::string> mWritten;
};

// A log manager writing "log.log" while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string Text() const;
    // True when some line is exactly this text (after its time).
    bool Has(const std::string& line) const;

private:
    std::unique_ptr<Corvane::LogManager> mLog;
};

} // namespace RenderTest
