// soundgen: synthesises a short effect or a looping piece of music from a text description into an Ogg
// Vorbis file at 44.1 kHz stereo.

#include <cstdio>

#include "SoundGen/OggWriter.h"
#include "SoundGen/SoundScript.h"
#include "ToolKit/CommandLine.h"
#include "ToolKit/ToolError.h"

namespace {

// RunTool prints this after "usage: soundgen ", both on --help and when the argument count is
// wrong, so it must stay in step with the options declared in main.
const char* kUsage =
    "[--quality Q] SOURCE.txt OUTPUT.ogg\n"
    "Synthesises the sound described in SOURCE.txt.\n"
    "  --quality Q   Vorbis quality from -0.1 to 1 (default 0.6)\n"
    "Commands (one a line, # starts a comment):\n"
    "  sound SECONDS [tempo=BPM]          an effect; nothing may ring past its end\n"
    "  music tempo=BPM beats=N            a piece that loops without a seam\n"
    "  tone WAVE start=S length=S freq=HZ [to=HZ] VOICE\n"
    "  instrument NAME WAVE [hold=F] VOICE\n"
    "  notes NAME NOTE:BEATS ...          e.g. C4:1 F#3:0.5 Bb4+D5:2 -:1\n"
    "  section NAME / end                 notes lines kept for 'play'\n"
    "  play NAME NAME^N ...               the sections in turn (^N: raised N semitones)\n"
    "VOICE options: volume= attack= decay= release= pan= lowpass= lowpass_to=\n"
    "WAVE: sine, triangle, square, saw, noise\n";

// RunTool calls this only after checking that there are exactly two positionals, so indexing [0]
// and [1] stays in range. Any ToolError thrown here becomes one error line and exit code 1.
void Generate(const Tools::CommandLine& line)
{
    const std::string& source = line.Positionals()[0];
    const std::string& output = line.Positionals()[1];
    // The size test rejects a bare ".ogg" with no name before it. The comparison is
    // case-sensitive, so ".OGG" is refused.
    if (output.size() < 5 || output.compare(output.size() - 4, 4, ".ogg") != 0)
        throw Tools::ToolError("the output name must end in .ogg: " + output);
    double quality = line.Number("quality", 0.6);
    if (quality < -0.1 || quality > 1.0)
        throw Tools::ToolError("--quality must lie between -0.1 and 1");
    Tools::SoundPiece piece = Tools::ReadSoundScript(Tools::ReadTextSource(source), source);
    std::vector<float> samples = Tools::Synth::Mix(piece.voices, piece.frames, piece.loop);
    // The 0.97 ceiling leaves headroom below full scale; a factor below 1 means the mix was scaled
    // down, and the note reports that.
    float factor = Tools::Synth::Limit(samples, 0.97f);
    if (factor < 1.0f)
        std::fprintf(stderr, "soundgen: note: %s peaks too high; scaled by %.2f\n", source.c_str(), double(factor));
    Tools::WriteOgg(output, samples, float(quality));
}

} // namespace

int main(int argc, char** argv)
{
    // "quality" is the only valued option, there are no flags besides the help flag that RunTool
    // adds, and exactly 2 positionals are required.
    Tools::ToolDescription tool{"soundgen", kUsage, {"quality"}, {}, 2};
    return Tools::RunTool(tool, argc, argv, Generate);
}
