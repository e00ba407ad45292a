#include "hud/story/HintPlacement.h"

#include <algorithm>
#include <tuple>

namespace OrbinFramework {

namespace {

// Between the parchment and a rectangle it keeps off, in pixels.
constexpr float kKeepOffGap = 4.0f;

float OverlapArea(const hgeRect& a, const hgeRect& b) {
    if (IsEmptyRect(a) || IsEmptyRect(b)) return 0.0f;
    const float w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
    const float h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The lowest and highest panel position along one axis that keep the
// parchment (from lo to hi about the position) within [min, max]; a
// parchment larger than that keeps its low edge in.
void Range(float lo, float hi, float min, float max, float& first, float& last) {
    first = min - lo;
    last = std::max(first, max - hi);
}

// The positions along one axis worth trying: the wanted one and those that
// put the parchment just past either side of each rectangle, within range.
std::vector<float> Stops(float wanted, float lo, float hi, float first, float last,
                         const std::vector<std::pair<float, float>>& spans, const std::vector<float>& gaps) {
    std::vector<float> stops{std::clamp(wanted, first, last)};
    for (size_t i = 0; i < spans.size(); ++i) {
        stops.push_back(std::clamp(spans[i].first - gaps[i] - hi, first, last));
        stops.push_back(std::clamp(spans[i].second + gaps[i] - lo, first, last));
    }
    return stops;
}

}  // namespace

bool IsEmptyRect(const hgeRect& r) { return r.x2 <= r.x1 || r.y2 <= r.y1; }

hgeRect ParchmentAt(const SHintLayout& layout, const hgeVector& place) {
    const hgeRect& p = layout.parchment;
    return hgeRect(place.x + p.x1, place.y + p.y1, place.x + p.x2, place.y + p.y2);
}

EHintSide SideOfSubject(const hgeRect& parchment, const hgeRect& subject) {
    if (IsEmptyRect(subject) || OverlapArea(parchment, subject) > 0.0f) return EHintSide::kOver;
    if (parchment.y2 <= subject.y1) return EHintSide::kAbove;
    if (parchment.x2 <= subject.x1) return EHintSide::kLeft;
    if (parchment.x1 >= subject.x2) return EHintSide::kRight;
    return EHintSide::kBelow;
}

hgeVector PlaceHintClear(const SHintLayout& layout, const hgeVector& wanted) {
    const hgeRect& p = layout.parchment;
    float firstX, lastX, firstY, lastY;
    Range(p.x1, p.x2, layout.bounds.x1, layout.bounds.x2, firstX, lastX);
    Range(p.y1, p.y2, layout.bounds.y1, layout.bounds.y2, firstY, lastY);
    const hgeVector start(std::clamp(wanted.x, firstX, lastX), std::clamp(wanted.y, firstY, lastY));

    std::vector<hgeRect> all;
    std::vector<float> gaps;
    for (const hgeRect& r : layout.keepOff)
        if (!IsEmptyRect(r)) all.push_back(r), gaps.push_back(kKeepOffGap);
    const bool hasSubject = !IsEmptyRect(layout.subject);
    if (hasSubject) all.push_back(layout.subject), gaps.push_back(layout.subjectGap);

    // Lexicographic: what it covers of the rectangles kept off, of the
    // subject, the side it takes, the way from the start.
    auto cost = [&](const hgeVector& at) {
        const hgeRect shown = ParchmentAt(layout, at);
        float keptOff = 0.0f;
        for (const hgeRect& r : layout.keepOff) keptOff += OverlapArea(shown, r);
        const float covered = hasSubject ? OverlapArea(shown, layout.subject) : 0.0f;
        const EHintSide side = SideOfSubject(shown, layout.subject);
        const int rank = side == EHintSide::kAbove ? 0 : side == EHintSide::kBelow ? 2 : 1;
        const float way = (at.x - start.x) * (at.x - start.x) + (at.y - start.y) * (at.y - start.y);
        return std::make_tuple(keptOff, covered, hasSubject ? rank : 0, way);
    };
    const auto atStart = cost(start);
    if (std::get<0>(atStart) == 0.0f && std::get<1>(atStart) == 0.0f) return start;

    std::vector<std::pair<float, float>> spansX, spansY;
    for (const hgeRect& r : all) {
        spansX.emplace_back(r.x1, r.x2);
        spansY.emplace_back(r.y1, r.y2);
    }
    hgeVector best = start;
    auto bestCost = atStart;
    for (const float x : Stops(wanted.x, p.x1, p.x2, firstX, lastX, spansX, gaps))
        for (const float y : Stops(wanted.y, p.y1, p.y2, firstY, lastY, spansY, gaps)) {
            const auto c = cost(hgeVector(x, y));
            if (c < bestCost) best = hgeVector(x, y), bestCost = c;
        }
    return best;
}

}  // namespace OrbinFramework
