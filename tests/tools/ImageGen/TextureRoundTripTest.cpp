/*
 * Walks every file under the run folder's media directory, rebuilds the RGBA picture the tools
 * wrote from each PNG or colour JPEG, and loads it by its relative name through the texture
 * manager on a recording device. Each uploaded texture must match that picture in size and in
 * every texel, and at least nine pictures must be compared.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"
#include "TestSupport.h"

using namespace Tools;

// Every generated picture, loaded by the engine's texture manager on the recording device, uploads the texels
// the tools wrote: straight alpha from a PNG, and a JPEG's colour with the grey of its "_a" companion as alpha.
TEST(TextureRoundTrip, GeneratedPicturesLoadWithTheTexelsTheToolsWrote)
{
    namespace fs = std::filesystem;
    const std::string media = std::string(CORVANE_RUN_DIR) + "/media";
    Corvane::FileSysManager files;
    // The texture manager is asked for names relative to media, so the file system searches that
    // folder.
    files.AddPath(media);
    Corvane::Platform::RecordingGraphicsDevice device;
    Corvane::TextureManager textures{&device};
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(media)) {
        const std::string name = fs::relative(entry.path(), media).generic_string(), path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        RgbaImage expected;
        if (extension == ".png") {
            expected = ReadPng(path);
        } else if (extension == ".jpg" && name.find("_a.jpg") == std::string::npos) {
            // A colour JPEG gets its alpha from its companion's first byte per pixel, which is the
            // red channel of that grey image.
            expected = ReadJpeg(path);
            RgbaImage alpha = ReadJpeg(AlphaCompanionName(path));
            ASSERT_EQ(alpha.pixels.size(), expected.pixels.size()) << name;
            // i starts at 3, the alpha byte of pixel 0, and i - 3 is that pixel's first byte in
            // the companion; for example, i = 7 reads companion byte 4.
            for (size_t i = 3; i < expected.pixels.size(); i += 4)
                expected.pixels[i] = alpha.pixels[i - 3];
        } else {
            // Other files, and the alpha companions themselves, are not compared on their own.
            continue;
        }
        Corvane::Texture* texture = textures.GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        const auto* texels = static_cast<const Corvane::Platform::RecordingTexture*>(texture->GetDeviceTexture());
        ASSERT_EQ(texels->Width(), expected.width) << name;
        ASSERT_EQ(texels->Height(), expected.height) << name;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x) {
                const uint8_t* p = expected.At(x, y);
                // Texels are packed as ARGB in one word, so the RGBA bytes (10, 20, 30, 255) must
                // read back as 0xFF0A141E.
                ASSERT_EQ(texels->Texel(x, y), uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2])
                    << name << " at " << x << "," << y;
            }
        ++pictures;
    }
    EXPECT_GE(pictures, 9) << "sprites, buttons, the frame and the font sheets";
}
