/*
 * Runs the game's data through the game's own readers and returns each fault as one line of text,
 * an empty list meaning none was found. A DataCheck object points the path resolver at a data root
 * while it lives, and its checks resolve their paths below that root. The resource scripts are
 * read in two ways: by hgeResourceManager, which makes the resources, and by regular expressions
 * here, which see the raw declarations. DataFiles empties and refills the one game-data store
 * before testing it, then calls the narrower checks, TaskFiles among them, and appends their
 * lines.
 */
#include "DataCheck.h"
#include "RegexCache.h"

#include "app/CGameData.h"
#include "app/SCargo.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeStringTable.h"
#include "framework/xml/LoadXmlDocument.h"
#include "hud/tasks/TaskStock.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "support/FileText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <tinyxml.h>

namespace fs = std::filesystem;
using namespace OrbinFramework;

namespace {

// Every script file: main.res and what it includes, in order.
std::vector<std::string> ScriptFiles(const DataCheck& check) {
    // The list is also the work queue: scripts found while reading one are appended and read in
    // their turn. The loop goes by index because push_back may move the elements, which would
    // invalidate iterators and references into the list.
    std::vector<std::string> out{DataCheck::kScript};
    static const std::regex include(R"re(Include\s+"([^"]+)")re");
    for (size_t i = 0; i < out.size(); ++i) {
        std::string text = ReadWholeFile(PathResolver::Resolve(out[i]));
        // The iterator and its matches point into text, so text must stay alive and unchanged
        // until the loop ends. An included script that does not exist is left out here;
        // ResourceScript takes up what the resource manager logs.
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
            if (check.Exists((*it)[1]))
                out.push_back((*it)[1]);
    }
    return out;
}

// (type, name, parameter text) of every declaration in the scripts.
struct Declaration {
    // body is the raw text between the braces, to be read with Param; script is the game path of
    // the file the declaration stands in.
    std::string type, name, body, script;
};

// Works on the script text rather than on loaded resources, so a second declaration of the same
// name is still seen. For example, Sprite "A" : "B" { texture="t" } gives type Sprite, name A and
// the body between the braces. The base "B" is skipped, so parameters inherited from it are not in
// the body. A body ends at the first closing brace.
std::vector<Declaration> Declarations(const DataCheck& check) {
    std::vector<Declaration> out;
    static const std::regex decl(
        R"re((Texture|Sprite|Animation|Font|Particle|Sound|Music|Stream|Resource|Target|Distortion|StringTable)\s+"([^"]+)"[^{]*\{([^}]*)\})re");
    for (const std::string& script : ScriptFiles(check)) {
        std::string text = ReadWholeFile(PathResolver::Resolve(script));
        // Comments run from ';' to the end of the line.
        static const std::regex comment(";[^\n]*");
        // Comments must go before the search: otherwise a declaration that is commented out would
        // count, and a closing brace inside a comment would end a body too early.
        text = std::regex_replace(text, comment, "");
        for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it)
            out.push_back({(*it)[1], (*it)[2], (*it)[3], script});
    }
    return out;
}

// Gives the first quoted value of the key. A missing key and an empty value both give the empty
// string, and a value without quotes, such as resgroup=109, is not found. The word boundary keeps
// the key "name" from matching inside filename="a.png". The key goes into the pattern unescaped,
// so it must be a plain word.
std::string Param(const std::string& body, const std::string& key) {
    std::smatch m;
    if (std::regex_search(body, m, CachedRegex("\\b" + key + R"re(\s*=\s*"([^"]*)")re")))
        return m[1];
    return "";
}

// The loop variable is unsigned because a plain char may be signed, and bytes from 0x80 up would
// then compare as negative and slip past the first test. Control characters other than line feed,
// carriage return and tab fail too; an empty text passes.
bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t'))
            return false;
    return true;
}

// Object types whose buildings members find by their cell type: one anchor.
bool FoundByCellType(int type) {
    // The ranges include both ends and rest on the order of the enumerators: a type inserted
    // between two bounds joins the range without any change here.
    return (type >= HUT_SHAMAN && type <= HUT_DEPOT_WOOD_BASIS_2) || (type >= WELL && type <= WELL_BASIS_2) ||
           (type >= MILL && type <= OVEN_BASIS_2) || (type >= CAMP && type <= CAMP_BASIS_2);
}

} // namespace

std::vector<ResourceDeclaration> ResourceDeclarations(const DataCheck& check) {
    std::vector<ResourceDeclaration> out;
    for (const Declaration& d : Declarations(check)) out.push_back({d.type, d.name, d.body, d.script});
    return out;
}

std::string ResourceParam(const std::string& body, const std::string& key) { return Param(body, key); }

// The old root is stored by the member initialiser, which runs before the body sets the new one;
// in the other order the destructor would restore the wrong root.
DataCheck::DataCheck(const std::string& root) : previousRoot_(PathResolver::DataRoot()) {
    PathResolver::SetDataRoot(root);
}

// Restores the root that was set when this object was made, so overlapping DataCheck objects have
// to end in the reverse order of their making.
DataCheck::~DataCheck() { PathResolver::SetDataRoot(previousRoot_); }

// A folder or other special file of that name counts as missing. With the error code argument, a
// path that cannot be examined gives false instead of an exception.
bool DataCheck::Exists(const std::string& gamePath) const {
    std::error_code ec;
    return fs::is_regular_file(PathResolver::Resolve(gamePath), ec);
}

// Takes the names the sources look up, kind by kind, and asks the loader of that kind for each. A
// name that is not found adds one line with its kind and the place in the sources. Registered
// fonts, music and sounds are also checked themselves, whether or not anything looks them up.
std::vector<std::string> DataCheck::Lookups(const SourceLookups& src) const {
    std::vector<std::string> problems;
    auto missing = [&](SourceLookups::Kind k, const Lookup& l) {
        problems.push_back(std::string("missing ") + SourceLookups::KindName(k) + " \"" + l.name + "\" (" + l.where + ")");
    };
    // One manager serves the sprite, animation, texture and font lookups below, so it has to live
    // until the font loop is done.
    hgeResourceManager rm(kScript);
    for (const Lookup& l : src.Of(SourceLookups::Sprite))
        if (!rm.GetSprite(l.name.c_str()))
            missing(SourceLookups::Sprite, l);
    for (const Lookup& l : src.Of(SourceLookups::Animation))
        if (!rm.GetAnimation(l.name.c_str()))
            missing(SourceLookups::Animation, l);
    for (const Lookup& l : src.Of(SourceLookups::Texture))
        if (!rm.GetTexture(l.name.c_str()))
            missing(SourceLookups::Texture, l);
    for (const Lookup& l : src.Of(SourceLookups::ParticleSprite))
        if (!rm.GetSprite(l.name.c_str()))
            missing(SourceLookups::ParticleSprite, l);
    for (const Lookup& l : src.Of(SourceLookups::ParticleFile))
        if (!Exists(l.name))
            missing(SourceLookups::ParticleFile, l);

    // Registry fonts must load with a '?' letter, which stands in for every
    // byte without a glyph; other font names are resource fonts.
    for (const auto& [name, file] : src.RegisteredFonts()) {
        // A missing file gets its own line and skips the load, so that one fault does not show up
        // a second time as a font without letters.
        if (!Exists(file)) {
            problems.push_back("font \"" + name + "\": file " + file + " is missing");
            continue;
        }
        hgeFont font(file.c_str());
        if (!font.GetSprite('?') || !font.GetSprite('A') || font.GetHeight() <= 0)
            problems.push_back("font \"" + name + "\": " + file + " has no usable letters");
    }
    // A registry font that the sources do not register (yet) is found by the
    // registry's file naming: data\Font\<name in lower case>.fnt.
    auto registryFile = [&](const std::string& name) {
        std::string lower = name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF. A font named "Main" is thus looked for as data\Font\main.fnt.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return Exists("data\\Font\\" + lower + ".fnt");
    };
    // A font name may come from three places: the registered fonts, whose files were checked
    // above, the resource script, or a file that follows the naming rule. It is missing when none
    // of them has it.
    for (const Lookup& l : src.Of(SourceLookups::Font))
        if (!src.RegisteredFonts().count(l.name) && !rm.GetFont(l.name.c_str()) && !registryFile(l.name))
            missing(SourceLookups::Font, l);

    hgeStringTable strings(kStrings);
    for (const Lookup& l : src.Of(SourceLookups::String))
        if (!strings.GetString(l.name.c_str()))
            missing(SourceLookups::String, l);

    // Music is tried as the exact file; sounds as stem.ogg, then stem.wav,
    // anywhere below the music folder.
    for (const auto& [name, file] : src.RegisteredMusic())
        if (!Exists(file))
            problems.push_back("music \"" + name + "\": file " + file + " is missing");
    for (const Lookup& l : src.Of(SourceLookups::Music))
        if (!src.RegisteredMusic().count(l.name))
            missing(SourceLookups::Music, l);
    // Holds bare file names without their folders, as a sound may lie at any depth. If the music
    // folder cannot be opened the set stays empty, and the registered sounds are then reported one
    // by one.
    std::set<std::string> soundFiles;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(PathResolver::Resolve("data\\Music"), ec))
        if (e.is_regular_file())
            soundFiles.insert(e.path().filename().string());
    // Tables may hold whole stems or the ends of stems that a loop prefixes
    // (the voices of each member): a file ending in "_<stem>" counts too.
    auto soundFileFor = [&](const std::string& base) {
        // For the base "yes", yes.ogg matches exactly and man_yes.ogg matches by its tail
        // "_yes.ogg", while eyes.ogg does not, having no underscore there. The size test also
        // makes sure that compare starts inside the name and that something stands before the
        // underscore.
        for (const char* ext : {".ogg", ".wav"}) {
            if (soundFiles.count(base + ext))
                return true;
            const std::string tail = "_" + base + ext;
            for (const std::string& f : soundFiles)
                if (f.size() > tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0)
                    return true;
        }
        return false;
    };
    for (const auto& [name, stem] : src.RegisteredSounds()) {
        std::string base = PathResolver::MapSeparators(stem);
        // Cuts the folders off the stem. Without a slash find_last_of gives npos, and npos + 1
        // wraps to 0, so the whole stem is kept.
        base = base.substr(base.find_last_of('/') + 1);
        if (!soundFileFor(base))
            problems.push_back("sound \"" + name + "\": no " + base + ".ogg or .wav below data\\Music");
    }
    auto registeredSound = [&](const std::string& name) {
        // The reverse of the file search: here the name looked up may carry the prefix, and the
        // registered name is its tail. With "yes" registered, both "yes" and "man_yes" are
        // accepted.
        for (const auto& entry : src.RegisteredSounds()) {
            const std::string tail = "_" + entry.first;
            if (name == entry.first ||
                (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0))
                return true;
        }
        return false;
    };
    for (const Lookup& l : src.Of(SourceLookups::Sound))
        if (!registeredSound(l.name))
            missing(SourceLookups::Sound, l);
    return problems;
}

std::vector<std::string> DataCheck::ResourceScript() const {
    std::vector<std::string> problems;
    // Script errors are logged, never thrown: collect them.
    hge_test::ClearLog();
    // The manager reads the script as it is constructed, so what the log holds right after this
    // line comes from that reading. The log has to be copied before the fonts, animations and
    // Precache below can add lines of their own.
    hgeResourceManager rm(kScript);
    for (const std::string& line : hge_test::LogLines())
        problems.push_back("script: " + line);

    // The key is the type together with the name: a texture and a sprite may share a name, two
    // sprites may not.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Declaration& d : Declarations(*this)) {
        if (!seen.insert({d.type, d.name}).second)
            problems.push_back(d.type + " \"" + d.name + "\" is declared twice");
        // A declaration without a filename parameter, such as a sprite that names a texture, gives
        // an empty string here and skips the file tests.
        std::string file = Param(d.body, "filename");
        if (!file.empty() && !Exists(file))
            problems.push_back(d.type + " \"" + d.name + "\": file " + file + " is missing");
        if (d.type == "Font" && !file.empty() && Exists(file)) {
            hgeFont font(file.c_str());
            if (!font.GetSprite('?'))
                problems.push_back("Font \"" + d.name + "\" has no '?' letter");
        }
        if (d.type == "Animation") {
            // Frames continue to the right and wrap at the texture's width;
            // all of them must lie inside the texture.
            hgeAnimation* a = rm.GetAnimation(d.name.c_str());
            // The steps below read the animation through this pointer, so a failed one has to be
            // left here; the declarations after it are still checked.
            if (!a) {
                problems.push_back("Animation \"" + d.name + "\" cannot be made");
                continue;
            }
            HGE* hge = hgeCreate(HGE_VERSION);
            float x, y, w, h;
            a->GetTextureRect(&x, &y, &w, &h);
            // The argument true asks for the size of the picture as it was loaded, not of a
            // texture that may have been enlarged to hold it. Frames lying in such padding would
            // otherwise pass.
            int texW = hge->Texture_GetWidth(a->GetTexture(), true);
            int texH = hge->Texture_GetHeight(a->GetTexture(), true);
            hge->Release();
            // Whole frames per row, then the rows rounded up. With a texture 256 wide, x 0, frames
            // 64 by 64 and 10 of them, there are 4 columns and (10 + 3) / 4 = 3 rows, so y + 192
            // must not exceed the texture height. A width of zero gives 0 columns, which avoids
            // both divisions by zero and is reported below.
            int columns = w > 0 ? static_cast<int>((texW - x) / w) : 0;
            int rows = columns > 0 ? (a->GetFrames() + columns - 1) / columns : 1 << 20;
            if (columns == 0 || y + rows * h > texH)
                problems.push_back("Animation \"" + d.name + "\": " + std::to_string(a->GetFrames()) +
                                   " frames do not fit its texture");
        }
    }
    // Everything declared can be made (textures, fonts, particle systems).
    if (!rm.Precache(0))
        problems.push_back("Precache of every resource fails");
    return problems;
}

std::vector<std::string> DataCheck::DataFiles() const {
    std::vector<std::string> problems;
    // The readers fill the one game-data store: start it empty.
    CGameData& data = *GetGameData();
    // For the lists of pointers, whose items the store owns: they are deleted before the list is
    // emptied. The colour and name lists hold plain values and need only clear().
    auto clear = [](auto& list) {
        for (auto* p : list)
            delete p;
        list.clear();
    };
    clear(data.objectDescriptions);
    clear(data.menDress);
    clear(data.menHair);
    clear(data.womenDress);
    clear(data.womenHair);
    data.menBodyColours.clear();
    data.womenBodyColours.clear();
    data.menNames.clear();
    data.womenNames.clear();
    hgeResourceManager rm(kScript);

    // Names: both sexes, letters only (the rename dialog takes nothing else).
    if (!data.LoadNames("data\\Text\\name.xml"))
        problems.push_back("name.xml does not load");
    for (auto* list : {&data.menNames, &data.womenNames}) {
        if (list->size() < 8)
            problems.push_back("name.xml: fewer than 8 names for a sex");
        // The test for an empty name has to stand apart, because all_of is true for an empty range
        // and would let it pass.
        for (const std::string& n : *list)
            if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return std::isalpha((unsigned char)c); }))
                problems.push_back("name.xml: \"" + n + "\" is not letters only");
    }

    // Object descriptions: unique ids across the files, sprites that exist,
    // footprints the members can use.
    for (const char* f : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        if (!data.LoadObjectDescriptions(f))
            problems.push_back(std::string(f) + " does not load");
    // Both sets span the three files: an id used in one file and again in another is a duplicate,
    // and types is compared with the required ranges after the loop.
    std::set<int> ids, types;
    for (const SObjectDescription* d : data.objectDescriptions) {
        const std::string what = "description " + std::to_string(d->id);
        if (!ids.insert(d->id).second)
            problems.push_back(what + ": id used twice");
        types.insert(d->type);
        if (d->type == NONE)
            problems.push_back(what + ": unknown type");
        if (!rm.GetSprite(d->texture.c_str()))
            problems.push_back(what + ": no sprite \"" + d->texture + "\"");
        // firstX is a row index and firstY a column index, despite the order in which one might
        // read them. The grid is scanned row by row, and the first 'X' met is kept while anchors
        // goes on counting the rest. Without any 'X' both stay at -1.
        int anchors = 0, gathers = 0, firstX = -1, firstY = -1;
        for (unsigned a = 0; a < d->fieldRows; ++a)
            for (unsigned b = 0; b < d->fieldRowLength; ++b) {
                char c = d->field[a][b];
                if (c == 'X' && anchors++ == 0) {
                    firstX = static_cast<int>(a);
                    firstY = static_cast<int>(b);
                }
                gathers += c == 'G';
            }
        if (anchors == 0)
            problems.push_back(what + ": footprint has no 'X'");
        if (FoundByCellType(d->type) && anchors != 1)
            problems.push_back(what + ": needs exactly one 'X' anchor, has " + std::to_string(anchors));
        // Nobody works at a totem sign: it only marks its totem.
        const bool sign = d->type == TOTEM_ICON_SPROUT || d->type == TOTEM_ICON_REPLACE || d->type == TOTEM_ICON_BRICK;
        if (d->type != PTERODACTYL_NEST && !sign && d->type > PALM_3_COCO && gathers == 0)
            problems.push_back(what + ": footprint has no 'G' cell");
        // Position (21, 0) means row 21, column 0. A footprint without an 'X' has -1 here and is
        // reported by this test as well as by the one for missing anchors.
        if (d->type >= KINDER_GARTEN && d->type <= STABLE_BASIS_2 && (firstX != 21 || firstY != 0))
            problems.push_back(what + ": first 'X' must be at (21, 0)");
        const SCargo& c = d->contents;
        bool store = d->type >= HUT_SHAMAN && d->type <= HUT_DEPOT_WOOD_BASIS_2;
        // Wood, stones and skins count with any value other than zero, the foods only when above
        // zero.
        bool hasContents = c.Wood || c.Stones || c.Skines || c.Banans > 0 || c.Coco > 0 || c.Eggs > 0 || c.Fish > 0 || c.Bake > 0;
        if (!store && hasContents)
            problems.push_back(what + ": contents outside the store types drain the capacity");
        if ((d->type == HUT_SHAMAN_BASIS_2 || d->type == HUT_SHAMAN) && (c.Wood < 65 || c.Stones < 65 || c.Skines < 12))
            problems.push_back(what + ": the shaman hut must hold the new game's stock");
    }
    // First and last type of each range, both included; a single type is written as its own first
    // and last, as STONE is. The ranges follow the order of the enumerators, so a new type inside
    // one of them needs a description too.
    const int required[][2] = {{PALM_1_EMPTY, HUT_DEPOT_WOOD_BASIS_2}, {WELL, WELL_BASIS_2},
                               {KINDER_GARTEN, STABLE_BASIS_2},     {GARTEN, SWING_BASIS_2},
                               {STONE, STONE},                      {BRIDGE, TOTEM_3_BASIS_2},
                               {CAMP, CAMP_BASIS_2},                {SHIPYARD, SHIPYARD_BASIS_2},
                               {PTERODACTYL_NEST, WATER_TOWER_BASIS_2}};
    for (const auto& r : required)
        for (int t = r[0]; t <= r[1]; ++t)
            if (!types.count(t))
                problems.push_back("no description of type " + data.GetObjectTypeName(t));

    // Dress catalogues: something to draw from, and the preview layers of
    // every type they name.
    data.LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
    data.LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
    // The lists are references into the game-data store, so the rows below show what the two
    // catalogue loads have just put there. faces is a count: 7 means the animations
    // ManFace_0_Interface to ManFace_6_Interface.
    struct Sex {
        const char* word;
        std::vector<SDressItem*>& dress;
        std::vector<SDressItem*>& hair;
        std::vector<uint32_t>& body;
        int faces;
    };
    for (const Sex& s : {Sex{"Man", data.menDress, data.menHair, data.menBodyColours, 7},
                         Sex{"Woman", data.womenDress, data.womenHair, data.womenBodyColours, 12}}) {
        if (s.dress.empty() || s.hair.empty() || s.body.empty())
            problems.push_back(std::string(s.word) + " dress catalogue lacks a dress, hair or body entry");
        std::vector<std::string> names{std::string(s.word) + "BodyInterface"};
        for (int f = 0; f < s.faces; ++f)
            names.push_back(std::string(s.word) + "Face_" + std::to_string(f) + "_Interface");
        for (const SDressItem* d : s.dress)
            names.push_back(std::string(s.word) + "Dress_" + std::to_string(d->type) + "_Interface");
        for (const SDressItem* h : s.hair) {
            // Hair of type 3 for a man needs ManHairFront_3_Interface and ManHairBack_3_Interface;
            // an entry marked "without" needs neither. The bone and flower layers have fixed names
            // that do not depend on the type or on whose catalogue is being read.
            if (h->correct != "without")
                for (const char* part : {"HairFront_", "HairBack_"})
                    names.push_back(std::string(s.word) + part + std::to_string(h->type) + "_Interface");
            if (h->correct == "bone")
                names.push_back("ManHairBone_0_Interface");
            if (h->correct == "flower")
                names.push_back("WomanHairFlower_2_Interface");
        }
        for (const std::string& n : names)
            if (!rm.GetAnimation(n.c_str()))
                problems.push_back(std::string(s.word) + " catalogue needs animation \"" + n + "\"");
    }
    for (const std::string& p : BodyArt())
        problems.push_back(p);

    // Level lists: at least one level each, or advancing a level underflows.
    const std::pair<const char*, int> lists[] = {{"data\\Location\\replace.xml", 61},
                                                 {"data\\Location\\puzzle.xml", 62},
                                                 {"data\\Location\\sprout.xml", 640},
                                                 {"data\\Location\\brick.xml", 690}};
    // The level count is asked for only after the list has loaded, under the same id it was loaded
    // with.
    for (const auto& [path, id] : lists)
        if (!data.LoadLevelList(path, id) || data.GetLevelCount(id) == 0)
            problems.push_back(std::string(path) + ": no level");

    for (const std::string& p : TaskFiles())
        problems.push_back(p);
    for (const std::string& p : MemberWindows())
        problems.push_back(p);
    for (const std::string& p : Buildings())
        problems.push_back(p);
    for (const std::string& p : WorkFiles())
        problems.push_back(p);
    for (const std::string& p : LifeArt())
        problems.push_back(p);
    for (const std::string& p : EditorTables())
        problems.push_back(p);
    for (const std::string& p : Wildlife())
        problems.push_back(p);
    for (const std::string& p : GopherArt())
        problems.push_back(p);
    for (const std::string& p : WindowTables())
        problems.push_back(p);
    for (const std::string& p : MiniGameAnnouncements())
        problems.push_back(p);
    for (const std::string& p : OneNamePerGood())
        problems.push_back(p);

    // The string table: its header starts the file (no byte-order mark).
    const std::string table = ReadWholeFile(PathResolver::Resolve(kStrings));
    // The header is 16 characters long. A byte-order mark would shift it by its own length, and a
    // shorter or empty file compares unequal, so each of these is reported.
    if (table.compare(0, 16, "[HGESTRINGTABLE]") != 0)
        problems.push_back("English.txt does not start with [HGESTRINGTABLE]");
    // A key defined twice silently loses its first text.
    std::set<std::string> keys;
    static const std::regex keyLine(R"re((^|\n)([A-Za-z0-9_]+)[ \t]*=[ \t]*")re");
    // A match ends at the opening quote of the value, which leaves the next line break for the
    // next match. The second group is the key without that line break.
    for (std::sregex_iterator it(table.begin(), table.end(), keyLine), end; it != end; ++it)
        if (!keys.insert((*it)[2]).second)
            problems.push_back("English.txt defines " + std::string((*it)[2]) + " twice");

    // Particle records are exactly 128 bytes; the tool burst must end by itself.
    for (const char* psi : {"data\\Particle\\part_create_tool.psi"}) {
        std::string bytes = ReadWholeFile(PathResolver::Resolve(psi));
        if (bytes.size() != 128) {
            problems.push_back(std::string(psi) + " is not 128 bytes");
            continue;
        }
        // Bytes 8 to 11 hold the lifetime. They are copied because the buffer of a string gives no
        // promise of suitable alignment for a float, and the size test above makes sure they
        // exist. The condition below is written as a negation so that NaN fails as well as
        // infinity and negative values.
        float lifetime;
        std::memcpy(&lifetime, bytes.data() + 8, 4);
        if (std::strstr(psi, "create_tool") && !(lifetime >= 0 && std::isfinite(lifetime)))
            problems.push_back(std::string(psi) + ": the burst never ends");
    }

    std::error_code ec;
    // Every bitmap font: its header, its bitmap and a '?' for bytes without
    // a letter of their own.
    for (const auto& e : fs::directory_iterator(PathResolver::Resolve("data\\Font"), ec))
        if (e.path().extension() == ".fnt") {
            const std::string text = ReadWholeFile(e.path().string());
            hgeFont font(e.path().string().c_str());
            // The order of the tests matters: the sprite of '?' is known to exist before its
            // texture is asked for.
            if (text.compare(0, 9, "[HGEFONT]") != 0 || !font.GetSprite('?') || !font.GetSprite('?')->GetTexture())
                problems.push_back(e.path().filename().string() + " is not a usable font");
        }

    // Plain ASCII without byte-order marks in every authored text file.
    for (const auto& e : fs::recursive_directory_iterator(PathResolver::Resolve("data"), ec)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".xml" || ext == ".txt" || ext == ".res" || ext == ".fnt") &&
            !IsAscii(ReadWholeFile(e.path().string())))
            problems.push_back(e.path().string() + " is not plain ASCII");
    }
    // The settings file lies beside the data folder, so the walk above does not reach it.
    if (!IsAscii(ReadWholeFile(PathResolver::Resolve("app.ini"))))
        problems.push_back("app.ini is not plain ASCII");
    return problems;
}

namespace {

// Less painted than this, the task window shows an empty frame or a sliver.
constexpr float kLeastPaintedShare = 0.15f;

// What the task window shows of a task's picture: the sprite, or the part of
// its texture the task file cuts out. A line when that part is mostly empty.
std::string MostlyEmptyTaskPicture(const TiXmlElement* spriteElement, hgeSprite* sprite) {
    // Starts from the sprite's own rectangle, which stands unless the task file gives a cut of its
    // own.
    float x = 0, y = 0, w = 0, h = 0;
    sprite->GetTextureRect(&x, &y, &w, &h);
    float cut[4] = {0, 0, 0, 0};
    const char* names[] = {"x", "y", "width", "height"};
    for (const TiXmlElement* e = spriteElement->FirstChildElement(); e; e = e->NextSiblingElement())
        for (int i = 0; i < 4; ++i)
            if (e->ValueStr() == names[i] && e->GetText()) cut[i] = static_cast<float>(std::atof(e->GetText()));
    // One value other than zero makes the cut replace the whole rectangle, not just that side. A
    // task file that gives only a width of 50 therefore leaves a height of 0: no pixel is counted,
    // the share is 0 and the picture is reported.
    if (cut[0] != 0 || cut[1] != 0 || cut[2] != 0 || cut[3] != 0) x = cut[0], y = cut[1], w = cut[2], h = cut[3];
    HGE* hge = hgeCreate(HGE_VERSION);
    int pitch = 0, tw = 0, th = 0;
    const uint8_t* alpha = hge->Texture_LockAlpha(sprite->GetTexture(), &pitch, &tw, &th);
    long painted = 0, all = 0;
    for (int j = static_cast<int>(y); j < static_cast<int>(y + h); ++j)
        for (int i = static_cast<int>(x); i < static_cast<int>(x + w); ++i) {
            // Pixels outside the texture count in the total but never as painted, so a cut that
            // runs over the edge lowers the share. Painted means an alpha above 100. With 1,400
            // painted pixels in a part of 100 by 100 the share is 0.14, below the limit of 0.15,
            // and the line says 14%.
            ++all;
            if (alpha && i >= 0 && j >= 0 && i < tw && j < th && alpha[static_cast<size_t>(j) * pitch + i] > 100) ++painted;
        }
    hge->Release();
    const float share = all ? static_cast<float>(painted) / static_cast<float>(all) : 0.0f;
    // An empty string is the answer for a picture that shows enough; TaskFiles tells the two cases
    // apart by that.
    if (share >= kLeastPaintedShare) return {};
    std::ostringstream line;
    line << "the picture's shown part (" << x << ", " << y << ", " << w << " x " << h << ") is mostly empty ("
         << static_cast<int>(share * 100) << "% painted)";
    return line.str();
}

}  // namespace

// Checks resource group 109 first, then walks the task files in the order of the list. That order
// matters, since what earlier tasks open decides whether a fire task can be won.
std::vector<std::string> DataCheck::TaskFiles() const {
    std::vector<std::string> problems;
    CGameData& data = *GetGameData();
    hgeResourceManager rm(kScript);
    hgeStringTable strings(kStrings);

    // The new-task window purges group 109 when it goes: anything else in it
    // would vanish under its other users.
    static const std::set<std::string> windowArt = {
        "WindowTaskBackground",    "TaskTextBg",          "SeparatorTask", "FlowersTaskBackground_1",
        "FlowersTaskBackground_2", "FlowersTaskBackground_3", "FlowersTaskBackground_4"};
    // The number stands without quotes in the scripts, so Param cannot read it. The closing word
    // boundary keeps group 1090 from matching.
    static const std::regex group109(R"re(\bresgroup\s*=\s*109\b)re");
    const std::vector<Declaration> declarations = Declarations(*this);
    std::set<std::string> windowTextures;
    // The textures behind the window's sprites are gathered in a pass of their own, because a
    // texture may be declared before the sprite that uses it. The next pass can then judge sprites
    // by their own name and other types by whether the window's sprites use them.
    for (const Declaration& d : declarations)
        if (d.type == "Sprite" && windowArt.count(d.name))
            windowTextures.insert(Param(d.body, "texture"));
    for (const Declaration& d : declarations)
        if (std::regex_search(d.body, group109) &&
            !(d.type == "Sprite" ? windowArt.count(d.name) : windowTextures.count(d.name)))
            problems.push_back("resource group 109 holds \"" + d.name + "\", which the task window would purge");

    TiXmlDocument tasks;
    const TiXmlElement* root = nullptr;
    if (LoadXmlDocument("data\\Task\\locations_task.xml", tasks))
        root = tasks.RootElement();
    // When the list does not load, root stays null and the loop over the tasks below does not run,
    // so the fault gives this one line. root points into the document, which must outlive it.
    if (!root || std::strcmp(root->Value(), "locations") != 0 || !root->FirstChildElement("task"))
        problems.push_back("locations_task.xml: no task list");
    static const std::set<std::string> kinds = {"collection", "build", "fire", "clear_maize", "gather_all"};
    static const std::set<std::string> keywords = {"OPEN_TOOLS",    "OPEN_BUILD",     "CLOSE_BUILD",
                                                   "CREATE_FAMILY", "OPEN_PRECIOUS_STONE", "OPEN_WANT_EAT",
                                                   "FAST_HINT",     "MINI_GAME",      "FAST_MINI_GAME", "END_GAME"};
    std::set<std::string> opened;  // OPEN_BUILD cells of the tasks so far
    auto open = [&](const TiXmlElement* list) {
        // A null list is allowed and opens nothing, so callers may pass the result of
        // FirstChildElement unchecked.
        for (const TiXmlElement* c = list ? list->FirstChildElement("cell") : nullptr; c; c = c->NextSiblingElement("cell"))
            if (c->Attribute("command") && std::strcmp(c->Attribute("command"), "OPEN_BUILD") == 0 && c->Attribute("cell"))
                opened.insert(c->Attribute("cell"));
    };
    for (const TiXmlElement* t = root ? root->FirstChildElement("task") : nullptr; t; t = t->NextSiblingElement("task")) {
        const std::string path = t->GetText() ? t->GetText() : "";
        TiXmlDocument task;
        if (!LoadXmlDocument(path, task) || !task.RootElement() ||
            std::strcmp(task.RootElement()->Value(), "task") != 0) {
            problems.push_back("task file " + path + " does not load");
            continue;
        }
        const TiXmlElement* file = task.RootElement();
        // A fire task whose camp cannot be built yet is never won: the chain stops there.
        open(file->FirstChildElement("start"));
        // This test stands between the two calls of open on purpose. A fire task may open the camp
        // in its own start commands, but what it opens on victory comes too late for itself and
        // counts from the next task on.
        if (file->Attribute("type") && std::strcmp(file->Attribute("type"), "fire") == 0 && !opened.count("CAMP_BASIS_1"))
            problems.push_back(path + ": fire task before the chain opens CAMP_BASIS_1");
        open(file->FirstChildElement("victory"));
        for (const char* key : {"text_task", "text_win", "text_task_hint", "text_win_hint"}) {
            const TiXmlElement* k = file->FirstChildElement(key);
            // The four texts are optional: a missing or empty element is no fault, but a key that
            // is given must be in the string table.
            if (k && k->GetText() && !strings.GetString(k->GetText()))
                problems.push_back(path + ": missing string key \"" + std::string(k->GetText()) + "\"");
        }
        // A kind the manager does not know loads no task: the chain stops.
        const std::string kind = file->Attribute("type") ? file->Attribute("type") : "";
        if (!kinds.count(kind))
            problems.push_back(path + ": unknown type \"" + kind + "\"");
        const TiXmlElement* types = file->FirstChildElement("types");
        // A comment or bare text is also a child node in TinyXML, and ToElement gives null for it;
        // FirstChild is therefore tested here, not FirstChildElement, which would skip over it.
        if (types && types->FirstChild() && !types->FirstChild()->ToElement())
            problems.push_back(path + ": <types> must start with an element");
        // A stock name outside the kind's column silently counts nothing.
        SCargo stock;
        // The stock is a scratch object and the amount is thrown away: only whether ReadTaskStock
        // knows the name in that column matters. Entries of the fire and clear_maize kinds are not
        // looked at.
        for (const TiXmlElement* e = types ? types->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            float amount = 0;
            if (kind == "build") {
                const char* name = e->GetText();
                if (!name || data.GetObjectTypeId(name) == NONE)
                    problems.push_back(path + ": unknown object type \"" + std::string(name ? name : "") + "\"");
            } else if (kind == "collection") {
                const char* name = e->GetText();
                if (!name || !ReadTaskStock(stock, name, TaskStockColumn::Collection, amount))
                    problems.push_back(path + ": \"" + std::string(name ? name : "") + "\" is no collection stock");
            } else if (kind == "gather_all") {
                const char* name = e->Attribute("type");
                // This kind keeps the name in an attribute, not in the element's text, and needs a
                // value attribute beside it.
                if (!name || !e->Attribute("value") || !ReadTaskStock(stock, name, TaskStockColumn::GatherAll, amount))
                    problems.push_back(path + ": \"" + std::string(name ? name : "") + "\" is no gather_all stock");
            }
        }
        if (const TiXmlElement* sprite = file->FirstChildElement("sprite")) {
            const TiXmlElement* texture = sprite->FirstChildElement("texture");
            const char* name = texture ? texture->GetText() : nullptr;
            // The picture is measured only in the else branch, where the sprite is known to exist,
            // because MostlyEmptyTaskPicture uses the pointer without a test.
            if (!name || !rm.GetSprite(name))
                problems.push_back(path + ": no sprite \"" + std::string(name ? name : "") + "\" for the picture");
            else if (const std::string empty = MostlyEmptyTaskPicture(sprite, rm.GetSprite(name)); !empty.empty())
                problems.push_back(path + ": " + empty);
        }
        // A misspelt name silently becomes the enum's none value.
        for (const char* list : {"start", "victory"}) {
            const TiXmlElement* l = file->FirstChildElement(list);
            for (const TiXmlElement* c = l ? l->FirstChildElement("cell") : nullptr; c; c = c->NextSiblingElement("cell")) {
                const std::string command = c->Attribute("command") ? c->Attribute("command") : "";
                if (!keywords.count(command))
                    problems.push_back(path + ": unknown command \"" + command + "\"");
                // Each row pairs an attribute with the lookup for its names and the number that
                // lookup gives for an unknown one. A want_eat name that GetFoodTypeId turns into 6
                // is reported, for instance. If an enum's none value changes, its number here has
                // to follow.
                const struct {
                    const char* attribute;
                    int none;
                    int (CGameData::*lookUp)(const std::string&) const;
                } names[] = {{"cell", NONE, &CGameData::GetObjectTypeId},
                             {"tools", 7, &CGameData::GetToolTypeId},
                             {"want_eat", 6, &CGameData::GetFoodTypeId},
                             {"hint", 60, &CGameData::GetHintId}};
                // Each attribute is optional, and an absent one is skipped. They are tried on
                // every cell whatever its command, so a wrong name is reported even beside a
                // command that is itself unknown.
                for (const auto& n : names)
                    if (const char* v = c->Attribute(n.attribute))
                        if ((data.*n.lookUp)(v) == n.none)
                            problems.push_back(path + ": " + command + " names unknown " + n.attribute + " \"" + v +
                                               "\"");
            }
        }
    }
    return problems;
}
