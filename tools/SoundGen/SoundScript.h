#pragma once
// Reads a sound description: a text source that is either a short effect or a looping piece of music.
//   sound SECONDS [tempo=BPM]            an effect of that length; nothing may ring past its end
//   music tempo=BPM beats=N              a piece of N beats that loops; what rings past the end wraps round
//   tone WAVE start=S length=S freq=HZ [to=HZ] VOICE          one voice at a time in seconds
//   instrument NAME WAVE [hold=F] VOICE                        a voice for notes
//   notes NAME NOTE:BEATS ... [xN]       notes such as C4:1, F#3:0.5, Bb4+D5:2 (a chord) or -:1 (a rest);
//                                        a last word xN plays them N times over
//   section NAME ... end                 "notes" lines kept to be played later, as often as wanted
//   play NAME NAME^N ...                 the sections in turn, all instruments together (^N: N semitones up)
// VOICE options: volume= attack= decay= release= pan= lowpass= lowpass_to=. WAVE is sine, triangle, square,
// saw or noise. Each instrument's notes follow on from its previous "notes" line.

#include <cstdint>
#include <string>
#include <vector>

#include "SoundGen/Synth.h"
#include "ToolKit/TextSource.h"

namespace Tools {

struct SoundPiece {
    std::vector<Voice> voices;
    int64_t frames = 0;   // length in 44.1 kHz frames
    bool loop = false;
};

// A bad command or value is a ToolError naming the source's file and line.
SoundPiece ReadSoundScript(const std::vector<SourceLine>& lines, const std::string& source);

// The frequency of a note name such as A4 (440 Hz), C#5 or Eb3; false when it is not one.
bool NoteFrequency(const std::string& name, double& frequency);

} // namespace Tools
