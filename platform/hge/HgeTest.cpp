#include "platform/hge/HgeTest.h"

#include "platform/hge/HgeImpl.h"

using OrbinFramework::GfxBackend;
using OrbinFramework::HgeImpl;

namespace hge_test {

namespace {
HgeImpl& E() { return HgeImpl::Instance(); }
bool IsMouseButton(int key) { return key == HGEK_LBUTTON || key == HGEK_RBUTTON || key == HGEK_MBUTTON; }
}  // namespace

void UseNullBackend(bool initiateSucceeds) { E().UseNull(initiateSucceeds); }
bool IsNullBackend() { return E().NullSelected(); }

HTEXTURE TextureFromPixels(int width, int height, const uint8_t* bgra) {
    return E().Textures().FromPixels(width, height, bgra);
}

void SetFrameDelta(float seconds) { E().SetFrameDelta(seconds); }
bool StepFrame() { return E().StepFrame(); }
void EndFrame() { E().Input().EndFrame(); }

void PushKey(int key, bool down) {
    if (IsMouseButton(key))
        E().Input().MouseButton(key, down);
    else if (down)
        E().Input().KeyDown(key);
    else
        E().Input().KeyUp(key);
}
void PushChar(int chr) { E().Input().Char(chr); }
void SetMouse(float x, float y) { E().Input().SetMousePos(x, y); }
void PushMouseMove(float x, float y) { E().Input().MouseMove(x, y); }
void SetMouseOver(bool over) { E().Input().SetMouseOver(over); }
void SetFocus(bool focused) {
    E().PushWindowEvent(focused ? GfxBackend::WindowEvent::FocusGained : GfxBackend::WindowEvent::FocusLost);
}
void RequestClose() { E().PushWindowEvent(GfxBackend::WindowEvent::Close); }

const std::vector<DrawRecord>& Draws() { return E().Draws(); }
void ClearDraws() { E().ClearDraws(); }
int LastSceneBatchCount() { return E().LastSceneBatchCount(); }

const std::vector<std::string>& LogLines() { return E().LogLines(); }
void ClearLog() { E().ClearLog(); }

void Reset() { E().Reset(); }

}  // namespace hge_test
