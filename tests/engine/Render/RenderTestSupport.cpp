#include "RenderTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <jpeglib.h>
#include <png.h>

#include "Log/LogManager.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/RenderData.h"
#include "File/FileSysManager.h"
#include "TestSupport.h"

namespace RenderTest {

void MakeQuad(Corvane::RenderData& rd, Corvane::Texture* texture, float x, float y, float w, float h, uint32_t colour)
{
    rd.Allocate(4);
    rd.SetData(0, x, y + h, 0.5f, 0.0f, 1.0f);
    rd.SetData(1, x + w, y + h, 0.5f, 1.0f, 1.0f);
    rd.SetData(2, x + w, y, 0.5f, 1.0f, 0.0f);
    rd.SetData(3, x, y, 0.5f, 0.0f, 0.0f);
    for (uint32_t i = 0; i < 4; ++i)
        rd.mVertexData[i].colour = colour;
    rd.mTexture = texture;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, JpegKind kind, const std::function<uint32_t(int, int)>& pixel)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    const int components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Rgb ? 3 : 4;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Rgb ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // Full-resolution colour, so that flat areas come back with their exact colours.
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            JSAMPLE* p = &row[size_t(x) * size_t(components)];
            if (kind == JpegKind::Grey) {
                p[0] = JSAMPLE(Red(c));
            } else if (kind == JpegKind::Rgb) {
                p[0] = JSAMPLE(Red(c));
                p[1] = JSAMPLE(Green(c));
                p[2] = JSAMPLE(Blue(c));
            } else {
                p[0] = JSAMPLE(255 - Red(c));
                p[1] = JSAMPLE(255 - Green(c));
                p[2] = JSAMPLE(255 - Blue(c));
                p[3] = 0;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::vector<uint8_t> EncodePng(int width, int height, bool alpha, const std::function<uint32_t(int, int)>& pixel)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(Red(c));
            p[1] = uint8_t(Green(c));
            p[2] = uint8_t(Blue(c));
            p[3] = uint8_t(Alpha(c));
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    if (!alpha) {
        // An opaque file: drop the alpha bytes and write RGB.
        image.format = PNG_FORMAT_RGB;
        for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
            rgba[o] = rgba[i];
            rgba[o + 1] = rgba[i + 1];
            rgba[o + 2] = rgba[i + 2];
        }
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

RecordingScene::RecordingScene()
{
    auto owned = std::make_unique<Corvane::Platform::RecordingGraphicsDevice>();
    mDevice = owned.get();
    mSystem = std::make_unique<Corvane::RenderSystem>(std::move(owned), 1024, 768, true);
}

RecordingScene::~RecordingScene() = default;

Corvane::TextureManager& RecordingScene::Textures()
{
    return *mSystem->GetTextureManager();
}

std::vector<Corvane::Vertex> RecordingScene::Capture(const std::function<void()>& draw)
{
    mSystem->BeginFrame();
    mSystem->SetRenderTarget(nullptr, false);
    mDevice->ClearLog();
    const size_t before = mDevice->Draws().size();
    draw();
    mSystem->RestoreRenderTarget();
    mSystem->Present();
    std::vector<Corvane::Vertex> vertices;
    const auto& draws = mDevice->Draws();
    mLastDrawCalls = draws.size() - before;
    mLastTextureId = mLastDrawCalls ? draws[before].textureId : 0;
    for (size_t i = before; i < draws.size(); ++i)
        vertices.insert(vertices.end(), draws[i].vertices.begin(), draws[i].vertices.end());
    return vertices;
}

TestFiles::TestFiles() : mManager(std::make_unique<Corvane::FileSysManager>()) {}

TestFiles::~TestFiles()
{
    mManager.reset();
    for (const std::string& name : mWritten)
        std::filesystem::remove(name);
}

void TestFiles::Put(const std::string& name, const std::vector<uint8_t>& bytes)
{
    TestSupport::WriteFile(name, std::string(bytes.begin(), bytes.end()));
    mWritten.push_back(name);
}

LogCapture::LogCapture() : mLog(std::make_unique<Corvane::LogManager>(Corvane::LogManager::LOG_FILE)) {}

LogCapture::~LogCapture() = default;

std::string LogCapture::Text() const
{
    return TestSupport::ReadFile("log.log");
}

bool LogCapture::Has(const std::string& line) const
{
    const std::string text = Text();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Each line begins with its time, "hh:mm:ss: ".
        const std::string_view l(text.data() + start, end - start);
        if (l.size() >= 10 && l.substr(10) == line)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace RenderTest
