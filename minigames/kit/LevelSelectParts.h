// What the level selects of match-3, sprout and bricks build alike: their
// two top buttons, and the notes they show once fully faded in (the game's
// intro the first time, the note that every level is won once).
#pragma once

#include "platform/hge/hge.h"

#include <string>
#include <utility>
#include <vector>

namespace OrbinFramework {

class CButtonListener;
class CLevelMapLabel;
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

// Manager entities, children of the map.
struct SLevelMapLabels {
    CLevelMapLabel* title = nullptr;
    // Label i is level i's number.
    std::vector<CLevelMapLabel*> numbers;
};

// Where the level numbers stand: `below` px under each of points (anything
// with x and y in the map), in order.
template <class Point>
std::vector<std::pair<float, float>> PlacesBelow(const std::vector<Point*>& points, float below) {
    std::vector<std::pair<float, float>> places;
    for (const Point* p : points) places.emplace_back(p->x, p->y + below);
    return places;
}

// The map's title (the text of titleKey) at (titleX, titleY), and level i's
// number centred at places[i]; the next level to play reads the text of
// nextKey before its number on a yellow plate, levels not reached yet stand
// on grey. All are children of the map, over everything else on it.
SLevelMapLabels AddLevelMapLabels(CScreenEntity* map, const char* titleKey, float titleX, float titleY,
                                  const char* nextKey, const std::vector<std::pair<float, float>>& places,
                                  const SLevelProgress* progress);

}  // namespace OrbinFramework
