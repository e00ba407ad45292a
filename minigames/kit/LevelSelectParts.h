// What the level selects of match-3, sprout and bricks build alike: their
// two top buttons, and the notes they show once fully faded in (the game's
// intro the first time, the note that every level is won once).
#pragma once

#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CButtonListener;
class CMyButtonEntity;
class CQuestionListener;
class CScreenEntity;
struct SLevelProgress;

// A white button tinted and captioned, 130 x 60 at (x, 45) of the select.
CMyButtonEntity* MakeLevelSelectButton(CScreenEntity* select, CButtonListener* listener, const std::string& buttonName,
                                       DWORD tint, float x, const std::string& caption, float order);

// The current player's record of the mini-game (a MAGIC_PLACE_ value), null
// without a player.
SLevelProgress* CurrentLevelProgress(int gameId);

struct SLevelSelectNotes {
    const char* introKey;     // the intro's text, shown while the record's hint flag is set
    int completeHint;         // the pending hint of the completion note
    const char* completeKey;  // the note's text
    float textY;              // the note's text from the window's centre
    float okY;                // the note's OK from the window's centre
};

// The intro (clearing the hint flag) and the completion note (removing its
// hint), each added in front of the select; the note answers `listener`.
void ShowLevelSelectNotes(CScreenEntity* select, CQuestionListener* listener, SLevelProgress* progress,
                          const SLevelSelectNotes& notes);

}  // namespace OrbinFramework
