// Names the member windows, the object panel and the hint chain hold in
// tables, where the source scan cannot see them.
#include "DataCheck.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeStringTable.h"
#include "hud/info/ObjectPanelTable.h"
#include "tribe/SelectedMemberHints.h"
#include "world/FastHintChain.h"

using namespace OrbinFramework;

// Collects one line of text for each sprite or string key that the tables and lists below name and
// the data folder lacks. The resource script and the string table are opened once and asked first
// for the rows of three tables, then for names written out here, and last for the hot spot of one
// sprite. Nothing stops at the first fault, so one run reports them together, and an empty result
// means that each name was found.
std::vector<std::string> DataCheck::MemberWindows() const {
    std::vector<std::string> problems;
    hgeResourceManager rm(kScript);
    hgeStringTable strings(kStrings);
    // A null key passes without a report, so a row may leave a text out. The place is put in the
    // message because the key alone does not tell which row asked for it.
    auto key = [&](const char* k, const std::string& where) {
        if (k && !strings.GetString(k)) problems.push_back("missing string key \"" + std::string(k) + "\" (" + where + ")");
    };
    for (const SObjectPanelRow& row : ObjectPanelRows()) {
        const std::string where = "object panel, type " + std::to_string(row.type);
        // The icon, unlike the keys, is not optional here: it is looked up without a test for
        // null.
        if (!rm.GetSprite(row.icon)) problems.push_back("missing sprite \"" + std::string(row.icon) + "\" (" + where + ")");
        key(row.nameKey, where);
        key(row.descriptionKey, where);
        key(row.notAllowedKey, where);
    }
    for (const SFastHintStep& step : FastHintChain()) key(step.textKey, "hint chain, hint " + std::to_string(step.hint));
    for (const SSelectedHintRow& row : SelectedMemberHintRows())
        key(row.textKey, "selected member's hints, hint " + std::to_string(row.hint));
    // Keys the windows draw by name through their painter.
    for (const char* k :
         {"TEXT_PROFILE", "TEXT_AGE", "TEXT_YEARS", "TEXT_MONTHS", "TEXT_HUNGER", "TEXT_THIRST", "TEXT_VIVACITY",
          "TEXT_TIREDNESS", "TEXT_PROFESSION", "TEXT_LUMBERER", "TEXT_BUILDER", "TEXT_GETHERER", "TEXT_FISHERMAN",
          "TEXT_GETTER", "TEXT_SCORE_INFO_HUMAN", "RENAME", "ENTER_NEW_NAME", "TEXT_HUMAN_EXIST",
          "TEXT_NAME_BUILDING", "TEXT_DESCRIPTION_NAME_BUILDING", "TEXT_HINT_FAST_HUMAN_PANEL",
          "TEXT_HINT_FAST_SHAMAN_SYMBOL", "TEXT_HINT_FAST_NEXT_HUMAN_BTTN", "TEXT_HINT_FAST_NEXT_HUMAN_QUICKLY",
          "TEXT_HINT_FAST_OWN_NEEDS", "TEXT_HINT_FAST_INFORMATION_BUTTON", "TEXT_HINT_FAST_ILL_SYMBOL",
          "TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN", "TEXT_HINT_FAST_RENAME_HUMAN", "TEXT_HINT_FAST_SKILLS",
          "TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK"})
        key(k, "member windows");
    for (const char* sprite : {"InterfaceBoneBasis", "InterfaceBoneMaska", "WindowUser", "BilletFamily",
                               "BoneEmptyProfession", "BoneFullProfession", "LoadPart", "WindowOptimal"})
        if (!rm.GetSprite(sprite)) problems.push_back("missing sprite \"" + std::string(sprite) + "\" (member windows)");
    // The meter reveals the filling from its left edge only with the hot
    // spot at its top-left corner.
    if (hgeSprite* mask = rm.GetSprite("InterfaceBoneMaska")) {
        // A missing mask has already been reported by the loop above, so this block is just
        // skipped for it.
        float hx = 0, hy = 0;
        mask->GetHotSpot(&hx, &hy);
        if (hx != 0 || hy != 0) problems.push_back("InterfaceBoneMaska: hot spot not at (0, 0)");
    }
    return problems;
}
