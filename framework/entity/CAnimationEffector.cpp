/*
 * Interpolates sorted key frames and writes the values straight into the parent. Start sorts the
 * tracks, goes to one end and resumes; each Update then moves the time and steps every track's
 * index. An index names the key last reached: -1 means before the first key, the key count means
 * beyond the last. Going to either end resets time and indices together, because stepping relies
 * on their agreeing.
 */
#include "framework/entity/CAnimationEffector.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

using Track = std::vector<std::unique_ptr<SAnimKey>>;

bool ValidTrack(int track) { return track >= 1 && track <= CAnimationEffector::kTrackCount; }

// Times are compared exactly, so a key is found only by the same float value it was stored with.
Track::iterator KeyAt(Track& keys, float time) {
    return std::find_if(keys.begin(), keys.end(),
                        [time](const std::unique_ptr<SAnimKey>& k) { return k->time == time; });
}

void SortByTime(Track& keys) {
    std::sort(keys.begin(), keys.end(),
              [](const std::unique_ptr<SAnimKey>& a, const std::unique_ptr<SAnimKey>& b) { return a->time < b->time; });
}

// The value on the straight line from key a to key b at the time.
float ValueBetween(const SAnimKey& a, const SAnimKey& b, float time) {
    // Keys (0, 0) and (160, 1600) at time 40 give 400. A time beyond b is not clamped and runs on
    // along the line; the step functions correct that. The two key times must differ, or the
    // division is by zero.
    const double v = static_cast<double>(a.value) +
                     (static_cast<double>(time) - a.time) * (static_cast<double>(b.value) - a.value) /
                         (static_cast<double>(b.time) - a.time);
    return static_cast<float>(v);
}

}  // namespace

CAnimationEffector::CAnimationEffector() {
    keyIndices.fill(-1);
    // Stays paused until Start, since there are no keys or parent yet.
    paused = true;
}

CAnimationEffector::~CAnimationEffector() { ClearKeys(); }

void CAnimationEffector::AddKey(int track, float t, float value) {
    if (!ValidTrack(track)) return;
    Track& keys = tracks[track - 1];
    auto same = KeyAt(keys, t);
    // A second key at the same time replaces the first, which keeps the times in a track distinct.
    // A pointer FindKey gave for the old key dies here.
    if (same != keys.end()) keys.erase(same);
    auto key = std::make_unique<SAnimKey>();
    key->time = t;
    key->value = value;
    keys.push_back(std::move(key));
    SortByTime(keys);
    // Shared by all tracks and only ever raised here; removing or clearing keys leaves it as it
    // is.
    duration = std::max(duration, t);
}

void CAnimationEffector::RemoveKey(int track, float t) {
    if (!ValidTrack(track)) return;
    Track& keys = tracks[track - 1];
    auto it = KeyAt(keys, t);
    if (it != keys.end()) keys.erase(it);
}

// The track keeps ownership; the pointer holds until the key is removed, replaced or cleared.
SAnimKey* CAnimationEffector::FindKey(int track, float t) {
    if (!ValidTrack(track)) return nullptr;
    Track& keys = tracks[track - 1];
    auto it = KeyAt(keys, t);
    return it != keys.end() ? it->get() : nullptr;
}

void CAnimationEffector::ClearKeys() {
    for (Track& keys : tracks) keys.clear();
}

void CAnimationEffector::SortTracks() {
    for (Track& keys : tracks) SortByTime(keys);
}

void CAnimationEffector::Start() {
    if (!parent) return;
    // Key times can be edited through FindKey, so the order is restored before a run.
    SortTracks();
    if (playMode & PLAY_BACKWARDS) {
        GoToEnd();
    } else {
        GoToStart();
    }
    // Has to come last, as GoToStart and GoToEnd both leave the effector paused.
    CEntity::Resume();
}

void CAnimationEffector::ApplyFirstKeys() {
    for (int t = 0; t < kTrackCount; ++t) {
        // Tracks apply in number order, so where both have keys TRACK_HSCALE overrides the
        // horizontal part of TRACK_SCALE.
        if (!tracks[t].empty()) Apply(t, tracks[t].front()->value);
    }
}

void CAnimationEffector::ApplyLastKeys() {
    for (int t = 0; t < kTrackCount; ++t) {
        if (!tracks[t].empty()) Apply(t, tracks[t].back()->value);
    }
}

void CAnimationEffector::GoToStart() {
    time = 0.0f;
    keyIndices.fill(-1);
    ApplyFirstKeys();
    Pause();
}

void CAnimationEffector::GoToEnd() {
    // An empty track gets 0, which equals its size; StepBackward therefore also tests that there
    // are keys.
    for (int t = 0; t < kTrackCount; ++t) keyIndices[t] = static_cast<int>(tracks[t].size());
    time = duration;
    ApplyLastKeys();
    Pause();
}

void CAnimationEffector::Apply(int trackIndex, float v) {
    if (!parent) return;
    CEntity& p = *parent;
    switch (trackIndex + 1) {
        case TRACK_X:
            if (absoluteCoordinates) {
                p.SetAbsoluteX(v);
            } else {
                p.x = v;
                p.OnPositionChanged();
            }
            break;
        case TRACK_Y:
            if (absoluteCoordinates) {
                p.SetAbsoluteY(v);
            } else {
                p.y = v;
                p.OnPositionChanged();
            }
            break;
        case TRACK_ANGLE:
            p.angle = v;
            break;
        case TRACK_ALPHA:
            p.SetAlpha(v);
            break;
        case TRACK_SCALE:
            p.SetScale(v);
            break;
        case TRACK_HSCALE:
            p.SetScaleX(v);
            break;
        case TRACK_VSCALE:
            p.SetScaleY(v);
            break;
    }
}

void CAnimationEffector::Update(float dt) {
    if (!parent) return;
    if (playMode & PLAY_BACKWARDS) {
        time -= dt;
        StepBackward();
    } else {
        time += dt;
        StepForward();
    }
}

void CAnimationEffector::StepForward() {
    // Landing exactly on the duration still steps normally. The overshoot is dropped: with
    // duration 2, a time of 2.1 loops to 0, not 0.1.
    if (time > duration) {
        if (playMode & PLAY_PINGPONG) {
            // Turns the run round by setting the direction bit that Update reads. Ping-pong is
            // tested first, so it wins over the loop bit.
            playMode = PLAY_PINGPONG | PLAY_BACKWARDS;
            GoToEnd();
            CEntity::Resume();
        } else if (playMode & PLAY_LOOP) {
            GoToStart();
            CEntity::Resume();
        } else {
            ApplyLastKeys();
            time = duration;
            Pause();
        }
        return;
    }
    // A track moves on by at most one key per update.
    for (int t = 0; t < kTrackCount; ++t) {
        const Track& keys = tracks[t];
        const int n = static_cast<int>(keys.size());
        int& i = keyIndices[t];
        // A track whose first key is at 1 waits here until the time reaches 1, keeping the value
        // GoToStart applied.
        if (i < 0 && n > 0 && keys[0]->time <= time) i = 0;
        if (i >= 0 && i < n - 1) {
            const SAnimKey& a = *keys[i];
            const SAnimKey& b = *keys[i + 1];
            Apply(t, ValueBetween(a, b, time));
            // Snaps to the key just passed: keys (0, 0) and (1, 10) at time 1.2 first give 12,
            // then 10. At the last key the index stops and the value rests.
            if (b.time <= time) {
                i += 1;
                Apply(t, keys[i]->value);
            }
        }
    }
}

void CAnimationEffector::StepBackward() {
    if (time < 0.0f) {
        if (playMode & PLAY_PINGPONG) {
            playMode = PLAY_PINGPONG;
            GoToStart();
            CEntity::Resume();
        } else if (playMode & PLAY_LOOP) {
            GoToEnd();
            CEntity::Resume();
        } else {
            ApplyFirstKeys();
            time = 0.0f;
            Pause();
        }
        return;
    }
    for (int t = 0; t < kTrackCount; ++t) {
        const Track& keys = tracks[t];
        const int n = static_cast<int>(keys.size());
        int& i = keyIndices[t];
        // The mirror of the forward wait: the track enters at its last key once the time has
        // fallen to it.
        if (i == n && n > 0 && keys[n - 1]->time >= time) i = n - 1;
        if (i > 0 && i < n) {
            const SAnimKey& a = *keys[i];
            const SAnimKey& b = *keys[i - 1];
            Apply(t, ValueBetween(a, b, time));
            // Going down from key (2, 20) to key (1, 10), time 0.8 first gives 8, then this sets
            // 10.
            if (b.time >= time) {
                i -= 1;
                Apply(t, keys[i]->value);
            }
        }
    }
}

}  // namespace OrbinFramework
