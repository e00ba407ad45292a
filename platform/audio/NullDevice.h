// The device of the null backend: it opens and plays nothing.
#pragma once

#include "platform/audio/RefCountedObject.h"
#include "platform/audio/audiere.h"

class NullDevice : public RefCountedObject<audiere::AudioDevice> {
protected:
    ~NullDevice() override = default;
};
