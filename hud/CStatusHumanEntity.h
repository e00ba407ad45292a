// The strip that slides out from behind the resource panel while a member is
// selected and says in one line what it does. The resource panel owns it as
// its child; the island screen sets and clears the member. Fields are public
// because the panel, the island screen and the tests read them directly.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CHumanEntity;

class CStatusHumanEntity : public CEntity {
public:
    // Local to the panel: hidden behind it, and 24 px higher when shown.
    static constexpr float kHiddenY = -45.0f;
    static constexpr float kShownY = -69.0f;
    static constexpr float kX = 4.0f;
    static constexpr float kSlideSeconds = 0.7f;
    // How long a notice is recorded.
    static constexpr float kNoticeSeconds = 8.0f;
    static constexpr float kTextScale = 0.62f;

    CStatusHumanEntity();

    // Only stores: the next update starts a slide. A notice about another
    // member ends here: it told of the member no longer selected.
    void SetHuman(CHumanEntity* member) {
        if ((noticeAbout && noticeAbout != member) || (noticeUntilSelected && member)) {
            noticeLeft = 0.0f;
            noticeAbout = nullptr;
            noticeUntilSelected = false;
        }
        human = member;
    }
    // Records the key for kNoticeSeconds; the line does not show it. A
    // later notice replaces it. A notice about a member (a refused order)
    // ends when the selection moves off that member; one about the tribe
    // (a food eaten up) lasts its time.
    void ShowNotice(const std::string& key, const CHumanEntity* about = nullptr) {
        noticeKey = key;
        noticeLeft = kNoticeSeconds;
        noticeAbout = about;
        noticeUntilSelected = false;
    }
    // A notice about a click made with nobody selected: it ends when a
    // member is selected, whose own line then shows.
    void ShowNoticeUntilSelected(const std::string& key) {
        ShowNotice(key);
        noticeUntilSelected = true;
    }
    bool IsNoticeShown() const { return noticeLeft > 0.0f; }
    void Update(float dt) override;
    void Render() override;
    void SlideUp();
    void SlideDown();
    // The member's line; empty without a member, for a missing key or a
    // nameless state.
    std::string GetStatusText() const;
    static std::string GetCarriedItemText(int item);
    // Where a line of the given drawn height starts so that its middle lies
    // 4 px above the strip's hot spot at y.
    static float TextTop(float y, float lineHeight) { return y - 4.0f - lineHeight * 0.5f; }

    // Not owned; the island screen clears it before the member goes.
    CHumanEntity* human = nullptr;
    // A child while it runs, else null.
    CAnimationEffector* slide = nullptr;
    // A resource sprite, not owned.
    hgeSprite* background = nullptr;
    std::string noticeKey;
    // Game seconds the notice still shows.
    float noticeLeft = 0.0f;
    // The member the notice is about, or null for the tribe's; never read,
    // only compared.
    const CHumanEntity* noticeAbout = nullptr;
    // Set by ShowNoticeUntilSelected.
    bool noticeUntilSelected = false;

private:
    void StartSlide(float to);
    // The member while it is still among the world's members, else null.
    CHumanEntity* ShownHuman() const;
};

}  // namespace OrbinFramework
