/*
 * Reads JPEG files into RgbaImage and encodes one plane of an RgbaImage to JPEG bytes through
 * libjpeg, with the "_a.jpg" companion holding the alpha. libjpeg's fatal errors are routed
 * through JumpBack, which longjmps to a setjmp in the caller. All state that the jump must leave
 * valid lives in a heap Decoding or Encoding object, and each path, normal or jumped, destroys the
 * libjpeg object, frees that state and then returns or throws. WriteJpegWithAlpha encodes both
 * planes before writing either file.
 */
#include "ToolKit/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to the caller,
// which then turns the kept message into a ToolError.
struct JumpingErrors {
    // Must stay the first member: libjpeg keeps a pointer to it, and KeepMessage and JumpBack cast
    // that pointer back to the whole JumpingErrors.
    jpeg_error_mgr base;
    jmp_buf back;
    // Holds the last formatted message; a later message overwrites an earlier one. The {}
    // initialisation leaves it empty when nothing was reported.
    char message[JMSG_LENGTH_MAX];
};

// Warnings (a file cut off inside its data, say) are kept rather than printed: the reader treats them as damage.
void KeepMessage(j_common_ptr info)
{
    JumpingErrors* errors = reinterpret_cast<JumpingErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
}

void JumpBack(j_common_ptr info)
{
    JumpingErrors* errors = reinterpret_cast<JumpingErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    // Returns 1 from the setjmp in ReadJpeg or EncodeJpeg, which then cleans up and throws.
    longjmp(errors->back, 1);
}

// Everything touched after setjmp lives here, on the heap, so that a jump leaves nothing undefined.
struct Decoding {
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    RgbaImage image;
    std::vector<uint8_t> row;
};

struct Encoding {
    jpeg_compress_struct info{};
    JumpingErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row;
};

} // namespace

RgbaImage ReadJpeg(const std::string& path)
{
    std::string bytes = ReadWholeFile(path);
    Decoding* d = new Decoding;
    d->info.err = jpeg_std_error(&d->errors.base);
    d->errors.base.error_exit = JumpBack;
    // Only decoding keeps warnings instead of printing them; encoding leaves libjpeg's default
    // output_message in place.
    d->errors.base.output_message = KeepMessage;
    // setjmp returns 0 on the first pass and non-zero only when JumpBack jumps here. bytes is not
    // changed after this point, so it is still valid in the handler.
    if (setjmp(d->errors.back)) {
        std::string message = d->errors.message;
        jpeg_destroy_decompress(&d->info);
        delete d;
        throw ToolError(path + ": not a readable JPEG image (" + message + ")");
    }
    jpeg_create_decompress(&d->info);
    jpeg_mem_src(&d->info, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&d->info, TRUE);
    // Any source that is not grey is converted to RGB by libjpeg, so components is 1 or 3 below.
    if (d->info.jpeg_color_space != JCS_GRAYSCALE)
        d->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->info);
    int width = int(d->info.output_width);
    int height = int(d->info.output_height);
    int components = d->info.output_components;
    d->image = RgbaImage(width, height);
    d->row.resize(size_t(width) * size_t(components));
    // A grey pixel of value 80 becomes (80, 80, 80, 255); an RGB pixel keeps its three values and
    // gets alpha 255.
    while (d->info.output_scanline < d->info.output_height) {
        int y = int(d->info.output_scanline);
        JSAMPROW rows[1] = {d->row.data()};
        jpeg_read_scanlines(&d->info, rows, 1);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = d->image.At(x, y);
            const uint8_t* s = &d->row[size_t(x) * size_t(components)];
            p[0] = s[0];
            p[1] = components >= 3 ? s[1] : s[0];
            p[2] = components >= 3 ? s[2] : s[0];
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&d->info);
    // A file cut off inside its data decodes with a warning rather than a fatal error, so the
    // warning count is checked after finishing and such a file is rejected.
    long warnings = d->errors.base.num_warnings;
    std::string message = d->errors.message;
    jpeg_destroy_decompress(&d->info);
    RgbaImage image = std::move(d->image);
    delete d;
    if (warnings > 0)
        throw ToolError(path + ": the JPEG data is damaged (" + message + ")");
    return image;
}

std::string AlphaCompanionName(const std::string& path)
{
    // "art/hero.jpg" gives "art/hero_a.jpg". For "art.v2/hero" the last dot comes before the last
    // slash, so the whole path is kept: "art.v2/hero_a.jpg".
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "_a.jpg";
    return path.substr(0, dot) + "_a.jpg";
}

std::string EncodeJpeg(const RgbaImage& image, JpegPlane plane, int quality, const std::string& name)
{
    if (image.width <= 0 || image.height <= 0)
        throw ToolError(name + ": an empty picture cannot be written");
    const bool alphaOnly = plane == JpegPlane::Alpha;
    Encoding* e = new Encoding;
    e->info.err = jpeg_std_error(&e->errors.base);
    e->errors.base.error_exit = JumpBack;
    if (setjmp(e->errors.back)) {
        std::string message = e->errors.message;
        jpeg_destroy_compress(&e->info);
        free(e->buffer);
        delete e;
        throw ToolError(name + ": JPEG cannot be written (" + message + ")");
    }
    jpeg_create_compress(&e->info);
    jpeg_mem_dest(&e->info, &e->buffer, &e->size);
    e->info.image_width = JDIMENSION(image.width);
    e->info.image_height = JDIMENSION(image.height);
    e->info.input_components = alphaOnly ? 1 : 3;
    e->info.in_color_space = alphaOnly ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&e->info);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&e->info, quality, TRUE);
    // Full-resolution colour: programmer art has hard colour edges, which halved colour would smear.
    for (int c = 0; c < e->info.num_components; ++c)
        e->info.comp_info[c].h_samp_factor = e->info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&e->info, TRUE);
    // Sized for three bytes a pixel; the alpha plane uses only the first width bytes.
    e->row.resize(size_t(image.width) * 3);
    while (e->info.next_scanline < e->info.image_height) {
        int y = int(e->info.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (alphaOnly) {
                e->row[size_t(x)] = p[3];
            } else {
                e->row[size_t(x) * 3 + 0] = p[0];
                e->row[size_t(x) * 3 + 1] = p[1];
                e->row[size_t(x) * 3 + 2] = p[2];
            }
        }
        JSAMPROW rows[1] = {e->row.data()};
        jpeg_write_scanlines(&e->info, rows, 1);
    }
    jpeg_finish_compress(&e->info);
    // The bytes are copied out before the libjpeg buffer is freed with free, as jpeg_mem_dest
    // allocates it.
    std::string bytes(reinterpret_cast<const char*>(e->buffer), e->size);
    jpeg_destroy_compress(&e->info);
    free(e->buffer);
    delete e;
    return bytes;
}

void WriteJpegWithAlpha(const std::string& path, const RgbaImage& image, int quality)
{
    std::string alphaPath = AlphaCompanionName(path);
    // Both planes are encoded before either file is written, so an encoding failure leaves neither
    // file written by this call.
    std::string colour = EncodeJpeg(image, JpegPlane::Colour, quality, path);
    std::string alpha = EncodeJpeg(image, JpegPlane::Alpha, quality, alphaPath);
    WriteWholeFile(path, colour);
    WriteWholeFile(alphaPath, alpha);
}

} // namespace Tools
