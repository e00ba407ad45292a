#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimationEffector;

// A won resource's text, rising and fading in and out over 2 s; the field
// kills it when the rise has finished.
class CTextMatch3Entity : public CEntity {
public:
    explicit CTextMatch3Entity(const std::string& text);

    void Render() override;
    void StartRise();
    bool HasRisen() const;

    std::string text;
    CAnimationEffector* riseAnimation = nullptr;
};

}  // namespace OrbinFramework
