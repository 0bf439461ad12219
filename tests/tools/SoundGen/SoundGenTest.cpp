/*
 * Tests the SoundGen chain: note names to pitches, script text to a SoundPiece of timed voices,
 * Synth mixing and limiting, and OggWriter output checked by decoding it with the ToolKit decoder.
 * Script mistakes are compared as whole messages through ToolErrorOf. Ogg files are checked for
 * rate, channels, exact length and repeatable bytes, and a looping piece is checked at its seam by
 * SeamJoins.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "SoundGen/OggWriter.h"
#include "SoundGen/SoundScript.h"
#include "SoundGen/Synth.h"
#include "../ToolTestSupport.h"
#include "TestSupport.h"
#include "ToolKit/OggDecoder.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {

SoundPiece Read(const std::string& source)
{
    // One name goes to both the parser and the reader, so every message begins 'snd.txt'.
    return ReadSoundScript(ParseTextSource(source, "snd.txt"), "snd.txt");
}

std::string ErrorOf(const std::string& source)
{
    return ToolErrorOf([&] { Read(source); });
}

// Whether the last frame of a looping piece joins its first (left channel) no further apart than the largest
// step between neighbouring frames on either side of the seam: a seam that joins well looks like its neighbours.
bool SeamJoins(const std::vector<int16_t>& stereo)
{
    // Samples interleave left and right, so frame f's left sample is at index 2f; frame % frames
    // wraps round and needs at least one frame.
    const size_t frames = stereo.size() / 2;
    auto left = [&](size_t frame) { return int(stereo[(frame % frames) * 2]); };
    int largestStep = 0;
    // The steps among frames 0 to 31 and among the last 32 frames set the largest jump allowed
    // across the seam.
    for (size_t i = 1; i < 32; ++i)
        largestStep = std::max({largestStep, std::abs(left(i) - left(i - 1)), std::abs(left(frames - i) - left(frames - i - 1))});
    return std::abs(left(0) - left(frames - 1)) <= largestStep;
}

// At 120 beats a minute, 4 beats last 2 s, or 88200 frames. The pad chord is held all 4 beats, so
// its 0.8 s release rings past the end.
const char* kLoopingPiece =
    "music tempo=120 beats=4\n"
    "instrument pad saw volume=0.3 attack=0.05 release=0.8 lowpass=1500 hold=1\n"
    "instrument lead sine volume=0.4 attack=0.01 decay=0.5 release=0.3\n"
    "notes pad C3+G3:4\n"
    "notes lead E5:1 G5:1 C6:2\n";

} // namespace

TEST(NoteFrequency, NamesGiveEqualTemperedPitches)
{
    double f = 0.0;
    // C4 is nine semitones below A4, 440 / 2^(9/12) ≈ 261.6256; Bb3 is eleven below, 440 /
    // 2^(11/12) ≈ 233.0819.
    for (auto [name, hz] : {std::pair{"A4", 440.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Bb3", 233.0819}}) {
        ASSERT_TRUE(NoteFrequency(name, f)) << name;
        EXPECT_NEAR(f, hz, 1e-3) << name;
    }
    // Refused: the letter H, a lowercase letter, a missing octave, a two-digit octave, a sharp
    // with no octave, and the 'x' in Cx4.
    for (const char* bad : {"H4", "c4", "C", "C10", "C#", "Cx4"})
        EXPECT_FALSE(NoteFrequency(bad, f)) << bad;
}

TEST(SoundScript, NotesFollowOnPerInstrumentAndChordsSoundTogether)
{
    // Tempo 120 makes a beat 0.5 s, so 8 beats last 4 s, which is 4 * 44100 frames; a 'music'
    // piece loops.
    SoundPiece piece = Read("music tempo=120 beats=8\ninstrument a sine hold=0.5\ninstrument b square\n"
                            "notes a C4:1 -:1\nnotes b A4+C5:4\nnotes a E4:2\n");
    EXPECT_TRUE(piece.loop);
    EXPECT_EQ(piece.frames, 4 * 44100);
    // C4, the chord's A4 and C5, and E4 each make a voice, in the order their lines are read; the
    // rest makes none.
    ASSERT_EQ(piece.voices.size(), 4u);
    EXPECT_DOUBLE_EQ(piece.voices[0].length, 0.25); // one beat of 0.5 s, held half of it
    EXPECT_DOUBLE_EQ(piece.voices[2].start, 0.0);
    EXPECT_DOUBLE_EQ(piece.voices[3].start, 1.0) << "the second line of 'a' goes on after its rest";
    EXPECT_EQ(piece.voices[1].wave, Wave::Square);
}

TEST(SoundScript, SectionsPlayInTurnWithAllInstrumentsTogetherRaisedAndRepeated)
{
    // Section a: 'lead' two beats, 'tick' a one-beat pattern twice; section b: 'lead' alone, four beats.
    SoundPiece piece = Read("music tempo=60 beats=12\ninstrument lead sine hold=1\ninstrument tick noise hold=1\n"
                            "section a\nnotes lead A4:2\nnotes tick C6:0.5 -:0.5 x2\nend\n"
                            "section b\nnotes lead A4:4\nend\nplay a b^12 a^-12\n");
    // At tempo 60 a beat lasts 1 s. Section a lasts 2 beats (tick's pattern also runs 2) and b
    // lasts 4, so the plays start at 0, 2 and 6 and end at 8, within the 12 beats. The voices are
    // 3 + 1 + 3 = 7.
    ASSERT_EQ(piece.voices.size(), 7u);
    std::vector<std::pair<double, double>> lead; // start, frequency
    for (const Voice& v : piece.voices)
        if (v.wave == Wave::Sine)
            lead.emplace_back(v.start, v.frequency);
    ASSERT_EQ(lead.size(), 3u);
    EXPECT_DOUBLE_EQ(lead[0].first, 0.0);
    EXPECT_DOUBLE_EQ(lead[1].first, 2.0) << "b starts after a's longest part";
    EXPECT_NEAR(lead[1].second, 880.0, 1e-9) << "raised an octave";
    EXPECT_DOUBLE_EQ(lead[2].first, 6.0) << "every instrument goes on after b, though 'tick' had no part in it";
    EXPECT_NEAR(lead[2].second, 220.0, 1e-9) << "lowered an octave";
    // Voices 0 to 2 are a's lead and ticks at 0 and 1 s, and voice 3 is b's lead. Voices 4 to 6
    // are the second a, so voice 5 is its first tick.
    EXPECT_DOUBLE_EQ(piece.voices[2].start, 1.0) << "the pattern's second pass";
    EXPECT_DOUBLE_EQ(piece.voices[5].start, 6.0) << "the second play of a starts its pattern with it";
}

TEST(SoundScript, MistakesNameTheLine)
{
    EXPECT_EQ(ErrorOf(""), "snd.txt: the description is empty");
    EXPECT_EQ(ErrorOf("tone sine\n"), "snd.txt:1: the description must begin with 'sound' or 'music'");
    // Length 0.1 plus release 0.05 ends at 0.15 s.
    EXPECT_EQ(ErrorOf("sound 0.1\ntone sine length=0.1 release=0.05\n"), "snd.txt:2: this rings on to 0.15 s, past the sound's end at 0.1 s");
    // C4:1 followed by D4:1.5 ends at beat 2.5.
    EXPECT_EQ(ErrorOf("music tempo=60 beats=2\ninstrument a sine\nnotes a C4:1 D4:1.5\n"),
        "snd.txt:3: the notes of 'a' run to beat 2.5, past the piece's 2 beats");
    EXPECT_EQ(ErrorOf("music tempo=60 beats=2\nnotes a C4:1\n"), "snd.txt:2: no instrument 'a' is defined above");
    EXPECT_EQ(ErrorOf("music tempo=60 beats=2\ninstrument a sine\nnotes a H4:1\n"), "snd.txt:3: 'H4' is not a note such as C4, F#3 or Bb5");
    EXPECT_EQ(ErrorOf("music tempo=60 beats=2\ninstrument a sine\nnotes a C4\n"), "snd.txt:3: a note is NAME:BEATS, such as C4:1 or -:0.5, not 'C4'");
    EXPECT_EQ(ErrorOf("sound 1\ntone buzz\n"), "snd.txt:2: unknown wave 'buzz' (sine, triangle, square, saw or noise)");
    EXPECT_EQ(ErrorOf("music beats=4\n"), "snd.txt:1: 'music' needs tempo=BPM and beats=N");
    // At 44100 samples a second, one sample lasts about 0.0000227 s, longer than 0.00001 s.
    EXPECT_EQ(ErrorOf("sound 0.00001\n"), "snd.txt:1: the sound is shorter than one sample");
    EXPECT_EQ(ErrorOf("sound 1\ninstrument a sine\n"), "snd.txt: the description has no tone or note");
    const std::string piece = "music tempo=60 beats=4\ninstrument a sine\n";
    EXPECT_EQ(ErrorOf(piece + "play b\n"), "snd.txt:3: no section 'b' is defined above");
    // The unclosed section is reported with no line number.
    EXPECT_EQ(ErrorOf(piece + "section b\nnotes a C4:1\n"), "snd.txt: a section is not closed with 'end'");
    EXPECT_EQ(ErrorOf(piece + "end\n"), "snd.txt:3: 'end' without a section to close");
    EXPECT_EQ(ErrorOf(piece + "section b\nsection c\n"), "snd.txt:4: a section cannot begin inside another; end that one first");
    EXPECT_EQ(ErrorOf(piece + "section b\nnotes a C4:1\nend\nplay b^x\n"), "snd.txt:6: a transposition is NAME^SEMITONES, such as A^5 or A^-2, not 'b^x'");
    EXPECT_EQ(ErrorOf(piece + "section b\nnotes a C4:3\nend\nplay b b\n"), "snd.txt:4: the notes of 'a' run to beat 6, past the piece's 4 beats");
    EXPECT_EQ(ErrorOf(piece + "notes a C4:1 x0\n"), "snd.txt:3: a repeat is xN with N a whole number from 1 to 1000, not 'x0'");
}

TEST(Synth, LimitOnlyScalesSoundsThatPeakTooHigh)
{
    std::vector<float> quiet = {0.2f, -0.5f};
    // The peak 0.5 is under 0.97, so the gain is 1 and the samples are untouched.
    EXPECT_FLOAT_EQ(Synth::Limit(quiet, 0.97f), 1.0f);
    std::vector<float> loud = {0.5f, -1.94f};
    // The peak 1.94 is brought down to 0.97, a gain of 0.97 / 1.94 = 0.5 applied in place.
    EXPECT_FLOAT_EQ(Synth::Limit(loud, 0.97f), 0.5f);
    EXPECT_FLOAT_EQ(loud[1], -0.97f);
}

TEST(OggWriter, DecodesToTheExactLengthAtCdRateInStereoAndRepeatsItsBytes)
{
    // std::to_string writes 0.050000 and so on; 0.37 s is 16317 frames, and the decoded length
    // must match that count exactly.
    for (double seconds : {0.05, 0.37, 1.0}) {
        SoundPiece piece = Read("sound " + std::to_string(seconds) + "\ntone sine length=0.02 freq=880 release=0.01\n");
        WriteOgg("a/effect.ogg", Synth::Mix(piece.voices, piece.frames, false), 0.6f);
        DecodedSound sound = DecodeOgg("a/effect.ogg");
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_EQ(sound.channels, 2);
        // declaredFrames is the length the file states, and Frames() counts the decoded samples;
        // both must equal the piece.
        EXPECT_EQ(sound.declaredFrames, piece.frames) << seconds << " s";
        EXPECT_EQ(sound.Frames(), piece.frames) << seconds << " s";
        WriteOgg("b/effect.ogg", Synth::Mix(piece.voices, piece.frames, false), 0.6f);
        EXPECT_TRUE(TestSupport::ReadFile("a/effect.ogg") == TestSupport::ReadFile("b/effect.ogg")) << "the same sound gives the same bytes";
    }
}

TEST(OggWriter, LoopSeamStaysContinuousThroughTheEncoder)
{
    SoundPiece piece = Read(kLoopingPiece);
    // With the flag set, the decoded loop must join across its seam no worse than its neighbouring
    // frames.
    WriteOgg("loop.ogg", Synth::Mix(piece.voices, piece.frames, true), 0.6f);
    DecodedSound sound = DecodeOgg("loop.ogg");
    ASSERT_EQ(sound.Frames(), piece.frames);
    EXPECT_TRUE(SeamJoins(sound.samples));

    // The same piece with its tails cut at the end clicks at the seam, and the measure sees it.
    WriteOgg("cut.ogg", Synth::Mix(piece.voices, piece.frames, false), 0.6f);
    EXPECT_FALSE(SeamJoins(DecodeOgg("cut.ogg").samples));
}

TEST(OggDecoder, BrokenFilesAreNamedErrors)
{
    // The file begins with the Ogg page marker and holds nothing after it; the missing file is the
    // other case.
    TestSupport::WriteFile("junk.ogg", "OggS but nothing more");
    for (const char* name : {"junk.ogg", "missing.ogg"})
        EXPECT_THROW(DecodeOgg(name), ToolError) << name;
}
