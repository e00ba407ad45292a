// The game's standard push button: normal, hover and pressed sprites cut
// from one two-half texture, a tint, a caption from the string table drawn
// in a registry font, hot keys and an optional alpha fade. It fires when the
// left mouse button or a hot key goes down on it, reporting by its name.
#pragma once

#include "framework/gui/CGUIEntity.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CBitmapFont;
class CButtonListener;
class CAnimationEffector;

class CMyButtonEntity : public CGUIEntity {
public:
    CMyButtonEntity(const std::string& entityName, CButtonListener* buttonListener);
    ~CMyButtonEntity() override;

    void Update(float dt) override;
    void Render() override;
    void Pause() override;
    // Also clears the pressed look.
    void Resume() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;
    virtual void Remove();

    // Normal look from the upper half of the named sprite's texture, hover
    // and pressed looks from the lower half.
    void SetSprite(const std::string& spriteName);
    void SetCaption(const std::string& key);
    void SetFont(const std::string& fontName);
    // 0.5-second alpha fades.
    void FadeIn();
    void FadeOut();
    void Enable();
    void Disable();

    CButtonListener* listener;
    std::string captionKey;
    hgeSprite* normalSprite = nullptr;
    hgeSprite* hoverSprite = nullptr;
    hgeSprite* pressedSprite = nullptr;
    // The button's own look; the dispatcher's hover state is separate,
    // since a locked button ignores the cursor.
    bool highlighted = false;
    bool pressed = false;
    float captionOffsetX = 0.0f;
    float captionOffsetY = 0.0f;
    float captionScale = 1.0f;
    CBitmapFont* font = nullptr;
    // Only red, green and blue are used.
    DWORD colour = 0xFFFFFFFF;
    // HGE key codes; creators append to it.
    std::vector<int> hotKeys;
    CAnimationEffector* fadeEffector = nullptr;

private:
    void DeleteSprites();
    void StartFade(float target);
};

}  // namespace OrbinFramework
