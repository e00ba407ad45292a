// The match-3 win window's text: the head line, then the goods won after
// their lead ("Collected:"), broken between goods only, so that a count
// and its good ("+3 skins") always share a line.
#pragma once

#include <string>
#include <vector>

namespace OrbinFramework {

class CBestTextEntity;

// The text for `shown`, measured with its font, box and scale: each line
// of goods is as full as fits in one line of the box. Without a font or a
// box the goods simply follow one another.
std::string WinningsText(const CBestTextEntity& shown, const std::string& head, const std::string& lead,
                         const std::vector<std::string>& goods);

}  // namespace OrbinFramework
