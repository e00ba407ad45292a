// One cell of the gomoku board: an empty nest with an egg, or a side's chip,
// or a side's win picture once the chip lies in a five; up to four coloured
// line pictures over it. Its pictures are child entities of the manager.
#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;
class CSpriteEntity;

class CGomokuEntity : public CEntity {
public:
    CGomokuEntity(int x, int y);
    ~CGomokuEntity() override;

    void Update(float dt) override;
    void Render() override;

    void FadeIn(float delay);
    void FadeOut(float delay);
    void ShowChip();
    void ShowWin();
    void SetLinePicture(hgeSprite* sprite, float turn, DWORD tint, int slot);
    void ShowLines();
    bool IsUnderCursor() const;

    // 0 the player, 1 the computer, 2 none.
    int owner = 2;
    int cellX;
    int cellY;
    std::string winAnimation[2];
    std::string chipSprite[2];
    CSpriteEntity* chip = nullptr;
    CAnimEntity* playingWin = nullptr;
    CAnimEntity* stillWin = nullptr;
    CSpriteEntity* linePictures[4] = {};
    // Each line picture's running alpha run, so that the one that brings it
    // back to stay is not undone by a flash still fading it out.
    CAnimationEffector* lineFades[4] = {};
    int inLine = 0;
    CAnimationEffector* fadeIn = nullptr;
    CAnimationEffector* fadeOut = nullptr;

private:
    int Side() const { return owner == 1 ? 1 : 0; }
    CAnimEntity* MakeWinPicture(bool play);
};

}  // namespace OrbinFramework
