// The member body layers and portraits: the game forms these names at run
// time from the look, so the source scan cannot see them. The body layers
// give their names through their own naming table, here applied to the real
// dress catalogues; portraits are formed as the portrait forms them.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CAnimStateBody.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <set>

using namespace OrbinFramework;

namespace {

using SActivityName = CPartBodyEntity::SActivityName;

// Ages the body layers are built for: an adult's set and a child's.
constexpr float kAdultAge = 20.0f;
constexpr float kChildAge = 5.0f;

// The frame an activity's sound or delivery waits for, plus one.
int MinFrames(int slot, bool man) {
    switch (slot) {
        case CPartBodyEntity::SLOT_CHOP: return 16;
        case CPartBodyEntity::SLOT_QUARRY_STONE: return 15;
        case CPartBodyEntity::SLOT_EAT: return 15;
        case CPartBodyEntity::SLOT_DRINK: return 19;
        case CPartBodyEntity::SLOT_BUILD: return 9;
        case CPartBodyEntity::SLOT_FISH: return man ? 13 : 27;
        default: return 1;
    }
}

std::string FullName(const std::string& sex, const SActivityName& a, int direction) {
    return (a.sexWord ? sex : std::string()) + a.name + CAnimStateBody::DirectionWord(direction);
}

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
    };
    for (const Sex& s : {Sex{"Man", data.menDress, data.menHair, 7}, Sex{"Woman", data.womenDress, data.womenHair, 12}}) {
        const bool man = s.word == "Man";
        std::set<int> dressTypes, hairTypes;
        std::set<std::string> accessories;
        for (const SDressItem* d : s.dress) dressTypes.insert(d->type);
        for (const SDressItem* h : s.hair) {
            if (h->correct != "without") hairTypes.insert(h->type);
            if (h->correct == "bone") accessories.insert("Bone");
            if (h->correct == "flower") accessories.insert("Flower");
        }
        // What an adult wears over the body, named as the layers name it.
        std::vector<std::vector<SActivityName>> over;
        for (int n : dressTypes) over.push_back(CPartBodyEntity::ActivityNames(kAdultAge, "Dress", n));
        for (int n : hairTypes) over.push_back(CPartBodyEntity::ActivityNames(kAdultAge, "Hair", n));
        for (const std::string& acc : accessories) over.push_back(CPartBodyEntity::ActivityNames(kAdultAge, acc, 0));
        over.push_back(CBodyBacketEntity::BasketNames(man));
        for (const SActivityName& b : CPartBodyEntity::ActivityNames(kAdultAge, "Body", 0))
            for (int d = 0; d < CAnimStateBody::DIR_COUNT; ++d) {
                const int flag = CAnimStateBody::DirectionFlag(d);
                if (!(b.flags & flag)) continue;
                const std::string bodyName = FullName(s.word, b, d);
                hgeAnimation* body = rule.Activity(bodyName, MinFrames(b.slot, man));
                for (const auto& layer : over)
                    for (const SActivityName& a : layer)
                        if (a.slot == b.slot && (a.flags & flag)) rule.Layer(FullName(s.word, a, d), bodyName, body);
                // What the basket holds while carrying and while gathering.
                for (int state : {TAKE_GATHER_STATE, GATHER_FRUITS_BANANAS}) {
                    if (CPartBodyEntity::GetActivity(state) != b.slot) continue;
                    for (int item = ITEM_BANANA; item < ITEM_NONE; ++item) {
                        int flags = 0;
                        const std::string overlay = CBodyBacketEntity::ItemOverlayName(state, item, &flags);
                        if (!overlay.empty() && (flags & flag))
                            rule.Layer(s.word + overlay + CAnimStateBody::DirectionWord(d), bodyName, body);
                    }
                }
            }
        // Children: one body for both sexes, the hair after the sex.
        const std::vector<SActivityName> childHair = CPartBodyEntity::ActivityNames(kChildAge, "Hair", 0);
        for (const SActivityName& b : CPartBodyEntity::ActivityNames(kChildAge, "Body", 0))
            for (int d = 0; d < CAnimStateBody::DIR_COUNT; ++d) {
                if (!(b.flags & CAnimStateBody::DirectionFlag(d))) continue;
                const std::string bodyName = FullName(s.word, b, d);
                hgeAnimation* body = rule.Activity(bodyName, 1);
                for (const SActivityName& h : childHair)
                    if (h.slot == b.slot) rule.Layer(FullName(s.word, h, d), bodyName, body);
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
