#pragma once

#include <string>

namespace OrbinFramework {

class CCheckBoxListener {
public:
    virtual ~CCheckBoxListener() = default;
    // state is true when the box is ticked.
    virtual void OnCheckBoxChanged(const std::string& name, bool state) {}
};

}  // namespace OrbinFramework
