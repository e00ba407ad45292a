// The readers of the game's own files (pictures and every resource through
// the engine, sounds and music, XML) in front of a thing that is no file: a
// FIFO in a picture's place must not hang the game. Each refuses at once
// with one log line naming the file and its kind.
#include "HgeFixture.h"
#include "TempFolder.h"

#include "framework/xml/XMLParser.h"
#include "platform/audio/FileSampleSource.h"
#include "platform/hge/OpenGameFile.h"
#include "support/HostileFiles.h"

#include <functional>
#include <string>

namespace {

using OpenGameFileTest = HgeFixture;

TEST_F(OpenGameFileTest, ReadersRefuseWhatIsNoFileWithOneLineAndWithoutWaiting)
{
    struct Reader {
        const char* what;
        std::function<bool(HGE*, const std::string&)> read;  // true when it read something
    };
    const Reader readers[] = {
        {"the opening helper",
         [](HGE*, const std::string& path) {
             FILE* f = OpenGameFile(path);
             if (f)
                 std::fclose(f);
             return f != nullptr;
         }},
        {"a resource", [](HGE* hge, const std::string& path) {
             void* data = hge->Resource_Load(path.c_str());
             hge->Resource_Free(data);
             return data != nullptr;
         }},
        {"a picture", [](HGE* hge, const std::string& path) {
             HTEXTURE t = hge->Texture_Load(path.c_str());
             if (t)
                 hge->Texture_Free(t);
             return t != 0;
         }},
        {"a sound or music file", [](HGE*, const std::string& path) {
             FileSampleSource* source = FileSampleSource::Open(path);
             if (!source)
                 return false;
             audiere::SampleSourcePtr drop(source);
             return true;
         }},
        {"an object description", [](HGE*, const std::string& path) {
             OrbinFramework::XMLParser parser;
             return OrbinFramework::ParseXMLFile(path, parser);
         }},
    };
    for (const HostileFile& kind : HostileFiles()) {
        // A large regular file is a matter of each reader's size limit.
        if (std::string(kind.said).find("bytes long") != std::string::npos)
            continue;
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " as " + kind.what);
            TempFolder dir;
            const std::string path = dir.File("thing");
            ASSERT_TRUE(kind.make(path));
            hge_test::ClearLog();
            EXPECT_FALSE(reader.read(hge, path));
            int named = 0;
            for (const std::string& line : hge_test::LogLines())
                named += line.find(path) != std::string::npos;
            EXPECT_EQ(named, 1);
            bool said = false;
            for (const std::string& line : hge_test::LogLines())
                said = said || line == "ERROR: Can't read " + path + ": it " + kind.said + ".";
            EXPECT_TRUE(said);
        }
    }
}

}  // namespace
