/*
 * Checks loaded resources, particle bytes, a stable description and a task's commands against what
 * the wildlife code needs, and appends a readable line to the caller's list for each problem
 * found. The functions are independent of each other and share no state, so they can run in any
 * order and on the same list. The art checks ask the resource manager for names built at run time,
 * which no script would show as missing. The footprint check works on fixed cells for the decoy
 * and the egg, tests the pen and the gate around them, and then searches for a way a 3 x 3
 * dinosaur can walk.
 */
#include "WildlifeRules.h"

#include "app/SObjectDescription.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "tribe/body/CAnimStateBody.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>

using namespace OrbinFramework;

namespace wildlife_rules {

namespace {

// The dinosaur's activities and the directions each is drawn in.
struct SDinoActivity {
    // Middle part of the animation name: "Dino", the kind, "_", this name and the direction word,
    // as in "Dino1_WalkBodyLeftUp".
    const char* name;
    std::vector<int> directions;
};
const SDinoActivity kDinoActivities[] = {
    {"WalkBody", {CAnimStateBody::DIR_LEFT, CAnimStateBody::DIR_UP, CAnimStateBody::DIR_DOWN,
                  CAnimStateBody::DIR_LEFTUP, CAnimStateBody::DIR_LEFTDOWN}},
    {"FeedTreeBody", {CAnimStateBody::DIR_LEFT}},
    {"FeedGroundBody", {CAnimStateBody::DIR_LEFT, CAnimStateBody::DIR_UP, CAnimStateBody::DIR_DOWN,
                        CAnimStateBody::DIR_LEFTUP, CAnimStateBody::DIR_LEFTDOWN}},
    {"LayEggBody", {CAnimStateBody::DIR_DOWN}},
};
// Frame 7 shuts the gate during the bait meal, frame 10 plays "DinoEat".
constexpr int kGroundMealFrames = 11;

// Footprint cells relative to the first 'X' of the stable (column, row).
constexpr int kAnchorColumn = 21, kAnchorRow = 0;
// With the anchor at (21, 0) the decoy cell is (7, 13) and the egg cell (11, 5).
constexpr int kDecoyColumn = kAnchorColumn - 14, kDecoyRow = kAnchorRow + 13;
constexpr int kEggColumn = kAnchorColumn - 10, kEggRow = kAnchorRow + 5;

}  // namespace

// Forms each name from kind, activity and direction and looks it up. Size and hot spot are
// compared within an activity only, so walking and feeding may use different frames.
void CheckDinoArt(hgeResourceManager& rm, int kind, Problems& problems) {
    for (const SDinoActivity& a : kDinoActivities) {
        // A negative width means no animation of this activity has been found yet. The first one
        // declared becomes the measure for the rest, so if that one is off, the lines name the
        // others.
        float w = -1, h = -1, hx = 0, hy = 0;
        for (int direction : a.directions) {
            const std::string name =
                "Dino" + std::to_string(kind) + "_" + a.name + CAnimStateBody::DirectionWord(direction);
            hgeAnimation* anim = rm.GetAnimation(name.c_str());
            if (!anim) {
                problems.push_back("dinosaur animation \"" + name + "\" is not declared");
                // Nothing more can be asked of a missing animation, and the pointer is null.
                continue;
            }
            // A looping activity never ends: no meal ends, no egg is laid.
            if (anim->GetMode() & HGEANIM_LOOP)
                problems.push_back("dinosaur animation \"" + name + "\" must play once");
            // Frames count from 0, so frame 10 exists only with at least 11 of them. The tree meal
            // has no such minimum.
            if (std::strcmp(a.name, "FeedGroundBody") == 0 && anim->GetFrames() < kGroundMealFrames)
                problems.push_back("dinosaur animation \"" + name + "\" needs at least 11 frames");
            float x = 0, y = 0;
            anim->GetHotSpot(&x, &y);
            if (w < 0) {
                w = anim->GetWidth(), h = anim->GetHeight(), hx = x, hy = y;
            } else if (anim->GetWidth() != w || anim->GetHeight() != h || x != hx || y != hy) {
                problems.push_back("dinosaur animation \"" + name + "\" differs in size or hot spot from its activity");
            }
        }
    }
}

void CheckSkyAndNestArt(hgeResourceManager& rm, Problems& problems) {
    hgeAnimation* fly = rm.GetAnimation("PterodactylAnimFly");
    // The null test comes first, so GetMode is never called on a missing animation; both faults
    // share one line.
    if (!fly || !(fly->GetMode() & HGEANIM_LOOP))
        problems.push_back("\"PterodactylAnimFly\" must be a looping animation");
    if (!rm.GetSprite("PterodactylPart") || !rm.GetTexture("PterodactylPart"))
        problems.push_back("\"PterodactylPart\" must be a sprite and a texture");
    if (!rm.GetTexture("StableNestEgg")) problems.push_back("\"StableNestEgg\" must be a texture");
}

// A lifetime of exactly -1 means endless emission; otherwise it must be finite and at least
// `seconds`.
void CheckEmitsFor(const std::string& name, const std::string& bytes, float seconds, Problems& problems) {
    if (bytes.size() != 128) {
        problems.push_back(name + " is not 128 bytes");
        return;
    }
    float lifetime = 0;
    // The lifetime is the float at byte offset 8. Copying it avoids reading a float through an
    // unaligned char pointer, and the size test above keeps the read inside the data.
    std::memcpy(&lifetime, bytes.data() + 8, 4);
    if (!(lifetime == -1.0f || (std::isfinite(lifetime) && lifetime >= seconds)))
    {
        char limit[16];
        std::snprintf(limit, sizeof limit, "%.1f", seconds);
        problems.push_back(name + " stops emitting before " + limit + " s");
    }
}

void CheckStableFootprint(const SObjectDescription& d, Problems& problems) {
    const std::string what = "stable description " + std::to_string(d.id);
    // The field is indexed column first, so fieldRows is the number of columns here and
    // fieldRowLength the number of rows.
    const int columns = int(d.fieldRows), rows = int(d.fieldRowLength);
    // Cells off the grid read as '-', so the loops below may look past the edge without tests of
    // their own.
    auto at = [&](int c, int r) { return c < 0 || r < 0 || c >= columns || r >= rows ? '-' : d.field[c][r]; };
    // The start value of -1 cannot pass for the anchor.
    float ax = -1, ay = -1;
    d.FindFirstFootprintCell(ax, ay);
    if (int(ax) != kAnchorColumn || int(ay) != kAnchorRow) {
        problems.push_back(what + ": first 'X' not at (21, 0)");
        // The decoy and egg cells are counted from the anchor, so the later checks would mean
        // nothing with it elsewhere.
        return;
    }
    auto areaIsPen = [&](int c, int r) {
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (at(c + dc, r + dr) != 'P') return false;
        return true;
    };
    // The dinosaur stands two columns right of the decoy, centred on (9, 13), and covers columns 8
    // to 10 and rows 12 to 14.
    if (at(kDecoyColumn, kDecoyRow) != 'P' || !areaIsPen(kDecoyColumn + 2, kDecoyRow))
        problems.push_back(what + ": the decoy cell and a dinosaur beside it are not in the pen");
    if (!areaIsPen(kEggColumn, kEggRow)) problems.push_back(what + ": a dinosaur on the egg cell is not in the pen");
    // The pen is closed: every neighbour of a pen cell is pen, wall or gate.
    bool open = false;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (at(c, r) == 'P')
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr) {
                        const char n = at(c + dc, r + dr);
                        // Diagonal neighbours count too, and so does the '-' off the grid: a pen
                        // touching the edge is open.
                        open = open || (n != 'P' && n != 'T' && n != 'B');
                    }
    if (open) problems.push_back(what + ": the pen is not closed by 'T' and 'B' cells");
    // One straight run of at least three gate cells.
    std::vector<std::pair<int, int>> gate;
    // The scan goes column by column, so the cells of a run lie in order, as (8, 15), (9, 15),
    // (10, 15) do, and each can be compared with the one before it.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (at(c, r) == 'B') gate.emplace_back(c, r);
    bool run = gate.size() >= 3;
    for (size_t n = 1; n < gate.size() && run; ++n) {
        const bool sameRow = gate[n].second == gate[0].second && gate[n].first == gate[n - 1].first + 1;
        const bool sameColumn = gate[n].first == gate[0].first && gate[n].second == gate[n - 1].second + 1;
        run = sameRow || sameColumn;
    }
    if (!run) problems.push_back(what + ": the gate is not one run of at least three 'B' cells");
    // A 3 x 3 dinosaur walks in from below the footprint to beside the decoy
    // with the gate open, then to the egg cell with it shut.
    const int margin = 3;
    // Breadth-first search over the cells the dinosaur's centre may stand on, moving in four
    // directions. The start is taken as given and not tested.
    auto reaches = [&](std::pair<int, int> from, std::pair<int, int> to, bool gateOpen) {
        auto free = [&](int c, int r) {
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) {
                    const int cc = c + dc, rr = r + dr;
                    // The margin lets the dinosaur walk around outside the footprint, and it also
                    // bounds the search, which would otherwise never run out of cells.
                    if (cc < -margin || rr < -margin || cc >= columns + margin || rr >= rows + margin) return false;
                    const char k = at(cc, rr);
                    if (k == 'T' || k == 'X' || (k == 'B' && !gateOpen)) return false;
                }
            return true;
        };
        std::set<std::pair<int, int>> seen{from};
        std::deque<std::pair<int, int>> wave{from};
        while (!wave.empty()) {
            const auto p = wave.front();
            wave.pop_front();
            if (p == to) return true;
            const std::pair<int, int> next[] = {
                {p.first + 1, p.second}, {p.first - 1, p.second}, {p.first, p.second + 1}, {p.first, p.second - 1}};
            for (const auto& n : next)
                if (free(n.first, n.second) && seen.insert(n).second) wave.push_back(n);
        }
        return false;
    };
    // Starts under the middle gate cell, for a gate at columns 8 to 10 and 16 rows at (9, 17). The
    // body then covers rows 16 to 18, just inside the margin. Without a gate, column 0 avoids
    // indexing an empty list.
    const std::pair<int, int> outside(gate.empty() ? 0 : gate[gate.size() / 2].first, rows + 1);
    const std::pair<int, int> beside(kDecoyColumn + 2, kDecoyRow), egg(kEggColumn, kEggRow);
    if (!reaches(outside, beside, true) || !reaches(beside, egg, false))
        problems.push_back(what + ": no 3 x 3 way in through the gate to the decoy and on to the egg cell");
}

void CheckChainEnd(const std::string& lastTaskPath, const std::vector<std::string>& victoryCommands,
                   Problems& problems) {
    // The empty test must come first, since back() on an empty vector is undefined.
    if (victoryCommands.empty() || victoryCommands.back() != "END_GAME")
        problems.push_back(lastTaskPath + ": the chain's last task must end with END_GAME");
}

}  // namespace wildlife_rules
