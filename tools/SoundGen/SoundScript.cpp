/*
 * Turns the parsed lines of a sound description into a SoundPiece: voices placed in seconds, a
 * length in frames and a loop flag. The head line sets the length and tempo. Each later line then
 * adds a tone directly, defines an instrument, or places notes, and every pitch of a note becomes
 * one Voice set at its instrument's beat cursor. Sections only record the indices of their "notes"
 * lines. Playing a section runs those lines through the same note placing, after lining up every
 * instrument's cursor. Every voice passes through addVoice, which seeds it from its index and, for
 * an effect, rejects anything ringing past the end.
 */
#include "SoundGen/SoundScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

// Instruments are kept by name. Each "notes" line for one carries on from its cursor, so an
// instrument's lines follow one another.
struct Instrument {
    Voice voice;
    double hold = 0.9;    // part of a note's beats that it sounds before its release
    double cursor = 0.0;  // beats: where the instrument's next note begins
};

Wave ReadWave(const SourceLine& line, size_t word)
{
    const std::string& name = line.Word(word, "a wave (sine, triangle, square, saw or noise)");
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    auto found = waves.find(name);
    if (found == waves.end())
        line.Fail("unknown wave '" + name + "' (sine, triangle, square, saw or noise)");
    return found->second;
}

void ReadVoiceOptions(const SourceLine& line, Voice& v)
{
    // Each option falls back to the voice's current value, so an instrument keeps its wave's
    // defaults for any key it leaves out.
    v.volume = line.Value("volume", v.volume, 0.0, 1.0);
    v.attack = line.Value("attack", v.attack, 0.0, 10.0);
    v.decay = line.Value("decay", v.decay, 0.0, 60.0);
    v.release = line.Value("release", v.release, 0.0, 10.0);
    v.pan = line.Value("pan", v.pan, -1.0, 1.0);
    v.lowpass = line.Value("lowpass", v.lowpass, 0.0, 20000.0);
    // The fallback is the lowpass just read, so without lowpass_to the cutoff stays fixed and no
    // sweep is computed.
    v.lowpassEnd = line.Value("lowpass_to", v.lowpass, 0.0, 20000.0);
}

// Formats numbers compactly for messages: 2.5 gives "2.5" and 3 gives "3".
std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The same keys that ReadVoiceOptions reads, so AllowOnly accepts them wherever voice options are
// read.
const std::vector<std::string> kVoiceKeys = {"volume", "attack", "decay", "release", "pan", "lowpass", "lowpass_to"};

std::vector<std::string> With(std::vector<std::string> keys, std::initializer_list<const char*> more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

} // namespace

bool NoteFrequency(const std::string& name, double& frequency)
{
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    // Requiring two characters makes name[1] safe to read below.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = semitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must end the name, so "C#" fails here and "C#10" fails too.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
        return false;
    // The octave digit plus one, times 12, plus the semitone gives a MIDI-style number. A4 is
    // 12*5+9 = 69, which gives 440 Hz; C4 is 60, about 261.6 Hz. Cb4 gives 59, the same as B3.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

SoundPiece ReadSoundScript(const std::vector<SourceLine>& lines, const std::string& source)
{
    // An empty list has no line to name, so the error names only the source.
    if (lines.empty())
        throw ToolError(source + ": the description is empty");
    if (lines.front().Command() != "sound" && lines.front().Command() != "music")
        lines.front().Fail("the description must begin with 'sound' or 'music'");
    const SourceLine& head = lines.front();
    SoundPiece piece;
    double seconds = 0.0, tempo = 120.0, beats = 0.0;
    if (head.Command() == "sound") {
        head.AllowOnly({"tempo"});
        head.AllowWords(1);
        seconds = head.NumberWord(1, "a length in seconds");
        // For an effect, tempo is optional and only sets how long a beat of notes lasts.
        if (seconds <= 0.0 || seconds > 60.0)
            head.Fail("an effect lasts more than 0 and at most 60 seconds");
        tempo = head.Value("tempo", tempo, 20.0, 400.0);
    } else {
        head.AllowOnly({"tempo", "beats"});
        head.AllowWords(0);
        if (!head.Has("tempo") || !head.Has("beats"))
            head.Fail("'music' needs tempo=BPM and beats=N");
        tempo = head.Value("tempo", tempo, 20.0, 400.0);
        beats = head.Value("beats", 0.0, 1.0, 4096.0);
        // For example, 64 beats at 120 BPM give 32 seconds.
        seconds = beats * 60.0 / tempo;
        if (seconds > 600.0)
            head.Fail("a piece lasts at most 600 seconds");
        piece.loop = true;
    }
    // 32 seconds at 44.1 kHz give 1,411,200 frames.
    piece.frames = std::llround(seconds * Synth::kRate);
    if (piece.frames < 1)
        head.Fail("the sound is shorter than one sample");
    double secondsPerBeat = 60.0 / tempo;
    std::map<std::string, Instrument> instruments;

    auto addVoice = [&](const SourceLine& line, Voice voice) {
        // The seed comes from the voice's index, so voices differ from one another yet the same
        // script always gives the same seeds.
        voice.seed = uint32_t(piece.voices.size() * 2654435761u + 1u);
        // Only an effect is checked, with a small tolerance for rounding, because a looping piece
        // wraps what rings past its end.
        if (!piece.loop && voice.End() > seconds + 1e-9)
            line.Fail("this rings on to " + Figure(voice.End()) + " s, past the sound's end at " + Figure(seconds) + " s");
        piece.voices.push_back(voice);
    };

    // Places a "notes" line at its instrument's cursor, its pitches raised by `transpose` semitones.
    auto placeNotes = [&](const SourceLine& line, double transpose) {
        const std::string& name = line.Word(1, "an instrument name");
        auto found = instruments.find(name);
        if (found == instruments.end())
            line.Fail("no instrument '" + name + "' is defined above");
        Instrument& instrument = found->second;
        // For example, a shift of 5 semitones multiplies each frequency by 2^(5/12), about 1.335.
        const double shift = std::pow(2.0, transpose / 12.0);
        // A last word xN plays the line's notes N times over (a drum pattern through a whole section).
        size_t words = line.WordCount(), repeats = 1;
        // Requiring more than three words leaves at least one note once xN is dropped.
        if (const std::string& last = line.Word(words - 1, "a note"); words > 3 && last.size() > 1 && last[0] == 'x') {
            double count = 0.0;
            if (!ParseNumber(last.substr(1), count) || count < 1.0 || count > 1000.0 || count != std::floor(count))
                line.Fail("a repeat is xN with N a whole number from 1 to 1000, not '" + last + "'");
            repeats = size_t(count);
            --words;
        }
        // The note words are cycled: 3 notes with x4 make 12 placements, words 2,3,4,2,3,4 and so
        // on.
        for (size_t k = 0; k < (words - 2) * repeats; ++k) {
            const size_t w = 2 + k % (words - 2);
            const std::string& note = line.Word(w, "a note");
            size_t colon = note.find(':');
            double length = 0.0;
            if (colon == std::string::npos || !ParseNumber(note.substr(colon + 1), length) || length <= 0.0)
                line.Fail("a note is NAME:BEATS, such as C4:1 or -:0.5, not '" + note + "'");
            std::string pitches = note.substr(0, colon);
            // A rest ("-") adds no voice and only moves the cursor on below.
            if (pitches != "-") {
                size_t from = 0;
                // A chord is split on '+'. Each pitch becomes its own voice at the same start, and
                // the cursor moves once for the whole note.
                for (;;) {
                    size_t plus = pitches.find('+', from);
                    std::string pitch = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                    Voice v = instrument.voice;
                    if (!NoteFrequency(pitch, v.frequency))
                        line.Fail("'" + pitch + "' is not a note such as C4, F#3 or Bb5");
                    v.frequency *= shift;
                    v.frequencyEnd = v.frequency;
                    v.start = instrument.cursor * secondsPerBeat;
                    // The held part is the note's beats times hold. With 1 beat, hold 0.9 and 120
                    // BPM, it sounds 0.45 s and then its release follows.
                    v.length = length * instrument.hold * secondsPerBeat;
                    addVoice(line, v);
                    if (plus == std::string::npos)
                        break;
                    from = plus + 1;
                }
            }
            instrument.cursor += length;
        }
        // A looping piece is checked once per line, against beats rather than seconds.
        if (piece.loop && instrument.cursor > beats + 1e-9)
            line.Fail("the notes of '" + name + "' run to beat " + Figure(instrument.cursor) + ", past the piece's " +
                Figure(beats) + " beats");
    };

    // Sections hold "notes" lines to be played later, as often as the arrangement asks: a long piece is
    // written as a few phrases and their order. Each play of a section starts every instrument together
    // where the furthest one stands, and all of them go on after the section's longest part.
    std::map<std::string, std::vector<size_t>> sections;
    // Points into sections while a section is open. Nodes of a std::map stay in place as other
    // sections are added, so the pointer stays valid.
    std::vector<size_t>* section = nullptr;
    auto playSection = [&](const SourceLine& line, const std::string& word) {
        // NAME, or NAME^N for the section raised by N semitones (NAME^-N lowers it).
        const size_t caret = word.find('^');
        const std::string name = word.substr(0, caret);
        double transpose = 0.0;
        // Without a caret, substr takes the whole word as the name and the transposition stays 0.
        if (caret != std::string::npos && !ParseNumber(word.substr(caret + 1), transpose))
            line.Fail("a transposition is NAME^SEMITONES, such as A^5 or A^-2, not '" + word + "'");
        auto found = sections.find(name);
        if (found == sections.end())
            line.Fail("no section '" + name + "' is defined above");
        // Every instrument starts where the furthest one stands, so a section never overlaps notes
        // already placed.
        double start = 0.0;
        for (const auto& [_, instrument] : instruments)
            start = std::max(start, instrument.cursor);
        double end = start;
        for (auto& [_, instrument] : instruments)
            instrument.cursor = start;
        // Instrument names in a section's lines are looked up only now. An instrument may
        // therefore be defined after the section, as long as that comes before the play.
        for (size_t at : found->second) {
            placeNotes(lines[at], transpose);
            end = std::max(end, instruments.at(lines[at].Word(1, "an instrument name")).cursor);
        }
        // Every instrument moves on to the end of the section's longest part, so the next play
        // follows it.
        for (auto& [_, instrument] : instruments)
            instrument.cursor = end;
    };

    for (size_t n = 1; n < lines.size(); ++n) {
        const SourceLine& line = lines[n];
        const std::string& command = line.Command();
        if (command == "tone") {
            line.AllowOnly(With(kVoiceKeys, {"start", "length", "freq", "to"}));
            line.AllowWords(1);
            Voice v;
            v.wave = ReadWave(line, 1);
            // Unlike the other values, start defaults to 0 rather than to the voice's own default.
            v.start = line.Value("start", 0.0, 0.0, 600.0);
            v.length = line.Value("length", v.length, 0.0, 600.0);
            v.frequency = line.Value("freq", v.frequency, 1.0, 20000.0);
            // Without to=, the end frequency equals the start frequency and the pitch does not
            // glide.
            v.frequencyEnd = line.Value("to", v.frequency, 1.0, 20000.0);
            ReadVoiceOptions(line, v);
            // In a loop, only the start must lie inside the piece; its tail may wrap round.
            if (piece.loop && v.start >= seconds)
                line.Fail("the tone starts after the piece's end");
            addVoice(line, v);
        } else if (command == "instrument") {
            line.AllowOnly(With(kVoiceKeys, {"hold"}));
            line.AllowWords(2);
            const std::string& name = line.Word(1, "a name");
            if (instruments.count(name))
                line.Fail("instrument '" + name + "' is defined twice");
            // operator[] creates the entry, which is safe after the duplicate check above.
            Instrument& instrument = instruments[name];
            instrument.voice.wave = ReadWave(line, 2);
            ReadVoiceOptions(line, instrument.voice);
            instrument.hold = line.Value("hold", instrument.hold, 0.05, 1.0);
        } else if (command == "notes") {
            line.AllowOnly({});
            // Inside a section only the line's index is kept. Its notes are checked when the
            // section is played, so a section that is never played reports no errors.
            if (section)
                section->push_back(n);
            else
                placeNotes(line, 0.0);
        } else if (command == "section") {
            line.AllowOnly({});
            line.AllowWords(1);
            if (section)
                line.Fail("a section cannot begin inside another; end that one first");
            const std::string& name = line.Word(1, "a section name");
            if (sections.count(name))
                line.Fail("section '" + name + "' is defined twice");
            section = &sections[name];
        } else if (command == "end") {
            line.AllowOnly({});
            line.AllowWords(0);
            if (!section)
                line.Fail("'end' without a section to close");
            section = nullptr;
        } else if (command == "play") {
            line.AllowOnly({});
            if (section)
                line.Fail("'play' inside a section; end the section first");
            if (line.WordCount() < 2)
                line.Fail("'play' names at least one section");
            // The named sections play one after another; the same name may appear more than once.
            for (size_t w = 1; w < line.WordCount(); ++w)
                playSection(line, line.Word(w, "a section"));
        } else if (command == "sound" || command == "music") {
            line.Fail("'" + command + "' may only be the first command");
        } else {
            line.Fail("unknown command '" + command + "'");
        }
    }
    if (section)
        throw ToolError(source + ": a section is not closed with 'end'");
    // Sections that are defined but never played leave no voices, so such a script fails here.
    if (piece.voices.empty())
        throw ToolError(source + ": the description has no tone or note");
    return piece;
}

} // namespace Tools
