/*
 * Builds the game's sounds from short recipes of tones or notes and turns them into audio clips. A
 * recipe function returns a ClipScore through Effect or Loop; Render makes samples from that
 * score, while SampleCount works out the same length without rendering. Recipes start a tone with
 * Osc and adjust it with Filtered, Vibrato and Duty, which take and return copies. The public
 * functions all read one static table, so lookup, bulk synthesis and silent registration agree on
 * names and order. No state is changed between calls, which lets recipes run on several threads at
 * once.
 */
#include "assets/sounds/sound_catalogue.h"

#include "assets/sounds/sound_synth.h"
#include "platform/resources/resource_registry.h"

#include <algorithm>
#include <future>
#include <initializer_list>
#include <system_error>

namespace kaltor::sound {

namespace {

// Effects fade in and out over a few milliseconds: short enough not to dull an attack, long
// enough that starting or cutting a sound never clicks.
constexpr float kEdgeFade = 0.003f;
// Music sits under the effects.
constexpr float kMusicPeak = 0.7f;

Envelope Env(float attack, float decay, float sustain, float release) {
    return Envelope{attack, decay, sustain, release};
}

}  // namespace

// A tone of an effect and when it starts.
struct EffectPart {
    float at;  // seconds into the effect
    Tone tone;
};

// What a clip is made of, kept apart from its samples so that its length is known without making
// them: an effect is parts mixed from silence, a loop is tracks rendered round. Either is then
// brought to its peak.
struct ClipScore {
    std::vector<EffectPart> parts;  // an effect
    std::vector<Track> tracks;      // a loop
    // Read only when loop is set, and then it must be above zero, because the length comes from 60
    // / bpm.
    float bpm = 0;
    float beats = 0;
    // Level of the loudest sample after normalising. It makes the amplitudes inside a score
    // relative: they set the balance between parts, not the loudness of the clip.
    float peak = 1;
    bool loop = false;
};

namespace {

ClipScore Effect(std::initializer_list<EffectPart> parts, float peak) {
    ClipScore score;
    score.parts = parts;
    score.peak = peak;
    return score;
}

ClipScore Loop(std::vector<Track> tracks, float bpm, float beats) {
    ClipScore score;
    score.tracks = std::move(tracks);
    score.bpm = bpm;
    score.beats = beats;
    score.peak = kMusicPeak;
    score.loop = true;
    return score;
}

size_t SampleCount(const ClipScore& score) {
    if (score.loop) return LoopSamples(score.bpm, score.beats);
    float end = 0;
    for (const EffectPart& part : score.parts) end = std::max(end, part.at + ToneLength(part.tone));
    return SamplesOf(end);
}

std::vector<float> Render(const ClipScore& score) {
    if (score.loop) {
        // A loop gets no edge fade, which would put a dip at the seam that the wrapped notes are
        // there to hide.
        auto out = RenderLoop(score.tracks, score.bpm, score.beats);
        NormalisePeak(out, score.peak);
        return out;
    }
    // The buffer needs its full length before mixing, since MixTone drops what falls past the end
    // unless told to wrap.
    std::vector<float> out(SampleCount(score), 0.0f);
    for (const EffectPart& part : score.parts) MixTone(out, SamplesOf(part.at), part.tone);
    NormalisePeak(out, score.peak);
    // Fading comes after normalising, so a clip whose loudest sample lies within 3 ms of either
    // end finishes a little below its peak.
    FadeEdges(out, kEdgeFade);
    return out;
}

// A `to` of 0 means no slide. Track instruments pass 0 for from, to and hold because RenderLoop
// overwrites all three for each note.
Tone Osc(Wave wave, float from, float to, float hold, float amplitude, Envelope envelope) {
    Tone t;
    t.wave = wave;
    t.frequency = from;
    t.endFrequency = to;
    t.hold = hold;
    t.amplitude = amplitude;
    t.envelope = envelope;
    return t;
}

// Sets both cutoffs, so wrapping a tone twice keeps only the outer pair; 0 switches that filter
// off.
Tone Filtered(Tone t, float lowpass, float highpass = 0) {
    t.lowpass = lowpass;
    t.highpass = highpass;
    return t;
}

Tone Vibrato(Tone t, float semitones, float rate) {
    t.vibratoDepth = semitones;
    t.vibratoRate = rate;
    return t;
}

Tone Duty(Tone t, float duty) {
    t.duty = duty;
    return t;
}

// White noise: a new value every sample.
constexpr float kEverySample = static_cast<float>(kSampleRate);
// A note far above the sample rate, so a noise track draws a new value every sample.
constexpr int kWhiteNoise = 200;

// ---- music ----

ClipScore Idle() {
    // A minor, slow: soft triangle pads under a sine melody and a round bass, 16 beats at 84 bpm.
    Track pad;
    // A chord is held for 4 beats, 2.86 s, and its 1.2 s release sounds under the next one; the
    // last chord's release wraps round under the first.
    pad.instrument = Filtered(Osc(Wave::Triangle, 0, 0, 0, 0.12f, Env(0.6f, 0.5f, 0.8f, 1.2f)), 1500);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar)
        for (int note : chords[bar]) pad.notes.push_back({bar * 4.0f, 4.0f, note, 1.0f});

    Track bass;
    bass.instrument = Osc(Wave::Sine, 0, 0, 0, 0.28f, Env(0.02f, 0.3f, 0.6f, 0.4f));
    const int roots[4] = {45, 41, 36, 43};
    for (int bar = 0; bar < 4; ++bar) {
        bass.notes.push_back({bar * 4.0f, 1.5f, roots[bar], 1.0f});
        bass.notes.push_back({bar * 4.0f + 2.0f, 1.5f, roots[bar] + 7, 0.8f});
    }

    Track melody;
    melody.instrument = Vibrato(Osc(Wave::Sine, 0, 0, 0, 0.2f, Env(0.03f, 0.2f, 0.6f, 0.5f)), 0.12f, 5.0f);
    melody.notes = {{0.0f, 1.5f, 76},  {1.5f, 0.5f, 74},       {2.0f, 1.0f, 72},  {3.0f, 1.0f, 69},
                    {4.0f, 1.5f, 72},  {5.5f, 0.5f, 74},       {6.0f, 2.0f, 76},  {8.0f, 1.5f, 79},
                    {9.5f, 0.5f, 76},  {10.0f, 1.0f, 74},      {11.0f, 1.0f, 72}, {12.0f, 1.5f, 74},
                    {13.5f, 0.5f, 71}, {14.0f, 1.5f, 74, 0.8f}};

    // The beat count must match the notes: 4 bars of 4 beats make 16, or 11.43 s at 84 bpm. A
    // smaller count would fold the later notes onto the opening.
    return Loop({pad, bass, melody}, 84.0f, 16.0f);
}

ClipScore Boss() {
    // D minor, driving: eighth-note saw bass, kick on every beat, snare and hats, and a lead that
    // leans on the semitones around the tonic. 32 beats at 150 bpm.
    Track bass;
    bass.instrument = Filtered(Osc(Wave::Saw, 0, 0, 0, 0.3f, Env(0.005f, 0.1f, 0.6f, 0.05f)), 900);
    const int roots[8] = {38, 38, 34, 36, 38, 38, 34, 33};
    for (int bar = 0; bar < 8; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Eighths 2 and 5 of a bar jump an octave; the count of three restarts with the bar,
            // so it cuts across the accent on even eighths.
            const int note = roots[bar] + (eighth % 3 == 2 ? 12 : 0);
            bass.notes.push_back({bar * 4.0f + eighth * 0.5f, 0.4f, note, eighth % 2 ? 0.75f : 1.0f});
        }

    Track kick;
    kick.instrument = Osc(Wave::Sine, 0, 0, 0, 0.55f, Env(0.002f, 0.05f, 0.8f, 0.08f));
    // Note 50 is about 147 Hz; two octaves down is about 37 Hz, reached within the hold of 0.25
    // beats, 0.1 s.
    kick.slide = -24;
    Track snare;
    snare.instrument =
        Filtered(Osc(Wave::Noise, 0, 0, 0, 0.28f, Env(0.001f, 0.04f, 0.4f, 0.12f)), 6000, 1000);
    Track hat;
    hat.instrument = Filtered(Osc(Wave::Noise, 0, 0, 0, 0.12f, Env(0.001f, 0.01f, 0.3f, 0.04f)), 0, 5000);
    for (int beat = 0; beat < 32; ++beat) {
        kick.notes.push_back({static_cast<float>(beat), 0.25f, 50, 1.0f});
        // Odd beats counted from 0 are the second and fourth of a bar. Note 200 comes to about 850
        // kHz, some 19 cycles a sample, so the noise phase wraps on every sample and draws a fresh
        // value.
        if (beat % 2 == 1) snare.notes.push_back({static_cast<float>(beat), 0.1f, kWhiteNoise});
        hat.notes.push_back({beat + 0.5f, 0.05f, kWhiteNoise});
    }

    Track lead;
    lead.instrument =
        Filtered(Duty(Osc(Wave::Square, 0, 0, 0, 0.11f, Env(0.005f, 0.08f, 0.6f, 0.1f)), 0.25f), 2500);
    const Note motif[] = {{0.0f, 0.6f, 74}, {0.75f, 0.6f, 77}, {1.5f, 0.4f, 76}, {2.0f, 1.4f, 74},
                          {4.0f, 0.6f, 70}, {4.75f, 0.6f, 69}, {5.5f, 0.4f, 73}, {6.0f, 1.4f, 74}};
    // The motif spans 8 beats, so four passes fill the 32-beat loop. Notes are taken by value,
    // which leaves the motif unshifted for the next pass.
    for (int repeat = 0; repeat < 4; ++repeat)
        for (Note n : motif) {
            n.beat += repeat * 8.0f;
            if (repeat == 3) n.midi += 12;  // the last pass climbs an octave before the loop turns
            lead.notes.push_back(n);
        }

    return Loop({bass, kick, snare, hat, lead}, 150.0f, 32.0f);
}

// ---- interface ----

ClipScore Click() {
    // The clip lasts only 0.032 s, so the two 3 ms edge fades cover almost a fifth of it and
    // soften the 1 ms attack.
    return Effect(
        {{0, Osc(Wave::Sine, 2000, 1200, 0.012f, 1.0f, Env(0.001f, 0.01f, 0.3f, 0.02f))},
         {0, Filtered(Osc(Wave::Noise, kEverySample, 0, 0.005f, 0.3f, Env(0.0005f, 0.003f, 0.2f, 0.01f)), 0,
                      3000)}},
        0.5f);
}

ClipScore Coin() {
    return Effect(
        {{0, Filtered(Osc(Wave::Square, 988, 0, 0.06f, 0.8f, Env(0.002f, 0.02f, 0.8f, 0.01f)), 5000)},
         {0.06f, Filtered(Osc(Wave::Square, 1319, 0, 0.18f, 0.8f, Env(0.002f, 0.05f, 0.6f, 0.2f)), 5000)}},
        0.6f);
}

ClipScore LevelUp() {
    // Steps start 0.08 s apart and last 0.08 + 0.15 = 0.23 s, so each still rings when the next
    // begins.
    const Envelope step = Env(0.003f, 0.03f, 0.7f, 0.15f);
    const Envelope last = Env(0.003f, 0.1f, 0.7f, 0.4f);
    return Effect({{0.00f, Osc(Wave::Triangle, MidiHz(72), 0, 0.08f, 0.6f, step)},
                   {0.08f, Osc(Wave::Triangle, MidiHz(76), 0, 0.08f, 0.6f, step)},
                   {0.16f, Osc(Wave::Triangle, MidiHz(79), 0, 0.08f, 0.6f, step)},
                   {0.24f, Osc(Wave::Triangle, MidiHz(84), 0, 0.35f, 0.6f, last)},
                   {0.24f, Osc(Wave::Triangle, MidiHz(88), 0, 0.35f, 0.4f, last)},
                   {0.24f, Filtered(Osc(Wave::Square, MidiHz(60), 0, 0.35f, 0.2f, last), 2000)}},
                  0.7f);
}

ClipScore Compose() {
    const Envelope chord = Env(0.005f, 0.1f, 0.6f, 0.4f);
    // The sweep rises two octaves in 0.35 s, and the chord enters at 0.3 s, before the sweep has
    // reached its top.
    return Effect(
        {{0, Vibrato(Osc(Wave::Sine, 300, 1200, 0.35f, 0.6f, Env(0.02f, 0.1f, 0.7f, 0.2f)), 0.3f, 8)},
         {0.3f, Osc(Wave::Triangle, MidiHz(79), 0, 0.15f, 0.4f, chord)},
         {0.3f, Osc(Wave::Triangle, MidiHz(83), 0, 0.15f, 0.4f, chord)},
         {0.3f, Osc(Wave::Triangle, MidiHz(86), 0, 0.15f, 0.4f, chord)}},
        0.65f);
}

ClipScore Error() {
    // The paired squares are 11 Hz apart, about a semitone, and beat roughly against each other.
    // The first buzz ends at 0.12 + 0.03 = 0.15 s, leaving 30 ms of silence before the second.
    const Envelope buzz = Env(0.002f, 0.02f, 0.8f, 0.03f);
    return Effect({{0, Filtered(Osc(Wave::Square, 196, 0, 0.12f, 0.6f, buzz), 1500)},
                   {0, Filtered(Osc(Wave::Square, 185, 0, 0.12f, 0.4f, buzz), 1500)},
                   {0.18f, Filtered(Osc(Wave::Square, 196, 0, 0.14f, 0.6f, buzz), 1500)},
                   {0.18f, Filtered(Osc(Wave::Square, 185, 0, 0.14f, 0.4f, buzz), 1500)}},
                  0.55f);
}

// ---- combat ----

ClipScore Skill() {
    return Effect(
        {{0, Vibrato(Filtered(Osc(Wave::Saw, 220, 880, 0.3f, 0.7f, Env(0.01f, 0.1f, 0.6f, 0.15f)), 2500),
                     0.5f, 12)},
         {0, Filtered(Osc(Wave::Noise, 8000, 0, 0.3f, 0.4f, Env(0.05f, 0.1f, 0.5f, 0.15f)), 3000, 600)}},
        0.7f);
}

ClipScore Hit() {
    return Effect(
        {{0, Filtered(Osc(Wave::Noise, kEverySample, 0, 0.03f, 0.7f, Env(0.001f, 0.02f, 0.4f, 0.06f)), 3500)},
         {0, Osc(Wave::Sine, 180, 70, 0.06f, 1.0f, Env(0.001f, 0.03f, 0.6f, 0.06f))}},
        0.8f);
}

ClipScore EnemyHit() {
    return Effect(
        {{0, Filtered(Osc(Wave::Square, 520, 260, 0.04f, 0.7f, Env(0.001f, 0.02f, 0.5f, 0.05f)), 3000)},
         {0, Filtered(Osc(Wave::Noise, kEverySample, 0, 0.02f, 0.5f, Env(0.001f, 0.01f, 0.5f, 0.04f)), 0,
                      1500)}},
        0.7f);
}

ClipScore Shot() {
    return Effect(
        {{0, Filtered(Duty(Osc(Wave::Square, 1100, 220, 0.09f, 0.8f, Env(0.001f, 0.03f, 0.6f, 0.05f)), 0.3f),
                      4000)},
         {0, Filtered(Osc(Wave::Noise, kEverySample, 0, 0.02f, 0.4f, Env(0.001f, 0.01f, 0.5f, 0.03f)), 0,
                      2000)}},
        0.6f);
}

ClipScore EnemyShot() {
    // With a single part the amplitude of 0.8 cancels out in normalising; the 0.55 sets the
    // loudness.
    return Effect(
        {{0, Vibrato(Filtered(Osc(Wave::Saw, 620, 160, 0.14f, 0.8f, Env(0.002f, 0.05f, 0.6f, 0.06f)), 2200),
                     1.0f, 30)}},
        0.55f);
}

ClipScore Boom() {
    // For noise the slide changes how often a value is drawn: at 3000 Hz one lasts about 15
    // samples, at 150 Hz 294, so the rumble deepens. Its 0.7 s release sets the clip's length,
    // 0.95 s.
    return Effect(
        {{0, Filtered(Osc(Wave::Noise, 3000, 150, 0.25f, 1.0f, Env(0.002f, 0.15f, 0.6f, 0.7f)), 2500)},
         {0, Osc(Wave::Sine, 90, 35, 0.3f, 0.9f, Env(0.002f, 0.1f, 0.8f, 0.4f))}},
        0.9f);
}

ClipScore Die() {
    // A step lasts 0.15 + 0.03 = 0.18 s, exactly the spacing, so the notes follow one another with
    // neither gap nor overlap.
    const Envelope step = Env(0.004f, 0.04f, 0.7f, 0.03f);
    return Effect({{0.00f, Filtered(Osc(Wave::Square, MidiHz(72), 0, 0.15f, 0.6f, step), 1800)},
                   {0.18f, Filtered(Osc(Wave::Square, MidiHz(68), 0, 0.15f, 0.6f, step), 1800)},
                   {0.36f, Filtered(Osc(Wave::Square, MidiHz(65), 0, 0.15f, 0.6f, step), 1800)},
                   {0.54f, Vibrato(Filtered(Osc(Wave::Square, MidiHz(60), MidiHz(48), 0.5f, 0.6f,
                                                Env(0.004f, 0.1f, 0.7f, 0.5f)),
                                            1800),
                                   0.4f, 6)}},
                  0.7f);
}

ClipScore EnemyDie() {
    return Effect(
        {{0, Filtered(Osc(Wave::Square, 700, 90, 0.3f, 0.7f, Env(0.002f, 0.1f, 0.6f, 0.15f)), 2500)},
         {0, Filtered(Osc(Wave::Noise, 6000, 500, 0.2f, 0.6f, Env(0.002f, 0.05f, 0.6f, 0.2f)), 3000)}},
        0.7f);
}

// ---- world ----

ClipScore Pickup() {
    return Effect({{0, Osc(Wave::Sine, 660, 1320, 0.08f, 0.8f, Env(0.002f, 0.02f, 0.8f, 0.08f))},
                   {0.07f, Osc(Wave::Triangle, 1320, 0, 0.05f, 0.4f, Env(0.002f, 0.02f, 0.6f, 0.1f))}},
                  0.55f);
}

ClipScore Gem() {
    // The 0.1 s hold ends before the 0.25 s decay does, so the sustain level is never reached: the
    // release starts from 1 - 0.85 × 0.099 / 0.25, about 0.66.
    const Envelope bell = Env(0.001f, 0.25f, 0.15f, 0.3f);
    return Effect({{0.00f, Osc(Wave::Triangle, MidiHz(91), 0, 0.1f, 0.6f, bell)},
                   {0.07f, Osc(Wave::Triangle, MidiHz(98), 0, 0.1f, 0.5f, bell)},
                   {0.14f, Osc(Wave::Sine, MidiHz(103), 0, 0.1f, 0.4f, bell)}},
                  0.55f);
}

ClipScore Chest() {
    const Envelope chime = Env(0.002f, 0.3f, 0.3f, 0.6f);
    // The low saw ends at 0.35 + 0.1 = 0.45 s, exactly when the chord starts; a longer hold or
    // release would run into it.
    return Effect(
        {{0, Vibrato(Filtered(Osc(Wave::Saw, 110, 160, 0.35f, 0.5f, Env(0.05f, 0.1f, 0.7f, 0.1f)), 900), 1.5f,
                     18)},
         {0.45f, Osc(Wave::Triangle, MidiHz(84), 0, 0.1f, 0.4f, chime)},
         {0.45f, Osc(Wave::Triangle, MidiHz(88), 0, 0.1f, 0.4f, chime)},
         {0.45f, Osc(Wave::Triangle, MidiHz(91), 0, 0.1f, 0.4f, chime)},
         {0.55f, Osc(Wave::Sine, 2637, 0, 0.05f, 0.2f, Env(0.002f, 0.05f, 0.5f, 0.3f))}},
        0.7f);
}

ClipScore Door() {
    return Effect(
        {{0, Vibrato(Filtered(Osc(Wave::Saw, 75, 55, 0.45f, 0.8f, Env(0.05f, 0.1f, 0.8f, 0.15f)), 500), 0.8f,
                     9)},
         {0.55f, Osc(Wave::Sine, 110, 50, 0.06f, 1.0f, Env(0.002f, 0.03f, 0.7f, 0.15f))},
         {0.55f,
          Filtered(Osc(Wave::Noise, kEverySample, 0, 0.04f, 0.6f, Env(0.001f, 0.02f, 0.5f, 0.12f)), 800)}},
        0.8f);
}

ClipScore Heal() {
    const Envelope swell = Env(0.03f, 0.1f, 0.7f, 0.45f);
    // Notes start 0.1 s apart but are held for 0.3 s, so they pile up into a chord.
    auto note = [&](int midi) {
        return Vibrato(Osc(Wave::Sine, MidiHz(midi), 0, 0.3f, 0.5f, swell), 0.15f, 6);
    };
    return Effect({{0.0f, note(67)},
                   {0.1f, note(71)},
                   {0.2f, note(74)},
                   {0.3f, note(79)},
                   {0.3f, Osc(Wave::Triangle, MidiHz(91), 0, 0.3f, 0.15f, swell)}},
                  0.6f);
}

// Clips are made and registered in table order. Names must be unique, since lookups stop at the
// first match. The loops flag is written by hand and must agree with whether the recipe returns
// Loop or Effect, because rendering goes by the score's own flag.
constexpr ClipRecipe kCatalogue[] = {
    {"Idle", true, Idle},
    {"Boss", true, Boss},
    {"Click", false, Click},
    {"Coin", false, Coin},
    {"LevelUp", false, LevelUp},
    {"Compose", false, Compose},
    {"Skill", false, Skill},
    {"Hit", false, Hit},
    {"EnemyHit", false, EnemyHit},
    {"Shot", false, Shot},
    {"EnemyShot", false, EnemyShot},
    {"Boom", false, Boom},
    {"Die", false, Die},
    {"EnemyDie", false, EnemyDie},
    {"Pickup", false, Pickup},
    {"Gem", false, Gem},
    {"Chest", false, Chest},
    {"Door", false, Door},
    {"Heal", false, Heal},
    {"Error", false, Error},
};

}  // namespace

std::span<const ClipRecipe> SoundCatalogue() {
    return kCatalogue;
}

// The name must match exactly, case included. Nothing is cached, so each call renders the clip
// again.
std::shared_ptr<const platform::AudioClip> SynthesiseClip(std::string_view name) {
    for (const ClipRecipe& recipe : kCatalogue)
        if (recipe.name == name)
            return platform::MakeAudioClip(std::string(name), Render(recipe.score()), kSampleRate, 1);
    return nullptr;
}

std::vector<std::shared_ptr<const platform::AudioClip>> SynthesiseAllClips() {
    // The recipes share nothing, so they are made side by side: start-up then waits for the
    // longest music phrase instead of for every clip in turn. The result is the same either way.
    auto make = [](const ClipRecipe* recipe) { return Render(recipe->score()); };
    std::vector<std::future<std::vector<float>>> pending;
    for (const ClipRecipe& recipe : kCatalogue) {
        try {
            // Asking for launch::async makes a failure to start a thread show up here as an
            // exception; that recipe then runs inside get() below, on the calling thread. The
            // pointer stays valid because the table is static.
            pending.push_back(std::async(std::launch::async, make, &recipe));
        } catch (const std::system_error&) {
            pending.push_back(std::async(std::launch::deferred, make, &recipe));  // no thread to spare
        }
    }
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    // Collected by index, not in order of finishing, because the index pairs the samples with
    // their name. get() also rethrows what a recipe threw.
    for (size_t i = 0; i < pending.size(); ++i)
        clips.push_back(
            platform::MakeAudioClip(std::string(kCatalogue[i].name), pending[i].get(), kSampleRate, 1));
    return clips;
}

void RegisterSynthesisedClips(platform::ResourceRegistry& registry) {
    for (auto& clip : SynthesiseAllClips()) registry.RegisterClip(std::move(clip));
}

// The score is built but never rendered, so the cost is a few small vectors.
std::shared_ptr<const platform::AudioClip> MeasureClip(std::string_view name) {
    for (const ClipRecipe& recipe : kCatalogue) {
        if (recipe.name != name) continue;
        // The same sum the clip made from samples does, so both last exactly as long.
        const double frames = static_cast<double>(SampleCount(recipe.score()));
        return platform::MakeAudioClip(std::string(name), static_cast<float>(frames / kSampleRate));
    }
    return nullptr;
}

void RegisterSilentClips(platform::ResourceRegistry& registry) {
    // The names come from the table itself, so the lookup always finds a recipe.
    for (const ClipRecipe& recipe : kCatalogue) registry.RegisterClip(MeasureClip(recipe.name));
}

}  // namespace kaltor::sound
