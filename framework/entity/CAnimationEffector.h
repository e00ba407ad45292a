#pragma once

#include "framework/entity/CEffector.h"
#include "framework/entity/SAnimKey.h"

#include <array>
#include <memory>
#include <vector>

namespace OrbinFramework {

// Plays key-frame tracks on its parent's x, y, angle, alpha and scales.
// A run that ends pauses the effector; users test IsPaused to learn that.
class CAnimationEffector : public CEffector {
public:
    enum { TRACK_X = 1, TRACK_Y, TRACK_ANGLE, TRACK_ALPHA, TRACK_SCALE, TRACK_HSCALE, TRACK_VSCALE };
    static constexpr int kTrackCount = 7;
    // Play-mode bits, set directly by users.
    enum { PLAY_BACKWARDS = 1, PLAY_ONCE = 2, PLAY_LOOP = 4, PLAY_PINGPONG = 8 };

    CAnimationEffector();
    ~CAnimationEffector() override;

    void Update(float dt) override;

    void AddKey(int track, float time, float value);
    void RemoveKey(int track, float time);
    SAnimKey* FindKey(int track, float time);
    void ClearKeys();
    void Start();
    void GoToStart();
    void GoToEnd();

    // Index 0 holds track 1.
    std::array<std::vector<std::unique_ptr<SAnimKey>>, kTrackCount> tracks;
    std::array<int, kTrackCount> keyIndices;
    float duration = 0.0f;
    float time = 0.0f;
    int playMode = PLAY_ONCE;
    bool absoluteCoordinates = false;

private:
    void SortTracks();
    void Apply(int trackIndex, float v);
    void ApplyFirstKeys();
    void ApplyLastKeys();
    void StepForward();
    void StepBackward();
};

}  // namespace OrbinFramework
