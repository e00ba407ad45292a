// Log lines name the game's files as they are on this system: the game
// writes its paths in Windows form (data\Map\island_1.xml), the log with '/'.
#include "HgeFixture.h"

#include "framework/engine/CHtmlLog.h"
#include "framework/xml/XMLParser.h"
#include "support/ScratchFolder.h"

#include <functional>
#include <string>

namespace {

using LogPathsTest = HgeFixture;

TEST_F(LogPathsTest, LogLinesNameGamePathsWithSlashes) {
    struct Case {
        const char* what;
        // Takes the engine, but a case may also cause its line indirectly, as the XML reader does
        // when its file is missing.
        std::function<void(HGE*)> log;
        const char* shown;  // the path as the line must show it
    };
    const Case cases[] = {
        {"the resource file named at start",
         [](HGE* hge) { hge->System_Log("----HINT: ResourceManager is created. Resource file: %s", "data\\Resource\\main.res"); },
         "data/Resource/main.res"},
        {"an XML file that is not there",
         [](HGE*) {
             OrbinFramework::XMLParser parser;
             OrbinFramework::ParseXMLFile("data\\Map\\no_such_island.xml", parser);
         },
         "data/Map/no_such_island.xml"},
        {"a folder path with its closing separator",
         [](HGE* hge) { hge->System_Log("Editor: unsaved island kept in %s", "data\\Map\\"); }, "data/Map/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hge_test::ClearLog();
        c.log(hge);
        // Calling back() on an empty vector is undefined, so a case that logged nothing must stop
        // here.
        ASSERT_FALSE(hge_test::LogLines().empty());
        const std::string& line = hge_test::LogLines().back();
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        // The whole line is searched, so a separator left unchanged outside the expected path
        // fails too.
        EXPECT_EQ(line.find('\\'), std::string::npos) << line;
    }
}

TEST_F(LogPathsTest, AQuotedBackslashThatIsNoSeparatorStays) {
    // The path and the lone backslash both arrive as %s arguments, so the change to '/' has to
    // tell them apart by their content: the first becomes data/Font/main.fnt, the second stays as
    // it is.
    hge->System_Log("Font %s: bad letter in \"%s\".", "data\\Font\\main.fnt", "\\");
    ASSERT_FALSE(hge_test::LogLines().empty());
    EXPECT_EQ(hge_test::LogLines().back(), "Font data/Font/main.fnt: bad letter in \"\\\".");
}

TEST_F(LogPathsTest, TheHtmlLogNamesPathsWithSlashes) {
    ScratchFolder folder;
    OrbinFramework::CHtmlLog log;
    log.SetFileName(folder.File("Log.html"));
    log.WriteHeader();
    log.Error("XML Error (data\\Map\\island_1.xml): no root");
    // The check for this message stops at the colon, so it does not depend on how the page writes
    // the quotes.
    log.Warning("Island data\\Map\\island_2.xml: a map \"line\" is left out");
    const std::string text = folder.Read("Log.html");
    EXPECT_NE(text.find("XML Error (data/Map/island_1.xml): no root"), std::string::npos);
    EXPECT_NE(text.find("Island data/Map/island_2.xml:"), std::string::npos);
    // Both paths begin with data and a backslash, so finding that prefix would mean that one was
    // written unchanged.
    EXPECT_EQ(text.find("data\\"), std::string::npos);
}

}  // namespace
