/*
 * Tests the resource script tokenizer and the manager that turns scripts into engine objects.
 * Scripts and the files they name are written to the scratch folder; the manager parses the
 * declarations, and objects are created by a Get call or by Precache. Tests then look at the
 * objects, at handles in the entries found by FindRes, and at the log, where parse errors appear
 * with script name and line. Declarations outlive their objects: Purge drops the objects, while
 * ChangeScript replaces the declarations too.
 */
#include "HgeHelperFixture.h"

#include "framework/hge/RAnimation.h"
#include "framework/hge/RScriptParser.h"
#include "framework/hge/RSprite.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeDistortionMesh.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeStringTable.h"

#include <utility>

namespace {

// Runs the parser to its end and collects the type and text of each token, leaving out the closing
// TTEND. The text is read from the current token, so it has to be copied before the next get_token
// call.
std::vector<std::pair<int, std::string>> Tokens(const char* text) {
    RScriptParser sp("t.res", text);
    std::vector<std::pair<int, std::string>> out;
    while (sp.get_token() != TTEND) out.emplace_back(sp.tokentype(), sp.tkn_string());
    return out;
}

TEST(RScriptParser, SplitsTextIntoTokens) {
    using T = std::vector<std::pair<int, std::string>>;
    // Further rules held by the table: quotes are stripped from strings, a longer keyword wins
    // over its own prefix (ALPHABLEND over ALPHA), an unclosed string ends at the line break, and
    // a semicolon starts a comment at the start of a token but is an ordinary character inside a
    // word.
    const struct {
        const char* text;
        T tokens;
    } cases[] = {
        {"Sprite \"name\" {", {{TTRES_SPRITE, "Sprite"}, {TTSTRING, "name"}, {TTOPENBLOCK, "{"}}},
        // An unquoted word that begins with a keyword is split after it.
        {"Spritefire", {{TTRES_SPRITE, "Sprite"}, {TTSTRING, "fire"}}},
        {"rectangle", {{TTPAR_RECT, "rect"}, {TTSTRING, "angle"}}},
        {"fire_2:base", {{TTSTRING, "fire_2"}, {TTBASED, ":"}, {TTSTRING, "base"}}},
        {"FFFF0000", {{TTSTRING, "FFFF0000"}}},
        // A number followed by hex letters is a hex string, cut before the next digit.
        {"80FF80", {{TTSTRING, "80FF"}, {TTNUMBER, "80"}}},
        {"-1.5,2", {{TTNUMBER, "-1.5"}, {TTSEPARATOR, ","}, {TTNUMBER, "2"}}},
        {"=true false", {{TTEQUALS, "="}, {TTBOOL_TRUE, "true"}, {TTBOOL_FALSE, "false"}}},
        {"ALPHABLEND ALPHAADD ALPHA", {{TTCON_ALPHABLND, "ALPHABLEND"}, {TTCON_ALPHAADD, "ALPHAADD"}, {TTCON_ALPHA, "ALPHA"}}},
        {"; comment\r\n}", {{TTCLOSEBLOCK, "}"}}},
        {"\"open\nnext", {{TTSTRING, "open"}, {TTSTRING, "next"}}},
        {"a;b", {{TTSTRING, "a;b"}}},
        {"StringTable Include", {{TTRES_STRTABLE, "StringTable"}, {TTRES_INCLUDE, "Include"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;

    const std::string longWord(200, 'x');
    const auto longTokens = Tokens(longWord.c_str());
    ASSERT_EQ(longTokens.size(), 1u);
    // A word is cut at 127 characters, and the other 73 are swallowed; they do not come back as a
    // second token.
    EXPECT_EQ(longTokens[0].second.size(), 127u);
}

TEST(RScriptParser, ValuesLinesAndEnd) {
    RScriptParser sp("t.res", "12 2.5 True FF00ff80\n\n; note\nx");
    sp.get_token();
    EXPECT_EQ(sp.tkn_int(), 12);
    sp.get_token();
    EXPECT_FLOAT_EQ(sp.tkn_float(), 2.5f);
    sp.get_token();
    // Keywords match whatever their case: the script says True, the table above uses true.
    EXPECT_TRUE(sp.tkn_bool());
    sp.get_token();
    EXPECT_EQ(sp.tkn_hex(), 0xFF00FF80u);
    sp.get_token();
    EXPECT_EQ(sp.line(), 4);
    EXPECT_EQ(sp.get_token(), TTEND);
    // The end has a printable text as well, so a message that quotes the current token still reads
    // sensibly.
    EXPECT_STREQ(sp.tkn_string(), "<EOF>");
}

// Adds one real 64 by 64 image to the helper fixture, so that scripts can name a texture that
// loads.
class ResourceManagerTest : public HgeHelperTest {
protected:
    void SetUp() override {
        // The base set-up goes first, as it resets the headless engine and creates the instance
        // that the tests run on.
        HgeHelperTest::SetUp();
        tex = WriteImage("tex.tga", 64, 64);
    }
    // File paths hold slashes and dots, so scripts need them in quotes to be read as one string.
    std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
    std::string tex;
};

TEST_F(ResourceManagerTest, SpritesTakeDefaultsOrTheirBase) {
    const std::string script = Write("main.res",
                                     "Texture \"tex\" { filename = " + Quoted(tex) + " }\n"
                                     "Sprite \"a\" { texture = \"tex\" rect = 0, 0, 32, 32 }\n"
                                     "Sprite \"b\" : \"a\" { hotspot = 16, 16 }\n"
                                     "Sprite \"c\" { texture = \"tex\" rect = 8, 8, 16, 16 hotspot = 1, 2\n"
                                     "  blendmode = COLORADD, NOZWRITE color = A0FF0000 zorder = 0.25 flip = true, false }\n");
    hgeResourceManager rm(script.c_str());
    // An empty log proves that the script parsed without a complaint, so the values below come
    // from the declarations as written.
    EXPECT_TRUE(hge_test::LogLines().empty());

    hgeSprite* a = rm.GetSprite("a");
    ASSERT_NE(a, nullptr);
    // The object is created once and handed out again, so a change made through one pointer is
    // seen by the other users of that name.
    EXPECT_EQ(rm.GetSprite("a"), a);  // one shared object
    EXPECT_EQ(a->GetTexture(), rm.GetTexture("tex"));
    EXPECT_FLOAT_EQ(a->GetWidth(), 32);
    float hx, hy;
    a->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 0);
    EXPECT_EQ(a->GetBlendMode(), BLEND_DEFAULT);
    EXPECT_EQ(a->GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(a->GetZ(), 0.5f);

    hgeSprite* b = rm.GetSprite("b");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    // The width of 32 comes from the base; the declaration of b gives nothing but a hot spot.
    EXPECT_FLOAT_EQ(b->GetWidth(), 32);
    b->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 16);
    EXPECT_FLOAT_EQ(hy, 16);

    hgeSprite* c = rm.GetSprite("c");
    ASSERT_NE(c, nullptr);
    // Blend words adjust the default mode instead of replacing it: COLORADD sets its flag, and
    // NOZWRITE leaves the default as it was.
    EXPECT_EQ(c->GetBlendMode(), BLEND_DEFAULT | BLEND_COLORADD);
    EXPECT_EQ(c->GetColor(3), 0xA0FF0000u);
    EXPECT_FLOAT_EQ(c->GetZ(), 0.25f);
    bool fx, fy;
    c->GetFlip(&fx, &fy);
    EXPECT_TRUE(fx);
    EXPECT_FALSE(fy);
    // The rectangle is x, y, width, height, so it spans 8 to 24 texels. Mirrored, the left corner
    // reads the right edge, 24 of 64.
    EXPECT_FLOAT_EQ(c->GetQuad().v[0].tx, 24.0f / 64);  // flipped horizontally

    EXPECT_EQ(rm.GetSprite("missing"), nullptr);
    EXPECT_EQ(rm.GetAnimation("a"), nullptr);  // names are per type
}

TEST_F(ResourceManagerTest, ScriptErrorsAreLoggedAndLoadingGoesOn) {
    const std::string script = Write("errors.res",
                                     "Sprite \"a\" { rect = 0, 0, 32, 32 }\n"
                                     "Bogus\n"
                                     "Sprite \"a\" { rect = 0, 0, 8, 8 }\n"
                                     "Sprite \"b\" : \"nobase\" { rect = 0, 0, 4, 4 }\n"
                                     "Sprite \"c\" rect\n"
                                     "Sprite \"d\" { mipmap = true rect = 0, 0, 2, 2 blendmode = CIRCLE, COLORADD }\n"
                                     "Sprite \"e\" { rect = 0, 0, 5, 5\n"
                                     "Font \"f\" { }\n"
                                     "Include \"missing.res\"\n"
                                     "Sprite \"g\" { color = 80FF0000 }\n");
    // Each script line above ends in a line break, so its place in the list is the line number
    // expected in the messages. The parser must recover after a fault, or the later lines would
    // not be reported.
    hgeResourceManager rm(script.c_str());
    const std::string name = script;
    EXPECT_TRUE(Logged(name + ", line 2: Unrecognized resource specificator 'Bogus'."));
    EXPECT_TRUE(Logged(name + ", line 3: Resource 'a' of the same type already has been defined."));
    EXPECT_TRUE(Logged(name + ", line 4: Base resource 'nobase' is not defined."));
    EXPECT_TRUE(Logged(name + ", line 5: Illegal resource syntax, 'rect' found; '{' expected."));
    EXPECT_TRUE(Logged(name + ", line 6: Unsupported resource parameter 'mipmap'."));
    EXPECT_TRUE(Logged(name + ", line 6: Unsupported value 'CIRCLE'."));
    EXPECT_TRUE(Logged(name + ", line 8: '}' missed, 'Font' encountered."));
    EXPECT_TRUE(Logged(name + ", line 9: Script 'missing.res' not found."));
    // A colour that begins with a digit is cut after its first run of letters.
    EXPECT_TRUE(Logged(name + ", line 10: Unsupported resource parameter '0000'."));
    EXPECT_EQ(rm.GetSprite("g")->GetColor(), 0x80FFu);

    EXPECT_FLOAT_EQ(rm.GetSprite("a")->GetWidth(), 32);  // the first declaration stays
    // An unknown base is reported, but the sprite is still declared with its own settings.
    EXPECT_FLOAT_EQ(rm.GetSprite("b")->GetWidth(), 4);
    // Without an opening brace the declaration is dropped, so c is not known by name.
    EXPECT_EQ(rm.GetSprite("c"), nullptr);
    EXPECT_FLOAT_EQ(rm.GetSprite("d")->GetWidth(), 2);
    EXPECT_EQ(rm.GetSprite("d")->GetBlendMode(), BLEND_DEFAULT | BLEND_COLORADD);
    EXPECT_FLOAT_EQ(rm.GetSprite("e")->GetWidth(), 5);
    EXPECT_NE(rm.GetFont("f"), nullptr);

    // The log is emptied so that the next match can come from the missing main script alone.
    hge_test::ClearLog();
    hgeResourceManager missing((dir + "/none.res").c_str());
    EXPECT_TRUE(Logged("Script '" + dir + "/none.res' not found."));
    hgeResourceManager none(nullptr);
    // A null script gives a manager with no declarations, and lookups return null.
    EXPECT_EQ(none.GetSprite("a"), nullptr);
}

// What the start-up check reads: the first script found with an error, and
// the files the declarations name.
TEST_F(ResourceManagerTest, NamesTheFirstFaultyScriptAndTheDeclaredFiles) {
    const std::string whole = Write("whole.res", "Include " + Quoted(dir + "/art.res") + "\n");
    Write("art.res", "Texture \"tex\" { filename = " + Quoted(tex) + " }\nSprite \"s\" { texture = \"tex\" }\n" +
                         "Font \"f\" { filename = \"data\\Font\\f.fnt\" }\n");
    const std::string cut = Write("cut.res", "Include " + Quoted(dir + "/cutart.res") + "\n");
    // Ends in the middle of a parameter name, so the sprite's block is still open when the text
    // runs out.
    Write("cutart.res", "Texture \"tex\" { filename = " + Quoted(tex) + " }\nSprite \"s\" { tex");
    const std::string lost = Write("lost.res", "Include " + Quoted(dir + "/gone.res") + "\n");
    // Blame goes to the script that holds the fault. For a cut include that is the included
    // script, for an absent include the one that asked for it, and for an absent main script its
    // own path. An empty string means no fault.
    const struct {
        const char* what;
        std::string script;
        std::string faulty;
    } cases[] = {
        {"whole", whole, ""},
        {"an included script cut inside a declaration", cut, dir + "/cutart.res"},
        {"an include that is not there", lost, lost},
        {"no script at all", dir + "/none.res", dir + "/none.res"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hgeResourceManager rm(c.script.c_str());
        EXPECT_EQ(rm.FirstFaultyScript(), c.faulty);
    }
    hgeResourceManager rm(whole.c_str());
    // Names come back as the script spells them, backslashes included, and the sprite adds none
    // because it refers to a texture by name. The font file does not exist, yet the script is not
    // faulty: parsing does not open the files it declares.
    EXPECT_EQ(rm.DeclaredFiles(), (std::vector<std::string>{tex, "data\\Font\\f.fnt"}));
    // The same manager goes from good to bad and back, so a fault kept from the earlier load would
    // show.
    rm.ChangeScript(cut.c_str());
    EXPECT_EQ(rm.FirstFaultyScript(), dir + "/cutart.res");
    rm.ChangeScript(whole.c_str());
    EXPECT_EQ(rm.FirstFaultyScript(), "") << "a new load starts afresh";
}

TEST_F(ResourceManagerTest, IncludesAreParsedOnceAndAgainAfterAReload) {
    // The two scripts include each other. Without a record of scripts already parsed, loading
    // would go round for ever; here the second visit to main.res is logged and skipped.
    const std::string inner = Write("inner.res", "Sprite \"inner\" { rect = 0, 0, 3, 3 }\nInclude " +
                                                     Quoted(dir + "/main.res") + "\n");
    const std::string main = Write("main.res", "Include " + Quoted(inner) + "\nSprite \"outer\" { rect = 0, 0, 1, 1 }\n");
    hgeResourceManager rm(main.c_str());
    EXPECT_NE(rm.GetSprite("inner"), nullptr);
    EXPECT_NE(rm.GetSprite("outer"), nullptr);
    EXPECT_TRUE(Logged(inner + ", line 2: Script '" + main + "' already has been parsed."));

    hge_test::ClearLog();
    // Reloading the same path must forget both the list of parsed scripts and the old
    // declarations. Keeping the first would refuse main.res; keeping the second would report
    // duplicates.
    rm.ChangeScript(main.c_str());
    EXPECT_NE(rm.GetSprite("inner"), nullptr);
    EXPECT_FALSE(Logged("of the same type"));
}

TEST_F(ResourceManagerTest, UndeclaredFilesAreLoadedAndRegistered) {
    hgeResourceManager rm(nullptr);
    // A name that is not declared is tried as a file path, and the loaded object is entered under
    // that path with the given group.
    const HTEXTURE t = rm.GetTexture(tex.c_str(), 5);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(rm.GetTexture(tex.c_str()), t);
    ResDesc* entry = rm.FindRes(RES_TEXTURE, tex.c_str());
    ASSERT_NE(entry, nullptr);
    // Still 5, although the second call gave no group: the lookup found the entry and did not
    // change it.
    EXPECT_EQ(entry->resgroup, 5);

    EXPECT_EQ(rm.GetTexture((dir + "/none.tga").c_str()), 0u);
    // A failed load leaves no entry behind under that name.
    EXPECT_EQ(rm.FindRes(RES_TEXTURE, (dir + "/none.tga").c_str()), nullptr);

    const std::string raw = Write("raw.bin", "bytes");
    void* data = rm.GetResource(raw.c_str());
    ASSERT_NE(data, nullptr);
    // The length is given explicitly, so the check does not rely on a terminating zero after the
    // file's bytes.
    EXPECT_EQ(std::string(static_cast<char*>(data), 5), "bytes");
    EXPECT_EQ(rm.GetResource(raw.c_str()), data);

    const std::string strings = Write("en.txt", "[HGESTRINGTABLE]\nK=\"v\"\n");
    hgeStringTable* table = rm.GetStringTable(strings.c_str());
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetString("K"), "v");
    EXPECT_EQ(rm.GetStringTable(strings.c_str()), table);
}

TEST_F(ResourceManagerTest, PrecacheStopsAtTheFirstFailureAndPurgeFreesTheGroup) {
    // Group 3 holds a good texture, a missing one, another good one and a sprite; group 4 holds a
    // single texture that must stay out of it.
    const std::string script = Write("groups.res",
                                     "Texture \"t1\" { filename = " + Quoted(tex) + " resgroup = 3 }\n"
                                     "Texture \"t2\" { filename = \"gone.tga\" resgroup = 3 }\n"
                                     "Texture \"t3\" { filename = " + Quoted(tex) + " resgroup = 3 }\n"
                                     "Texture \"other\" { filename = " + Quoted(tex) + " resgroup = 4 }\n"
                                     "Sprite \"s\" { texture = \"t1\" rect = 0, 0, 8, 8 resgroup = 3 }\n");
    hgeResourceManager rm(script.c_str());
    // Lists are walked from the newest entry: t3, then t2 fails.
    EXPECT_FALSE(rm.Precache(3));
    EXPECT_NE(rm.FindRes(RES_TEXTURE, "t3")->handle, 0u);
    // The walk ended at t2, so neither t1 nor the sprite was reached. What was loaded before the
    // failure stays loaded.
    EXPECT_EQ(rm.FindRes(RES_TEXTURE, "t1")->handle, 0u);
    EXPECT_EQ(rm.FindRes(RES_SPRITE, "s")->handle, 0u);
    EXPECT_EQ(rm.FindRes(RES_TEXTURE, "other")->handle, 0u);

    rm.Purge(3);
    EXPECT_EQ(rm.FindRes(RES_TEXTURE, "t3")->handle, 0u);

    EXPECT_TRUE(rm.Precache(4));
    EXPECT_NE(rm.FindRes(RES_TEXTURE, "other")->handle, 0u);
    // Without a group number, Purge frees the loaded objects of the other groups as well.
    rm.Purge();
    EXPECT_EQ(rm.FindRes(RES_TEXTURE, "other")->handle, 0u);
    // Purged entries stay declared and are created again on demand.
    EXPECT_NE(rm.GetSprite("s"), nullptr);
    // Creating the sprite looked up its texture by name, which loaded t1 again.
    EXPECT_NE(rm.FindRes(RES_TEXTURE, "t1")->handle, 0u);
}

TEST_F(ResourceManagerTest, EveryDrawableTypeIsCreatedWithItsSettings) {
    WriteImage("font.tga", 32, 32);
    // The font names its bitmap without a folder, so the image is written next to the font file.
    const std::string fnt = Write("f.fnt", "[HGEFONT]\nBitmap=font.tga\nChar=\"A\",0,0,8,10,0,0\n");
    uint8_t record[hgeParticleSystemInfo::kFileSize];
    hgeParticleSystemInfo info;
    info.nEmission = 20;
    info.fLifetime = -1;
    // The record is produced by the settings struct itself, which keeps the test free of byte
    // offsets. Fields not set here are written with their defaults.
    info.WriteRecord(record);
    const std::string psi = Write("p.psi", std::string(reinterpret_cast<char*>(record), sizeof(record)));
    const std::string strings = Write("en.txt", "[HGESTRINGTABLE]\nK=\"v\"\n");

    const std::string script = Write(
        "all.res",
        "Texture \"tex\" { filename = " + Quoted(tex) + " mipmap = true }\n"
        "Animation \"walk\" { texture = \"tex\" rect = 0, 0, 16, 16 frames = 4 fps = 8 mode = REVERSE, PINGPONG }\n"
        "Animation \"run\" : \"walk\" { mode = FORWARD, NOPINGPONG, NOLOOP }\n"
        "Font \"main\" { filename = " + Quoted(fnt) + " color = FF00FF00 scale = 2 tracking = 1 spacing = 1.5 proportion = 0.5 rotation = 0.1 }\n"
        "Sprite \"spark\" { texture = \"tex\" rect = 0, 0, 4, 4 }\n"
        "Particle \"fire\" { filename = " + Quoted(psi) + " sprite = \"spark\" }\n"
        "Distortion \"wave\" { texture = \"tex\" rect = 0, 0, 64, 64 mesh = 4, 3 color = 80FFFFFF zorder = 0.3 blendmode = COLORADD }\n"
        "StringTable \"lang\" { filename = " + Quoted(strings) + " }\n"
        "Target \"rt\" { size = 32, 16 zbuffer = false }\n");
    hgeResourceManager rm(script.c_str());
    EXPECT_TRUE(hge_test::LogLines().empty());
    // Creates objects for all the declarations at once, so a single one that cannot be built fails
    // here, before the settings are checked.
    EXPECT_TRUE(rm.Precache());

    hgeAnimation* walk = rm.GetAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFrames(), 4);
    // LOOP is not in the script; it is part of the default mode, to which REVERSE and PINGPONG are
    // added.
    EXPECT_EQ(walk->GetMode(), HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP);
    EXPECT_EQ(walk->GetFrame(), 3);  // reverse shows the last frame
    EXPECT_FALSE(walk->IsPlaying());
    EXPECT_FLOAT_EQ(walk->GetSpeed(), 8);
    // The run animation inherits reverse, ping-pong and loop from walk, and its three words clear
    // them one by one, which leaves plain forward play.
    EXPECT_EQ(rm.GetAnimation("run")->GetMode(), HGEANIM_FWD);

    hgeFont* font = rm.GetFont("main");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(font->GetScale(), 2);
    EXPECT_FLOAT_EQ(font->GetTracking(), 1);
    EXPECT_FLOAT_EQ(font->GetSpacing(), 1.5f);
    EXPECT_FLOAT_EQ(font->GetProportion(), 0.5f);
    EXPECT_FLOAT_EQ(font->GetRotation(), 0.1f);
    EXPECT_NE(font->GetSprite('A'), nullptr);

    hgeParticleSystem* fire = rm.GetParticleSystem("fire");
    ASSERT_NE(fire, nullptr);
    // The particle system points at the manager's shared sprite, not at a copy.
    EXPECT_EQ(fire->info.sprite, rm.GetSprite("spark"));
    EXPECT_EQ(fire->info.nEmission, 20);

    hgeDistortionMesh* wave = rm.GetDistortionMesh("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetCols(), 4);
    EXPECT_EQ(wave->GetRows(), 3);
    // Column 3, row 2 is the last node of a 4 by 3 mesh, so the colour has reached the far corner
    // too.
    EXPECT_EQ(wave->GetColor(3, 2), 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(wave->GetZ(0, 0), 0.3f);
    EXPECT_EQ(wave->GetBlendMode(), BLEND_DEFAULT | BLEND_COLORADD);
    EXPECT_EQ(wave->GetTexture(), rm.GetTexture("tex"));

    EXPECT_STREQ(rm.GetStringTable("lang")->GetString("K"), "v");
    EXPECT_NE(rm.GetTarget("rt"), 0u);
}

}  // namespace
