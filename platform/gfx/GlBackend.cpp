/*
 * Runs an SDL window with an OpenGL 2.1 context and turns batches of vertices into fixed-function
 * draw calls. Open brings up SDL video, the window, the context and constant GL state, and Close
 * takes them down in reverse. A frame runs from BeginScene through SetClip, Clear and DrawBatch to
 * EndScene, which swaps the window or leaves the render target. Images are uploaded when a batch
 * first names them and kept by handle until TextureFreed or Close; render targets put their colour
 * texture in the same map, so both draw alike.
 */
#include "platform/gfx/GlBackend.h"

#include "platform/gfx/BlendState.h"
#include "platform/gfx/FrameWait.h"
#include "platform/gfx/Letterbox.h"
#include "platform/hge/TextureStore.h"
#include "platform/input/InputState.h"
#include "platform/input/SdlKeyMap.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace OrbinFramework {

namespace {

// Framebuffer objects are not in core OpenGL 2.1, so Open fetches these entry points at run time.
// Any of them may come back null; CreateTarget then refuses to make targets.
typedef void(APIENTRYP GenFramebuffersFn)(GLsizei, GLuint*);
typedef void(APIENTRYP DeleteFramebuffersFn)(GLsizei, const GLuint*);
typedef void(APIENTRYP BindFramebufferFn)(GLenum, GLuint);
typedef void(APIENTRYP FramebufferTexture2DFn)(GLenum, GLenum, GLenum, GLuint, GLint);
typedef GLenum(APIENTRYP CheckFramebufferStatusFn)(GLenum);

const GLenum kFramebuffer = 0x8D40;        // GL_FRAMEBUFFER
const GLenum kColorAttachment0 = 0x8CE0;   // GL_COLOR_ATTACHMENT0
const GLenum kFramebufferComplete = 0x8CD5;

// Every factor but the two alpha ones becomes GL_ONE, so a factor added to BlendState needs its
// own case here.
GLenum GlFactor(BlendState::Factor f) {
    switch (f) {
    case BlendState::SrcAlpha: return GL_SRC_ALPHA;
    case BlendState::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
    }
}

struct GlTexture {
    GLuint id = 0;
    // Filtering is stored in the GL texture itself, so it is remembered per texture. -1 matches
    // neither filter and makes the first use set it.
    int filter = -1;  // last filter set on it: 0 nearest, 1 linear
    bool mipmap = false;
    // Image size over stored size: below 1 only where the texture was
    // padded to powers of two.
    float scaleU = 1.0f, scaleV = 1.0f;
};

// OpenGL 2.0 and later take textures of any size; older contexts only
// with the extension.
bool HasNpotTextures() {
    // Needs a current context. The scan stops at the dot, so a version starting "2.1" gives 2 and
    // passes, while "1.4" goes on to the extension test.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    if (version && std::sscanf(version, "%d", &major) == 1 && major >= 2) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two");
}

struct GlTarget {
    GLuint fbo = 0;
    HTEXTURE colour = 0;
    int width = 0, height = 0;
};

// Shared by all backends. Each Open that gets a context overwrites it and Close leaves it alone,
// so it can still be read after the window is gone.
GlBackend::ContextInfo g_lastContext;

std::string GlString(GLenum name) {
    // glGetString returns null when it has no answer, and a std::string must not be built from
    // null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// SDL falls back to a driver without a screen when there is no display; the
// game would then run unseen. Taken only when SDL_VIDEODRIVER names it.
bool InvisibleDriver(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    // With "dummy" chosen and the variable unset this returns true; with the variable set to
    // "dummy" it returns false and the game runs unseen as asked.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::strcmp(asked, driver) != 0;
}

}  // namespace

struct GlBackend::State {
    // Outlives Close. Width and height are the logical screen's size, and windowed is what
    // IsWindowed answers while there is no window.
    Settings settings;
    TextureStore* textures = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True while Close still owes SDL the matching SDL_QuitSubSystem.
    bool videoInit = false;
    std::string openError;

    GenFramebuffersFn genFramebuffers = nullptr;
    DeleteFramebuffersFn deleteFramebuffers = nullptr;
    BindFramebufferFn bindFramebuffer = nullptr;
    FramebufferTexture2DFn framebufferTexture2D = nullptr;
    CheckFramebufferStatusFn checkFramebufferStatus = nullptr;

    // GL names in both maps belong to the current context, so Close empties the maps along with
    // it.
    std::unordered_map<HTEXTURE, GlTexture> glTextures;
    std::unordered_map<HTARGET, GlTarget> targets;

    // Where the logical screen sits in the drawable.
    Letterbox view{800, 600, 800, 600};
    // 0 means the window. Clear and SetClip pick their rectangle by it.
    HTARGET sceneTarget = 0;
    bool inScene = false;
    int drawW = 0, drawH = 0;

    // The combine mode currently set up, to avoid redundant state changes.
    int lastCombine = -1;
    // Whether textures may keep their image size: -1 until first asked.
    int npot = -1;
    // The texture matrix's scale, set only for padded textures.
    float texScaleU = 1.0f, texScaleV = 1.0f;

    // Scratch arrays for DrawBatch, kept between calls so that their memory is reused.
    std::vector<float> positions, uvs;
    std::vector<uint32_t> colours;

    void EnterFullscreen() {
        // Placed on the display and sized to it first: without a window
        // manager nobody else moves the window, which would keep its centred
        // place and size while SDL reports the desktop's.
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_Rect bounds;
        // A negative display index means SDL could not tell, and display 0 is used. If the bounds
        // cannot be read either, the window goes full screen from where it is.
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Run for each window scene as well as in Open, because a switch to or from full screen
    // changes the drawable's size.
    void ComputeView() {
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        view = Letterbox(settings.width, settings.height, drawW, drawH);
    }

    // The letterbox in window coordinates, where mouse positions live.
    Letterbox WindowBox() {
        // Measured afresh on each call, so mouse positions follow a size change at once, before
        // the next scene updates view.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return Letterbox(settings.width, settings.height, ww, wh);
    }

    // Leaves the texture bound with the wanted filter and returns its GL name, uploading the image
    // on first use. Returns 0 for a handle the store does not know, and for a render target whose
    // colour texture CreateTarget has not put in the map; DrawBatch then draws with vertex colours
    // alone.
    GLuint TextureFor(HTEXTURE tex, bool filter) {
        auto it = glTextures.find(tex);
        if (it == glTextures.end()) {
            const TextureStore::Texture* t = textures ? textures->Find(tex) : nullptr;
            if (!t || t->renderTarget) return 0;
            GlTexture g;
            glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            // A picture drawn at a fractional position samples half a texel
            // past its edge: wrapping would blend in the opposite edge, a
            // thin line beside art that reaches the other side.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.mipmap = t->mipmap;
            // Has to be set before Upload: GL builds the smaller levels whenever level 0 is
            // written while this is on.
            if (g.mipmap) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            Upload(*t, textures->TexelsOf(tex), g);
            it = glTextures.emplace(tex, g).first;
        } else {
            glBindTexture(GL_TEXTURE_2D, it->second.id);
        }
        GlTexture& g = it->second;
        const int f = filter ? 1 : 0;
        // The first use must get through here even for plain images: GL's default minifying filter
        // expects mipmaps, and a texture without them would not be sampled.
        if (g.filter != f) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            filter ? (g.mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
            g.filter = f;
        }
        return g.id;
    }

    // The decoded texels go to the GPU and are freed when this returns.
    void Upload(const TextureStore::Texture& t, const TextureStore::Texels& texels, GlTexture& g) {
        // Asked once per context, since the answer depends on it; Close sets it back to -1. The
        // texture being filled must already be bound.
        if (npot < 0) npot = HasNpotTextures() ? 1 : 0;
        const GLenum format = texels.bgra ? GL_BGRA : GL_RGBA;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (npot) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, texels.data);
            return;
        }
        // Transparent padding; texture coordinates stay relative to the
        // image and are scaled on the way in.
        const int pw = TextureStore::NextPowerOfTwo(t.width), ph = TextureStore::NextPowerOfTwo(t.height);
        // The whole padded store is written first, so the texels outside the image are defined. If
        // there is no image data, the texture simply stays transparent.
        std::vector<uint8_t> clear(static_cast<size_t>(pw) * ph * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        if (texels.data)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, format, GL_UNSIGNED_BYTE, texels.data);
        // An image 100 wide stored 128 wide gets scaleU 100 / 128 = 0.78125, so a coordinate of 1
        // lands on the image's right edge and not on the padding's.
        g.scaleU = static_cast<float>(t.width) / pw;
        g.scaleV = static_cast<float>(t.height) / ph;
    }

    // The scale is context state that stays until changed, so an unpadded texture drawn after a
    // padded one has to set it back to 1. The matrix mode returns to modelview, where BeginScene
    // leaves it.
    void SetTextureScale(float u, float v) {
        if (u == texScaleU && v == texScaleV) return;
        texScaleU = u;
        texScaleV = v;
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalef(u, v, 1.0f);
        glMatrixMode(GL_MODELVIEW);
    }

    // Relies on nothing else touching the texture environment or GL_TEXTURE_2D's enable: a change
    // made elsewhere would leave lastCombine stale and the needed calls skipped.
    void SetCombine(BlendState::Combine combine) {
        if (lastCombine == combine) return;
        lastCombine = combine;
        if (combine == BlendState::VertexOnly) {
            glDisable(GL_TEXTURE_2D);
            return;
        }
        glEnable(GL_TEXTURE_2D);
        if (combine == BlendState::TexelTimesVertex) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        } else {
            // Colour is texel plus vertex, clamped at 1, while alpha is still their product: 0.5
            // and 0.75 give a colour of 1.0 but an alpha of 0.375.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
        }
    }
};

GlBackend::GlBackend() : m(new State) {}

// Defined in this file because the unique_ptr can delete State only where the type is complete.
GlBackend::~GlBackend() {
    Close();
}

bool GlBackend::Open(const Settings& settings, TextureStore* textures) {
    m->settings = settings;
    m->textures = textures;
    m->openError.clear();
    // SIGINT and SIGTERM are the engine's: they go through the exit callback.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    // The signal hint is read as the event subsystem starts, so it has to be set before this call.
    // On failure videoInit stays false and Close will not quit what never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m->openError = std::string("no display (SDL video: ") + SDL_GetError() + ")";
        return false;
    }
    m->videoInit = true;
    if (InvisibleDriver(SDL_GetCurrentVideoDriver())) {
        // The message is put together before Close, which shuts the video subsystem down and with
        // it the driver name. The later failures likewise read SDL_GetError before closing.
        m->openError = std::string("no display (SDL found only its \"") + SDL_GetCurrentVideoDriver() +
                       "\" video driver); TARVELO_VIDEO=null runs the game headless";
        Close();
        return false;
    }
    // SDL applies these when it creates the window and context, so they come first. No depth
    // buffer is asked for: what is drawn later lies on top.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    m->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 settings.width, settings.height, SDL_WINDOW_OPENGL);
    if (!m->window) {
        m->openError = std::string("no window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    m->context = SDL_GL_CreateContext(m->window);
    if (!m->context) {
        m->openError = std::string("no OpenGL context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m->window, m->context);
    g_lastContext.renderer = GlString(GL_RENDERER);
    g_lastContext.version = GlString(GL_VERSION);
    GLint units = 0;
    // units starts at 0, so a query that fails logs 0 and not garbage.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    g_lastContext.textureUnits = units;
    if (!settings.windowed) m->EnterFullscreen();
    // The frame limiter paces the loop; vsync would cap it at the display rate.
    SDL_GL_SetSwapInterval(0);
    SDL_ShowCursor(settings.hideMouse ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();

    // Looked up only now because the addresses may depend on the context that is current.
    m->genFramebuffers = reinterpret_cast<GenFramebuffersFn>(SDL_GL_GetProcAddress("glGenFramebuffers"));
    m->deleteFramebuffers = reinterpret_cast<DeleteFramebuffersFn>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
    m->bindFramebuffer = reinterpret_cast<BindFramebufferFn>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    m->framebufferTexture2D =
        reinterpret_cast<FramebufferTexture2DFn>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    m->checkFramebufferStatus =
        reinterpret_cast<CheckFramebufferStatusFn>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));

    // State set once for the life of the context; the drawing code counts on it. Code that
    // switches the scissor test off for a full clear must switch it on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Stays enabled for untextured batches too, so DrawBatch must always supply as many texture
    // coordinates as vertices.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    m->lastCombine = -1;
    m->ComputeView();

    // The window's first activation is not a focus change the game hears of.
    SDL_PumpEvents();
    // Drops window events only; key presses or a quit request that arrived meanwhile stay queued
    // for PumpEvents.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
}

const std::string& GlBackend::OpenError() const { return m->openError; }

const GlBackend::ContextInfo& GlBackend::LastContext() { return g_lastContext; }

// Each step checks what exists, so this works after a partly failed Open, when called twice, and
// from the destructor. GL objects go before the context, the context before the window, and the
// window before SDL video.
void GlBackend::Close() {
    if (m->context) {
        for (auto& kv : m->targets)
            if (m->deleteFramebuffers) m->deleteFramebuffers(1, &kv.second.fbo);
        for (auto& kv : m->glTextures) glDeleteTextures(1, &kv.second.id);
        SDL_GL_DeleteContext(m->context);
        m->context = nullptr;
    }
    m->targets.clear();
    m->glTextures.clear();
    // A new context may answer differently about texture sizes and starts with an identity texture
    // matrix, so both cached values return to their starting state.
    m->npot = -1;
    m->texScaleU = m->texScaleV = 1.0f;
    if (m->window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(m->window);
        m->window = nullptr;
    }
    if (m->videoInit) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m->videoInit = false;
    }
}

// Empties SDL's queue, sending keys, text and mouse straight to input while quit and focus changes
// are appended to events in order of arrival. The vector is not cleared here.
void GlBackend::PumpEvents(InputState& input, std::vector<WindowEvent>& events) {
    SDL_Event e;
    float x, y;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: events.push_back(WindowEvent::Close); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.push_back(WindowEvent::FocusGained); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimizing counts as losing focus, so one minimize may report FocusLost twice if SDL
            // sends both events.
            case SDL_WINDOWEVENT_MINIMIZED: events.push_back(WindowEvent::FocusLost); break;
            case SDL_WINDOWEVENT_ENTER: input.SetMouseOver(true); break;
            case SDL_WINDOWEVENT_LEAVE: input.SetMouseOver(false); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            // A key code of 0 means the key has no counterpart, and the event is dropped. Repeats
            // are passed on with a flag.
            if (int key = SdlKeyMap::ToHge(e.key.keysym.sym)) input.KeyDown(key, e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            if (int key = SdlKeyMap::ToHge(e.key.keysym.sym)) input.KeyUp(key);
            break;
        case SDL_TEXTINPUT: input.Text(e.text.text); break;
        case SDL_MOUSEMOTION:
            m->WindowBox().ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), &x, &y);
            input.MouseMove(x, y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position is updated before the button, so the click is registered where it
            // happened even if no motion event came first.
            m->WindowBox().ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &x, &y);
            input.SetMousePos(x, y);
            if (int key = SdlKeyMap::MouseButtonToHge(e.button.button))
                input.MouseButton(key, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: input.Wheel(e.wheel.y); break;
        default: break;
        }
    }
}

void GlBackend::WaitEvents(int ms) {
    // With a null event SDL only waits and leaves the event in its queue, where PumpEvents will
    // find it.
    SDL_WaitEventTimeout(nullptr, ms);
}

double GlBackend::Now() {
    return MonotonicSeconds();
}

void GlBackend::SleepUntil(double time) {
    WaitUntil(time);
}

void GlBackend::SetWindowed(bool windowed) {
    if (!m->window) return;
    // Compares with the window's real state, since settings.windowed is not updated by a switch.
    if (windowed == IsWindowed()) return;
    if (!windowed) {
        m->EnterFullscreen();
        return;
    }
    SDL_SetWindowFullscreen(m->window, 0);
    // EnterFullscreen stretched the window to the display, so the logical size is put back first;
    // centring depends on the size.
    SDL_SetWindowSize(m->window, m->settings.width, m->settings.height);
    SDL_SetWindowPosition(m->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool GlBackend::IsWindowed() const {
    if (!m->window) return m->settings.windowed;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // covers desktop full screen too.
    return (SDL_GetWindowFlags(m->window) & SDL_WINDOW_FULLSCREEN) == 0;
}

void GlBackend::SetHideMouse(bool hide) {
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void GlBackend::SetTitle(const std::string& title) {
    if (m->window) SDL_SetWindowTitle(m->window, title.c_str());
}

void GlBackend::WarpMouse(float x, float y) {
    if (!m->window) return;
    float wx = 0, wy = 0;
    m->WindowBox().ToOutput(x, y, &wx, &wy);
    SDL_WarpMouseInWindow(m->window, static_cast<int>(wx), static_cast<int>(wy));
}

// Points drawing at a target, or at the window when target is 0, and sets a projection in which
// one unit is one logical pixel. On false inScene is not set by this call, and the caller should
// not draw.
bool GlBackend::BeginScene(HTARGET target) {
    if (!m->context) return false;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (target) {
        auto it = m->targets.find(target);
        if (it == m->targets.end() || !m->bindFramebuffer) return false;
        m->bindFramebuffer(kFramebuffer, it->second.fbo);
        glViewport(0, 0, it->second.width, it->second.height);
        // y grows with the texture rows, so the target reads upright as a texture.
        glOrtho(0, it->second.width, 0, it->second.height, -1, 1);
    } else {
        if (m->bindFramebuffer) m->bindFramebuffer(kFramebuffer, 0);
        // Has to come before the viewport below, which uses the fresh rectangle.
        m->ComputeView();
        // The bars around a letterboxed screen stay black.
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, which may still hold an earlier clip, so the test is off
        // while the whole drawable is cleared.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glViewport(m->view.X(), m->view.Y(), m->view.Width(), m->view.Height());
        // Top and bottom are swapped against GL's habit, so y = 0 is the top of the logical
        // screen.
        glOrtho(0, m->settings.width, m->settings.height, 0, -1, 1);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m->sceneTarget = target;
    m->inScene = true;
    return true;
}

// Only a window scene is presented. A target's scene just hands drawing back to the window, and a
// call without an open scene does nothing.
void GlBackend::EndScene() {
    if (!m->inScene) return;
    m->inScene = false;
    if (m->sceneTarget) {
        if (m->bindFramebuffer) m->bindFramebuffer(kFramebuffer, 0);
        m->sceneTarget = 0;
        return;
    }
    SDL_GL_SwapWindow(m->window);
}

// Fills the whole target or letterboxed picture whatever the clip: the scissor box is saved,
// widened and put back, and the bars stay untouched. Colour is ARGB, so 0x80FF0000 clears to red
// 1.0 and alpha 128 / 255, about 0.5.
void GlBackend::Clear(DWORD color) {
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    if (m->sceneTarget) {
        // BeginScene has checked that the target exists, so it must not be freed until its scene
        // ends.
        const GlTarget& t = m->targets[m->sceneTarget];
        glScissor(0, 0, t.width, t.height);
    } else {
        glScissor(m->view.X(), m->view.Y(), m->view.Width(), m->view.Height());
    }
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 ((color >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(box[0], box[1], box[2], box[3]);
}

// Draws one run of vertices sharing a key: binds the texture, sets blending and combine mode, then
// copies the vertices into plain arrays. count is in vertices, four to a quad or two to a line.
void GlBackend::DrawBatch(const BatchKey& key, const hgeVertex* v, int count) {
    if (!m->context || count <= 0) return;
    const bool textured = key.tex != 0 && m->TextureFor(key.tex, key.filter) != 0;
    if (textured) {
        // TextureFor has just returned a name, so the entry exists and the lookup cannot add an
        // empty one.
        const GlTexture& g = m->glTextures[key.tex];
        m->SetTextureScale(g.scaleU, g.scaleV);
    }
    const BlendState blend = BlendState::FromBits(key.blend, textured);
    glBlendFunc(GlFactor(blend.src), GlFactor(blend.dst));
    m->SetCombine(blend.combine);

    // Lines run through pixel centres, so (x, y)-(x+1, y+1) lights pixel (x, y).
    const float shift = key.primitive == BatchKey::Lines ? 0.5f : 0.0f;
    m->positions.resize(static_cast<size_t>(count) * 2);
    m->uvs.resize(static_cast<size_t>(count) * 2);
    m->colours.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m->positions[i * 2] = v[i].x + shift;
        m->positions[i * 2 + 1] = v[i].y + shift;
        m->uvs[i * 2] = v[i].tx;
        m->uvs[i * 2 + 1] = v[i].ty;
        // 0xFF112233 becomes 0xFF332211, which a little-endian machine stores as the bytes 11 22
        // 33 FF, the order glColorPointer reads.
        const DWORD c = v[i].col;
        // ARGB to R, G, B, A bytes.
        m->colours[i] = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16) | (c & 0xFF000000u);
    }
    // GL gets addresses and no copy here; glDrawArrays reads the vertices before it returns, so
    // the arrays may be refilled for the next batch.
    glVertexPointer(2, GL_FLOAT, 0, m->positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, m->uvs.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m->colours.data());
    glDrawArrays(key.primitive == BatchKey::Lines ? GL_LINES : GL_QUADS, 0, count);
}

// In a target the rectangle goes to GL unchanged, because its projection already counts y the way
// glScissor does. On the window it has to be scaled and flipped, and a full clip means the picture
// without the bars.
void GlBackend::SetClip(bool full, int x, int y, int w, int h) {
    if (!m->context) return;
    if (m->sceneTarget) {
        const GlTarget& t = m->targets[m->sceneTarget];
        if (full)
            glScissor(0, 0, t.width, t.height);
        else
            glScissor(x, y, w, h);
        return;
    }
    if (full) {
        glScissor(m->view.X(), m->view.Y(), m->view.Width(), m->view.Height());
        return;
    }
    int rect[4];
    m->view.ToScissor(x, y, w, h, rect);
    glScissor(rect[0], rect[1], rect[2], rect[3]);
}

// The entry must go along with the texture: a later image given the same handle would otherwise be
// drawn with the old picture.
void GlBackend::TextureFreed(HTEXTURE tex) {
    auto it = m->glTextures.find(tex);
    if (it == m->glTextures.end()) return;
    if (m->context) glDeleteTextures(1, &it->second.id);
    m->glTextures.erase(it);
}

// Makes a colour texture and a framebuffer around it, registering both only once GL accepts the
// pair. It ends with the window's framebuffer bound, so call it outside a target's scene.
bool GlBackend::CreateTarget(HTARGET target, HTEXTURE colour, int width, int height) {
    if (!m->context || !m->genFramebuffers || !m->framebufferTexture2D || !m->bindFramebuffer) return false;
    GlTexture tex;
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data reserves storage with undefined contents, hence the clear to transparent below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    GlTarget t;
    t.colour = colour;
    t.width = width;
    t.height = height;
    m->genFramebuffers(1, &t.fbo);
    m->bindFramebuffer(kFramebuffer, t.fbo);
    m->framebufferTexture2D(kFramebuffer, kColorAttachment0, GL_TEXTURE_2D, tex.id, 0);
    // Without the status function the framebuffer is taken as complete.
    const bool complete = !m->checkFramebufferStatus || m->checkFramebufferStatus(kFramebuffer) == kFramebufferComplete;
    if (complete) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    }
    m->bindFramebuffer(kFramebuffer, 0);
    if (!complete) {
        m->deleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &tex.id);
        return false;
    }
    // Under this handle TextureFor finds the target's picture like any uploaded image, and sets
    // its filter on first use.
    m->glTextures[colour] = tex;
    m->targets[target] = t;
    return true;
}

// Frees only the framebuffer. The colour texture stays in glTextures, still drawable, until
// TextureFreed is called for its handle.
void GlBackend::FreeTarget(HTARGET target) {
    auto it = m->targets.find(target);
    if (it == m->targets.end()) return;
    if (m->context && m->deleteFramebuffers) m->deleteFramebuffers(1, &it->second.fbo);
    m->targets.erase(it);
}

// Saves the picture without its bars, at output size and not at logical size. Returns false
// without a context, for an empty picture, or when the file cannot be written.
bool GlBackend::Snapshot(const std::string& file) {
    if (!m->context) return false;
    // Inside a scene the picture is still in the back buffer; between frames
    // it is the one on show.
    glReadBuffer(m->inScene ? GL_BACK : GL_FRONT);
    glFinish();
    const int w = m->view.Width(), h = m->view.Height();
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(m->view.X(), m->view.Y(), w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (m->inScene) glReadBuffer(GL_BACK);
    // GL rows run bottom-up; PNG rows top-down.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // With three rows, output row 0 copies row 2, row 1 copies itself and row 2 copies row 0.
    for (int y = 0; y < h; ++y) std::copy_n(&pixels[(h - 1 - y) * row], row, &flipped[y * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the screen is opaque
    return stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace OrbinFramework
