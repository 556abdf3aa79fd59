#pragma once
// The building blocks the game's sounds are made from: oscillators, an ADSR envelope, pitch slides
// and one-pole filters, rendered to float PCM, mono, at kSampleRate. Everything is deterministic
// (noise comes from a seeded generator), so a clip is the same on every run and every machine.
// Nothing here touches a sound device.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kaltor::sound {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full
    float decay = 0.05f;    // seconds from full down to sustain
    float sustain = 0.7f;   // share of full held until the release
    float release = 0.05f;  // seconds from the level at release down to 0
};

// The envelope's level `t` seconds into a note whose release starts at `hold`.
float EnvelopeAt(const Envelope& envelope, float t, float hold);

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the start; for noise, how often a new random value is drawn
    float endFrequency = 0;  // Hz the pitch slides to by the release; 0 keeps `frequency`
    float hold = 0.1f;       // seconds before the release begins
    float amplitude = 0.5f;
    Envelope envelope;
    float duty = 0.5f;            // share of a square's period spent high
    float vibratoDepth = 0;       // semitones
    float vibratoRate = 0;        // Hz
    float lowpass = 0;            // cutoff in Hz; 0 leaves the tone bright
    float highpass = 0;           // cutoff in Hz; 0 keeps the lows
    uint32_t seed = 0x9E3779B9u;  // noise only
};

// Seconds the tone sounds: its hold plus its release.
float ToneLength(const Tone& tone);
size_t ToneSamples(const Tone& tone);

// Adds the tone into `out` from sample `at`. With `wrap`, what runs past the end continues at the
// start, so a tone overhanging a loop's end is heard at its beginning and the loop stays seamless;
// without it the overhang is dropped.
void MixTone(std::vector<float>& out, size_t at, const Tone& tone, bool wrap = false);

// A tone rendered on its own, exactly ToneSamples long.
std::vector<float> RenderTone(const Tone& tone);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(int note);

// A note of a sequenced phrase: when it starts and how long it is held, in beats.
struct Note {
    Note(float beat, float beats, int midi, float velocity = 1)
        : beat(beat), beats(beats), midi(midi), velocity(velocity) {}
    float beat = 0;
    float beats = 1;
    int midi = 69;
    float velocity = 1;  // scales the instrument's amplitude
};

struct Track {
    Tone instrument;  // its frequency, slide and hold are replaced by each note's
    std::vector<Note> notes;
    float slide = 0;  // semitones each note bends by over its hold (drums, drops)
};

// A looping phrase `beats` long at `bpm`. Notes that ring past the end wrap round to the start, so
// the phrase can be played back to back without a seam.
std::vector<float> RenderLoop(const std::vector<Track>& tracks, float bpm, float beats);
// How many samples RenderLoop makes for that phrase, without rendering it.
size_t LoopSamples(float bpm, float beats);

// Samples of `seconds` at kSampleRate, rounded to the nearest whole sample.
size_t SamplesOf(float seconds);

// Scales the sound so its loudest sample is `peak` (nothing happens to silence).
void NormalisePeak(std::vector<float>& samples, float peak);
// Short linear fades at both ends, so a one-shot never starts or stops with a click.
void FadeEdges(std::vector<float>& samples, float seconds);

}  // namespace kaltor::sound
