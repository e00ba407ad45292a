// The HGE interface, forwarded to the process-wide engine.
#include "platform/hge/hge.h"

#include "platform/hge/HgeImpl.h"
#include "platform/hge/ButtonPos.h"
#include "platform/hge/SeedClock.h"

#include <cstdio>
#include <cstdlib>

using OrbinFramework::HgeImpl;

namespace {
// HGE has no fields of its own, so a call through any HGE pointer ends at this one engine.
HgeImpl& E() { return HgeImpl::Instance(); }
}  // namespace

// Each call takes a reference, to be paired with one Release, as OpenGameFile does around its log
// line.
HGE* hgeCreate(int ver) {
    (void)ver;  // one engine version exists here
    return E().AddRef();
}

void HGE::Release() { E().Release(); }

bool HGE::System_Initiate() { return E().Initiate(); }
const char* HGE::System_GetErrorMessage() { return E().ErrorMessage().c_str(); }
void HGE::System_Shutdown() { E().Shutdown(); }
bool HGE::System_Start() { return E().Start(); }

// A variable argument list cannot be passed on as "...", so it travels as a va_list. The format
// follows printf: a literal percent sign is written twice, and text that may contain one belongs
// in a %s argument.
void HGE::System_Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    E().Log(format, args);
    va_end(args);
}

void HGE::System_Snapshot(const char* filename) { E().Snapshot(filename); }

// The System_SetState and System_GetState overloads in hge.h end in these eight calls, picked by
// the enum type of the state.
void HGE::System_SetStateBool(hgeBoolState state, bool value) { E().SetBool(state, value); }
void HGE::System_SetStateFunc(hgeFuncState state, hgeCallback value) { E().SetFunc(state, value); }
void HGE::System_SetStateInt(hgeIntState state, int value) { E().SetInt(state, value); }
void HGE::System_SetStateString(hgeStringState state, const char* value) { E().SetString(state, value); }
bool HGE::System_GetStateBool(hgeBoolState state) { return E().GetBool(state); }
hgeCallback HGE::System_GetStateFunc(hgeFuncState state) { return E().GetFunc(state); }
int HGE::System_GetStateInt(hgeIntState state) { return E().GetInt(state); }
const char* HGE::System_GetStateString(hgeStringState state) { return E().GetString(state); }

void* HGE::Resource_Load(const char* filename, DWORD* size) { return E().ResourceLoad(filename, size); }
// Must match the allocation: ResourcePacks::Load hands out malloc'd buffers, so delete would be
// wrong here. Null is accepted and does nothing.
void HGE::Resource_Free(void* res) { std::free(res); }
bool HGE::Resource_AttachPack(const char* filename, const char* password) {
    return E().AttachPack(filename, password);
}
void HGE::Resource_RemovePack(const char* filename) { E().RemovePack(filename); }
void HGE::Resource_RemoveAllPacks() { E().RemoveAllPacks(); }
char* HGE::Resource_MakePath(const char* filename) { return E().MakePath(filename); }

void HGE::Ini_SetInt(const char* section, const char* name, int value) {
    // Without a section or a name there is no entry to address: the setters then do nothing and
    // the getters fall back to the default.
    if (!section || !name) return;
    E().Ini().Set(section, name, std::to_string(value));
}

int HGE::Ini_GetInt(const char* section, const char* name, int def_val) {
    if (!section || !name) return def_val;
    return E().Ini().GetInt(section, name, def_val);
}

void HGE::Ini_SetFloat(const char* section, const char* name, float value) {
    if (!section || !name) return;
    char text[64];
    // %g keeps six significant digits, so a value may come back slightly changed: 0.1234567 is
    // stored as "0.123457" and 1234567 as "1.23457e+06". The longest such text is far below 64
    // bytes.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    E().Ini().Set(section, name, text);
}

float HGE::Ini_GetFloat(const char* section, const char* name, float def_val) {
    if (!section || !name) return def_val;
    return E().Ini().GetFloat(section, name, def_val);
}

void HGE::Ini_SetString(const char* section, const char* name, const char* value) {
    if (!section || !name) return;
    // A null value is stored as an empty string; the entry is not removed.
    E().Ini().Set(section, name, value ? value : "");
}

// The result has to outlive this call, so it is copied into a string the engine holds and a
// pointer into that is returned. The next call overwrites it: a caller that needs two values at
// once must copy the first. A null default becomes an empty string, so the result is never null.
const char* HGE::Ini_GetString(const char* section, const char* name, const char* def_val) {
    std::string value;
    if (section && name && E().Ini().Get(section, name, &value)) {
        E().IniString() = value;
    } else {
        E().IniString() = def_val ? def_val : "";
    }
    return E().IniString().c_str();
}

void HGE::Random_Seed(int seed) { E().RandomSeed(seed); }
// Int and float draws advance the same generator, so changing the order of calls changes what a
// fixed seed yields. A range with max <= min, such as (5, 5), returns min without using up a draw.
int HGE::Random_Int(int min, int max) { return E().Random().Int(min, max); }
float HGE::Random_Float(float min, float max) { return E().Random().Float(min, max); }

float HGE::Timer_GetTime() { return E().Time(); }
float HGE::Timer_GetDelta() { return E().Delta(); }
int HGE::Timer_GetFPS() { return E().Fps(); }

// The engine's own sound stays off: all sound goes through the audio layer.
HEFFECT HGE::Effect_Load(const char*, DWORD) { return 0; }
// The load calls give out only the handle 0, so the matching free calls have nothing to release.
void HGE::Effect_Free(HEFFECT) {}
HMUSIC HGE::Music_Load(const char*, DWORD) { return 0; }
void HGE::Music_Free(HMUSIC) {}
void HGE::Music_SetAmplification(HMUSIC, int) {}
HSTREAM HGE::Stream_Load(const char*, DWORD) { return 0; }
void HGE::Stream_Free(HSTREAM) {}

void HGE::Input_GetMousePos(float* x, float* y) {
    // Either pointer may be null when the caller wants one coordinate only.
    if (x) *x = E().Input().MouseX();
    if (y) *y = E().Input().MouseY();
}
void HGE::Input_SetMousePos(float x, float y) { E().SetMousePos(x, y); }
int HGE::Input_GetMouseWheel() { return E().Input().WheelSteps(); }
bool HGE::Input_IsMouseOver() { return E().Input().MouseOver(); }
bool HGE::Input_KeyDown(int key) { return E().Input().WentDown(key); }
bool HGE::Input_KeyUp(int key) { return E().Input().WentUp(key); }
bool HGE::Input_GetKeyState(int key) { return E().Input().IsDown(key); }
int HGE::Input_GetKey() { return E().Input().FrameKey(); }
int HGE::Input_GetChar() { return E().Input().FrameChar(); }
int HGE::Input_TakeChar() { return E().Input().TakeChar(); }
bool HGE::Input_GetEvent(hgeInputEvent* event) { return E().Input().PopEvent(event); }

bool HGE::Gfx_BeginScene(HTARGET target) { return E().BeginScene(target); }
void HGE::Gfx_EndScene() { E().EndScene(); }
void HGE::Gfx_Clear(DWORD color) { E().Clear(color); }
// The depth argument is dropped, as nothing uses depth; lines and quads cover each other by
// drawing order.
void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float) {
    E().RenderLine(x1, y1, x2, y2, color);
}
void HGE::Gfx_RenderQuad(const hgeQuad* quad) {
    // The engine takes the quad by reference, so null has to be stopped here.
    if (quad) E().RenderQuad(*quad);
}
void HGE::Gfx_SetClipping(int x, int y, int w, int h) { E().SetClipping(x, y, w, h); }

// The z-buffer flag is ignored for the same reason as the depth of a line.
HTARGET HGE::Target_Create(int width, int height, bool) { return E().CreateTarget(width, height); }
void HGE::Target_Free(HTARGET target) { E().FreeTarget(target); }
HTEXTURE HGE::Target_GetTexture(HTARGET target) { return E().TargetTexture(target); }

HTEXTURE HGE::Texture_Create(int width, int height) { return E().CreateTexture(width, height); }
HTEXTURE HGE::Texture_Load(const char* filename, DWORD size, bool bMipmap) {
    return E().LoadTexture(filename, size, bMipmap);
}
void HGE::Texture_Free(HTEXTURE tex) { E().FreeTexture(tex); }

// The GPU copy has the image's own size, so both variants agree.
int HGE::Texture_GetWidth(HTEXTURE tex, bool) {
    const auto* t = E().FindTexture(tex);
    // An unknown handle has size 0, so check it before dividing by it to get texture coordinates.
    return t ? t->width : 0;
}
int HGE::Texture_GetHeight(HTEXTURE tex, bool) {
    const auto* t = E().FindTexture(tex);
    return t ? t->height : 0;
}

// The sizes are written even for an unknown handle, as zeros, so they never stay unset. The pitch
// equals the width because the plane has one byte per texel: in a 64 x 32 texture the alpha of
// texel (3, 2) is at 2 * 64 + 3 = 131. The first read of an image file decodes it, which makes
// that call much slower than later ones.
const uint8_t* HGE::Texture_LockAlpha(HTEXTURE tex, int* pitchBytes, int* width, int* height) {
    const auto* t = E().FindTexture(tex);
    if (pitchBytes) *pitchBytes = t ? t->width : 0;
    if (width) *width = t ? t->width : 0;
    if (height) *height = t ? t->height : 0;
    return t ? E().Textures().Alpha(tex) : nullptr;
}
// Nothing to undo: the plane stays with its texture in the store, ready for the next lock, until
// the texture is freed.
void HGE::Texture_UnlockAlpha(HTEXTURE) {}

// A free function, so that code which only needs a seed can include SeedClock.h without the engine
// interface.
double SeedClockSeconds() { return E().SeedClock(); }

// The HGE pointer is unused, since E() reaches the one engine anyway.
void Input_GetButtonPos(HGE*, int key, bool down, float* x, float* y) { E().Input().ButtonEdgePos(key, down, x, y); }
