// Sounds for tests that watch what plays: the null audio device on the
// engine, and names loaded from one tiny file in a scratch folder.
#pragma once

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "platform/audio/AudioTest.h"
#include "support/ScratchFolder.h"
#include "support/TinyWav.h"

#include <string>

// The engine gets a manager on the null device; false when it would not open.
inline bool OpenNullAudio(OrbinFramework::CEngine& engine, const ScratchFolder& folder) {
    audio_test::UseNullDevice();
    engine.audio = new OrbinFramework::CAudioManager;
    folder.Write("s.wav", TinyWav());
    return engine.audio->OpenDevice();
}

// Loads the tiny file under `name`.
inline bool LoadTinySound(OrbinFramework::CEngine& engine, const ScratchFolder& folder, const std::string& name) {
    return engine.audio->LoadSound(name, folder.File("s.wav"), 1.0f);
}
