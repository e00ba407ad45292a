#pragma once

#include <string>

namespace OrbinFramework {

class CSliderListener {
public:
    virtual ~CSliderListener() = default;
    // value lies in 0..1.
    virtual void OnSliderChanged(const std::string& name, float value) {}
};

}  // namespace OrbinFramework
