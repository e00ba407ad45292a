#pragma once

namespace OrbinFramework {

// Stones keep a listener for symmetry with cells and pieces; none reports yet.
class CStoneListener {
public:
    virtual ~CStoneListener() = default;
    virtual void OnStoneEvent(int x, int y) {}
};

}  // namespace OrbinFramework
