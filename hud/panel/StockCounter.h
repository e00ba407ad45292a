// One amount of a goods bundle as a float: the resource panel's detail panels
// apply it to the player's stock and to the island's capacity alike.
#pragma once

#include "app/SCargo.h"

#include <functional>

namespace OrbinFramework {

class StockCounter {
public:
    StockCounter() = default;
    // Any getter of the bundle or of its food part; integer amounts convert.
    template <typename Owner, typename Amount>
    explicit StockCounter(Amount (Owner::*getter)() const)
        : read([getter](const SCargo& cargo) { return static_cast<float>((cargo.*getter)()); }) {}

    bool IsEmpty() const { return !read; }
    // Never called empty: callers test IsEmpty first.
    float operator()(const SCargo& cargo) const { return read(cargo); }

private:
    std::function<float(const SCargo&)> read;
};

}  // namespace OrbinFramework
