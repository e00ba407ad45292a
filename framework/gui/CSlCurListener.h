#pragma once

namespace OrbinFramework {

// Told every frame while a slider's cursor is being dragged.
class CSlCurListener {
public:
    virtual ~CSlCurListener() = default;
    virtual void OnCursorDragged() {}
};

}  // namespace OrbinFramework
