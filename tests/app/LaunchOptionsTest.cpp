// The program's command-line options.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace OrbinFramework;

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
            EXPECT_NE(message.find("unknown option"), std::string::npos);
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
