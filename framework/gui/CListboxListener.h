/*
 * Receives list box clicks under the list box's name; the default handler ignores them.
 */
#pragma once

#include <string>

namespace OrbinFramework {

class CListboxListener {
public:
    virtual ~CListboxListener() = default;
    virtual void OnListboxClick(const std::string& name, const std::string& text) {}
};

}  // namespace OrbinFramework
