#include "platform/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace {
// Channels are global to the mixer, so their bookkeeping is too.
std::vector<int> g_freeChannels;
int g_allocated = 0;
}  // namespace

MixerDevice* MixerDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(g_allocated);
    return new MixerDevice();
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::AcquireChannel() {
    if (!g_freeChannels.empty()) {
        int channel = g_freeChannels.back();
        g_freeChannels.pop_back();
        return channel;
    }
    // Grow in steps so that loading a hundred sounds does not reallocate
    // the mixer's channel table a hundred times.
    int channel = g_allocated;
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 32);
    ++g_allocated;
    return channel;
}

void MixerDevice::ReleaseChannel(int channel) {
    Mix_HaltChannel(channel);
    g_freeChannels.push_back(channel);
}
