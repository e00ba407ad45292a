// A story told in slides, each a picture and a text, with "Continue"
// (Escape) once a slide is fully shown. The last "Continue" closes the story
// and answers the listener (the story's name, yes). The closing story
// ("end_history") brings the credits when it goes, but only after its own
// last "Continue". Pushed on the screen stack on layer 40; owned by the
// entity manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <deque>
#include <string>
#include <utility>

class hgeSprite;

namespace OrbinFramework {

class CMyButtonEntity;
class CSlideHistoryScreen;

class CHistoryScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    static constexpr int kStoryGroup = 117;

    CHistoryScreen(const std::string& storyName, CQuestionListener* storyListener);
    ~CHistoryScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnTextAnswer(const std::string& dialogName, const std::string& text) override;

    // (picture sprite, text key).
    void AddSlide(const std::pair<std::string, std::string>& slide);
    void ShowNextSlide();

    // A child, owned by the entity manager.
    CMyButtonEntity* continueButton = nullptr;
    // Shared; may be null.
    hgeSprite* shading = nullptr;
    // Not owned.
    CQuestionListener* listener = nullptr;
    CSlideHistoryScreen* slide = nullptr;
    std::deque<std::pair<std::string, std::string>> slides;
    // Set by the last "Continue": only then does the closing story bring the credits.
    bool finished = false;
};

}  // namespace OrbinFramework
