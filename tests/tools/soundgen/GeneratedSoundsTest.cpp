// Checks the sounds and music that the build generates into build/data, and
// that the generator reproduces them byte for byte.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends in a slash, so callers append paths relative to build/data. The tool also comes from the
// build tree, while the recipes are read from the source tree.
const std::string kData = std::string(TARVELO_BUILD_DIR) + "/data/";
const std::string kTool = std::string(TARVELO_BUILD_DIR) + "/tools/soundgen/tarvelo_soundgen";
const std::string kRecipes = std::string(TARVELO_SOURCE_DIR) + "/tools/soundgen/recipes";

// The stems the game registers, relative to data/Music/Sound/.
std::vector<std::string> GameSoundStems() {
    // Extensions are left off because a sound may be shipped as .ogg or .wav. These 64 fixed names
    // and the 60 voice lines added below make 124 stems.
    std::vector<std::string> stems = {
        "click_in_water", "chop_1", "chop_2", "take_with_ground", "quarry_stone_1", "quarry_stone_2",
        "task_create", "drink", "build_1", "mill_work", "fire_camp", "birth_baby", "death",
        "roll_swing", "alarm", "question", "fishing_1", "fishing_2", "divert_adult", "sleeping_man",
        "sleeping_woman", "kiss", "close_decoy", "hatsh_egg", "dino_eat", "dino_roar", "yawn",
        "flow_water", "pterodactyl", "window_create", "take_money", "history_create", "OnFinal",
        "life_lost", "eat_man_1", "eat_woman_1", "button_press", "mouse_over", "bring_eat",
        "bring_skins", "bring_stone", "bring_wood",
        "match3/item_select", "match3/item_mismatch", "match3/item_dead", "match3/field_open",
        "match3/field_close", "match3/chest_open", "match3/lock_open", "match3/stone_dead",
        "match3/score_count",
        "mini_game/hatch_egg_mini", "mini_game/eggs_collect", "mini_game/eggs_collect_2",
        "mini_game/level_complete", "mini_game/game_over", "mini_game/move_stone", "mini_game/turn",
        "mini_game/puzzle_coupling", "mini_game/puzzle_rotate", "mini_game/brick_no_combination",
        "mini_game/brick_yes_combination", "mini_game/brick_select",
        "mini_game/brick_dead"};
    for (const char* sex : {"man", "woman"})
        for (int k = 1; k <= 5; ++k) {
            // For "man" and 1 the folder is "human/man_1/" and the prefix "m_1_", which gives
            // stems such as "human/man_1/m_1_dialog_1".
            const std::string folder = "human/" + std::string(sex) + "_" + std::to_string(k) + "/";
            const std::string prefix = std::string(1, sex[0]) + "_" + std::to_string(k) + "_";
            for (const char* line : {"dialog_1", "dialog_2", "dialog_3", "in", "out", "out_2"})
                stems.push_back(folder + prefix + line);
        }
    return stems;
}

// The sounds the game keeps playing over and over.
const char* const kLoops[] = {"fire_camp", "mill_work", "flow_water", "roll_swing", "sleeping_man",
                              "sleeping_woman", "kiss"};

// Decoded sound in the form both decoders fill: samples scaled to -1..1, with the channels of one
// frame side by side. Seconds() therefore divides by channels as well as rate: 88200 samples in
// stereo at 44100 Hz last 1 s. An Audio that was never filled has 0 channels and gives 0.
struct Audio {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
    double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0.0; }
};

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison relies on. A
// file that can't be opened yields an empty string, so callers check the size or that the file
// exists.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a little-endian number by starting at its highest byte: 44 AC 00 00 becomes 0x0000AC44, or
// 44100. The cast to unsigned char stops bytes from 0x80 up from being sign-extended and spoiling
// the higher bits. The caller makes sure that the bytes lie inside the string.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// 16-bit PCM RIFF, the only kind the generator writes.
bool DecodeWav(const std::string& path, Audio& out) {
    const std::string b = ReadAll(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool haveFormat = false;
    // Walks the chunks after the 12-byte RIFF header; each has a 4-byte id, a 4-byte size and then
    // its body. Ids that aren't handled here are stepped over.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        // A chunk that claims to run past the end means a truncated file, which fails instead of
        // being decoded in part.
        if (at + 8 + size > b.size()) return false;
        if (id == "fmt ") {
            // Offsets count from the chunk's id, so the body starts at 8: format tag at 8 (1 is
            // PCM), channels at 10, rate at 12, bits per sample at 22.
            if (Le(b, at + 8, 2) != 1 || Le(b, at + 22, 2) != 16) return false;
            out.channels = static_cast<int>(Le(b, at + 10, 2));
            out.rate = static_cast<int>(Le(b, at + 12, 4));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // The cast to int16_t brings back the sign: 0xFF00 is read as 65280, becomes -256 and
            // is stored as about -0.0078. Samples are appended, so the caller passes a fresh
            // Audio.
            for (size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)) / 32768.0f);
            return out.channels > 0 && out.rate > 0;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a 5-byte
        // body moves the position on by 14, not 13.
        at += 8 + size + (size & 1);
    }
    // Reached when the chunks run out before a data chunk that follows a format chunk.
    return false;
}

// The decoder returns frames per channel, or a negative number on failure, so the buffer holds
// frames times channels values. It allocates that buffer with malloc and leaves it to the caller,
// hence the copy and the free.
bool DecodeOgg(const std::string& path, Audio& out) {
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &out.channels, &out.rate, &pcm);
    if (frames <= 0 || !pcm) return false;
    out.samples.assign(pcm, pcm + static_cast<size_t>(frames) * out.channels);
    for (float& s : out.samples) s /= 32768.0f;
    std::free(pcm);
    return true;
}

// Taken over all channels together, by absolute value, so a deep negative swing counts as much as
// a positive one.
double Peak(const Audio& a) {
    double p = 0.0;
    for (float s : a.samples) p = std::max(p, double(std::fabs(s)));
    return p;
}

// Starts at the channel's own first sample and strides by the channel count. The channels are
// averaged apart because opposite offsets in left and right would cancel out in a common mean.
double Mean(const Audio& a, int channel) {
    double sum = 0.0;
    for (size_t i = channel; i < a.samples.size(); i += a.channels) sum += a.samples[i];
    return sum / (a.samples.size() / a.channels);
}

// How far the wave jumps where a loop restarts: no more than the steepest
// ordinary steps of the whole file, nor well beyond the steps just around
// the seam (a cut through noise hides among the first, not the second).
void ExpectSeamless(const Audio& a) {
    const size_t frames = a.samples.size() / a.channels;
    for (int c = 0; c < a.channels; ++c) {
        // The index wraps, so at(frames) is the first frame again, as it is for a loop being
        // played.
        auto at = [&](size_t i) { return a.samples[(i % frames) * a.channels + c]; };
        std::vector<double> steps;
        // Every few steps is plenty for the statistic, and keeps it quick.
        for (size_t i = 1; i < frames; i += frames > 100000 ? 7 : 1)
            steps.push_back(std::fabs(at(i) - at(i - 1)));
        // The step that 99.9% of the others don't exceed: of 44099 steps it is the one at index
        // 44054, so a few stray spikes can't raise the limit. nth_element puts just that one in
        // place without sorting the rest.
        auto nth = steps.begin() + steps.size() * 999 / 1000;
        std::nth_element(steps.begin(), nth, steps.end());
        double near = 0.0;
        const size_t span = a.rate / 500;  // 2 ms each side
        for (size_t i = 1; i <= span; ++i) {
            near = std::max(near, double(std::fabs(at(i) - at(i - 1))));
            near = std::max(near, double(std::fabs(at(frames - i) - at(frames - i - 1))));
        }
        // This step from the last frame to the first is in neither statistic above, so a bad seam
        // can't widen its own limit.
        const double seam = std::fabs(at(0) - at(frames - 1));
        EXPECT_LE(seam, *nth) << "channel " << c;
        // The small constant leaves room for a seam in near silence, where the steps around it may
        // be 0; it equals about 33 units of a 16-bit sample.
        EXPECT_LE(seam, 2.0 * near + 1e-3) << "channel " << c;
    }
}

// The mean is checked because a wave that doesn't swing around zero wastes headroom and clicks
// where it starts and stops.
void ExpectCleanLevels(const Audio& a) {
    const double peak = Peak(a);
    EXPECT_LT(peak, 0.99) << "clips";
    EXPECT_GT(peak, 0.1) << "too quiet to hear";
    for (int c = 0; c < a.channels; ++c)
        EXPECT_LT(std::fabs(Mean(a, c)), 0.01) << "offset in channel " << c;
}

// The process id keeps test processes running side by side apart, and the tag does so for tests
// within one process. Clearing the directory first means that files found there later come from
// the current run.
std::string TempDir(const char* tag) {
    const fs::path dir = fs::temp_directory_path() /
                         ("tarvelo_soundgen_" + std::string(tag) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// The quotes keep paths with spaces whole. The result is the raw status from std::system, not the
// exit code, so callers only compare it with 0. The tool's messages are discarded; run it by hand
// to see why it failed.
int RunTool(const std::string& recipes, const std::string& out) {
    const std::string cmd = "'" + kTool + "' '" + recipes + "' '" + out + "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace

TEST(GeneratedSounds, EverySoundOfTheGameDecodesWithCleanLevels) {
    for (const std::string& stem : GameSoundStems()) {
        SCOPED_TRACE(stem);
        const std::string base = kData + "Music/Sound/" + stem;
        Audio a;
        // The game tries .ogg before .wav; either may be the one.
        const bool ogg = fs::exists(base + ".ogg");
        // ASSERT leaves the whole test, so the stems after the first missing or undecodable one
        // aren't looked at in that run.
        ASSERT_TRUE(ogg || fs::exists(base + ".wav")) << "missing";
        ASSERT_TRUE(ogg ? DecodeOgg(base + ".ogg", a) : DecodeWav(base + ".wav", a)) << "does not decode";
        EXPECT_EQ(a.channels, 1);
        EXPECT_GE(a.Seconds(), 0.05);
        EXPECT_LE(a.Seconds(), 4.0);
        ExpectCleanLevels(a);
        // The stem is a std::string, so find compares text and not pointers. A new looping sound
        // has to be listed in kLoops, or it is held to the one-shot rule instead.
        const bool loop = std::find(std::begin(kLoops), std::end(kLoops), stem) != std::end(kLoops);
        if (loop) {
            ExpectSeamless(a);
        } else {
            // A one-shot ends at rest, or it clicks when it stops.
            EXPECT_LT(std::fabs(a.samples.back()), 0.02);
        }
    }
}

TEST(GeneratedSounds, MusicTracksAreStereoVorbisLoopsOfHalfAMinute) {
    for (const char* name : {"music_1", "music_2", "music_3"}) {
        SCOPED_TRACE(name);
        const std::string path = kData + "Music/" + name + ".ogg";
        const std::string bytes = ReadAll(path);
        // Makes sure that the comparison at byte 29 stays inside the string. The first Ogg page
        // has a 27-byte header and one segment length, then the packet's type byte at 28 and
        // "vorbis" at 29.
        ASSERT_GE(bytes.size(), 40u);
        EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0);
        EXPECT_EQ(bytes.compare(29, 6, "vorbis"), 0);
        Audio a;
        ASSERT_TRUE(DecodeOgg(path, a));
        EXPECT_EQ(a.channels, 2);
        EXPECT_EQ(a.rate, 44100);
        EXPECT_GE(a.Seconds(), 30.0);
        EXPECT_LE(a.Seconds(), 60.0);
        ExpectCleanLevels(a);
        ExpectSeamless(a);
    }
}

TEST(SoundGenerator, RerunReproducesTheBuildsFilesByteForByte) {
    const std::string out = TempDir("again");
    ASSERT_EQ(RunTool(kRecipes, out), 0);
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), out).string();
        SCOPED_TRACE(rel);
        ASSERT_TRUE(fs::exists(kData + rel));
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary files on a
        // mismatch.
        EXPECT_TRUE(ReadAll(e.path().string()) == ReadAll(kData + rel)) << "bytes differ";
        ++compared;
    }
    // The loop walks the fresh output, so this floor catches a run that exits with 0 but writes
    // little or nothing.
    EXPECT_GE(compared, 125);  // at least the 124 sounds and 3 music tracks
    fs::remove_all(out);
}

TEST(SoundGenerator, BadRecipeFailsTheRunAndWritesNothingForIt) {
    struct Case {
        const char* what;
        const char* effects;
    };
    // Each case holds one mistake. The sound is named "a" because the check below looks for a.wav,
    // so a new case should keep that name.
    const Case cases[] = {
        {"misspelt setting", "sound a len=0.2\n  tone f=440 feq=3\n"},
        {"unknown layer", "sound a len=0.2\n  hum f=440\n"},
        {"not a number", "sound a len=short\n  tone f=440\n"},
        {"silent sound", "sound a len=0.2\n  tone f=440 amp=0\n"},
        {"layer without a sound", "  tone f=440\n"},
        {"unknown letter in a voice", "sound a len=0.5\n  say text=qxz\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = TempDir("bad");
        fs::create_directories(dir + "/recipes");
        // Each temporary stream closes at the end of its statement, so the recipes are on disk
        // before the tool starts. The two empty files are there so that their absence can't be
        // what fails the run.
        std::ofstream(dir + "/recipes/effects.txt") << c.effects;
        std::ofstream(dir + "/recipes/voices.txt") << "";
        std::ofstream(dir + "/recipes/music.txt") << "";
        EXPECT_NE(RunTool(dir + "/recipes", dir + "/out"), 0);
        EXPECT_FALSE(fs::exists(dir + "/out/Music/Sound/a.wav"));
        fs::remove_all(dir);
    }
}
