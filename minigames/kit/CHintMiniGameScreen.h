#pragma once

#include "framework/gui/CScreenEntity.h"

#include <string>

class hgeVector;

namespace OrbinFramework {

class CBestTextEntity;
class CSpriteEntity;

// A speech-bubble hint pointing at a spot of the game; any mouse click
// closes it. Its constructor pushes it (the game below pauses) but does not
// add it: the caller adds it, then sets its layer. It leaves the screen stack
// in its destructor. Parts are manager entities.
class CHintMiniGameScreen : public CScreenEntity {
public:
    CHintMiniGameScreen();
    ~CHintMiniGameScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Bubble above the point; near the top edge (y < 150) below it.
    virtual void SetTarget(float tx, float ty);
    // Replaces the text with the key's translation at the offset in the bubble.
    void SetText(const std::string& key, const hgeVector& offset);

    CBestTextEntity* textEntity = nullptr;
    CSpriteEntity* bubble = nullptr;
    CSpriteEntity* pointer = nullptr;
};

}  // namespace OrbinFramework
