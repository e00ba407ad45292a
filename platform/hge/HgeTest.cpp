/*
 * Gives tests a plain set of functions to drive the engine and see what it did. They act on the
 * single HgeImpl instance, so state carries over between tests until Reset. Keys, characters and
 * mouse moves go straight into the input state, while focus changes and close requests wait in a
 * queue for the next StepFrame.
 */
#include "platform/hge/HgeTest.h"

#include "platform/hge/HgeImpl.h"
#include "platform/os/ContentHash.h"

#include <utility>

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

// Gives RGBA, four bytes per pixel. An unknown texture yields an empty vector and sizes of 0.
std::vector<uint8_t> TextureTexels(HTEXTURE tex, int* width, int* height) {
    const OrbinFramework::TextureStore::Texture* t = E().FindTexture(tex);
    if (width) *width = t ? t->width : 0;
    if (height) *height = t ? t->height : 0;
    const OrbinFramework::TextureStore::Texels texels = E().Textures().TexelsOf(tex);
    if (!t || !texels.data) return {};
    // The cast comes first so the product is worked out in size_t, not int.
    std::vector<uint8_t> rgba(texels.data, texels.data + static_cast<size_t>(t->width) * t->height * 4);
    if (texels.bgra)
        for (size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    return rgba;
}

// The size is hashed with the bytes, so 2 by 8 and 4 by 4 pixels with equal bytes differ. Encoded
// bytes are preferred where kept, so one picture may hash differently as a file and as pixels.
uint64_t TextureContent(HTEXTURE tex) {
    const OrbinFramework::TextureStore::Texture* t = E().FindTexture(tex);
    if (!t || t->renderTarget) return 0;
    const std::vector<uint8_t>& bytes = t->encoded.empty() ? t->bgra : t->encoded;
    ContentHash hash;
    hash.Add(&t->width, sizeof t->width);
    hash.Add(&t->height, sizeof t->height);
    hash.Add(bytes.data(), bytes.size());
    return hash.Value();
}

void SetFrameDelta(float seconds) { E().SetFrameDelta(seconds); }
bool StepFrame() { return E().StepFrame(); }
// Closes the input frame alone, without running callbacks or moving the clock.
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
