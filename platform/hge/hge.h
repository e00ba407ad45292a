// The engine interface the game is written against: window, frame loop,
// input, timer, ini file, textures, quads, render targets, resource files
// and random numbers. Implemented over SDL2/OpenGL, or headless when
// TARVELO_VIDEO=null. No SDL or GL type may appear in this header.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;

// Handles are 32-bit ids, never pointers: a texture handle sits inside the
// 160-byte quad record.
typedef uint32_t HTEXTURE;
typedef uint32_t HTARGET;
typedef uint32_t HEFFECT;
typedef uint32_t HMUSIC;
typedef uint32_t HSTREAM;
typedef uint32_t HCHANNEL;

typedef bool (*hgeCallback)();

#define HGE_VERSION 0x180

// Blend bits: 1 colour add (else multiply), 2 alpha blend (else additive),
// 4 z-write (ignored: nothing uses depth).
enum {
    BLEND_COLORMUL = 0,
    BLEND_COLORADD = 1,
    BLEND_ALPHAADD = 0,
    BLEND_ALPHABLEND = 2,
    BLEND_NOZWRITE = 0,
    BLEND_ZWRITE = 4,
    BLEND_DEFAULT = (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE),
    BLEND_DEFAULT_Z = (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE)
};

enum hgeBoolState {
    HGE_WINDOWED = 1,
    HGE_ZBUFFER,
    HGE_TEXTUREFILTER,
    HGE_USESOUND,
    HGE_DONTSUSPEND,
    HGE_HIDEMOUSE,
    HGE_SHOWSPLASH,
    HGEBOOLSTATE_FORCE_DWORD = 0x7FFFFFFF
};

enum hgeFuncState {
    HGE_FRAMEFUNC = 8,
    HGE_RENDERFUNC,
    HGE_FOCUSLOSTFUNC,
    HGE_FOCUSGAINFUNC,
    HGE_GFXRESTOREFUNC,
    HGE_EXITFUNC,
    HGEFUNCSTATE_FORCE_DWORD = 0x7FFFFFFF
};

enum hgeIntState {
    HGE_SCREENWIDTH = 17,
    HGE_SCREENHEIGHT,
    HGE_SCREENBPP,
    HGE_SAMPLERATE,
    HGE_FXVOLUME,
    HGE_MUSVOLUME,
    HGE_STREAMVOLUME,
    HGE_FPS,
    HGE_ICON,
    HGEINTSTATE_FORCE_DWORD = 0x7FFFFFFF
};

enum hgeStringState {
    HGE_TITLE = 27,
    HGE_INIFILE,
    HGE_LOGFILE,
    HGESTRINGSTATE_FORCE_DWORD = 0x7FFFFFFF
};

#define HGEFPS_UNLIMITED 0
#define HGEFPS_VSYNC -1

// One vertex: 32 bytes. Colour is ARGB.
struct hgeVertex {
    float x, y;
    float z;
    DWORD col;
    float tx, ty;
    float tx2, ty2;
};

// Corners: top-left, top-right, bottom-right, bottom-left.
struct hgeQuad {
    hgeVertex v[4];
    HTEXTURE tex;
    DWORD blend;
    HTEXTURE tex2;
    DWORD blend2;
    float tex2_u, tex2_v;
    float tex2_scale, tex2_scale_v;

    hgeQuad()
        : v{}, tex(0), blend(BLEND_DEFAULT), tex2(0), blend2(0), tex2_u(0.0f), tex2_v(0.0f),
          tex2_scale(1.0f), tex2_scale_v(1.0f) {}
};

static_assert(sizeof(hgeVertex) == 32, "hgeVertex must be 32 bytes");
static_assert(sizeof(hgeQuad) == 160, "hgeQuad must be 160 bytes");
static_assert(offsetof(hgeQuad, tex) == 128, "texture handle at 128");
static_assert(offsetof(hgeQuad, tex2) == 136, "second texture handle at 136");

// Input event types. 5 (mouse move) is relied on by the game.
enum {
    INPUT_KEYDOWN = 1,
    INPUT_KEYUP = 2,
    INPUT_MBUTTONDOWN = 3,
    INPUT_MBUTTONUP = 4,
    INPUT_MOUSEMOVE = 5,
    INPUT_MOUSEWHEEL = 6
};

struct hgeInputEvent {
    int type;
    int key;
    int flags;
    int chr;
    int wheel;
    float x, y;
};

// Key codes follow the Windows virtual-key numbering.
enum {
    HGEK_LBUTTON = 0x01,
    HGEK_RBUTTON = 0x02,
    HGEK_MBUTTON = 0x04,
    HGEK_BACKSPACE = 0x08,
    HGEK_TAB = 0x09,
    HGEK_ENTER = 0x0D,
    HGEK_SHIFT = 0x10,
    HGEK_CTRL = 0x11,
    HGEK_ALT = 0x12,
    HGEK_PAUSE = 0x13,
    HGEK_CAPSLOCK = 0x14,
    HGEK_ESCAPE = 0x1B,
    HGEK_SPACE = 0x20,
    HGEK_PGUP = 0x21,
    HGEK_PGDN = 0x22,
    HGEK_END = 0x23,
    HGEK_HOME = 0x24,
    HGEK_LEFT = 0x25,
    HGEK_UP = 0x26,
    HGEK_RIGHT = 0x27,
    HGEK_DOWN = 0x28,
    HGEK_INSERT = 0x2D,
    HGEK_DELETE = 0x2E,
    HGEK_0 = 0x30, HGEK_1, HGEK_2, HGEK_3, HGEK_4, HGEK_5, HGEK_6, HGEK_7, HGEK_8, HGEK_9,
    HGEK_A = 0x41, HGEK_B, HGEK_C, HGEK_D, HGEK_E, HGEK_F, HGEK_G, HGEK_H, HGEK_I, HGEK_J,
    HGEK_K, HGEK_L, HGEK_M, HGEK_N, HGEK_O, HGEK_P, HGEK_Q, HGEK_R, HGEK_S, HGEK_T,
    HGEK_U, HGEK_V, HGEK_W, HGEK_X, HGEK_Y, HGEK_Z,
    HGEK_NUMPAD0 = 0x60, HGEK_NUMPAD1, HGEK_NUMPAD2, HGEK_NUMPAD3, HGEK_NUMPAD4,
    HGEK_NUMPAD5, HGEK_NUMPAD6, HGEK_NUMPAD7, HGEK_NUMPAD8, HGEK_NUMPAD9,
    HGEK_F1 = 0x70, HGEK_F2, HGEK_F3, HGEK_F4, HGEK_F5, HGEK_F6, HGEK_F7, HGEK_F8,
    HGEK_F9, HGEK_F10, HGEK_F11, HGEK_F12,
    HGEK_NUMLOCK = 0x90,
    HGEK_SCROLLLOCK = 0x91
};

// Text alignment bits shared by every text routine.
#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2
#define HGETEXT_HORZMASK 0x03
#define HGETEXT_TOP 0
#define HGETEXT_BOTTOM 4
#define HGETEXT_MIDDLE 8
#define HGETEXT_VERTMASK 0x0C

class HGE {
public:
    // Every call is safe before System_Initiate and after System_Shutdown.
    void Release();

    bool System_Initiate();
    void System_Shutdown();
    bool System_Start();
    void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Why the last System_Initiate failed; empty after a success.
    const char* System_GetErrorMessage();
    // Writes the current screen to a PNG file (real backend); a no-op headless.
    void System_Snapshot(const char* filename = nullptr);

    void System_SetStateBool(hgeBoolState state, bool value);
    void System_SetStateFunc(hgeFuncState state, hgeCallback value);
    void System_SetStateInt(hgeIntState state, int value);
    void System_SetStateString(hgeStringState state, const char* value);
    bool System_GetStateBool(hgeBoolState state);
    hgeCallback System_GetStateFunc(hgeFuncState state);
    int System_GetStateInt(hgeIntState state);
    const char* System_GetStateString(hgeStringState state);

    void System_SetState(hgeBoolState s, bool v) { System_SetStateBool(s, v); }
    void System_SetState(hgeFuncState s, hgeCallback v) { System_SetStateFunc(s, v); }
    void System_SetState(hgeIntState s, int v) { System_SetStateInt(s, v); }
    void System_SetState(hgeStringState s, const char* v) { System_SetStateString(s, v); }
    bool System_GetState(hgeBoolState s) { return System_GetStateBool(s); }
    hgeCallback System_GetState(hgeFuncState s) { return System_GetStateFunc(s); }
    int System_GetState(hgeIntState s) { return System_GetStateInt(s); }
    const char* System_GetState(hgeStringState s) { return System_GetStateString(s); }

    // Files come from attached zip packs first, then from disk. Paths may use
    // backslashes; they are resolved against the data root.
    void* Resource_Load(const char* filename, DWORD* size = nullptr);
    void Resource_Free(void* res);
    bool Resource_AttachPack(const char* filename, const char* password = nullptr);
    void Resource_RemovePack(const char* filename);
    void Resource_RemoveAllPacks();
    // The file path as the platform sees it (separators mapped, data root applied).
    char* Resource_MakePath(const char* filename = nullptr);

    void Ini_SetInt(const char* section, const char* name, int value);
    int Ini_GetInt(const char* section, const char* name, int def_val);
    void Ini_SetFloat(const char* section, const char* name, float value);
    float Ini_GetFloat(const char* section, const char* name, float def_val);
    void Ini_SetString(const char* section, const char* name, const char* value);
    // Valid until the next Ini_GetString call.
    const char* Ini_GetString(const char* section, const char* name, const char* def_val);

    // seed 0 picks a seed from the clock.
    void Random_Seed(int seed = 0);
    // Both ends included; returns min when max < min.
    int Random_Int(int min, int max);
    float Random_Float(float min, float max);

    float Timer_GetTime();
    // Unscaled seconds since the previous frame.
    float Timer_GetDelta();
    int Timer_GetFPS();

    // The engine's own sound is off in this game: these load nothing and return 0.
    HEFFECT Effect_Load(const char* filename, DWORD size = 0);
    void Effect_Free(HEFFECT eff);
    HMUSIC Music_Load(const char* filename, DWORD size = 0);
    void Music_Free(HMUSIC mus);
    void Music_SetAmplification(HMUSIC music, int ampl);
    HSTREAM Stream_Load(const char* filename, DWORD size = 0);
    void Stream_Free(HSTREAM stream);

    void Input_GetMousePos(float* x, float* y);
    void Input_SetMousePos(float x, float y);
    int Input_GetMouseWheel();
    bool Input_IsMouseOver();
    // True only in the frame the key (or mouse button) went down / up.
    bool Input_KeyDown(int key);
    bool Input_KeyUp(int key);
    bool Input_GetKeyState(int key);
    // The key or mouse button that went down this frame, 0 for none.
    int Input_GetKey();
    // The character typed this frame, 0 for none (Backspace is 8).
    int Input_GetChar();
    // Removes and returns the oldest typed character not yet taken, 0 for
    // none: a text field calls it until 0 and so reads every character
    // typed, in order, however many came in one frame.
    int Input_TakeChar();
    bool Input_GetEvent(hgeInputEvent* event);

    bool Gfx_BeginScene(HTARGET target = 0);
    void Gfx_EndScene();
    void Gfx_Clear(DWORD color);
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f);
    void Gfx_RenderQuad(const hgeQuad* quad);
    // All zeros reset the clip to the whole screen.
    void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);

    HTARGET Target_Create(int width, int height, bool zbuffer);
    void Target_Free(HTARGET target);
    HTEXTURE Target_GetTexture(HTARGET target);

    HTEXTURE Texture_Create(int width, int height);
    HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool bMipmap = false);
    void Texture_Free(HTEXTURE tex);
    // original=false: the size texture coordinates are normalised to.
    int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false);
    int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false);
    // Read-only alpha of every texel, one byte each: the alpha of texel
    // (u, v) is at v * pitch + u; pitch is the width. Only the alpha is kept
    // on the CPU side (the colours are on the GPU), and only for textures
    // read this way. Null for no texture.
    const uint8_t* Texture_LockAlpha(HTEXTURE tex, int* pitchBytes, int* width, int* height);
    void Texture_UnlockAlpha(HTEXTURE tex);
};

// One process-wide instance with a reference count.
HGE* hgeCreate(int ver);
