// A particle system file, loaded as the resource manager loads it, fired and
// run for a few frames.
#include "FuzzSupport.h"

#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("effect.psi", data, size);
    hgeSprite sprite(0, 0, 0, 16, 16);
    hgeParticleSystem system(path.c_str(), &sprite);
    system.FireAt(100, 100);
    for (int i = 0; i < 5; ++i) system.Update(0.05f);
    system.Render();
    return 0;
}
