// The member body layers and portraits: the game forms these names at run
// time from the look, so the source scan cannot see them. They are formed
// here the way the body layers and portraits form them, over the real dress
// catalogues.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CBodyBacketEntity.h"

#include <set>

using namespace OrbinFramework;

namespace {

const char* const kDirections[] = {"Left", "Up", "Down", "LeftUp", "LeftDown"};
enum { kAll = 31, kNoDown = 30, kLeftOnly = 2 };
// Bits of kDirections in order: Left 2, Up 16, Down 1, LeftUp 8, LeftDown 4.
const int kDirectionBits[] = {2, 16, 1, 8, 4};

struct Activity {
    const char* word;
    int flags;
    int minFrames;  // the frame the game waits for, plus one
};

const Activity kAdult[] = {
    {"Walk", kAll, 1},        {"Chop", kLeftOnly, 16}, {"QuarryStone", kLeftOnly, 15}, {"GatherFruit", kLeftOnly, 1},
    {"Eat", kAll, 15},        {"Drink", kNoDown, 19},  {"Carry", kAll, 1},              {"Build", kAll, 9},
    {"Stamp", kAll, 1},       {"Curtsey", kAll, 1},    {"Intercourse", kAll, 1},        {"Fish", kLeftOnly, 13},
};

class BodyRule {
public:
    BodyRule(hgeResourceManager& rm, std::vector<std::string>& problems) : rm_(rm), problems_(problems) {}

    // A one-shot animation with at least min frames; null when unusable.
    hgeAnimation* Activity(const std::string& name, int minFrames) {
        hgeAnimation* a = rm_.GetAnimation(name.c_str());
        if (!a) {
            problems_.push_back("body layer \"" + name + "\" is not declared");
            return nullptr;
        }
        // A looping one never ends, and the bowing, feeding and love chains
        // wait for the end.
        if (a->GetMode() & HGEANIM_LOOP)
            problems_.push_back("body layer \"" + name + "\" must play once");
        if (a->GetFrames() < minFrames)
            problems_.push_back("body layer \"" + name + "\" needs at least " + std::to_string(minFrames) + " frames");
        return a;
    }

    // A layer drawn over the body: it lines up only with the same frames,
    // size, speed and hot spot.
    void Layer(const std::string& name, const std::string& bodyName, hgeAnimation* body) {
        hgeAnimation* a = Activity(name, 1);
        if (!a || !body) return;
        float ax, ay, bx, by;
        a->GetHotSpot(&ax, &ay);
        body->GetHotSpot(&bx, &by);
        if (a->GetFrames() != body->GetFrames() || a->GetWidth() != body->GetWidth() ||
            a->GetHeight() != body->GetHeight() || a->GetSpeed() != body->GetSpeed() || ax != bx || ay != by)
            problems_.push_back("body layer \"" + name + "\" does not line up with \"" + bodyName +
                                "\" (frames, size, fps or hot spot)");
    }

private:
    hgeResourceManager& rm_;
    std::vector<std::string>& problems_;
};

} // namespace

std::vector<std::string> DataCheck::BodyArt() const {
    std::vector<std::string> problems;
    CGameData& data = *GetGameData();
    for (auto* list : {&data.menDress, &data.menHair, &data.womenDress, &data.womenHair}) {
        for (auto* p : *list)
            delete p;
        list->clear();
    }
    data.LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
    data.LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
    hgeResourceManager rm(kScript);
    BodyRule rule(rm, problems);
    struct Sex {
        std::string word;
        const std::vector<SDressItem*>& dress;
        const std::vector<SDressItem*>& hair;
        int faces;
        int fishFrames;
    };
    for (const Sex& s : {Sex{"Man", data.menDress, data.menHair, 7, 13}, Sex{"Woman", data.womenDress, data.womenHair, 12, 27}}) {
        std::set<int> dressTypes, hairTypes;
        std::set<std::string> accessories;
        for (const SDressItem* d : s.dress) dressTypes.insert(d->type);
        for (const SDressItem* h : s.hair) {
            if (h->correct != "without") hairTypes.insert(h->type);
            if (h->correct == "bone") accessories.insert("Bone");
            if (h->correct == "flower") accessories.insert("Flower");
        }
        for (const Activity& a : kAdult) {
            const std::string act = a.word;
            // Carrying shows the walking hair and accessory.
            const std::string headAct = act == "Carry" ? "Walk" : act;
            const int minFrames = act == "Fish" ? s.fishFrames : a.minFrames;
            for (int d = 0; d < 5; ++d) {
                if (!(a.flags & kDirectionBits[d])) continue;
                const std::string dir = kDirections[d];
                const std::string bodyName = s.word + act + "Body" + dir;
                hgeAnimation* body = rule.Activity(bodyName, minFrames);
                for (int n : dressTypes)
                    rule.Layer(s.word + act + "Dress_" + std::to_string(n) + "_" + dir, bodyName, body);
                for (int n : hairTypes)
                    rule.Layer(s.word + headAct + "Hair_" + std::to_string(n) + "_" + dir, bodyName, body);
                for (const std::string& acc : accessories) rule.Layer(s.word + headAct + acc + dir, bodyName, body);
                // The basket and what it holds.
                const bool basket = act == "Carry" || act == "GatherFruit" || (act == "Fish" && s.word == "Woman");
                if (basket) rule.Layer(s.word + act + "Backet" + dir, bodyName, body);
                if (act == "Carry" || act == "GatherFruit")
                    for (int item = ITEM_BANANA; item < ITEM_NONE; ++item)
                        rule.Layer(s.word + act + CBodyBacketEntity::ItemNamePart(item) + dir, bodyName, body);
            }
        }
        // Children: one body for both sexes, the hair after the sex.
        for (const char* act : {"Stamp", "Walk", "SuckDummy"})
            for (const char* dir : kDirections) {
                const std::string bodyName = std::string("Baby12") + act + "Body" + dir;
                hgeAnimation* body = rule.Activity(bodyName, 1);
                rule.Layer(s.word + "Baby12" + act + "Hair" + dir, bodyName, body);
            }
        // Portraits: every face, and both hair halves of every hair that shows.
        std::vector<std::string> portraits;
        for (int f = 0; f < s.faces; ++f) portraits.push_back("Portrait" + s.word + "Face" + std::to_string(f));
        for (int n : hairTypes)
            for (const char* half : {"Back", "Front"}) portraits.push_back("Portrait" + s.word + half + std::to_string(n));
        for (const std::string& acc : accessories) portraits.push_back("Portrait" + s.word + acc);
        for (const std::string& p : portraits)
            if (!rm.GetSprite(p.c_str())) problems.push_back("portrait \"" + p + "\" is not declared");
    }
    // The child body is checked for each sex: report it once.
    std::vector<std::string> once;
    std::set<std::string> seen;
    for (const std::string& p : problems)
        if (seen.insert(p).second) once.push_back(p);
    return once;
}
