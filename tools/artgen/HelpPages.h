// What the help book's six pages say, page by page: the painter writes it
// into the page pictures, and a test holds it to what the game does.
#pragma once

#include <vector>

namespace menuart {

struct SHelpText {
    const char* heading;
    std::vector<const char*> symbols;  // the left page's picture
    std::vector<const char*> lines;
};

inline const SHelpText kHelpPages[] = {
    {"Your island",
     {"hut", "star", "fire"},
     {"Lead the tribe that lives on the island.", "The shaman has your look and your name.",
      "Raise the three totems to win."}},
    {"Orders",
     {"walk", "chop", "question"},
     {"Left click a member to choose it.", "Then click a palm, a rock, the sea or a building to send it there.",
      "Its bubble shows what it will do; a question mark means it cannot."}},
    {"Needs",
     {"banana", "drink", "hut"},
     {"Four bones show food, water, spirit and rest.",
      "Members eat from the stock, spend time with a partner and sleep in a hut.",
      "They drink at the well, or at the lake or sea shore until it stands.",
      "Food goes fast: keep members gathering fruit, since a hungry member stops working."}},
    // Only four buildings come from the Build menu; every other site is
    // marked out on the island from the start.
    {"Building",
     {"build", "wood", "stones"},
     {"Huts, the food store, the wood store and the swing: press Build, choose one and click open grass to "
      "place its site.",
      "Every other building already has its site marked out on the island; a task allows each in turn.",
      "Select members and click a site: they build it with wood, stones and skins from the stock shown in the "
      "panel."}},
    {"Tasks and tools",
     {"game", "ax", "hammer"},
     {"Press Task to see your goal.", "A won task opens new buildings and tools.", "Totems open the mini-games."}},
    {"Moving and leaving",
     {"left", "up", "eye"},
     {"Drag with the left button, use the arrow keys or the arrows at the screen edge.",
      "A right click shows a building.", "Escape or Menu pauses the game.",
      "The island saves itself every three minutes of play and when you leave."}},
};

}  // namespace menuart
