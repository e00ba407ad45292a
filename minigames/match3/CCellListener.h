#pragma once

namespace OrbinFramework {

// What a board cell reports to its field; every report carries the cell's grid position.
class CCellListener {
public:
    virtual ~CCellListener() = default;
    virtual void OnCellPressed(int x, int y) {}
    virtual void OnCellReleased(int x, int y) {}
    virtual void OnCellEnter(int x, int y) {}
    virtual void OnCellLeave(int x, int y) {}
    virtual void OnCellAppeared(int x, int y) {}
    // The cell kills itself right after this report.
    virtual void OnCellVanished(int x, int y) {}
};

}  // namespace OrbinFramework
