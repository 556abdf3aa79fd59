#pragma once
// An engine with an audio system whose calls land in a recording backend the test can read.

#include "backend/headless/recording_audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

#include <memory>

namespace platform::testing {

struct AudioRig {
    Engine engine;
    RecordingAudioBackend* device = nullptr;
    AudioSystem* audio = nullptr;

    AudioRig() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        device = backend.get();
        audio = &engine.AddSystem<AudioSystem>(std::move(backend));
    }

    // A source on a fresh object; playOnAwake is off unless asked for.
    AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
        GameObject& o = engine.scene().CreateObject("speaker");
        o.SetActive(false);
        AudioSource& s = o.AddComponent<AudioSource>(std::move(clip));
        s.SetPlayOnAwake(playOnAwake);
        o.SetActive(true);
        return s;
    }

    float HeardVolume(VoiceId id) const {
        auto v = device->voice(id);
        return v ? v->volume : -1.0f;
    }
};

}  // namespace platform::testing
