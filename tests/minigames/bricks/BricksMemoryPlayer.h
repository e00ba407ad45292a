// A bricks player that sees which bricks are free and remembers the faces
// it has turned: it picks a known free pair, else an unknown free brick and
// then its known partner or another unknown one, and waits for each
// comparison. `pick` presses a brick with the mouse; `wait` runs that much
// game time. Returns the picks it made; it stops when the field is no
// longer active or after `maxPicks`.
#pragma once

#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

namespace bricks_test {

inline int PlayFromMemory(OrbinFramework::CBricksField& field,
                          const std::function<void(OrbinFramework::CBrickEntity*)>& pick,
                          const std::function<void(float)>& wait, int maxPicks) {
    using OrbinFramework::CBrickEntity;
    std::map<CBrickEntity*, char> known;
    int picks = 0;
    auto freeBricks = [&] {
        std::vector<CBrickEntity*> out;
        for (CBrickEntity* b : field.bricks)
            if (!b->vanishing && b->IsFree()) out.push_back(b);
        return out;
    };
    auto turn = [&](CBrickEntity* b) {
        pick(b);
        ++picks;
        known[b] = b->key;
    };
    while (field.active && picks < maxPicks) {
        std::vector<CBrickEntity*> open = freeBricks();
        CBrickEntity* a = nullptr;
        CBrickEntity* b = nullptr;
        for (CBrickEntity* x : open)
            for (CBrickEntity* y : open)
                if (!a && x != y && known.count(x) && known.count(y) && x->key == y->key) a = x, b = y;
        if (!a) {
            for (CBrickEntity* x : open)
                if (!known.count(x)) {
                    a = x;
                    break;
                }
            if (!a && !open.empty()) a = open.front();
            if (!a) {
                wait(0.05f);
                continue;
            }
            turn(a);
            wait(0.8f);  // a bonus shows itself at 0.7 s
            if (a->vanishing || !a->selected) continue;
            for (CBrickEntity* y : freeBricks())
                if (y != a && known.count(y) && y->key == a->key) b = y;
            if (!b)
                for (CBrickEntity* y : freeBricks())
                    if (y != a && !known.count(y)) {
                        b = y;
                        break;
                    }
            if (!b)
                for (CBrickEntity* y : freeBricks())
                    if (y != a) b = y;
            if (!b) continue;
            turn(b);
        } else {
            turn(a);
            turn(b);
        }
        wait(1.5f);
        // Forget bricks that left the field (deleted ones are not touched).
        for (auto it = known.begin(); it != known.end();) {
            const bool there = std::find(field.bricks.begin(), field.bricks.end(), it->first) != field.bricks.end();
            it = !there || it->first->vanishing ? known.erase(it) : std::next(it);
        }
    }
    return picks;
}

}  // namespace bricks_test
