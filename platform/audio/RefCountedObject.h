// Reference counting for the audio objects: they start at 0 and the first
// RefPtr takes them over; a fresh object never put in a RefPtr is leaked.
#pragma once

template <class Interface>
class RefCountedObject : public Interface {
public:
    void ref() override { ++m_count; }
    void unref() override {
        if (--m_count <= 0) delete this;
    }

protected:
    ~RefCountedObject() override = default;

private:
    int m_count = 0;
};
