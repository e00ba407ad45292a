/*
 * Keeps each story's slides in a function-local static, built on the first call and returned by
 * const reference, in the order they are listed.
 */
#include "hud/story/StorySlides.h"

namespace OrbinFramework {

const std::vector<StorySlide>& StartStorySlides() {
    static const std::vector<StorySlide> slides = {
        {"History1", "TEXT_HISTORY_1"}, {"History2", "TEXT_HISTORY_2"}, {"History3", "TEXT_HISTORY_3"}};
    return slides;
}

const std::vector<StorySlide>& EndStorySlides() {
    static const std::vector<StorySlide> slides = {{"History5", "TEXT_HISTORY_5"}, {"History6", "TEXT_HISTORY_6"}};
    return slides;
}

}  // namespace OrbinFramework
