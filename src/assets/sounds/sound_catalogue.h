#pragma once
// Every sound the game plays by name, made by the synthesiser at start-up. Music phrases loop
// seamlessly; effects start and end in silence. Each clip is mono at kSampleRate.

#include "platform/audio/audio_clip.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class ResourceRegistry;
}

namespace kaltor::sound {

// The notes and tones of a clip; its samples are made from it only when they are wanted.
struct ClipScore;

struct ClipRecipe {
    std::string_view name;
    bool loops;  // music, meant to be played with the source's loop on
    ClipScore (*score)();
};

std::span<const ClipRecipe> SoundCatalogue();

// The named clip, freshly synthesised; null for a name the catalogue does not have.
std::shared_ptr<const platform::AudioClip> SynthesiseClip(std::string_view name);

// Every clip of the catalogue, in its order, synthesised on worker threads when it can.
std::vector<std::shared_ptr<const platform::AudioClip>> SynthesiseAllClips();

// Synthesises every clip of the catalogue and registers it under its name.
void RegisterSynthesisedClips(platform::ResourceRegistry& registry);

// The named clip without samples, exactly as long as the synthesised one; null for a name the
// catalogue does not have. For a game that plays nothing (headless): its sources still time their
// clips, so a run goes the same as with sound, without the cost of making any.
std::shared_ptr<const platform::AudioClip> MeasureClip(std::string_view name);

// Registers every clip of the catalogue under its name, lengths only (see MeasureClip).
void RegisterSilentClips(platform::ResourceRegistry& registry);

}  // namespace kaltor::sound
