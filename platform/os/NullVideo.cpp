/*
 * Checks the environment afresh on each call; an unset variable gives false.
 */
#include "platform/os/NullVideo.h"

#include <cstdlib>
#include <cstring>

bool NullVideoChosen() {
    const char* video = std::getenv("TARVELO_VIDEO");
    return video && std::strcmp(video, "null") == 0;
}
