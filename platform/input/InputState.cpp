#include "platform/input/InputState.h"

namespace OrbinFramework {

namespace {
// Flag bits of hgeInputEvent::flags.
enum { FLAG_SHIFT = 1, FLAG_CTRL = 2, FLAG_ALT = 4, FLAG_REPEAT = 64 };
// A typed-ahead burst larger than this is noise, not typing.
const size_t kMaxPendingChars = 32;
}  // namespace

void InputState::KeyDown(int key, bool repeat) {
    if (!Valid(key)) return;
    if (!repeat) {
        m_held[key] = true;
        m_down[key] = true;
        m_frameKey = key;
    }
    Push(INPUT_KEYDOWN, key, 0);
    if (repeat && !m_events.empty()) m_events.back().flags |= FLAG_REPEAT;
    // Control keys type their own characters, as on the original platform.
    if (key == HGEK_BACKSPACE || key == HGEK_TAB || key == HGEK_ENTER || key == HGEK_ESCAPE) Char(key);
}

void InputState::KeyUp(int key) {
    if (!Valid(key)) return;
    m_held[key] = false;
    m_up[key] = true;
    Push(INPUT_KEYUP, key, 0);
}

void InputState::MouseButton(int key, bool down) {
    if (!Valid(key)) return;
    if (down) {
        m_held[key] = true;
        m_down[key] = true;
        m_frameKey = key;
    } else {
        m_held[key] = false;
        m_up[key] = true;
    }
    Push(down ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP, key, 0);
}

void InputState::MouseMove(float x, float y) {
    m_mouseX = x;
    m_mouseY = y;
    // Many motions in one frame become one event.
    if (!m_events.empty() && m_events.back().type == INPUT_MOUSEMOVE) {
        m_events.back().x = x;
        m_events.back().y = y;
        return;
    }
    Push(INPUT_MOUSEMOVE, 0, 0);
}

void InputState::Wheel(int steps) {
    m_wheel += steps;
    Push(INPUT_MOUSEWHEEL, 0, 0);
    m_events.back().wheel = steps;
}

void InputState::Char(int chr) {
    if (chr <= 0 || chr > 255 || m_chars.size() >= kMaxPendingChars) return;
    m_chars.push_back(chr);
}

void InputState::ReleaseAll() {
    for (int k = 0; k < 256; ++k) {
        if (m_held[k]) {
            m_held[k] = false;
            m_up[k] = true;
        }
    }
}

void InputState::EndFrame() {
    for (int k = 0; k < 256; ++k) m_down[k] = m_up[k] = false;
    m_frameKey = 0;
    if (!m_chars.empty()) m_chars.pop_front();
    m_events.clear();
    m_wheel = 0;
}

void InputState::Reset() {
    *this = InputState();
}

bool InputState::IsDown(int key) const { return Valid(key) && m_held[key]; }
bool InputState::WentDown(int key) const { return Valid(key) && m_down[key]; }
bool InputState::WentUp(int key) const { return Valid(key) && m_up[key]; }

bool InputState::PopEvent(hgeInputEvent* event) {
    if (m_events.empty()) return false;
    if (event) *event = m_events.front();
    m_events.pop_front();
    return true;
}

int InputState::Flags() const {
    int flags = 0;
    if (m_held[HGEK_SHIFT]) flags |= FLAG_SHIFT;
    if (m_held[HGEK_CTRL]) flags |= FLAG_CTRL;
    if (m_held[HGEK_ALT]) flags |= FLAG_ALT;
    return flags;
}

void InputState::Push(int type, int key, int chr) {
    hgeInputEvent e{};
    e.type = type;
    e.key = key;
    e.flags = Flags();
    e.chr = chr;
    e.x = m_mouseX;
    e.y = m_mouseY;
    m_events.push_back(e);
}

}  // namespace OrbinFramework
