#include "RenderTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <jpeglib.h>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"

namespace RenderTest {

void MakeQuad(RenderData& rd, Texture* texture, float x, float y, float w, float h, uint32_t colour)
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

std::vector<XY> Positions(const Vertex* v, size_t n)
{
    std::vector<XY> out;
    for (size_t i = 0; i < n; ++i)
        out.emplace_back(v[i].x, v[i].y);
    return out;
}

std::vector<XY> Uvs(const Vertex* v, size_t n)
{
    std::vector<XY> out;
    for (size_t i = 0; i < n; ++i)
        out.emplace_back(v[i].u, v[i].v);
    return out;
}

namespace {

// The picture a pixel function describes, in the tools' form (CMYK files take C, M, Y from inverted R, G, B).
Tools::RgbaImage Picture(int width, int height, const std::function<uint32_t(int, int)>& pixel, bool cmyk = false)
{
    Tools::RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = cmyk ? ~pixel(x, y) & 0x00FFFFFFu : pixel(x, y);
            uint8_t* p = image.At(x, y);
            p[0] = uint8_t(Red(c));
            p[1] = uint8_t(Green(c));
            p[2] = uint8_t(Blue(c));
            p[3] = uint8_t(Alpha(c));
        }
    return image;
}

// The content tools never write CMYK (the engine refuses it), so that one file is made here.
std::vector<uint8_t> EncodeCmykJpeg(int width, int height, const std::function<uint32_t(int, int)>& pixel)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Tools::RgbaImage image = Picture(width, height, pixel, true);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {image.At(0, int(cinfo.next_scanline))};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace

std::vector<uint8_t> EncodeJpeg(int width, int height, JpegKind kind, const std::function<uint32_t(int, int)>& pixel)
{
    if (kind == JpegKind::Cmyk)
        return EncodeCmykJpeg(width, height, pixel);
    // At the top quality, so that flat areas come back with their exact colours. A grey file is the tools'
    // alpha companion, its grey taken from the alpha: here from the red channel.
    Tools::RgbaImage image = Picture(width, height, pixel);
    if (kind == JpegKind::Grey)
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            image.pixels[i + 3] = image.pixels[i];
    const auto plane = kind == JpegKind::Grey ? Tools::JpegPlane::Alpha : Tools::JpegPlane::Colour;
    return Bytes(Tools::EncodeJpeg(image, plane, 100, "fixture.jpg"));
}

std::vector<uint8_t> EncodePng(int width, int height, bool alpha, const std::function<uint32_t(int, int)>& pixel)
{
    // The tools write a picture without transparency as an RGB file.
    Tools::RgbaImage image = Picture(width, height, alpha ? pixel : [&](int x, int y) { return pixel(x, y) | 0xFF000000u; });
    return Bytes(Tools::EncodePng(image, "fixture.png"));
}

TestFiles::TestFiles() : mManager(std::make_unique<FileSysManager>()) {}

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

LogCapture::LogCapture() : mLog(std::make_unique<LogManager>(LogManager::LOG_FILE | LogManager::LOG_TRACE)) {}

LogCapture::~LogCapture() = default;

std::string LogCapture::Text() const { return TestSupport::ReadFile("log.log"); }

bool LogCapture::Has(const std::string& line) const
{
    std::istringstream text(Text());
    // Each line begins with its time, "hh:mm:ss: ".
    for (std::string l; std::getline(text, l);)
        if (l.size() >= 10 && l.substr(10) == line)
            return true;
    return false;
}

} // namespace RenderTest
