#pragma once

namespace OrbinFramework {

// What a piece reports to its field; every report carries the piece's grid position.
class CItemListener {
public:
    virtual ~CItemListener() = default;
    virtual void OnItemAppeared(int x, int y) {}
    // x, y: the cell the move reached.
    virtual void OnItemMoved(int x, int y) {}
    // The piece kills itself right after this report.
    virtual void OnItemDestroyed(int x, int y) {}
};

}  // namespace OrbinFramework
