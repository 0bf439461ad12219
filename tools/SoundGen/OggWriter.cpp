/*
 * Encodes float samples into an in-memory Ogg Vorbis stream with libvorbis and writes it to disk.
 * EncodeOgg starts a variable-bitrate encoder and puts the three header packets on pages of their
 * own. It then feeds the samples in chunks of up to 4096 frames, split into one buffer per
 * channel, and pushes each finished packet into the Ogg stream as it comes. A final write of zero
 * frames ends the stream and drains what is left. WriteOgg fixes the format at stereo and
 * Synth::kRate, and takes the serial number from the file's name so that a rerun gives the same
 * bytes.
 */
#include "SoundGen/OggWriter.h"

#include <filesystem>
#include <vorbis/vorbisenc.h>

#include "SoundGen/Synth.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

// ogg_stream_pageout gives up only full pages. With flush set, ogg_stream_flush also forces out a
// partial page; that is used after the headers and at the end.
void TakePages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

// Only the file's name is hashed, not its folder. Each byte is folded in with an xor and a
// multiply, and the top bit is masked off so the int is never negative.
int SerialFor(const std::string& path)
{
    uint32_t hash = 2166136261u;
    for (char c : std::filesystem::path(path).filename().string())
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return int(hash & 0x7fffffff);
}

} // namespace

std::string EncodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Channels are checked first because the frame count below divides by the channel count. The
    // info is cleared before throwing.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw ToolError("the Vorbis encoder cannot start for " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string bytes;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    TakePages(stream, bytes, true); // the headers stand on pages of their own

    const size_t width = size_t(channels);
    // Samples that do not fill a whole frame are dropped: 5 stereo floats make 2 frames.
    const size_t frames = interleaved.size() / width;
    const size_t chunk = 4096;
    for (size_t done = 0;;) {
        // done never passes frames, so the subtraction cannot wrap. Once every frame is sent,
        // count becomes 0.
        size_t count = std::min(chunk, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (size_t c = 0; c < width; ++c)
                    buffer[c][i] = interleaved[(done + i) * width + c];
        }
        vorbis_analysis_wrote(&dsp, int(count)); // 0 marks the end of the stream
        done += count;
        // Blocks are drained after every write, including the final zero-frame write that releases
        // the tail of the stream.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                TakePages(stream, bytes, false);
            }
        }
        // The loop ends only after the end-of-stream pass above has drained its blocks.
        if (count == 0)
            break;
    }
    TakePages(stream, bytes, true);

    // The states are cleared in the reverse order of their initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

void WriteOgg(const std::string& path, const std::vector<float>& stereo, float quality)
{
    std::string bytes;
    try {
        bytes = EncodeOgg(stereo, 2, Synth::kRate, quality, SerialFor(path));
    } catch (const ToolError& error) {
        // The file's path is prefixed to the encoder's message.
        throw ToolError(path + ": " + error.what());
    }
    WriteWholeFile(path, bytes);
}

} // namespace Tools
