// The audio calls the game makes: a device, sample sources with format
// detection, and output streams. Over SDL2_mixer, or a null device when
// TARVELO_AUDIO=null. No SDL type may appear in this header.
#pragma once

namespace audiere {

class RefCounted {
public:
    virtual void ref() = 0;
    virtual void unref() = 0;

protected:
    virtual ~RefCounted() = default;
};

// Intrusive counted pointer over ref()/unref().
template <class T>
class RefPtr {
public:
    RefPtr(T* p = nullptr) : m_ptr(p) { if (m_ptr) m_ptr->ref(); }
    RefPtr(const RefPtr& o) : m_ptr(o.m_ptr) { if (m_ptr) m_ptr->ref(); }
    ~RefPtr() { if (m_ptr) m_ptr->unref(); }
    RefPtr& operator=(T* p) {
        if (p) p->ref();
        if (m_ptr) m_ptr->unref();
        m_ptr = p;
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.m_ptr; }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr;
};

enum FileFormat { FF_AUTODETECT = 0, FF_WAV, FF_OGG };

class AudioDevice : public RefCounted {};
class SampleSource : public RefCounted {};

class OutputStream : public RefCounted {
public:
    // Starts, or goes on from where stop() left it. After a non-repeating
    // stream ended by itself, play() starts from the beginning.
    virtual void play() = 0;
    // Pauses, keeping the position.
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    // Rewinds; a playing stream goes on from the start.
    virtual void reset() = 0;
    virtual void setRepeat(bool repeat) = 0;
    virtual bool getRepeat() = 0;
    virtual void setVolume(float volume) = 0;
    // Exactly the value last set.
    virtual float getVolume() = 0;
};

typedef RefPtr<AudioDevice> AudioDevicePtr;
typedef RefPtr<SampleSource> SampleSourcePtr;
typedef RefPtr<OutputStream> OutputStreamPtr;

}  // namespace audiere

// Null when no device can be opened (the game then runs silent).
audiere::AudioDevice* AdrOpenDevice(const char* name, const char* parameters);
// Null when the file cannot be opened or decoded. Paths may use backslashes.
audiere::SampleSource* AdrOpenSampleSource(const char* filename,
                                           audiere::FileFormat format = audiere::FF_AUTODETECT);
// streaming: true for music, false for effects held in memory.
audiere::OutputStream* AdrOpenSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                    bool streaming);
