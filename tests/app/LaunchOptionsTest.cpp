// The program's command-line options.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace OrbinFramework;

// The first argument is the program's own name, as in main, and is not read as an option. Options
// are applied in order until one is refused: with "--editor" then "x" the call returns false, yet
// `editor` is already true.
TEST(LaunchOptionsTest, EditorHelpAndUnknownOptions) {
    struct Case {
        const char* what;
        std::vector<const char*> args;
        bool accepted;
        bool editor;
        bool help;
    };
    const Case cases[] = {
        {"no option", {"tarvelo"}, true, false, false},
        {"the editor", {"tarvelo", "--editor"}, true, true, false},
        {"help", {"tarvelo", "--help"}, true, false, true},
        {"an unknown option is refused", {"tarvelo", "--editr"}, false, false, false},
        {"a refusal after a good option", {"tarvelo", "--editor", "x"}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SLaunchOptions options;
        std::string message;
        EXPECT_EQ(ParseLaunchOptions(static_cast<int>(c.args.size()), c.args.data(), options, message), c.accepted);
        EXPECT_EQ(options.editor, c.editor);
        EXPECT_EQ(options.help, c.help);
        if (!c.accepted) {
            // A refusal must say why, and in a single line.
            EXPECT_NE(message.find("unknown option"), std::string::npos);
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
        }
    }
}

// TARVELO_FRAME_SECONDS: a finite length from 1/1000 to 1/10 of a second is
// taken; anything else is refused in one line that names what was given.
TEST(LaunchOptionsTest, FrameSecondsTakesOnlyALengthTheGameGoesOnWith) {
    struct Case {
        const char* what;
        const char* text;
        bool taken;
        float seconds;
    };
    // `seconds` is compared only in the rows that are taken; the zeros in the others are fillers.
    // Both limits belong to the range, so 0.001 and 0.1 pass while 0.00099 and 0.11 don't. A valid
    // number followed by other text, such as "0.01s", is refused as a whole.
    const Case cases[] = {
        {"the test's 300 frames a second", "0.0033333", true, 0.0033333f},
        {"the shortest", "0.001", true, 0.001f},
        {"the longest", "0.1", true, 0.1f},
        {"infinity stalls the first frame", "inf", false, 0},
        {"minus infinity", "-inf", false, 0},
        {"not a number", "nan", false, 0},
        {"below the smallest float", "1e-45", false, 0},
        {"so short the timed end never comes", "1e-30", false, 0},
        {"a tenth of a microsecond", "1e-7", false, 0},
        {"just below the shortest", "0.00099", false, 0},
        {"zero", "0", false, 0},
        {"negative", "-0.01", false, 0},
        {"just above the longest", "0.11", false, 0},
        {"huge", "1e30", false, 0},
        {"empty", "", false, 0},
        {"a word", "fast", false, 0},
        {"a number with a unit", "0.01s", false, 0},
        {"a line break and a forged log line", "0.01\nERROR: forged", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 lies outside the accepted range, so finding it again after a refusal shows that the
        // caller's value was not written to.
        float seconds = -1.0f;
        std::string message;
        EXPECT_EQ(ParseFrameSeconds(c.text, seconds, message), c.taken);
        if (c.taken) {
            EXPECT_FLOAT_EQ(seconds, c.seconds);
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(seconds, -1.0f) << "unchanged";
            // Position 0 means the message starts with the variable's name.
            EXPECT_EQ(message.find("TARVELO_FRAME_SECONDS="), 0u) << message;
            EXPECT_NE(message.find("0.001 to 0.1 seconds"), std::string::npos) << message;
            // This matters for the row whose text holds a line break: the message names what was
            // given, but must not pass the break on, or the rest would stand as a log line of its
            // own.
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
