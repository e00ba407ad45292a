/*
 * Imitates playback with flags alone, counting in m_starts each start from the first sample.
 */
#include "platform/audio/NullStream.h"

void NullStream::play() {
    if (m_playing) return;
    // Going on after stop() is not counted: m_atStart is already false.
    if (m_atStart) ++m_starts;
    m_playing = true;
    m_atStart = false;
}

void NullStream::stop() { m_playing = false; }

void NullStream::reset() {
    if (m_playing) {
        ++m_starts;
    } else {
        m_atStart = true;
    }
}

bool NullStream::ReachEnd() {
    if (!m_playing) return false;
    if (m_repeat) {
        ++m_starts;
    } else {
        m_playing = false;
        m_atStart = true;
    }
    return true;
}
