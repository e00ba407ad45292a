#pragma once

#include <string>

namespace OrbinFramework {

// Reports of buttons and text links, by the control's entity name.
class CButtonListener {
public:
    virtual ~CButtonListener() = default;
    virtual void OnButtonPressed(const std::string& name) {}
    virtual void OnButtonReleased(const std::string& name) {}
    virtual void OnButtonEnter(const std::string& name) {}
    virtual void OnButtonLeave(const std::string& name) {}
};

}  // namespace OrbinFramework
