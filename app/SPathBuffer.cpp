/*
 * Fills a path up to its fixed capacity and can shorten it to its end, where the walker's next
 * steps are.
 */
#include "app/SPathBuffer.h"

namespace OrbinFramework {

bool SPathBuffer::Push(int x, int y) {
    if (count < 0) count = 0;
    if (count >= Capacity) return false;
    cells[count].x = x;
    cells[count].y = y;
    ++count;
    return true;
}

void SPathBuffer::KeepLast(int n) {
    if (n < 0 || n >= count) return;
    int first = count - n;
    // Copied from front to back because the two ranges may overlap: with count 5 and n 3, cells 2,
    // 3 and 4 go to 0, 1 and 2.
    for (int i = 0; i < n; ++i) cells[i] = cells[first + i];
    count = n;
}

}  // namespace OrbinFramework
