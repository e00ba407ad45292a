// One picture page of the help book: fades in from 0.4 over the page before
// it, which fades out and dies.
#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CPageHelpBookEntity : public CScreenEntity {
public:
    explicit CPageHelpBookEntity(const std::string& spriteName);
    ~CPageHelpBookEntity() override;

    void Render() override;

    // The resource sprite, not owned; null when the script has none (the
    // page then stays empty).
    hgeSprite* sprite = nullptr;
};

}  // namespace OrbinFramework
