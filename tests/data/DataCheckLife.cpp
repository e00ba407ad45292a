// The data rules of the living tribe's art and footprints: the curtains hang
// on their huts, the camp's fire burns on one of its own cells, the swing
// child's layers line up, a swing fits on the kindergarten's play cells and
// the sleep and fire particles never end.
#include "DataCheck.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/os/PathResolver.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace OrbinFramework;

namespace {

char CellAt(const SObjectDescription& d, int a, int b) {
    if (a < 0 || b < 0 || a >= static_cast<int>(d.field.size())) return '-';
    const std::string& column = d.field[a];
    return b < static_cast<int>(column.size()) ? column[b] : '-';
}

// Left, top, right, bottom of a picture drawn at the point with its hot spot.
struct Box {
    float l, t, r, b;
};
Box Placed(float x, float y, float w, float h, float hx, float hy) { return {x - hx, y - hy, x - hx + w, y - hy + h}; }

}  // namespace

std::vector<std::string> DataCheck::LifeArt() const {
    std::vector<std::string> problems;
    CGameData& data = *GetGameData();
    hgeResourceManager rm(kScript);
    for (SObjectDescription* d : data.objectDescriptions) delete d;
    data.objectDescriptions.clear();
    for (const char* f : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        data.LoadObjectDescriptions(f);

    // A curtain off its hut's picture hangs in the air beside it.
    const struct {
        int hut;
        const char* curtain;
        float x, y;
    } curtains[] = {{HUT_1, "Hut_1Curtain", 33, 37}, {HUT_SHAMAN, "Hut_ShamanCurtain", 22, -12}};
    for (const auto& c : curtains) {
        const SObjectDescription* d = data.GetObjectDescriptionByType(c.hut);
        hgeSprite* hut = d ? rm.GetSprite(d->texture.c_str()) : nullptr;
        hgeAnimation* curtain = rm.GetAnimation(c.curtain);
        if (!hut || !curtain) {
            problems.push_back(std::string(c.curtain) + ": no hut picture or no curtain animation");
            continue;
        }
        float hx, hy, cx, cy;
        hut->GetHotSpot(&hx, &hy);
        curtain->GetHotSpot(&cx, &cy);
        const Box h = Placed(0, 0, hut->GetWidth(), hut->GetHeight(), hx, hy);
        const Box k = Placed(c.x, c.y, curtain->GetWidth(), curtain->GetHeight(), cx, cy);
        if (k.l < h.l || k.t < h.t || k.r > h.r || k.b > h.b)
            problems.push_back(std::string(c.curtain) + " hangs outside its hut's picture");
    }

    // The fire burns 77 px right of the anchor: on the cell 3 to its right,
    // which must be the camp's own, not open ground.
    for (int type : {CAMP, CAMP_BASIS_1, CAMP_BASIS_2}) {
        const SObjectDescription* d = data.GetObjectDescriptionByType(type);
        if (!d) continue;
        float a = 0, b = 0;
        d->FindFirstFootprintCell(a, b);
        const char fireCell = CellAt(*d, static_cast<int>(a) + 3, static_cast<int>(b));
        if (fireCell != 'T' && fireCell != 'X')
            problems.push_back(data.GetObjectTypeName(type) + ": the fire's cell is not one of the camp's");
    }

    // The body, its shadow and the hair are one picture drawn in layers.
    hgeAnimation* body = rm.GetAnimation("Baby12SwingBodyDown");
    for (const char* name : {"ManBaby12SwingHairDown", "WomanBaby12SwingHairDown"}) {
        hgeAnimation* hair = rm.GetAnimation(name);
        if (!body || !hair) {
            problems.push_back(std::string("swing child: no Baby12SwingBodyDown or ") + name);
            continue;
        }
        float bx, by, hx, hy;
        body->GetHotSpot(&bx, &by);
        hair->GetHotSpot(&hx, &hy);
        if (body->GetFrames() != hair->GetFrames() || body->GetWidth() != hair->GetWidth() ||
            body->GetHeight() != hair->GetHeight() || std::fabs(body->GetSpeed() - hair->GetSpeed()) > 1e-3f ||
            bx != hx || by != hy)
            problems.push_back(std::string(name) + " does not line up with Baby12SwingBodyDown");
    }

    // Swings are placed only on play cells: one must fit there somewhere.
    const SObjectDescription* swing = data.GetObjectDescriptionByType(SWING);
    const SObjectDescription* kinder = data.GetObjectDescriptionByType(KINDER_GARTEN);
    if (swing && kinder) {
        const int kw = static_cast<int>(kinder->field.size()), sw = static_cast<int>(swing->field.size());
        const int kh = kw ? static_cast<int>(kinder->field[0].size()) : 0;
        const int sh = sw ? static_cast<int>(swing->field[0].size()) : 0;
        bool fits = false;
        for (int oy = 0; oy + sh <= kh && !fits; ++oy)
            for (int ox = 0; ox + sw <= kw && !fits; ++ox) {
                fits = true;
                for (int a = 0; a < sw && fits; ++a)
                    for (int b = 0; b < sh && fits; ++b) {
                        const char s = CellAt(*swing, a, b);
                        fits = s == '0' || s == '-' || CellAt(*kinder, ox + a, oy + b) == 'K';
                    }
            }
        if (!fits) problems.push_back("SWING fits nowhere on the kindergarten's play cells");
    }

    // The sleepers' "Z"s and the camp fire go on until the code kills them.
    for (const char* psi : {"data\\Particle\\sleeping.psi", "data\\Particle\\fire_camp.psi"}) {
        std::ifstream in(PathResolver::Resolve(psi), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.size() != 128) {
            problems.push_back(std::string(psi) + " is not 128 bytes");
            continue;
        }
        float lifetime;
        std::memcpy(&lifetime, bytes.data() + 8, 4);
        if (lifetime != -1.0f) problems.push_back(std::string(psi) + " ends by itself: its lifetime is not -1");
    }
    return problems;
}
