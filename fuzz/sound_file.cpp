// A sound or music file (WAV or Ogg Vorbis, told apart by its content) loaded
// by the game's audio manager on the SDL2_mixer device (SDL's dummy driver),
// which decodes it in full; music takes the same path as effects. The null
// device only checks the header, which the decode covers; opening a device
// per input would cost most of the run.
#include "FuzzSupport.h"

#include "framework/engine/CAudioManager.h"
#include "platform/audio/AudioTest.h"

namespace {

OrbinFramework::CAudioManager& Audio() {
    static OrbinFramework::CAudioManager* audio = [] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_test::UseMixer();
        auto* a = new OrbinFramework::CAudioManager;
        fuzz::Require(a->OpenDevice(), "the SDL2_mixer device does not open on the dummy driver");
        return a;
    }();
    return *audio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CAudioManager& audio = Audio();
    const std::string path = fuzz::WriteInput("sound.ogg", data, size);
    if (audio.LoadSound("Fuzz", path, 0.5f) && !audio.GetSound("Fuzz")) fuzz::Failed("a loaded sound is missing");
    audio.UnloadSound("Fuzz");
    return 0;
}
