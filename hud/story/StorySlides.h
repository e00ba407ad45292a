// The slides of the two stories of a game, as (picture sprite, text key).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace OrbinFramework {

using StorySlide = std::pair<std::string, std::string>;

const std::vector<StorySlide>& StartStorySlides();
const std::vector<StorySlide>& EndStorySlides();

}  // namespace OrbinFramework
