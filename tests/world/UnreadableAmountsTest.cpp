// An amount of a saved island that cannot be read takes the value a new
// island holds there. The starting island as the build bakes it, each of
// its amounts in turn unreadable wherever it stands, reads back as the
// island it was: saved again, it is the starting island's save.
#include "WorldTestSupport.h"

#include "app/CLoadRepairs.h"
#include "framework/xml/ComputeXmlChecksum.h"

#include <fstream>
#include <sstream>
#include <tinyxml.h>

namespace world_test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Field {
    const char* element;
    const char* name;
    bool child;  // the text of a child element, else an attribute
};

// Every element of that name below `e`.
void Each(TiXmlElement* e, const char* name, const std::function<void(TiXmlElement&)>& fn) {
    for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (c->ValueStr() == name) fn(*c);
        Each(c, name, fn);
    }
}

// The island with the field set to `text` wherever it stands, and its
// checksum made right again, as a player's editor and checksum tool would.
std::string Damaged(const std::string& island, const Field& field, const std::string& text, int* changed) {
    TiXmlDocument doc;
    doc.Parse(island.c_str());
    TiXmlElement* root = doc.RootElement();
    *changed = 0;
    Each(root, field.element, [&](TiXmlElement& e) {
        if (!field.child) {
            if (!e.Attribute(field.name)) return;
            e.SetAttribute(field.name, text);
        } else {
            TiXmlElement* c = e.FirstChildElement(field.name);
            if (!c) return;
            c->Clear();
            c->LinkEndChild(new TiXmlText(text));
        }
        ++*changed;
    });
    TiXmlElement* crc = root->FirstChildElement("crc");
    crc->Clear();
    crc->LinkEndChild(new TiXmlText(std::to_string(ComputeXmlChecksum(*root->FirstChildElement("Main")))));
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

class UnreadableAmountsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadShippedDescriptions();
        ASSERT_FALSE(GetGameData()->objectDescriptions.empty());
    }
    // The island at the path loaded into a new world and saved again;
    // `repairs` counts what the load reported.
    std::string LoadedAndSaved(const std::string& path, int* repairs) {
        CTerrainEntity* w = MakeWorld();
        CLoadRepairs load(path);
        if (!w->Load(path)) return "not loaded";
        *repairs = load.Count();
        const std::string out = folder.File("saved.xml");
        w->Save(out);
        w->Kill();
        Frame(0, 0);
        return ReadFile(out);
    }
};

TEST_F(UnreadableAmountsTest, EachAmountOfTheStartingIslandUnreadableReadsAsTheNewIslandHoldsIt) {
    const std::string shipped = ReadFile(kIsland);
    int repairs = 0;
    const std::string expected = LoadedAndSaved(kIsland, &repairs);
    ASSERT_EQ(repairs, 0);
    const Field fields[] = {
        {"build_obj", "MaxWood", true},     {"build_obj", "MaxStones", true},   {"build_obj", "MaxSkines", true},
        {"build_obj", "Building", true},    {"build_obj", "MaxBuilding", true}, {"build_obj", "id", true},
        {"build_obj", "Wood", true},        {"build_obj", "Stones", true},      {"build_obj", "Skines", true},
        {"build_obj", "WoodTimer", true},   {"build_obj", "StonesTimer", true}, {"build_obj", "SkinesTimer", true},
        {"build_obj", "CurrState", true},   {"build_obj", "MaxState", true},    {"object", "cargo", false},
    };
    const std::string texts[] = {"NaN", "0x10", "5e", "-inf", "1e-400", "0." + std::string(400, '0') + "1"};
    for (const Field& field : fields) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(field.element) + " " + field.name + " = " + text.substr(0, 12));
            int changed = 0;
            std::ofstream(folder.File("damaged.xml"), std::ios::binary | std::ios::trunc)
                << Damaged(shipped, field, text, &changed);
            ASSERT_GT(changed, 0) << "the starting island holds the field";
            EXPECT_EQ(LoadedAndSaved(folder.File("damaged.xml"), &repairs), expected);
            EXPECT_EQ(repairs, changed) << "one line for each value";
        }
    }
}

}  // namespace
}  // namespace world_test
