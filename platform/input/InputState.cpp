/*
 * Turns key, mouse and text input into state that can be read in two ways: flags polled per key,
 * and a queue of hgeInputEvent records. Both are filled by the same input calls. EndFrame belongs
 * after the frame's readers, because it clears the press and release edges, the queue and the
 * wheel total, while held keys and the pointer position carry on. Typed characters wait in a queue
 * of their own that can outlive the frame.
 */
#include "platform/input/InputState.h"

namespace OrbinFramework {

namespace {
// Flag bits of hgeInputEvent::flags.
enum { FLAG_SHIFT = 1, FLAG_CTRL = 2, FLAG_ALT = 4, FLAG_REPEAT = 64 };
// Far more than anyone types while a frame lasts, even a slow one: only a
// flood nobody reads is cut.
const size_t kMaxPendingChars = 4096;

// The next code point of a UTF-8 string, advancing s; -1 for a malformed
// sequence (its first byte is skipped).
int NextCodePoint(const unsigned char*& s) {
    const unsigned char lead = *s++;
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return -1;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 233.
    int cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The terminating NUL fails this test too, so a string cut inside a sequence is not read
        // past its end.
        if ((*s & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (*s++ & 0x3F);
    }
    return cp;
}
}  // namespace

// An auto-repeat leaves the edge flags alone, so WentDown reports one press however long the key
// is held. It still queues an event and, for the control keys, another character.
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
    // Slot 0 holds the press position and slot 1 the release, so ButtonEdgePos can still locate a
    // click after the pointer has moved on.
    if (key < 5) {
        m_edgeX[key][down ? 0 : 1] = m_mouseX;
        m_edgeY[key][down ? 0 : 1] = m_mouseY;
    }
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

void InputState::Text(const char* utf8) {
    if (!utf8) return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        const int cp = NextCodePoint(s);
        // The game's texts are 8-bit; control characters come from their keys.
        if (cp >= 32 && cp != 127 && cp <= 255) Char(cp);
    }
}

// 0 can mean "none" because Char refuses it. Taking a character also stops EndFrame from dropping
// one this frame.
int InputState::TakeChar() {
    if (m_chars.empty()) return 0;
    const int chr = m_chars.front();
    m_chars.pop_front();
    m_charTaken = true;
    return chr;
}

// Sets the same flags and edge positions as real releases would, but queues no events.
void InputState::ReleaseAll() {
    for (int k = 0; k < 256; ++k) {
        if (m_held[k]) {
            m_held[k] = false;
            m_up[k] = true;
            if (k < 5) m_edgeX[k][1] = m_mouseX, m_edgeY[k][1] = m_mouseY;
        }
    }
}

void InputState::EndFrame() {
    for (int k = 0; k < 256; ++k) m_down[k] = m_up[k] = false;
    m_frameKey = 0;
    // In a frame where nobody took a character the oldest is dropped, so unread typing drains one
    // per frame: "abc" is gone after three.
    if (!m_charTaken && !m_chars.empty()) m_chars.pop_front();
    m_charTaken = false;
    m_events.clear();
    m_wheel = 0;
}

void InputState::Reset() {
    *this = InputState();
}

bool InputState::IsDown(int key) const { return Valid(key) && m_held[key]; }
bool InputState::WentDown(int key) const { return Valid(key) && m_down[key]; }
bool InputState::WentUp(int key) const { return Valid(key) && m_up[key]; }

void InputState::ButtonEdgePos(int key, bool down, float* x, float* y) const {
    const bool button = key > 0 && key < 5;
    if (x) *x = button ? m_edgeX[key][down ? 0 : 1] : m_mouseX;
    if (y) *y = button ? m_edgeY[key][down ? 0 : 1] : m_mouseY;
}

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

// The modifier flags come from m_held, so callers update that first: Shift's own press carries
// FLAG_SHIFT, its release does not.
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
