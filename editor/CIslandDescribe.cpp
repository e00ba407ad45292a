/*
 * Writes a loaded island out as description lines and checks such lines by baking them again.
 * Describe first makes sure the sea and size agree with the land classification, then writes the
 * view, objects, members and remaining entities, and last the painted impassable runs. Those runs
 * need a trial bake of the lines written so far, since they are the cells the bake does not make
 * itself. Verify bakes the whole text and compares the save documents of both worlds. Each bake
 * goes into a scratch world and changes the shared gopher places, so both methods copy that list
 * first and put it back after.
 */
#include "editor/CIslandDescribe.h"

#include "app/CGameData.h"
#include "app/FamilyRole.h"
#include "app/ObjectType.h"
#include "app/SDressItem.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Enough digits that the bake reads back the very float the file held.
std::string Number(float v) {
    // Nine significant digits are enough to tell any two floats apart, and 32 characters hold the
    // longest such number with its sign and exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

int Cell(float v) { return static_cast<int>(std::floor(v)); }

// Callers name T themselves, because the compiler cannot deduce it from a lambda passed as
// std::function. The first match wins, so equal catalogue entries give the lowest position; -1
// means no match.
template <typename T>
int IndexOf(const std::vector<T>& list, const std::function<bool(const T&)>& same) {
    for (size_t k = 0; k < list.size(); ++k)
        if (same(list[k])) return int(k);
    return -1;
}

// With no indent and no line breaks the text depends on the content alone and not on how deep the
// node sits, so two entries can be compared as strings.
std::string Print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return printer.CStr();
}

// What differs between two entries: attribute and child names, or the entry
// itself when one side has none.
std::string Differences(const TiXmlElement* a, const TiXmlElement* b) {
    // A set, so a name that differs more than once is listed once, in alphabetical order.
    std::set<std::string> names;
    for (const TiXmlAttribute* x = a->FirstAttribute(); x; x = x->Next()) {
        const char* other = b->Attribute(x->Name());
        if (!other || std::string(other) != x->Value()) names.insert(x->Name());
    }
    // Changed values were caught by the loop above; this one adds the attributes that a does not
    // have.
    for (const TiXmlAttribute* x = b->FirstAttribute(); x; x = x->Next())
        if (!a->Attribute(x->Name())) names.insert(x->Name());
    const TiXmlElement* cb = b->FirstChildElement();
    // Children are paired by position, not by name. The loop runs until both sides are used up, so
    // with two children against three the third is named from the longer side.
    for (const TiXmlElement* ca = a->FirstChildElement(); ca || cb;) {
        const TiXmlElement* shown = ca ? ca : cb;
        if (!ca || !cb || Print(*ca) != Print(*cb)) names.insert(shown->Value());
        ca = ca ? ca->NextSiblingElement() : nullptr;
        cb = cb ? cb->NextSiblingElement() : nullptr;
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The entry's name, its place and what names it.
std::string Label(const TiXmlElement* e) {
    // The first coordinate pair and the first naming attribute found win. An entry with i=3, j=7
    // and Name=Ana is labelled with its element name followed by " i=3,j=7 Name=Ana".
    std::string label = e->Value();
    static const char* const kPlaces[][2] = {{"i", "j"}, {"x", "y"}, {"pos_x", "pos_y"}, {"scr_x", "scr_y"}};
    for (const auto& place : kPlaces)
        if (const char* first = e->Attribute(place[0])) {
            const char* second = e->Attribute(place[1]);
            label += std::string(" ") + place[0] + "=" + first + "," + (second ? second : "?");
            break;
        }
    for (const char* key : {"Name", "texture", "id"})
        if (const char* v = e->Attribute(key)) {
            label += std::string(" ") + key + "=" + v;
            break;
        }
    return label;
}

}  // namespace

bool CIslandDescribe::CheckLand(const CTerrainEntity& world, std::string& error) const {
    // The sizes come first because the loops below index both grids with the bake's columns and
    // rows, and IsWater does no range check.
    if (world.GetColumns() != bake.Columns() || world.GetRows() != bake.Rows()) {
        error = "the island is " + std::to_string(world.GetColumns()) + " x " + std::to_string(world.GetRows()) +
                " cells; the island pictures are " + std::to_string(bake.Columns()) + " x " +
                std::to_string(bake.Rows());
        return false;
    }
    // Just water against not water is compared, so an impassable cell counts as land here. The
    // first cell that disagrees ends the check.
    for (int j = 0; j < bake.Rows(); ++j)
        for (int i = 0; i < bake.Columns(); ++i)
            if ((world.GetCellType(i, j) == DEEP_WATER) != bake.IsWater(i, j)) {
                error = "cell " + CellText(i, j) + (bake.IsWater(i, j) ? " is land on the sea of the island pictures"
                                                               : " is sea on the land of the island pictures") +
                        " (the pictures decide where the sea is)";
                return false;
            }
    return true;
}

// The lines gather in a local stream and reach out once every member has passed, so a refusal
// leaves out as it was.
bool CIslandDescribe::DescribeMembers(const CTerrainEntity& world, std::string& out, std::string& error) const {
    CGameData* data = GetGameData();
    std::ostringstream lines;
    for (const CHumanEntity* h : world.humans) {
        const bool man = h->IsMan();
        const SAppearance& look = h->appearance;
        const auto& dresses = man ? data->menDress : data->womenDress;
        const auto& hairs = man ? data->menHair : data->womenHair;
        // The description stores looks as positions from 0 in the catalogues of the member's own
        // sex, so the same number means different clothes for a man and a woman.
        const int dress = IndexOf<SDressItem*>(dresses, [&](SDressItem* const& d) { return d->Matches(look.dress); });
        const int hair = IndexOf<SDressItem*>(hairs, [&](SDressItem* const& d) { return d->Matches(look.hair); });
        const int body = IndexOf<uint32_t>(man ? data->menBodyColours : data->womenBodyColours,
                                           [&](const uint32_t& c) { return c == look.ColorBody; });
        if (dress < 0 || hair < 0 || body < 0) {
            error = "member " + std::to_string(h->id) + " (" + h->name + "): " +
                    (dress < 0 ? "dress" : hair < 0 ? "hair" : "body colour") + " not in the catalogues";
            return false;
        }
        // The bake takes a line as a list of words: a blank inside the name would push the voice
        // and facing one place along.
        if (h->name.empty() || h->name.find_first_of(" \t") != std::string::npos) {
            error = "member " + std::to_string(h->id) + ": the name \"" + h->name + "\" is not one word";
            return false;
        }
        // The order of these fields is the order of the "member" line in the description format;
        // change both together.
        lines << "member " << (man ? "man " : "woman ") << Cell(h->cell.x) << ' ' << Cell(h->cell.y) << ' ' << h->id
              << ' ' << Number(h->age) << ' ' << Number(h->endYear) << ' ' << dress << ' ' << hair << ' ' << body
              << ' ' << look.face << ' ' << h->name << ' ' << h->music.package << ' ' << h->facing << '\n';
    }
    // Couples only: children and other links are family the text cannot hold.
    for (const CHumanEntity* h : world.humans) {
        // Reading the links from the man's side writes a couple once. If man 3 and woman 8 link to
        // each other, "couple 3 8" comes out and her link back is passed over.
        if (!h->IsMan()) continue;
        for (const SFamilyMember& link : h->members)
            if (link.role == WIFE || link.role == HUSBAND) lines << "couple " << h->id << ' ' << link.id << '\n';
    }
    out += lines.str();
    return true;
}

bool CIslandDescribe::Describe(CTerrainEntity& world, std::string& text, std::string& error) {
    // text is assigned near the end, after the checks that can fail, so a false return leaves the
    // caller's string untouched.
    if (!CheckLand(world, error)) return false;
    std::ostringstream out;
    const float vx = world.x, vy = world.y;
    out << "view " << Number(vx) << ' ' << Number(vy) << '\n';
    for (const CObject* o : world.objects) {
        // Ferns get their own "grass" lines from world.grass below, so they are not written as
        // objects too.
        if (o->GetType() == FERN_HEALTH) continue;
        out << "object " << o->descriptionId << ' ' << Cell(o->GetCell().x) << ' ' << Cell(o->GetCell().y)
            << (o->buildState ? " site" : "") << '\n';
    }
    std::string members;
    if (!DescribeMembers(world, members, error)) return false;
    out << members;
    // The line carries all candidate cells of the tool, not the one cell it may be lying on.
    for (const CToolsEntity* t : world.tools) {
        out << "tool " << t->GetToolType();
        for (const hgeVector& c : t->candidateCells) out << ' ' << Cell(c.x) << ' ' << Cell(c.y);
        out << '\n';
    }
    // Wave positions are absolute, so the world's own position is taken off before dividing by the
    // cell size of 20. An offset of 250 gives 12.5, which is cell 12.
    for (const CWaveEntity* w : world.waves)
        out << "wave " << Cell((w->GetAbsoluteX() - world.GetAbsoluteX()) / 20.0f) << ' '
            << Cell((w->GetAbsoluteY() - world.GetAbsoluteY()) / 20.0f) << '\n';
    for (const CDinoEntity* d : world.dinosaurs)
        out << "dino " << d->kind << ' ' << Cell(d->GetCell().x) << ' ' << Cell(d->GetCell().y) << '\n';
    for (const CSkinesEntity* s : world.skins)
        out << "skin " << Cell(s->GetCell().x) << ' ' << Cell(s->GetCell().y) << '\n';
    for (const CGrassEntity* g : world.grass)
        out << "grass " << Cell(g->GetCell().x) << ' ' << Cell(g->GetCell().y) << (g->longevity ? " shaman" : "")
            << '\n';
    for (const CPuzzlePartEntity* s : world.preciousStones)
        out << "stone " << s->totem << ' ' << s->texture << ' ' << Cell(s->centre.x) << ' ' << Cell(s->centre.y)
            << '\n';
    // On its pass from where it is now, towards the end it faces.
    for (const CPterodactylEntity* p : world.pterodactyls)
        out << "ptero " << Cell((p->GetAbsoluteX() - world.GetAbsoluteX()) / 20.0f) << ' ' << Cell(p->GetCell().y)
            << ' ' << (p->GetFacing() > 0.0f ? int(CPterodactylEntity::kWestEnd) : int(CPterodactylEntity::kEastEnd))
            << '\n';
    // Places go before the gophers because a gopher must stand on a listed place. A line with two
    // numbers is a place; a third number, the facing, makes it a gopher.
    for (const hgeVector& p : GopherPositions()) out << "gopher " << Cell(p.x) << ' ' << Cell(p.y) << '\n';
    for (const CGopherEntity* g : world.gophers)
        out << "gopher " << Cell(g->GetCell().x) << ' ' << Cell(g->GetCell().y) << ' '
            << (g->GetFacing() < 0.0f ? -1 : 1) << '\n';
    // The text so far is itself the input of DescribeBlocks, which bakes it to learn which
    // impassable cells are already accounted for.
    text = out.str();
    text += DescribeBlocks(world, text);
    return true;
}

// The impassable cells the entities above do not make: painted with the brush.
std::string CIslandDescribe::DescribeBlocks(const CTerrainEntity& loaded, const std::string& entities) {
    // Copied before the bake, which empties the shared list.
    const std::vector<hgeVector> positions = GopherPositions();
    auto* made = new CTerrainEntity;
    if (loaded.engine && loaded.engine->entityManager) loaded.engine->entityManager->Add(made);
    std::string ignored;
    // A refused bake does not stop the description: the reason is dropped and the ownerless
    // impassable cells all count as painted. Verify passes the reason on when it bakes the text.
    const bool baked = bake.Build(entities, *made, ignored);
    std::ostringstream out;
    for (int i = 0; i < bake.Columns(); ++i)
        for (int j = 0; j < bake.Rows(); ++j) {
            // Painted means impassable on the loaded island, owned by no entity and not made
            // impassable by the bake. The row test must stay first, since the search for the end
            // of a run asks for the row after the last one.
            auto painted = [&](int row) {
                return row < bake.Rows() && loaded.GetCellType(i, row) == IMPASSABILITY &&
                       !loaded.cells.At(i, row).owner &&
                       (!baked || made->GetCellType(i, row) != IMPASSABILITY);
            };
            if (!painted(j)) continue;
            int last = j;
            while (painted(last + 1)) ++last;
            out << "impassable " << i << ' ' << j << ' ' << last << '\n';
            // Skips the rows just written. With rows 4 to 6 painted in column 10 the line is
            // "impassable 10 4 6", and the loop goes on at row 7.
            j = last;
        }
    // The scratch world must live until here, as painted reads its cells in the loops above.
    made->Kill();
    // The bake emptied the shared list; the loaded island keeps its own.
    GopherPositions() = positions;
    return out.str();
}

bool CIslandDescribe::Verify(CTerrainEntity& loaded, const std::string& text, std::vector<std::string>& dropped,
                             std::string& error) {
    TiXmlDocument before;
    // The loaded island is saved before the bake touches the shared gopher places, and the baked
    // one before they are put back, so each document is built with its own list in place.
    loaded.BuildSaveDocument(before);
    const std::vector<hgeVector> positions = GopherPositions();
    auto* made = new CTerrainEntity;
    if (loaded.engine && loaded.engine->entityManager) loaded.engine->entityManager->Add(made);
    const bool baked = bake.Build(text, *made, error);
    TiXmlDocument after;
    if (baked) made->BuildSaveDocument(after);
    // The cleanup comes before the result is looked at, so a refused bake also removes the scratch
    // world and restores the gopher places.
    made->Kill();
    GopherPositions() = positions;
    if (!baked) return false;

    const TiXmlElement* a = before.RootElement()->FirstChildElement("Main");
    const TiXmlElement* b = after.RootElement()->FirstChildElement("Main");
    for (const TiXmlElement* la = a->FirstChildElement(); la; la = la->NextSiblingElement()) {
        const TiXmlElement* lb = b->FirstChildElement(la->Value());
        if (!lb) continue;
        const TiXmlElement* eb = lb->FirstChildElement();
        // Lists are matched by name but entries by position, which relies on the description
        // keeping the order of entities. With three entries against two, the third is reported as
        // not made; nothing is realigned after a gap.
        for (const TiXmlElement* ea = la->FirstChildElement(); ea || eb;) {
            if (!ea) {
                dropped.push_back(std::string(la->Value()) + ": " + Label(eb) + " is made by the bake");
            } else if (!eb) {
                dropped.push_back(std::string(la->Value()) + ": " + Label(ea) + " is not made by the bake");
            } else if (Print(*ea) != Print(*eb)) {
                dropped.push_back(std::string(la->Value()) + ": " + Label(ea) + ": " + Differences(ea, eb) +
                                  " not held; made as the bake makes them");
            }
            ea = ea ? ea->NextSiblingElement() : nullptr;
            eb = eb ? eb->NextSiblingElement() : nullptr;
        }
    }
    // Differences do not make this false: true means that the text baked, and dropped tells what
    // it could not carry.
    return true;
}

}  // namespace OrbinFramework
