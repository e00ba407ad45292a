#include "world/CColumnWave.h"

#include "app/ObjectType.h"
#include "world/STerrainCell.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace OrbinFramework {

namespace {

// One column of 128 rows in a register (SSE2 on x86-64, a pair elsewhere).
#ifdef __SSE2__
typedef __m128i Lanes;
Lanes Or(Lanes a, Lanes b) { return _mm_or_si128(a, b); }
Lanes And(Lanes a, Lanes b) { return _mm_and_si128(a, b); }
Lanes Xor(Lanes a, Lanes b) { return _mm_xor_si128(a, b); }
bool Any(Lanes a) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128())) != 0xFFFF; }
// Row y gets row y - 1: within each half, plus the low half's top row.
Lanes RowsDown(Lanes h) { return _mm_or_si128(_mm_slli_epi64(h, 1), _mm_srli_epi64(_mm_slli_si128(h, 8), 63)); }
Lanes RowsUp(Lanes h) { return _mm_or_si128(_mm_srli_epi64(h, 1), _mm_slli_epi64(_mm_srli_si128(h, 8), 63)); }
#else
struct Lanes {
    uint64_t low, high;
};
Lanes Or(Lanes a, Lanes b) { return {a.low | b.low, a.high | b.high}; }
Lanes And(Lanes a, Lanes b) { return {a.low & b.low, a.high & b.high}; }
Lanes Xor(Lanes a, Lanes b) { return {a.low ^ b.low, a.high ^ b.high}; }
bool Any(Lanes a) { return (a.low | a.high) != 0; }
Lanes RowsDown(Lanes h) { return {h.low << 1, (h.high << 1) | (h.low >> 63)}; }
Lanes RowsUp(Lanes h) { return {(h.low >> 1) | (h.high << 63), h.high >> 1}; }
#endif

template <typename C>
Lanes Load(const C& c) {
    static_assert(sizeof(C) == sizeof(Lanes), "one column");
    Lanes v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

template <typename C>
void Store(C& c, Lanes v) {
    std::memcpy(&c, &v, sizeof v);
}

// Row y gets rows y - 1, y and y + 1 of the column.
Lanes SpreadRows(Lanes h) { return Or(h, Or(RowsDown(h), RowsUp(h))); }

// Row y keeps its bit only when rows y - 1 and y + 1 have theirs.
Lanes NarrowRows(Lanes h) { return And(h, And(RowsDown(h), RowsUp(h))); }

// Turns a 64 x 64 bit block: bit j of word i goes to bit i of word j.
void Transpose64(uint64_t a[64]) {
    uint64_t mask = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & mask;
            a[k | j] ^= t;
            a[k] ^= t << j;
        }
    }
}

// Bit x of out (64 cells a word) set for each walkable cell of the row.
void WalkableRow(const STerrainCell* row, int width, uint64_t* out) {
    int x = 0;
#ifdef __SSE2__
    static_assert(sizeof(STerrainCell) == 16 && offsetof(STerrainCell, type) == 0, "four cells in four loads");
    const __m128i none = _mm_set1_epi32(NONE);
    const __m128i passability = _mm_set1_epi32(PASSABILITY);
    for (; x + 4 <= width; x += 4) {
        const __m128i* p = reinterpret_cast<const __m128i*>(row + x);
        const __m128i ab = _mm_unpacklo_epi32(_mm_loadu_si128(p), _mm_loadu_si128(p + 1));
        const __m128i cd = _mm_unpacklo_epi32(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3));
        const __m128i types = _mm_unpacklo_epi64(ab, cd);
        const __m128i walkable = _mm_or_si128(_mm_cmpeq_epi32(types, none), _mm_cmpeq_epi32(types, passability));
        out[x >> 6] |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(walkable))) << (x & 63);
    }
#endif
    for (; x < width; ++x)
        out[x >> 6] |= static_cast<uint64_t>(IsWalkableType(row[x].type)) << (x & 63);
}

}  // namespace

void CColumnWave::Resize(int columns, int rows) {
    width = columns;
    height = rows;
    const size_t slots = static_cast<size_t>(std::max(columns, 0)) + 4;
    for (std::vector<Column>* v : {&open, &openBefore, &front, &back, &distanceLow, &distanceHigh})
        v->assign(slots, Column());
    for (std::vector<int>* v : {&active, &nextActive, &oldActive}) v->assign(slots, 0);
    rowBits.assign(static_cast<size_t>(MaxRows) * RowWords(), 0);
}

void CColumnWave::MarkForWalker(const STerrainCell* cells) {
    // The world's cells lie row by row: rows of bits first, then each block
    // of 64 rows x 64 columns turned into column words.
    const int words = RowWords();
    std::fill(rowBits.begin(), rowBits.end(), 0);
    for (int y = 0; y < height; ++y) WalkableRow(cells + static_cast<size_t>(y) * width, width, &rowBits[y * words]);
    std::fill(open.begin(), open.end(), Column());
    uint64_t block[64];
    for (int xb = 0; xb < words; ++xb) {
        for (int yb = 0; yb * 64 < height; ++yb) {
            for (int i = 0; i < 64; ++i) block[i] = rowBits[(yb * 64 + i) * words + xb];
            Transpose64(block);
            const int columns = std::min(64, width - xb * 64);
            for (int j = 0; j < columns; ++j) {
                Column& c = open[Slot(xb * 64 + j)];
                (yb == 0 ? c.low : c.high) = block[j];
            }
        }
    }
}

void CColumnWave::MarkForDinosaur(const STerrainCell* cells) {
    MarkForWalker(cells);
    // A column's own rows first, then its two neighbours; the padding columns
    // are closed, so the grid's edges never qualify.
    for (int x = -1; x <= width; ++x) Store(front[Slot(x)], NarrowRows(Load(open[Slot(x)])));
    for (int x = 0; x < width; ++x)
        Store(open[Slot(x)], And(Load(front[Slot(x - 1)]), And(Load(front[Slot(x)]), Load(front[Slot(x + 1)]))));
}

// One step: the next frontier is every open cell next to the frontier. Phase
// is the new distance modulo 4 and says which distance bits the new cells get.
template <int Phase>
int CColumnWave::Step(const int* current, int currentCount, int* next) {
    Column* o = open.data();
    const Column* f = front.data();
    Column* n = back.data();
    Column* low = distanceLow.data();
    Column* high = distanceHigh.data();
    int nextCount = 0;
    int done = -3;
    for (int i = 0; i < currentCount; ++i) {
        const int c = current[i];
        int x = std::max(c - 1, done + 1);
        // The frontier of the columns left and right, carried along.
        Lanes left = Load(f[Slot(x - 1)]);
        Lanes middle = Load(f[Slot(x)]);
        for (; x <= c + 1; ++x) {
            const Lanes right = Load(f[Slot(x + 1)]);
            const int s = Slot(x);
            const Lanes before = Load(o[s]);
            const Lanes reached = And(SpreadRows(Or(left, Or(middle, right))), before);
            Store(n[s], reached);
            Store(o[s], Xor(before, reached));
            if (Phase & 1) Store(low[s], Or(Load(low[s]), reached));
            if (Phase & 2) Store(high[s], Or(Load(high[s]), reached));
            next[nextCount] = x;
            nextCount += Any(reached) ? 1 : 0;
            left = middle;
            middle = right;
        }
        done = c + 1;
    }
    return nextCount;
}

int CColumnWave::Run(int startX, int startY, int goalX, int goalY) {
    targetX = goalX;
    targetY = goalY;
    // The target is never entered, only found next to the frontier.
    Clear(open[Slot(goalX)], goalY);
    openBefore = open;
    Clear(open[Slot(startX)], startY);
    std::fill(front.begin(), front.end(), Column());
    std::fill(back.begin(), back.end(), Column());
    std::fill(distanceLow.begin(), distanceLow.end(), Column());
    std::fill(distanceHigh.begin(), distanceHigh.end(), Column());
    Set(front[Slot(startX)], startY);

    // The target's eight neighbours as masks over its three columns.
    Column around[3] = {};
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int y = goalY + dy;
            if ((dx != 0 || dy != 0) && y >= 0 && y < height) Set(around[dx + 1], y);
        }

    int* current = active.data();
    int* next = nextActive.data();
    int* previous = oldActive.data();
    int currentCount = 1;
    int previousCount = 0;
    current[0] = startX;
    for (int distance = 0; currentCount > 0; ++distance) {
        const Column* near = &front[Slot(goalX - 1)];
        uint64_t found = 0;
        for (int k = 0; k < 3; ++k) found |= (near[k].low & around[k].low) | (near[k].high & around[k].high);
        if (found) return distance + 1;

        // The buffer about to take the next frontier still holds the one
        // before the current; only its columns can be non-zero.
        for (int i = 0; i < previousCount; ++i) back[Slot(previous[i])] = Column();
        int nextCount = 0;
        switch ((distance + 1) & 3) {
            case 0: nextCount = Step<0>(current, currentCount, next); break;
            case 1: nextCount = Step<1>(current, currentCount, next); break;
            case 2: nextCount = Step<2>(current, currentCount, next); break;
            default: nextCount = Step<3>(current, currentCount, next); break;
        }
        front.swap(back);
        std::swap(previous, current);
        previousCount = currentCount;
        std::swap(current, next);
        currentCount = nextCount;
    }
    return -1;
}

bool CColumnWave::ReachedAt(int x, int y, int d) const {
    if (x == targetX && y == targetY) return false;
    const int s = Slot(x);
    // Reached: open before the run and closed now; the start (distance 0) is
    // never asked for.
    if (!Bit(openBefore[s], y) || Bit(open[s], y)) return false;
    const int phase = (Bit(distanceLow[s], y) ? 1 : 0) | (Bit(distanceHigh[s], y) ? 2 : 0);
    return phase == (d & 3);
}

}  // namespace OrbinFramework
