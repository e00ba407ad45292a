// Which audio backend AdrOpenDevice uses: the SDL2_mixer device, the null
// device (TARVELO_AUDIO=null) or none at all (TARVELO_AUDIO=none, the silent
// path of a machine without a sound card). Tests may force a mode.
#pragma once

class AudioConfig {
public:
    enum Mode { Real, Null, NoDevice };

    // The forced mode if any, else the one the environment asks for.
    static Mode Current();
    static void Force(Mode mode);
    static void ClearForce();
};
