// One declared resource of the resource script: created on the first Get,
// released by Free and created again on the next Get.
#pragma once

#include <cstdint>

class hgeResourceManager;

// The resource lists of the manager, one per type.
enum {
    RES_SCRIPT = 0,
    RES_RESOURCE,
    RES_TEXTURE,
    RES_EFFECT,
    RES_MUSIC,
    RES_STREAM,
    RES_TARGET,
    RES_SPRITE,
    RES_ANIMATION,
    RES_FONT,
    RES_PARTICLE,
    RES_DISTORT,
    RES_STRTABLE,
    RESTYPES
};

// Holds an engine handle or an object pointer; 0 while not created.
typedef uintptr_t ResHandle;

class ResDesc {
public:
    static const int kNameSize = 128;

    ResDesc();
    virtual ~ResDesc() = default;

    virtual ResHandle Get(hgeResourceManager* rm) = 0;
    virtual void Free() = 0;
    // A new record of the same type with these values (handle 0): the
    // defaults of a declaration that names this one as its base.
    virtual ResDesc* CloneDefaults() const = 0;

    void SetName(const char* text);

    char name[kNameSize];
    int resgroup;
    ResHandle handle;
};

// Copies text into a fixed name field, cut to fit.
void CopyResName(char* dest, const char* text);
