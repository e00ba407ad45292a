#include "platform/audio/AudioTest.h"
#include "platform/audio/audiere.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <thread>

namespace {

// 16-bit mono PCM WAV of the given length, a quiet square wave.
std::string MakeWav(int sampleRate, int samples) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int i = 0; i < samples; ++i) data += u16((i / 50) % 2 ? 2000 : uint16_t(-2000));
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(sampleRate) + u32(sampleRate * 2) + u16(2) + u16(16) + "data" +
           u32(uint32_t(data.size())) + data;
}

class AudioStreamTest : public ::testing::Test {
protected:
    void TearDown() override { audio_test::UseEnvironment(); }

    audiere::OutputStreamPtr OpenStream(const std::string& file) {
        audiere::AudioDevicePtr device(AdrOpenDevice(nullptr, "global=false"));
        audiere::SampleSourcePtr source(AdrOpenSampleSource(file.c_str()));
        if (!device || !source) return nullptr;
        return AdrOpenSound(device.get(), source.get(), false);
    }

    TempFolder temp;
};

TEST_F(AudioStreamTest, NullStreamFollowsThePlayStateOfARealOne) {
    audio_test::UseNullDevice();
    auto stream = OpenStream(temp.Write("s.wav", MakeWav(22050, 2205)));
    ASSERT_TRUE(stream);

    enum Op { Play, Stop, Reset, End, RepeatOn };
    struct Step {
        Op op;
        bool playing, atStart;
        int starts;
    } const script[] = {
        {Play, true, false, 1},
        {Stop, false, false, 1},   // paused: the position is kept
        {Play, true, false, 1},    // goes on, no new start
        {Play, true, false, 1},    // playing already: nothing
        {End, false, true, 1},     // ran out by itself
        {Play, true, false, 2},    // after the end: from the beginning
        {Reset, true, false, 3},   // playing: goes on from the start
        {Stop, false, false, 3},
        {Reset, false, true, 3},   // paused: rewound, still silent
        {Play, true, false, 4},
        {RepeatOn, true, false, 4},
        {End, true, false, 5},     // a repeating stream never ends
        {End, true, false, 6},
    };
    for (size_t i = 0; i < sizeof script / sizeof script[0]; ++i) {
        const Step& s = script[i];
        switch (s.op) {
        case Play: stream->play(); break;
        case Stop: stream->stop(); break;
        case Reset: stream->reset(); break;
        case End: audio_test::EndStream(stream.get()); break;
        case RepeatOn: stream->setRepeat(true); break;
        }
        audio_test::StreamState st;
        ASSERT_TRUE(audio_test::Inspect(stream.get(), &st));
        EXPECT_EQ(stream->isPlaying(), s.playing) << "step " << i;
        EXPECT_EQ(st.atStart, s.atStart) << "step " << i;
        EXPECT_EQ(st.starts, s.starts) << "step " << i;
    }
}

TEST_F(AudioStreamTest, EndOfAStreamThatIsNotPlayingChangesNothing) {
    audio_test::UseNullDevice();
    auto stream = OpenStream(temp.Write("s.wav", MakeWav(22050, 100)));
    ASSERT_TRUE(stream);
    EXPECT_FALSE(audio_test::EndStream(stream.get()));
    stream->play();
    stream->stop();
    EXPECT_FALSE(audio_test::EndStream(stream.get()));
    audio_test::StreamState st;
    ASSERT_TRUE(audio_test::Inspect(stream.get(), &st));
    EXPECT_FALSE(st.atStart);  // still paused mid-way
}

TEST_F(AudioStreamTest, VolumeReadsBackExactlyAsSet) {
    audio_test::UseNullDevice();
    auto stream = OpenStream(temp.Write("s.wav", MakeWav(22050, 100)));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->getVolume(), 1.0f);
    for (float v : {0.001f, 0.7992f, 0.123456f, 0.999f, 0.0f, 1.0f}) {
        stream->setVolume(v);
        EXPECT_EQ(stream->getVolume(), v);
    }
}

TEST_F(AudioStreamTest, WithoutADeviceNoStreamIsMade) {
    audio_test::UseNoDevice();
    EXPECT_EQ(AdrOpenDevice(nullptr, "global=false"), nullptr);
    audiere::SampleSourcePtr source(AdrOpenSampleSource(temp.Write("s.wav", MakeWav(8000, 80)).c_str()));
    ASSERT_TRUE(source);  // files still open; only the device is missing
    EXPECT_EQ(AdrOpenSound(nullptr, source.get(), false), nullptr);
}

TEST_F(AudioStreamTest, SampleSourceNeedsADecodableFile) {
    const std::string wav = MakeWav(8000, 80);
    // The data chunk's length sits at byte 40.
    std::string claimsGigabytes = wav;
    claimsGigabytes.replace(40, 4, "\x78\x09\xfe\xff");
    // An odd-length chunk with its pad byte before the data.
    std::string padded = wav;
    padded.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    padded.replace(4, 4, std::string{char(36 + 12 + 160), 0, 0, 0});
    struct Case {
        const char* name;
        std::string content;  // empty: file not written
        bool opens;
    } const cases[] = {
        {"missing.ogg", "", false},
        {"text.wav", "not a sound at all", false},
        {"cut.wav", wav.substr(0, 20), false},
        {"fake.ogg", "OggS and then nothing", false},
        {"real.wav", wav, true},
        {"wav_named.ogg", wav, true},  // the content decides, not the name
        {"claims_4_GB.wav", claimsGigabytes, false},
        {"padded.wav", padded, true},
    };
    for (const Case& c : cases) {
        if (!c.content.empty()) temp.Write(c.name, c.content);
        audiere::SampleSourcePtr source(AdrOpenSampleSource(temp.File(c.name).c_str()));
        EXPECT_EQ(bool(source), c.opens) << c.name;
    }
}

TEST_F(AudioStreamTest, MixerStreamsPlayPauseAndEndOnTheirOwnChannels) {
    // The mixer code is under test, not the sound hardware.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_test::UseMixer();
    audiere::AudioDevicePtr device(AdrOpenDevice(nullptr, "global=false"));
    if (!device) GTEST_SKIP() << "no SDL audio device";

    audiere::SampleSourcePtr longSource(AdrOpenSampleSource(temp.Write("long.wav", MakeWav(22050, 44100)).c_str()));
    audiere::SampleSourcePtr shortSource(AdrOpenSampleSource(temp.Write("short.wav", MakeWav(22050, 220)).c_str()));
    ASSERT_TRUE(longSource && shortSource);
    audiere::OutputStreamPtr music1(AdrOpenSound(device.get(), longSource.get(), true));
    audiere::OutputStreamPtr music2(AdrOpenSound(device.get(), longSource.get(), true));
    audiere::OutputStreamPtr blip(AdrOpenSound(device.get(), shortSource.get(), false));
    ASSERT_TRUE(music1 && music2 && blip);

    // Two pieces at once, as a cross-fade needs.
    music1->setRepeat(true);
    music1->play();
    music2->play();
    EXPECT_TRUE(music1->isPlaying());
    EXPECT_TRUE(music2->isPlaying());
    music1->setVolume(0.7992f);
    EXPECT_EQ(music1->getVolume(), 0.7992f);

    music2->stop();
    EXPECT_FALSE(music2->isPlaying());
    EXPECT_TRUE(music1->isPlaying());
    music2->play();
    EXPECT_TRUE(music2->isPlaying());
    music2->stop();
    music2->reset();
    EXPECT_FALSE(music2->isPlaying());

    blip->play();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (blip->isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(blip->isPlaying()) << "a 10 ms sound should have ended";
    blip->play();
    EXPECT_TRUE(blip->isPlaying());  // ended, so it starts again
    EXPECT_TRUE(music1->isPlaying());
}

TEST_F(AudioStreamTest, MixerDecodesOggAndRejectsABrokenOne) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_test::UseMixer();
    audiere::AudioDevicePtr device(AdrOpenDevice(nullptr, "global=false"));
    if (!device) GTEST_SKIP() << "no SDL audio device";
    // One of the sounds the build generates beside the tests, named as the game names it.
    const char* ogg = "data\\Music\\Sound\\alarm.ogg";
    const std::string bytes = ReadFile("data/Music/Sound/alarm.ogg");
    if (bytes.size() < 4096) GTEST_SKIP() << "generated sounds not found in the build folder";

    audiere::SampleSourcePtr source(AdrOpenSampleSource(ogg));
    ASSERT_TRUE(source);
    audiere::OutputStreamPtr stream(AdrOpenSound(device.get(), source.get(), true));
    ASSERT_TRUE(stream);
    stream->play();
    EXPECT_TRUE(stream->isPlaying());

    // Headers intact, audio cut off early: the mixer cannot decode it.
    const std::string cut = temp.Write("cut.ogg", bytes.substr(0, 3000));
    EXPECT_FALSE(audiere::SampleSourcePtr(AdrOpenSampleSource(cut.c_str())));
    // Ten bytes after the Ogg mark: refused without leaking the mixer's reader
    // (the leak check at exit fails the program otherwise).
    const std::string stub = temp.Write("stub.ogg", std::string("OggS\0\x02PW\0(", 10));
    EXPECT_FALSE(audiere::SampleSourcePtr(AdrOpenSampleSource(stub.c_str())));
}

}  // namespace
