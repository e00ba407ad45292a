// A standard button with an icon drawn over it. Once pressed it keeps its
// pressed look until resumed.
#pragma once

#include "framework/gui/CMyButtonEntity.h"

namespace OrbinFramework {

class CButtonIconEntity : public CMyButtonEntity {
public:
    CButtonIconEntity(const std::string& entityName, CButtonListener* buttonListener);
    ~CButtonIconEntity() override;

    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    // Keeps an owned copy.
    void SetIcon(const hgeSprite& sprite);

    hgeSprite* icon = nullptr;
};

}  // namespace OrbinFramework
