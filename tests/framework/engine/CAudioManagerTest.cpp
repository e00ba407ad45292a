/*
 * Plays sounds and music through CAudioManager on a null device and compares what the streams then
 * report with volumes worked out by hand. The fixture opens the device before each test, while the
 * first test stands outside it because it needs the opening to fail. Time is passed in through
 * Update, so a fade can be followed to an exact figure: 0.2 of volume per second, between a track
 * floor of 0.001 and a ceiling of 0.999. Track pointers come from the manager and are not used
 * once it has unloaded them.
 */
#include "framework/engine/CAudioManager.h"

#include "framework/engine/CMusicTrack.h"
#include "framework/engine/CSoundTrack.h"
#include "platform/audio/AudioTest.h"
#include "support/ScratchFolder.h"
#include "support/TinyWav.h"

#include <gtest/gtest.h>

#include <string>

using namespace OrbinFramework;

namespace {

// Returns a copy taken at the moment of the call, so a test asks again after each step instead of
// keeping an old result. A failed Inspect marks the test as failed but does not stop it.
audio_test::StreamState State(CTrack* track)
{
    audio_test::StreamState s;
    EXPECT_TRUE(audio_test::Inspect(track->GetStream().get(), &s));
    return s;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device kind has to be chosen before OpenDevice below, which is where it takes
        // effect.
        audio_test::UseNullDevice();
        m_folder.Write("a.wav", TinyWav());
        m_folder.Write("junk.wav", "not a sound");
        ASSERT_TRUE(m_audio.OpenDevice());
    }
    void TearDown() override { audio_test::UseEnvironment(); }
    std::string Wav() const { return m_folder.File("a.wav"); }

    // Declared before the manager, so destroyed after it: the wave files outlast the tracks loaded
    // from them.
    ScratchFolder m_folder;
    CAudioManager m_audio;
};

}  // namespace

TEST(AudioNoDevice, EverythingIsSilentButLoadersSucceed)
{
    audio_test::UseNoDevice();
    {
        // The count is shared by the whole process, so tests compare with a starting value rather
        // than with zero.
        int live = CTrack::LiveCount;
        CAudioManager audio;
        EXPECT_FALSE(audio.OpenDevice());
        EXPECT_FALSE(audio.GetDevice());
        // The file does not exist, yet loading reports success: without a device a caller is not
        // told of a failure, and the lookups below find no track.
        EXPECT_TRUE(audio.LoadSound("Click", "nowhere.wav", 1.0f));
        EXPECT_TRUE(audio.LoadMusic("Theme", "nowhere.ogg", 1.0f));
        EXPECT_EQ(nullptr, audio.GetSound("Click"));
        EXPECT_EQ(nullptr, audio.GetMusic("Theme"));
        audio.PlaySound("Click", true);
        audio.PlayMusic("Theme", true);
        audio.Update(1.0f);
        EXPECT_EQ(live, CTrack::LiveCount);
        // The volumes are still kept for the options screen.
        audio.SetSoundVolume(0.5f);
        EXPECT_FLOAT_EQ(0.5f, audio.GetSoundVolume());
    }
    audio_test::UseEnvironment();
}

TEST_F(AudioTest, VolumesAreClamped)
{
    // A track keeps its volume from 0.001 to 0.999, so 1.0 is stored as 0.999 and -3.0 as 0.001.
    // The manager's own volumes use the full 0 to 1.
    struct Case {
        float given, track;
    } trackCases[] = {{1.0f, 0.999f}, {0.0f, 0.001f}, {0.5f, 0.5f}, {-3.0f, 0.001f}};
    for (const Case& c : trackCases) {
        ASSERT_TRUE(m_audio.LoadSound("s", Wav(), c.given));
        EXPECT_FLOAT_EQ(c.track, m_audio.GetSound("s")->GetVolume()) << c.given;
        // A second load under a name in use keeps the first track, so without this the 0.0 case
        // would still read 0.999.
        m_audio.UnloadSound("s");
    }
    struct ManagerCase {
        float given, stored;
    } managerCases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const ManagerCase& c : managerCases) {
        m_audio.SetSoundVolume(c.given);
        m_audio.SetMusicVolume(c.given);
        EXPECT_FLOAT_EQ(c.stored, m_audio.GetSoundVolume());
        EXPECT_FLOAT_EQ(c.stored, m_audio.GetMusicVolume());
    }
}

TEST_F(AudioTest, LoadingAndNames)
{
    EXPECT_FALSE(m_audio.LoadSound("bad", m_folder.File("junk.wav"), 1.0f));
    EXPECT_FALSE(m_audio.LoadMusic("bad", m_folder.File("none.ogg"), 1.0f));
    EXPECT_EQ(nullptr, m_audio.GetSound("bad"));

    ASSERT_TRUE(m_audio.LoadSound("Step", Wav(), 0.3f));
    ASSERT_TRUE(m_audio.LoadSound("Step", Wav(), 0.6f));
    ASSERT_TRUE(m_audio.LoadSound("step", Wav(), 0.9f));
    EXPECT_FLOAT_EQ(0.3f, m_audio.GetSound("Step")->GetVolume());  // the first
    EXPECT_FLOAT_EQ(0.9f, m_audio.GetSound("step")->GetVolume());  // case matters

    m_audio.PlaySound("Step", false);
    CSoundTrack* first = m_audio.GetSound("Step");
    EXPECT_TRUE(State(first).playing);
    EXPECT_FALSE(State(m_audio.GetSound("step")).playing);
    m_audio.UnloadSound("Step");
    EXPECT_EQ(nullptr, m_audio.GetSound("Step"));
    EXPECT_NE(nullptr, m_audio.GetSound("step"));

    // Names are cut to 127 characters: the 200 letters are stored, and found again, as the first
    // 127.
    std::string longName(200, 'n');
    ASSERT_TRUE(m_audio.LoadSound(longName, Wav(), 1.0f));
    CSoundTrack* named = m_audio.GetSound(longName.substr(0, 127));
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(longName.substr(0, 127), named->GetName());
}

// PlaySound multiplies the track's volume by the manager's, 0.5 * 0.8 = 0.4, and Update leaves the
// result alone. With the manager lowered to 0.2 the sound stays at 0.4 until the track's own
// SetVolume works it out anew.
TEST_F(AudioTest, SoundVolumeIsFixedWhenASoundStarts)
{
    ASSERT_TRUE(m_audio.LoadSound("Hit", Wav(), 0.5f));
    CSoundTrack* hit = m_audio.GetSound("Hit");
    m_audio.SetSoundVolume(0.8f);
    m_audio.PlaySound("Hit", false);
    EXPECT_FLOAT_EQ(0.4f, State(hit).volume);
    m_audio.SetSoundVolume(0.2f);
    m_audio.Update(0.1f);
    EXPECT_FLOAT_EQ(0.4f, State(hit).volume);
    hit->SetVolume(0.999f);  // a track's own change applies at once
    EXPECT_FLOAT_EQ(0.999f * 0.2f, State(hit).volume);
}

TEST_F(AudioTest, RepeatingSoundRestartsUntilStopped)
{
    ASSERT_TRUE(m_audio.LoadSound("Rain", Wav(), 1.0f));
    CSoundTrack* rain = m_audio.GetSound("Rain");
    m_audio.PlaySound("Rain", true);
    // Stands for the sound running out by itself. Update finds a repeating sound that no longer
    // plays and starts it again, which makes the second start.
    ASSERT_TRUE(audio_test::EndStream(rain->GetStream().get()));
    EXPECT_FALSE(State(rain).playing);
    m_audio.Update(0.01f);
    EXPECT_TRUE(State(rain).playing);
    EXPECT_EQ(2, State(rain).starts);

    m_audio.StopAllSounds();
    // The repeat mark must go as well as the playing, or the next Update would start the sound
    // again.
    EXPECT_FALSE(rain->IsRepeating());
    m_audio.Update(0.01f);
    EXPECT_FALSE(State(rain).playing);

    // Play does not rewind a stopped sound; the stream's reset does.
    m_audio.PlaySound("Rain", false);
    EXPECT_EQ(2, State(rain).starts);
    rain->GetStream()->reset();
    EXPECT_EQ(3, State(rain).starts);
}

TEST_F(AudioTest, MusicFadesInAndCrossFades)
{
    ASSERT_TRUE(m_audio.LoadMusic("Day", Wav(), 1.0f));
    ASSERT_TRUE(m_audio.LoadMusic("Night", Wav(), 1.0f));
    CMusicTrack* day = m_audio.GetMusic("Day");
    CMusicTrack* night = m_audio.GetMusic("Night");
    // The default music volume times the track ceiling: 0.8 * 0.999 = 0.7992.
    const float full = 0.8f * 0.999f;

    m_audio.PlayMusic("Day", true);
    EXPECT_TRUE(State(day).playing);
    EXPECT_TRUE(State(day).repeat);
    EXPECT_FLOAT_EQ(0.001f, State(day).volume);
    m_audio.Update(1.0f);
    EXPECT_NEAR(0.201f, State(day).volume, 1e-5);
    // Four seconds would add 0.8 to 0.201, more than is needed, so this also shows that a fade
    // stops exactly at its target.
    for (int i = 0; i < 40; ++i)
        m_audio.Update(0.1f);
    EXPECT_FLOAT_EQ(full, State(day).volume);

    // Both change at once, 0.2 per second.
    m_audio.PlayMusic("Night", true);
    EXPECT_EQ(night, m_audio.GetCurrentMusic());
    m_audio.Update(1.0f);
    EXPECT_NEAR(full - 0.2f, State(day).volume, 1e-5);
    EXPECT_NEAR(0.201f, State(night).volume, 1e-5);
    for (int i = 0; i < 40; ++i)
        m_audio.Update(0.1f);
    EXPECT_FALSE(State(day).playing);
    EXPECT_FALSE(day->IsFadingOut());
    EXPECT_FLOAT_EQ(full, State(night).volume);

    // Started again, the stopped piece goes on from where it was.
    int starts = State(day).starts;
    m_audio.PlayMusic("Day", false);
    EXPECT_EQ(starts, State(day).starts);
    // Even without a fade the new volumes are set by the next Update, not by PlayMusic. A fade
    // would have moved them by just 0.002 in this time.
    m_audio.Update(0.01f);
    EXPECT_FLOAT_EQ(full, State(day).volume);     // no fade: at once
    EXPECT_FLOAT_EQ(0.001f, State(night).volume);  // and out at once
    EXPECT_FALSE(State(night).playing);
}

TEST_F(AudioTest, CurrentMusicPlayedAgainKeepsPlaying)
{
    ASSERT_TRUE(m_audio.LoadMusic("Day", Wav(), 0.5f));
    CMusicTrack* day = m_audio.GetMusic("Day");
    m_audio.PlayMusic("Day", false);
    m_audio.Update(0.1f);
    // Asking for a fade on the piece already playing must not drop it to the floor: it stays at
    // 0.8 * 0.5 = 0.4 and is not started again.
    m_audio.PlayMusic("Day", true);
    m_audio.Update(0.1f);
    EXPECT_TRUE(day->IsPlaying());
    EXPECT_EQ(1, State(day).starts);
    EXPECT_FLOAT_EQ(0.4f, State(day).volume);

    // A lowered music volume is followed gradually.
    m_audio.SetMusicVolume(0.2f);
    m_audio.Update(0.5f);
    EXPECT_NEAR(0.3f, State(day).volume, 1e-5);
    m_audio.Update(1.0f);
    EXPECT_FLOAT_EQ(0.1f, State(day).volume);

    // Stopping while fading back in, then playing again, fades back from there.
    m_audio.StopMusic("Day", true);
    // The piece stops being the current one at once, although it is still heard fading out.
    EXPECT_EQ(nullptr, m_audio.GetCurrentMusic());
    m_audio.Update(0.25f);
    EXPECT_NEAR(0.05f, State(day).volume, 1e-5);
    m_audio.PlayMusic("Day", true);
    m_audio.Update(0.25f);
    EXPECT_NEAR(0.1f, State(day).volume, 1e-5);
    EXPECT_EQ(1, State(day).starts);
}

TEST_F(AudioTest, UnloadingOrReleasingTheCurrentMusicForgetsIt)
{
    int live = CTrack::LiveCount;
    ASSERT_TRUE(m_audio.LoadMusic("Day", Wav(), 1.0f));
    ASSERT_TRUE(m_audio.LoadSound("Hit", Wav(), 1.0f));
    EXPECT_EQ(live + 2, CTrack::LiveCount);
    m_audio.PlayMusic("Day", true);
    m_audio.UnloadMusic("Day");
    EXPECT_EQ(nullptr, m_audio.GetCurrentMusic());
    // An Update after the unload must not reach for the track that is gone.
    m_audio.Update(0.1f);
    m_audio.PlayMusic("Day", true);  // gone: nothing happens

    ASSERT_TRUE(m_audio.LoadMusic("Night", Wav(), 1.0f));
    m_audio.PlayMusic("Night", true);
    m_audio.ReleaseAll();
    EXPECT_EQ(nullptr, m_audio.GetCurrentMusic());
    // The sound loaded at the top is still there until ReleaseAll, so the count returns to its
    // start only if sounds and music are both freed.
    EXPECT_EQ(live, CTrack::LiveCount);
}
