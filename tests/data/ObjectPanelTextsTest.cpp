// The object panel's shipped texts fit it and the member window's groups
// hold only its own art; each rule fails on a small fixture.
#include "DataCheck.h"
#include "RuleCaseSupport.h"
#include "ObjectPanelTexts.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/hge/hgeStringTable.h"
#include "hud/info/ObjectPanelTable.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using rule_cases::Lines;
using rule_cases::Says;

using namespace OrbinFramework;

// Texts are measured with the real fonts on a null backend, while the group rules need only the
// resource scripts and run after the engine is released.
TEST(ObjectPanelTexts, ShippedTextsFitThePanelAndTheWindowsGroupsHoldOnlyItsArt) {
    hge_test::Reset();
    hge_test::UseNullBackend();
    HGE* hge = hgeCreate(HGE_VERSION);
    ASSERT_TRUE(hge->System_Initiate());
    {
        DataCheck root(TARVELO_BUILD_DIR);
        hgeStringTable strings(DataCheck::kStrings);
        // A std::string cannot be built from a null pointer, so a key for which the table returns
        // null becomes an empty text.
        auto text = [&](const char* key) {
            const char* t = strings.GetString(key);
            return std::string(t ? t : "");
        };
        STexts names, descriptions;
        // The building's name and description are added by hand, ahead of those taken from the
        // panel's rows.
        names.push_back({"TEXT_NAME_BUILDING", text("TEXT_NAME_BUILDING")});
        descriptions.push_back({"TEXT_DESCRIPTION_NAME_BUILDING", text("TEXT_DESCRIPTION_NAME_BUILDING")});
        for (const SObjectPanelRow& row : ObjectPanelRows()) {
            // A row may leave out any of its three keys. The "not allowed" text is held to the
            // same line limit as a description.
            if (row.nameKey) names.push_back({row.nameKey, text(row.nameKey)});
            if (row.descriptionKey) descriptions.push_back({row.descriptionKey, text(row.descriptionKey)});
            if (row.notAllowedKey) descriptions.push_back({row.notAllowedKey, text(row.notAllowedKey)});
        }
        // Guards against a nearly empty table, with which the check would pass without having
        // measured much. One name was added by hand, so at least 20 must come from the rows.
        ASSERT_GT(names.size(), 20u);
        // Tracking and spacing as the application sets them; scales and box
        // as the panel draws the two texts.
        CBitmapFont nameFont("data\\Font\\zombi_1.fnt", false), descriptionFont("data\\Font\\doriv_0.fnt", false);
        nameFont.tracking = -8.0f, nameFont.spacing = -0.5f, nameFont.scale = 1.1f;
        descriptionFont.tracking = -8.0f, descriptionFont.spacing = -0.7f, descriptionFont.scale = 0.4f;
        // A font without glyphs would measure every name as narrow and let the width rule pass, so
        // a known word has to have a real width first.
        ASSERT_GT(nameFont.GetLineWidth("Hut"), 10.0f) << "the font did not load";
        // Descriptions are counted by the rendering call itself, which is why the measuring runs
        // between the begin and end of a scene.
        hge->Gfx_BeginScene(0);
        const std::vector<std::string> problems = CheckObjectPanelTexts(
            names, descriptions, [&](const std::string& t) { return nameFont.GetLineWidth(t.c_str()); },
            [&](const std::string& t) { return descriptionFont.RenderWrapped(0, 0, 170, 36, 2, t.c_str()); });
        hge->Gfx_EndScene();
        EXPECT_TRUE(problems.empty()) << Lines(problems);
    }
    // The inner block has ended by now, so the fonts and the string table are destroyed before the
    // engine shuts down.
    hge->System_Shutdown();
    hge->Release();

    const std::string folder = std::string(TARVELO_BUILD_DIR) + "/data/Resource/";
    const std::vector<std::string> problems =
        CheckMemberWindowGroups(ScriptArt(ReadWholeFile(folder + "art.res") + ReadWholeFile(folder + "main.res")));
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ObjectPanelTexts, EachRuleFailsOnABrokenFixture) {
    // Ten pixels a letter; a line of 17 letters.
    auto width = [](const std::string& t) { return 10.0f * static_cast<float>(t.size()); };
    // Rounds up to whole lines: 51 letters give 67 / 17 = 3, and 52 give 68 / 17 = 4.
    auto lines = [](const std::string& t) { return static_cast<int>((t.size() + 16) / 17); };
    // 22 letters are exactly 220 px and must pass, while 23 are 230 px and must be reported.
    const STexts names = {{"TEXT_HUT", "Hut"}, {"TEXT_EDGE", std::string(22, 'a')}, {"TEXT_LONG", std::string(23, 'a')}};
    const STexts descriptions = {{"DESC_OK", std::string(51, 'a')}, {"DESC_LONG", std::string(52, 'a')}};
    const std::vector<std::string> texts = CheckObjectPanelTexts(names, descriptions, width, lines);
    // Comparing the whole list also proves that the texts at the limit give no message, and that
    // names are reported before descriptions.
    EXPECT_EQ(texts, (std::vector<std::string>{"TEXT_LONG is 230 px wide: the panel has 220",
                                               "DESC_LONG takes 4 lines: the panel's box holds 3"}));

    // Each sprite sits in its proper group with a texture of its own in the same group. The link
    // in spriteTextures is what makes that texture count as the window's.
    SScriptArt good;
    for (const auto& [name, group] : std::vector<std::pair<std::string, int>>{
             {"WindowUser", 310}, {"BilletFamily", 310}, {"BoneEmptyProfession", 211},
             {"BoneFullProfession", 211}}) {
        good.spriteGroups[name] = group;
        good.spriteTextures[name] = name + ".png";
        good.textureGroups[name + ".png"] = group;
    }
    ASSERT_TRUE(CheckMemberWindowGroups(good).empty()) << Lines(CheckMemberWindowGroups(good));
    // Each case changes one map only. Erasing the card's group entry, for example, keeps its
    // texture link, so the texture is still accepted and only the missing sprite is reported.
    const struct {
        const char* what;
        std::function<void(SScriptArt&)> breakIt;
        const char* line;
    } cases[] = {
        {"a shared button in the window's group", [](SScriptArt& a) { a.spriteGroups["ButtonWhite"] = 310; },
         "sprite \"ButtonWhite\" is in group 310"},
        {"a portrait texture in the bones' group", [](SScriptArt& a) { a.textureGroups["Portraits"] = 211; },
         "texture \"Portraits\" is in group 211"},
        {"a bone in the window's group", [](SScriptArt& a) { a.spriteGroups["BoneFullProfession"] = 310; },
         "sprite \"BoneFullProfession\" is not in group 211"},
        {"the card missing", [](SScriptArt& a) { a.spriteGroups.erase("BilletFamily"); }, "no sprite \"BilletFamily\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so the damage of one does not carry into the next.
        SScriptArt art = good;
        c.breakIt(art);
        const std::vector<std::string> problems = CheckMemberWindowGroups(art);
        EXPECT_TRUE(Says(problems, c.line)) << Lines(problems);
    }
}

}  // namespace
