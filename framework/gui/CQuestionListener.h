#pragma once

#include <string>

namespace OrbinFramework {

// Answers of the shared dialogs, by dialog name.
class CQuestionListener {
public:
    virtual ~CQuestionListener() = default;
    virtual void OnTextAnswer(const std::string& dialogName, const std::string& text) {}
    // answer is true for yes or OK.
    virtual void OnAnswer(const std::string& dialogName, bool answer) {}
};

}  // namespace OrbinFramework
