// A path of grid cells, written target first by the navigation grid; a
// walker takes its next step from the end.
#pragma once

namespace OrbinFramework {

struct SPathBuffer {
    static constexpr int Capacity = 1000;

    struct Cell {
        int x = 0;
        int y = 0;
    };

    Cell cells[Capacity];
    // Cells in use, 0..Capacity. Callers set it to 0 to empty the buffer.
    int count = 0;

    SPathBuffer() = default;

    // Appends a cell; a full buffer refuses it (false) rather than overrun.
    bool Push(int x, int y);
    bool IsFull() const { return count >= Capacity; }
    // Keeps the last n cells, moved to the front in order. A negative n
    // changes nothing; n above count keeps everything.
    void KeepLast(int n);
};

}  // namespace OrbinFramework
