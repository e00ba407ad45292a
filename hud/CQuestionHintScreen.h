// The question "use tutorial hints?": the shared yes/no dialog with "YES"
// captioned "HELP" and drawn larger than "NO". Answers once, by its own name.
#pragma once

#include "framework/gui/CQuestionScreen.h"

namespace OrbinFramework {

class CQuestionHintScreen : public CQuestionScreen {
public:
    CQuestionHintScreen(const std::string& entityName, CQuestionListener* questionListener);

    // The question in white "Doriv_0" letters.
    void Render() override;
};

}  // namespace OrbinFramework
