/*
 * Runs one game engine per process over a graphics backend that can be swapped. An idle headless
 * backend is in place before Initiate and after Shutdown, so the code can use m_backend and its
 * clock without a null check. RunIteration handles events first, then focus and suspension, then
 * timing, then the game's frame and render functions, and closes the input frame last. Quads and
 * lines collect in m_batcher, which passes them to the current backend; steps that change what
 * queued vertices rely on flush it first.
 */
#include "platform/hge/HgeImpl.h"

#include "platform/gfx/GlBackend.h"
#include "platform/gfx/NullBackend.h"
#include "platform/hge/OpenGameFile.h"
#include "platform/os/NullVideo.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace OrbinFramework {

namespace {

// The handler does nothing but set this flag, which is about all a signal handler may do.
// RunIteration turns it into a Close event, so the game's exit function runs in the loop and not
// inside the handler.
volatile std::sig_atomic_t g_closeSignal = 0;
struct sigaction g_oldInt, g_oldTerm;

void OnCloseSignal(int) { g_closeSignal = 1; }

// Recorded draws and log lines are for tests; a long headless run must not
// grow them without end.
const size_t kMaxRecords = 1u << 17;
const size_t kMaxLogLines = 1u << 16;

// Indexed by state minus HGE_SCREENWIDTH, so the order must match hgeIntState. The constructor and
// Reset both copy from here.
const int kDefaultInts[9] = {800, 600, 32, 44100, 100, 100, 100, 0, 0};


// The attribute makes the compiler check the arguments against the format: parameter 2 is the
// format, the values start at 3.
void LogFormatted(OrbinFramework::HgeImpl& engine, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogFormatted(OrbinFramework::HgeImpl& engine, const char* format, ...) {
    va_list args;
    va_start(args, format);
    engine.Log(format, args);
    va_end(args);
}

}  // namespace

HgeImpl& HgeImpl::Instance() {
    static HgeImpl* instance = new HgeImpl();
    return *instance;
}

// The sink looks up m_backend at every call instead of keeping a pointer to one backend, so
// Initiate, Shutdown and Reset can replace the backend without setting the sink again.
HgeImpl::HgeImpl() {
    static HGE facade;
    m_facade = &facade;
    std::memcpy(m_ints, kDefaultInts, sizeof(m_ints));
    auto idle = std::make_unique<NullBackend>();
    idle->SetStep(m_step);
    m_backend = std::move(idle);
    m_batcher.SetSink([this](const BatchKey& key, const hgeVertex* v, int n) { m_backend->DrawBatch(key, v, n); });
}

HGE* HgeImpl::AddRef() {
    ++m_refs;
    return m_facade;
}

// The test for a positive count keeps a surplus Release from taking it below zero. The last
// Release closes the window but leaves states, textures and targets as they are.
void HgeImpl::Release() {
    if (m_refs > 0 && --m_refs == 0) Shutdown();
}

// ---- system ----------------------------------------------------------------

bool HgeImpl::NullSelected() const { return m_forceNull || NullVideoChosen(); }

// Takes effect at the next Initiate that opens a backend; one already open stays until Shutdown.
void HgeImpl::UseNull(bool initiateSucceeds) {
    m_forceNull = true;
    m_nullInitFails = !initiateSucceeds;
}

// Opens the new backend in a local pointer and installs it after Open succeeds. A failure
// therefore leaves the idle backend in place, with the reason in m_error. A call while already
// initiated changes nothing and returns true.
bool HgeImpl::Initiate() {
    if (m_initiated) return true;
    GfxBackend::Settings settings;
    settings.width = m_ints[HGE_SCREENWIDTH - HGE_SCREENWIDTH];
    settings.height = m_ints[HGE_SCREENHEIGHT - HGE_SCREENWIDTH];
    settings.windowed = m_windowed;
    settings.hideMouse = m_hideMouse;
    settings.title = m_title;

    m_error.clear();
    std::unique_ptr<GfxBackend> backend;
    GlBackend* gl = nullptr;
    // The headless backend only when asked for: without a display the real
    // one fails and says why.
    if (NullSelected()) {
        if (m_nullInitFails) {
            m_error = "the headless backend was set to fail";
            return false;
        }
        auto null = std::make_unique<NullBackend>();
        null->SetStep(m_step);
        // Tests step the clock; a game run headless keeps real time and sleeps
        // between frames instead of running them flat out.
        null->SetRealClock(!m_forceNull && !m_testStep);
        backend = std::move(null);
    } else {
        auto real = std::make_unique<GlBackend>();
        // The raw pointer stays valid after the move, since ownership passes to backend and the
        // object does not move. It also tells the failure branch below which backend was tried.
        gl = real.get();
        backend = std::move(real);
    }
    if (!backend->Open(settings, &m_textures)) {
        m_error = gl ? gl->OpenError() : "the headless backend did not open";
        std::fprintf(stderr, "[platform] cannot open the window or its graphics: %s\n", m_error.c_str());
        return false;
    }
    // Vertices queued while the idle backend was in place do not belong in the new window.
    m_batcher.Discard();
    m_backend = std::move(backend);
    // Targets outlive Shutdown, so a new backend gets them again under the same handles and the
    // game can go on using those.
    for (const auto& kv : m_targets)
        m_backend->CreateTarget(kv.first, kv.second.tex, kv.second.width, kv.second.height);
    m_initiated = true;
    m_ended = false;
    m_focused = true;
    m_suspended = false;
    m_stepTime = 0.0;  // a stepped window's clock starts anew, as the null one does
    // Must come after the backend swap and the reset of m_stepTime, because Now reads both. Time
    // starts from zero here.
    m_timeBase = m_frameStart = m_fpsStart = Now();
    m_delta = 0.0f;
    m_inScene = false;
    InstallSignalHandlers(true);
    return true;
}

// Textures, targets and states survive, ready for another Initiate. Without an open window this
// does nothing, so a repeated call is harmless.
void HgeImpl::Shutdown() {
    if (!m_initiated) return;
    m_batcher.Discard();
    m_backend->Close();
    auto idle = std::make_unique<NullBackend>();
    idle->SetStep(m_step);
    m_backend = std::move(idle);
    m_timeBase = m_frameStart = 0.0;  // the idle clock starts anew
    m_initiated = false;
    m_inScene = false;
    InstallSignalHandlers(false);
}

// Calls must alternate between install and remove: two installs in a row would save our own
// handler as the old one. The m_initiated checks in Initiate and Shutdown keep them paired.
void HgeImpl::InstallSignalHandlers(bool install) {
    if (install) {
        // A signal left from an earlier run must not close this one.
        g_closeSignal = 0;
        struct sigaction sa;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_handler = OnCloseSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &g_oldInt);
        sigaction(SIGTERM, &sa, &g_oldTerm);
    } else {
        sigaction(SIGINT, &g_oldInt, nullptr);
        sigaction(SIGTERM, &g_oldTerm, nullptr);
    }
}

bool HgeImpl::Start() {
    if (!m_initiated || !m_funcs[HGE_FRAMEFUNC - HGE_FRAMEFUNC]) {
        std::fprintf(stderr, "[platform] System_Start needs System_Initiate and a frame function\n");
        return false;
    }
    m_ended = false;
    // Time spent loading between Initiate and Start must not show up as a huge first delta.
    m_frameStart = m_fpsStart = Now();
    while (RunIteration()) {
    }
    return false;
}

// Does not clear m_ended as Start does, so once the loop has ended further steps return false
// without running anything.
bool HgeImpl::StepFrame() {
    if (m_ended) return false;
    return RunIteration();
}

// Returns true for a suspended iteration too, although no frame function ran; false means the loop
// has ended.
bool HgeImpl::RunIteration() {
    GfxBackend& backend = *m_backend;
    backend.BeginIteration();
    // Moves once per iteration, so Now gives the same value throughout it and the delta comes out
    // as one step.
    if (Stepped()) m_stepTime += m_step;

    std::vector<GfxBackend::WindowEvent> events;
    backend.PumpEvents(m_input, events);
    // Scripted events follow the backend's own, and a close from a signal comes last.
    events.insert(events.end(), m_scriptedEvents.begin(), m_scriptedEvents.end());
    m_scriptedEvents.clear();
    if (g_closeSignal) {
        // Cleared before the event is handled, so one signal asks once. If the exit function
        // refuses, a later signal can ask again.
        g_closeSignal = 0;
        events.push_back(GfxBackend::WindowEvent::Close);
    }
    // Taken before the events are handled. A press that arrives together with a focus loss must
    // not count as the click that brings the window back.
    const bool wasUnfocused = !m_focused;
    // Shared by the focus event and the click check below. If the click comes first, the focus
    // event that follows finds m_focused set and does not call the game twice.
    auto gainFocus = [this] {
        m_focused = true;
        if (hgeCallback f = m_funcs[HGE_FOCUSGAINFUNC - HGE_FRAMEFUNC]) f();
    };
    for (GfxBackend::WindowEvent e : events) {
        switch (e) {
        case GfxBackend::WindowEvent::FocusLost:
            if (!m_focused) break;
            m_focused = false;
            // The release of a key may go to another window and never arrive here, so held input
            // is let go before the game hears of the loss.
            m_input.ReleaseAll();
            if (hgeCallback f = m_funcs[HGE_FOCUSLOSTFUNC - HGE_FRAMEFUNC]) f();
            break;
        case GfxBackend::WindowEvent::FocusGained:
            if (m_focused) break;
            gainFocus();
            break;
        case GfxBackend::WindowEvent::Close: {
            // Without an exit function, or when it returns true, the loop ends at once: later
            // events in the list are dropped and no frame runs. False keeps the game going.
            hgeCallback f = m_funcs[HGE_EXITFUNC - HGE_FRAMEFUNC];
            if (!f || f()) {
                m_ended = true;
                return false;
            }
            break;
        }
        }
    }

    // A press on the window is the click that brings it back to the front,
    // and the window system may tell of the focus only after passing the
    // press on: that press is the player's click, not input to drop.
    if (wasUnfocused && !m_focused &&
        (m_input.WentDown(HGEK_LBUTTON) || m_input.WentDown(HGEK_RBUTTON) || m_input.WentDown(HGEK_MBUTTON)))
        gainFocus();

    if (!m_focused && !m_dontSuspend) {
        if (!m_suspended) {
            m_suspended = true;
            // Set on the first suspended iteration alone, so the whole absence is measured from
            // one point.
            m_suspendStart = Now();
        }
        // Input that arrives meanwhile belongs to no frame.
        m_input.EndFrame();
        // Waits for events instead of spinning while the game stands still.
        backend.WaitEvents(100);
        return true;
    }
    // With a step of 0.01, a frame begun at 1.00 and suspended at 1.01 resumes at 1.05: the start
    // moves by 0.04 to 1.04, and the delta is 0.01 again.
    if (m_suspended) {
        // The absence does not count as frame time.
        m_frameStart += Now() - m_suspendStart;
        m_suspended = false;
    }

    // A stepped clock has no frame to wait for.
    const int fps = m_ints[HGE_FPS - HGE_SCREENWIDTH];
    // Counts from the start of the last frame, so the game's own work is part of the wait. At 60 a
    // frame begun at 2.000 is held until about 2.017. Zero or a negative value means no limit.
    if (fps > 0 && !Stepped()) backend.SleepUntil(m_frameStart + 1.0 / fps);
    const double now = Now();
    // A clock that stands still or goes back gives a delta of 0, never a negative one.
    m_delta = static_cast<float>(now > m_frameStart ? now - m_frameStart : 0.0);
    m_frameStart = now;

    ++m_fpsFrames;
    if (now - m_fpsStart >= 1.0) {
        // Rounds to the nearest whole number: 61 frames in 1.02 seconds give 59.8, shown as 60.
        // The old figure stands until at least a second has passed.
        m_fps = static_cast<int>(m_fpsFrames / (now - m_fpsStart) + 0.5);
        m_fpsFrames = 0;
        m_fpsStart = now;
    }

    if (hgeCallback frame = m_funcs[HGE_FRAMEFUNC - HGE_FRAMEFUNC]) {
        // True from the frame function ends the loop, and the render function is skipped for that
        // frame.
        if (frame()) {
            m_ended = true;
            m_input.EndFrame();
            return false;
        }
    }
    if (hgeCallback render = m_funcs[HGE_RENDERFUNC - HGE_FRAMEFUNC]) render();
    // Comes after both callbacks, so frame and render see the same presses and releases.
    m_input.EndFrame();
    return true;
}

void HgeImpl::Log(const char* format, va_list args) {
    if (!format) return;
    va_list copy;
    // The first vsnprintf uses up its argument list, so it works on a copy and args stays fresh
    // for a second pass. The count leaves out the closing zero: 1023 characters fit in small,
    // while 1024 need the second pass with 1025 bytes. If formatting fails, the bare format is
    // logged.
    va_copy(copy, args);
    char small[1024];
    int n = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    std::string text;
    if (n < 0) {
        text = format;
    } else if (static_cast<size_t>(n) < sizeof(small)) {
        text.assign(small, static_cast<size_t>(n));
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        text.assign(big.data(), static_cast<size_t>(n));
    }
    // The game names its files in Windows form; the log shows them as here.
    text = PathResolver::MapSeparatorsInText(text);
    if (m_logLines.size() >= kMaxLogLines)
        m_logLines.erase(m_logLines.begin(), m_logLines.begin() + kMaxLogLines / 2);
    m_logLines.push_back(text);
    // Opened and closed per line, so the log is complete if the game crashes.
    // By the storage folder's rule for logs: never through a link, never
    // waiting on a FIFO put in the log's place.
    FILE* f = m_logFile.empty() ? nullptr : StorageFiles::OpenLog(m_logFile, "a");
    // With no log file set, or one that cannot be opened, the line goes to stderr instead.
    if (f) {
        std::fputs(text.c_str(), f);
        std::fputc('\n', f);
        std::fclose(f);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void HgeImpl::Snapshot(const char* filename) {
    if (!m_initiated || m_backend->IsNull()) return;
    std::string name;
    if (filename && *filename) {
        name = PathResolver::ResolveForWrite(filename);
    } else {
        // Takes the first free number: with shot001.png and shot002.png present it picks
        // shot003.png. If all 999 are taken, name stays empty and nothing is written.
        for (int i = 1; i < 1000 && name.empty(); ++i) {
            char buf[32];
            std::snprintf(buf, sizeof(buf), "shot%03d.png", i);
            std::string candidate = PathResolver::ResolveForWrite(buf);
            if (FILE* f = std::fopen(candidate.c_str(), "rb"))
                std::fclose(f);
            else
                name = candidate;
        }
    }
    if (name.empty()) return;
    // Quads still waiting in the batcher would be absent from the picture.
    m_batcher.Flush();
    if (!m_backend->Snapshot(name)) std::fprintf(stderr, "[platform] cannot write the snapshot %s\n", name.c_str());
}

// ---- states ------------------------------------------------------------------

void HgeImpl::SetBool(hgeBoolState state, bool value) {
    // The value is stored in any case. The backend hears of it here if the window is open;
    // otherwise Initiate passes the window settings on.
    switch (state) {
    case HGE_WINDOWED:
        m_windowed = value;
        if (m_initiated) m_backend->SetWindowed(value);
        break;
    case HGE_ZBUFFER: m_zbuffer = value; break;
    case HGE_TEXTUREFILTER: {
        m_textureFilter = value;
        // Puts the change in its place among the recorded draws. The batcher needs no flush, since
        // the filter is part of its batch key.
        hge_test::DrawRecord r;
        r.kind = hge_test::DrawRecord::Filter;
        r.filter = value;
        Record(r);
        break;
    }
    case HGE_USESOUND: m_useSound = value; break;
    case HGE_DONTSUSPEND: m_dontSuspend = value; break;
    case HGE_HIDEMOUSE:
        m_hideMouse = value;
        if (m_initiated) m_backend->SetHideMouse(value);
        break;
    case HGE_SHOWSPLASH: m_showSplash = value; break;
    default: break;
    }
}

bool HgeImpl::GetBool(hgeBoolState state) {
    switch (state) {
    // The actual mode, which may differ from the one asked for.
    case HGE_WINDOWED: return m_initiated ? m_backend->IsWindowed() : m_windowed;
    case HGE_ZBUFFER: return m_zbuffer;
    case HGE_TEXTUREFILTER: return m_textureFilter;
    case HGE_USESOUND: return m_useSound;
    case HGE_DONTSUSPEND: return m_dontSuspend;
    case HGE_HIDEMOUSE: return m_hideMouse;
    case HGE_SHOWSPLASH: return m_showSplash;
    default: return false;
    }
}

void HgeImpl::SetFunc(hgeFuncState state, hgeCallback value) {
    // The range check keeps the index inside m_funcs and relies on HGE_FRAMEFUNC being the first
    // state and HGE_EXITFUNC the last.
    if (state >= HGE_FRAMEFUNC && state <= HGE_EXITFUNC) m_funcs[state - HGE_FRAMEFUNC] = value;
}

hgeCallback HgeImpl::GetFunc(hgeFuncState state) const {
    if (state >= HGE_FRAMEFUNC && state <= HGE_EXITFUNC) return m_funcs[state - HGE_FRAMEFUNC];
    return nullptr;
}

void HgeImpl::SetInt(hgeIntState state, int value) {
    if (state < HGE_SCREENWIDTH || state > HGE_ICON) return;
    // The screen size is fixed once the window is open.
    if (m_initiated && (state == HGE_SCREENWIDTH || state == HGE_SCREENHEIGHT)) return;
    m_ints[state - HGE_SCREENWIDTH] = value;
}

int HgeImpl::GetInt(hgeIntState state) const {
    if (state < HGE_SCREENWIDTH || state > HGE_ICON) return 0;
    return m_ints[state - HGE_SCREENWIDTH];
}

void HgeImpl::SetString(hgeStringState state, const char* value) {
    const std::string v = value ? value : "";
    switch (state) {
    case HGE_TITLE:
        m_title = v;
        if (m_initiated) m_backend->SetTitle(v);
        break;
    case HGE_INIFILE:
        m_iniFile = v;
        m_ini.SetPath(v);
        break;
    case HGE_LOGFILE:
        m_logFile = v;
        // One log per run.
        if (!v.empty()) {
            // Mode "w" empties the file, and Log appends from then on. Setting the same name again
            // empties it again.
            if (FILE* f = StorageFiles::OpenLog(v, "w")) std::fclose(f);
        }
        break;
    default: break;
    }
}

// The pointer belongs to the engine and holds until that state is set again.
const char* HgeImpl::GetString(hgeStringState state) const {
    switch (state) {
    case HGE_TITLE: return m_title.c_str();
    case HGE_INIFILE: return m_iniFile.c_str();
    case HGE_LOGFILE: return m_logFile.c_str();
    default: return "";
    }
}

// ---- resources, random, timer, input --------------------------------------------

void* HgeImpl::ResourceLoad(const char* filename, DWORD* size) {
    // Cleared first, so a failed load leaves the size at 0. On success the caller owns the block
    // and releases it with free, as LoadTexture does.
    if (size) *size = 0;
    if (!filename || !*filename) return nullptr;
    size_t length = 0;
    // Attached packs come first; the file on disk is the fallback.
    void* data = m_packs.Empty() ? nullptr : m_packs.Load(filename, &length);
    if (!data) {
        FILE* f = OpenGameFile(filename);
        if (!f) return nullptr;
        bool ok = std::fseek(f, 0, SEEK_END) == 0;
        long end = ok ? std::ftell(f) : -1;
        // The length must fit the DWORD handed back, with room for the extra byte: 0xFFFFFFFF
        // itself is refused, as its length plus one would wrap to 0 in 32 bits.
        ok = ok && end >= 0 && static_cast<unsigned long>(end) < 0xFFFFFFFFul && std::fseek(f, 0, SEEK_SET) == 0;
        if (ok) {
            length = static_cast<size_t>(end);
            // One extra zero byte, so text files can be parsed as C strings.
            data = std::malloc(length + 1);
            // A short read counts as failure. An empty file succeeds with a one-byte block holding
            // just the zero.
            ok = data && std::fread(data, 1, length, f) == length;
        }
        std::fclose(f);
        if (!ok) {
            std::free(data);
            return nullptr;
        }
        static_cast<char*>(data)[length] = 0;
    }
    if (size) *size = static_cast<DWORD>(length);
    return data;
}

// One buffer serves every call, so the result is good until the next call; copy it to keep it.
char* HgeImpl::MakePath(const char* filename) {
    m_madePath = PathResolver::Resolve(filename ? filename : "");
    return &m_madePath[0];
}

void HgeImpl::RandomSeed(int seed) {
    if (seed != 0) {
        m_random.Seed(static_cast<uint32_t>(seed));
        return;
    }
    // Seed 0 asks for a seed from the clock in milliseconds: 12.5 seconds give 12500.
    m_random.Seed(static_cast<uint64_t>(SeedClock() * 1000.0));
}

double HgeImpl::SeedClock() {
    // The headless or the test's clock, so test runs repeat exactly.
    if (NullSelected() || m_testStep) return Now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(ms.count()) / 1000.0;
}

void HgeImpl::SetMousePos(float x, float y) {
    // The game sees the new position at once, without waiting for the window to report the move.
    m_input.MouseMove(x, y);
    if (m_initiated) m_backend->WarpMouse(x, y);
}

float HgeImpl::Time() {
    // Subtracts in double and narrows afterwards, which keeps small steps exact when the clock's
    // own value is large.
    return static_cast<float>(Now() - m_timeBase);
}

// A null backend keeps its own stepped clock, so m_stepTime serves real windows alone.
bool HgeImpl::Stepped() const { return m_testStep && !m_backend->IsNull(); }

double HgeImpl::Now() { return Stepped() ? m_stepTime : m_backend->Now(); }

// ---- graphics ---------------------------------------------------------------------

void HgeImpl::Record(const hge_test::DrawRecord& record) {
    if (!m_backend->IsNull()) return;
    if (m_draws.size() >= kMaxRecords) m_draws.clear();
    m_draws.push_back(record);
}

bool HgeImpl::BeginScene(HTARGET target) {
    // Scenes do not nest, and a target must be one that CreateTarget made. Both are checked before
    // anything is changed.
    if (m_inScene) return false;
    if (target && !m_targets.count(target)) return false;
    m_batcher.Discard();
    if (!m_backend->BeginScene(target)) return false;
    m_inScene = true;
    // Must be set before ApplyClip, which takes its bounds from the scene's target.
    m_sceneTarget = target;
    m_batcher.ResetCount();
    hge_test::DrawRecord r;
    r.kind = hge_test::DrawRecord::BeginScene;
    Record(r);
    // Every scene starts unclipped.
    std::memset(m_clip, 0, sizeof(m_clip));
    ApplyClip();
    return true;
}

void HgeImpl::EndScene() {
    if (!m_inScene) return;
    // The last run has to reach the backend before the scene closes, and before the count is read,
    // or it would be missing from both.
    m_batcher.Flush();
    m_lastSceneBatches = m_batcher.FlushCount();
    m_backend->EndScene();
    m_inScene = false;
    m_sceneTarget = 0;
    hge_test::DrawRecord r;
    r.kind = hge_test::DrawRecord::EndScene;
    Record(r);
}

void HgeImpl::Clear(DWORD color) {
    // What was drawn before the clear must also reach the backend before it.
    m_batcher.Flush();
    m_backend->Clear(color);
    hge_test::DrawRecord r;
    r.kind = hge_test::DrawRecord::Clear;
    r.color = color;
    Record(r);
}

void HgeImpl::RenderLine(float x1, float y1, float x2, float y2, DWORD color) {
    hge_test::DrawRecord r;
    r.kind = hge_test::DrawRecord::Line;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.color = color;
    Record(r);
    m_batcher.AddLine(x1, y1, x2, y2, color, m_textureFilter);
}

void HgeImpl::RenderQuad(const hgeQuad& quad) {
    // Follows the same rules as Record, but fills the new entry in place to spare a copy of the
    // record for each quad.
    if (m_backend->IsNull()) {
        if (m_draws.size() >= kMaxRecords) m_draws.clear();
        m_draws.emplace_back();
        m_draws.back().kind = hge_test::DrawRecord::Quad;
        m_draws.back().quad = quad;
    }
    m_batcher.AddQuad(quad, m_textureFilter);
}

void HgeImpl::SetClipping(int x, int y, int w, int h) {
    // A batch key holds no clip, so quads queued under the old rectangle must go out before it
    // changes.
    m_batcher.Flush();
    m_clip[0] = x;
    m_clip[1] = y;
    m_clip[2] = w;
    m_clip[3] = h;
    hge_test::DrawRecord r;
    r.kind = hge_test::DrawRecord::Clip;
    std::memcpy(r.clip, m_clip, sizeof(m_clip));
    Record(r);
    ApplyClip();
}

// Turns the requested rectangle into one inside the screen or target. On 800 by 600, a clip at
// (-10, 20) of 100 by 50 spans x 0 to 90 and y 20 to 70, so the backend gets (0, 20, 90, 50).
void HgeImpl::ApplyClip() {
    int sw = m_ints[HGE_SCREENWIDTH - HGE_SCREENWIDTH], sh = m_ints[HGE_SCREENHEIGHT - HGE_SCREENWIDTH];
    if (m_sceneTarget) {
        const Target& t = m_targets[m_sceneTarget];
        sw = t.width;
        sh = t.height;
    }
    // Zero width and height mean the whole screen.
    if (m_clip[2] == 0 && m_clip[3] == 0) {
        m_backend->SetClip(true, 0, 0, sw, sh);
        return;
    }
    // A clip may reach past the screen: keep the part inside it.
    long long x0 = std::max<long long>(m_clip[0], 0), y0 = std::max<long long>(m_clip[1], 0);
    // The sum is made in long long, as position plus size could overflow an int.
    long long x1 = std::min<long long>(static_cast<long long>(m_clip[0]) + m_clip[2], sw);
    long long y1 = std::min<long long>(static_cast<long long>(m_clip[1]) + m_clip[3], sh);
    // Nothing is left to see, so the backend gets an empty rectangle. A width of 0 with a height
    // of 50 ends here, unlike 0 by 0 above.
    if (x1 <= x0 || y1 <= y0 || m_clip[2] < 0 || m_clip[3] < 0) {
        m_backend->SetClip(false, 0, 0, 0, 0);
        return;
    }
    m_backend->SetClip(false, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                       static_cast<int>(y1 - y0));
}

// ---- textures and targets -------------------------------------------------------------

HTEXTURE HgeImpl::LoadTexture(const char* filename, DWORD size, bool mipmap) {
    if (!filename) return 0;
    std::string why;
    // A size means the name points at the file's bytes in memory.
    if (size) {
        HTEXTURE tex = m_textures.Load(filename, size, mipmap, &why);
        if (!tex) LogFormatted(*this, "ERROR: Texture in memory refused: %s", why.c_str());
        return tex;
    }
    DWORD length = 0;
    void* data = ResourceLoad(filename, &length);
    // A file that cannot be read gives 0 without a log line; one that is read but refused is
    // logged below.
    if (!data) return 0;
    HTEXTURE tex = m_textures.Load(data, length, mipmap, &why);
    std::free(data);
    if (!tex) LogFormatted(*this, "ERROR: Texture '%s' refused: %s", filename, why.c_str());
    return tex;
}

void HgeImpl::FreeTexture(HTEXTURE tex) {
    if (!tex) return;
    // A target's texture goes with its target.
    for (const auto& kv : m_targets)
        if (kv.second.tex == tex) return;
    // Queued quads may still name this texture, so they are drawn while it exists. The backend is
    // told before the store lets go of it.
    m_batcher.Flush();
    m_backend->TextureFreed(tex);
    m_textures.Free(tex);
}

HTARGET HgeImpl::CreateTarget(int width, int height) {
    HTEXTURE tex = m_textures.FromPixels(width, height, nullptr, true);
    if (!tex) return 0;
    // Handles count up from 1, leaving 0 for failure and for the screen. A number used by a failed
    // attempt is not given out again.
    HTARGET handle = m_nextTarget++;
    if (!m_backend->CreateTarget(handle, tex, width, height)) {
        m_textures.Free(tex);
        return 0;
    }
    m_targets[handle] = Target{tex, width, height};
    return handle;
}

void HgeImpl::FreeTarget(HTARGET target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    m_batcher.Flush();
    HTEXTURE tex = it->second.tex;
    // The target's texture is freed directly further down, because FreeTexture turns away a
    // texture whose target is still listed.
    m_targets.erase(it);
    m_backend->FreeTarget(target);
    m_backend->TextureFreed(tex);
    m_textures.Free(tex);
}

HTEXTURE HgeImpl::TargetTexture(HTARGET target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : it->second.tex;
}

// ---- headless controls -----------------------------------------------------------------

void HgeImpl::SetFrameDelta(float seconds) {
    // Kept for later backends too: Initiate and Shutdown hand m_step to the null ones they create.
    m_step = seconds;
    m_testStep = true;
    // IsNull stands in for a type check, so a backend that answers true must really be a
    // NullBackend.
    if (m_backend->IsNull()) static_cast<NullBackend&>(*m_backend).SetStep(seconds);
}

// Shutdown goes first, while the state it needs is intact. The reference count and m_nextTarget
// are kept, so old facade users still balance and new target handles differ from earlier ones.
void HgeImpl::Reset() {
    Shutdown();
    m_windowed = false;
    m_zbuffer = false;
    m_textureFilter = true;
    m_useSound = false;
    m_dontSuspend = false;
    m_hideMouse = true;
    m_showSplash = false;
    std::memset(m_funcs, 0, sizeof(m_funcs));
    std::memcpy(m_ints, kDefaultInts, sizeof(m_ints));
    m_title.clear();
    m_iniFile.clear();
    m_logFile.clear();
    m_forceNull = false;
    m_nullInitFails = false;
    m_step = 1.0 / 300.0;
    m_testStep = false;
    m_stepTime = 0.0;
    // Shutdown's idle backend, if it made one, was given the old step; this one starts with the
    // default.
    auto idle = std::make_unique<NullBackend>();
    idle->SetStep(m_step);
    m_backend = std::move(idle);
    m_ended = false;
    m_focused = true;
    m_suspended = false;
    m_suspendStart = m_frameStart = m_timeBase = m_fpsStart = 0.0;
    m_delta = 0.0f;
    m_fps = m_fpsFrames = 0;
    m_scriptedEvents.clear();
    m_batcher.Discard();
    m_batcher.ResetCount();
    m_inScene = false;
    m_sceneTarget = 0;
    std::memset(m_clip, 0, sizeof(m_clip));
    m_lastSceneBatches = 0;
    m_draws.clear();
    m_targets.clear();
    m_textures.Clear();
    m_packs.RemoveAll();
    m_ini.SetPath("");
    m_random = RandomGenerator();
    m_input.Reset();
    m_logLines.clear();
}

}  // namespace OrbinFramework
