/*
 * Decodes a JPEG held in memory into rows of four-byte pixels through libjpeg. DecodeJpeg installs
 * an error manager whose exit jumps back into Decode, so library failures come back as a false
 * return instead of ending the program. Decode points a memory source at the caller's buffer and
 * reads the header. It rejects unsupported colour spaces and oversized images before any pixel
 * memory exists, then widens each scanline into the output. On any failure the output is left
 * empty.
 */
#include "Render/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "Log/LogManager.h"

namespace Corvane {

namespace {

// pub must stay the first member: ErrorExit casts the jpeg_error_mgr pointer that libjpeg hands
// back into the whole ErrorManager to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void OutputMessage(j_common_ptr cinfo)
{
    // JMSG_LENGTH_MAX is the buffer size that format_message writes into.
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    // The message goes in as an argument, so a '%' inside it is printed rather than read as a
    // format.
    LogWrite("%s", text);
}

// The library's own exit would end the program: report, then return to the decoding routine.
void ErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    // The value 1 makes the setjmp in Decode return nonzero, which destroys the decompressor and
    // fails the decode.
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// A static array, so the source may point at it for as long as the decoder reads.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Neither has work to do: the caller owns the buffer and keeps it for the whole decode.
void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The whole file is the one buffer. Asking for more means the file was cut short: hand over an
// end-of-image marker, so the decoder finishes the picture instead of reading past the buffer.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    // A warning rather than an error, so no jump happens and decoding goes on to the injected
    // marker.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    // libjpeg may ask for zero or a negative count; both are ignored.
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    // Clamped to what is left: with 10 bytes left, a skip of 25 moves 10 and empties the buffer,
    // so the next read reaches FillInputBuffer.
    const size_t n = std::min(size_t(count), src->bytes_in_buffer);
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}

// Runs the decoder; every libjpeg call sits in this frame, below the jump point.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& errors, jpeg_source_mgr& source, const uint8_t* data,
            size_t size, int maxSide, JpegImage& out)
{
    // setjmp returns 0 on the first pass; it returns nonzero only after ErrorExit has jumped back
    // during a later libjpeg call.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The source reads the caller's bytes in place, so data must outlive Decode; with size 0 the
    // first read goes straight to FillInputBuffer.
    source.next_input_byte = data;
    source.bytes_in_buffer = size;
    source.init_source = InitSource;
    source.fill_input_buffer = FillInputBuffer;
    source.skip_input_data = SkipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;
    cinfo.src = &source;

    // TRUE demands an image; a missing or broken header goes through ErrorExit.
    jpeg_read_header(&cinfo, TRUE);
    const J_COLOR_SPACE space = cinfo.jpeg_color_space;
    // YCbCr is converted to RGB by libjpeg; any other space, such as CMYK, is refused here.
    if (space != JCS_GRAYSCALE && space != JCS_RGB && space != JCS_YCbCr) {
        LogWrite("JPEG colour space %d is neither grey nor RGB", int(space));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (space != JCS_GRAYSCALE)
        cinfo.out_color_space = JCS_RGB;
    // Both sides are widened to int64_t, so the unsigned image sizes and a signed maxSide compare
    // correctly; with maxSide 4096, a 5000-wide file is refused before any output is allocated.
    if (int64_t(cinfo.image_width) > maxSide || int64_t(cinfo.image_height) > maxSide) {
        LogWrite("JPEG of %u x %u is larger than a texture can be", unsigned(cinfo.image_width),
                 unsigned(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);

    const int components = cinfo.output_components;
    const size_t width = cinfo.output_width;
    const size_t height = cinfo.output_height;
    // One scanline of width × components samples, from the image pool, which
    // jpeg_destroy_decompress frees.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                JDIMENSION(width * size_t(components)), 1);
    // nothrow turns an allocation failure into a null pointer, which the next check turns into a
    // false return after destroying the decompressor.
    out.pixels.reset(new (std::nothrow) uint8_t[width * height * 4]);
    if ((components != 1 && components != 3) || !out.pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // The row is taken before reading, because jpeg_read_scanlines advances output_scanline;
        // with width 10, row 3 starts at byte 120.
        uint8_t* dst = out.pixels.get() + size_t(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, row, 1);
        const JSAMPLE* src = row[0];
        if (components == 1) {
            for (size_t x = 0; x < width; ++x, dst += 4) {
                dst[0] = dst[1] = dst[2] = src[x];
                dst[3] = 0;
            }
        } else {
            for (size_t x = 0; x < width; ++x, dst += 4, src += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 0;
            }
        }
    }
    // width and height are set only on success, so a failed decode never reports a size.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.width = int(width);
    out.height = int(height);
    return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, int maxSide, JpegImage& out)
{
    // Cleared first, so every early return leaves an empty image.
    out = JpegImage{};
    if (!data)
        return false;
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_source_mgr source;
    // The error manager must be in place before jpeg_create_decompress runs inside Decode; only
    // the exit and the output routines are replaced.
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    if (!Decode(cinfo, errors, source, data, size, maxSide, out)) {
        // Drops any pixels a failed decode had already allocated or partly written.
        out = JpegImage{};
        return false;
    }
    return true;
}

bool LooksLikeJpeg(const uint8_t* data, size_t size)
{
    // FF D8 is the JPEG start-of-image marker, and a third FF opens the marker that follows it.
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

} // namespace Corvane
