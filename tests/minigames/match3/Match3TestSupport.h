// Shared set-up of the match-3 board tests: the mini-game test set-up with
// the board's sounds, a small resource script (a 50-px "Cell", piece
// texture, chain, chest, tiger) and strings; boards written as rows of
// characters; a listener that records the field's reports.
#pragma once

#include "minigames/kit/MiniGameTest.h"

#include "minigames/kit/CFieldListener.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CLockItem.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/CStoneEntity.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"

#include <cctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace match3_test {

using namespace OrbinFramework;

// Records the field's reports in order.
class ReportLog : public CFieldListener {
public:
    void OnFieldClosed() override { reports.push_back("closed"); }
    void OnLevelComplete() override { reports.push_back("complete"); }
    void OnLevelFailed() override { reports.push_back("failed"); }
    void OnTimeBonusCounted() override { reports.push_back("counted"); }
    std::vector<std::string> reports;
};

constexpr float kStep = 0.01f;

class Match3Test : public minigame_test::MiniGameTest {
protected:
    std::vector<std::string> Sounds() const override {
        return {"ButtonPress", "MouseOver", "HistoryCreate", "LifeLost", "ItemSlct", "ItemMism", "ItemDes",
                "FldOpen",     "FldClose",  "ChestOpn",      "LockOpen", "StoneDes", "ScoreCnt"};
    }
    std::string Strings() const override {
        return "[HGESTRINGTABLE]\nTEXT_MATCH3_COCO_BONUS=\"coconut\"\n"
               "TEXT_MATCH3_WOOD_BONUS=\"wood\"\nLEVELCOMPLETE=\"done\"\n"
               "LEVEL_COMPLETE_RESOURCE=\"done, paid\"\nGAME_OVER=\"lost\"\n"
               "TEXT_MATCH3_LEVEL_NOT_READ=\"unread\"\nTEXT_MATCH3_LEVEL=\"Level\"\n"
               "TEXT_HINT_STONE_DESTROY=\"stone hint\"\nTEXT_HINT_MACTH3_CHAIN=\"chain hint\"\n"
               "TEXT_HINT_MATCH3_MOTION=\"tiger hint\"\n"
               "TEXT_HINT_STONE_DESTROY_AFTER_KEY=\"after key hint\"\n";
    }
    // Tests that pay or record make their own player.
    bool WithPlayer() const override { return false; }

    std::string ResourceScript() override {
        folder.Write("unit.tga", TinyTga(50, 50));
        const std::string unit = folder.File("unit.tga");
        std::string script = "Texture \"unit\" { filename = \"" + unit + "\" }\n";
        for (const char* texture : {"CellSelect", "Chain", "Chest", "ChestOpen", "Shock", "WindowOptimal"})
            script += std::string("Texture \"") + texture + "\" { filename = \"" + unit + "\" }\n";
        for (const char* sprite : {"ButtonWhite", "WindowOptimal", "Background_Replace", "Cell", "PathTurn", "PathDirect", "PathPoint", "Part08", "Part09", "Trace",
                                   "StoneSprite"})
            script += std::string("Sprite \"") + sprite + "\" { texture = \"unit\" rect = 0, 0, 50, 50 hotspot = 25, 25 }\n";
        for (const char* anim : {"TigerWait", "TigerRight", "TigerForward", "TigerBack"})
            script += std::string("Animation \"") + anim +
                      "\" { texture = \"unit\" rect = 0, 0, 10, 10 frames = 2 fps = 4 }\n";
        return script;
    }

    void Frame(float dt = kStep, std::initializer_list<std::pair<int, bool>> keys = {}) {
        StepHeadlessFrame(*engine, mouseX, mouseY, keys, dt);
        EndSounds();
    }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void RunFor(float seconds, float dt = kStep) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
};

// The swap field that keeps playing on boards without stones unless told
// to use the real goal.
class PlayField : public CReplaceField {
public:
    using CReplaceField::CReplaceField;
    bool IsLevelComplete() override { return realGoal && CReplaceField::IsLevelComplete(); }
    bool realGoal = false;
};

// A swap field on a board written as rows: '-' no cell, '.' an empty cell,
// a lowercase letter a piece of that unit, an uppercase letter the same unit
// held by one chain on a stone, a digit a stone (with the piece of the row
// string "pieces" when given). The board is in play at once: no fly-in, no
// fill, pieces shown and idle.
class BoardTest : public Match3Test {
protected:
    PlayField* MakeBoard(const std::vector<std::string>& rows, const std::string& units = "abcdefg") {
        field = new PlayField("ReplaceField", &log);
        field->SetPosition(100, 100);
        Manager()->Add(field);
        for (char u : units) {
            auto type = std::make_unique<SUnitType>();
            type->unitChar = u;
            type->texture = "unit";
            field->unitTypes.push_back(std::move(type));
        }
        auto stoneType = std::make_unique<SStoneType>();
        stoneType->stoneChar = '1';
        stoneType->sprite = "StoneSprite";
        stoneType->content = "coco";
        field->stoneTypes.push_back(std::move(stoneType));
        const int h = static_cast<int>(rows.size());
        const int w = h ? static_cast<int>(rows[0].size()) : 0;
        field->SetSize(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char c = rows[y][x];
                if (c == '-') continue;
                field->CreateCell(x, y);
                field->GetCell(x, y)->SetPosition(x * 50.0f, y * 50.0f);
                if (std::isdigit(static_cast<unsigned char>(c))) {
                    field->PlaceStone(x, y, c);
                } else if (std::isupper(static_cast<unsigned char>(c))) {
                    PlaceChained(x, y, static_cast<char>(std::tolower(c)));
                } else if (c != '.') {
                    for (const auto& u : field->unitTypes)
                        if (u->unitChar == c) field->CreatePiece(x, y, *u);
                }
            }
        }
        for (CItemEntity* piece : field->pieces.cells)
            if (piece) piece->Show();
        for (CStoneEntity* stone : field->stones.cells)
            if (stone) stone->Show();
        field->cellsAppearing = -1;
        field->playing = true;
        // A still frame brings the board into the manager's update.
        StepHeadlessFrame(*engine, mouseX, mouseY, {}, 0.0f);
        return field;
    }

    // A piece of the unit held by one chain, with a stone under it.
    CLockItem* PlaceChained(int x, int y, char unit) {
        auto stoneType = std::make_unique<SStoneType>();
        stoneType->stoneChar = static_cast<char>('A' + (unit - 'a'));
        stoneType->sprite = "StoneSprite";
        stoneType->key = unit;
        stoneType->content = "wood";
        const char c = stoneType->stoneChar;
        field->stoneTypes.push_back(std::move(stoneType));
        field->PlaceStone(x, y, c);
        return dynamic_cast<CLockItem*>(field->GetItem(x, y));
    }

    // The board's unit characters as rows ('.' empty slot, '-' no cell).
    std::vector<std::string> Board() const {
        std::vector<std::string> rows;
        for (int y = 0; y < field->height; ++y) {
            std::string row;
            for (int x = 0; x < field->width; ++x) {
                CItemEntity* p = field->GetItem(x, y);
                row += !field->GetCell(x, y) ? '-' : (p ? static_cast<char>(p->unitChar) : '.');
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Steps until every piece is idle through two updates in a row and the
    // board is full, or the time runs out.
    bool Settle(float limit = 20.0f) {
        int quiet = 0;
        for (float t = 0; t < limit; t += kStep) {
            Frame();
            const bool full = Full();
            quiet = field->AreAllPiecesIdle() && full ? quiet + 1 : 0;
            if (quiet >= 2) return true;
        }
        return false;
    }
    bool Full() const {
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x)
                if (field->GetCell(x, y) && !field->GetItem(x, y)) return false;
        return true;
    }
    // Three idle or not pieces of one unit in a row or column.
    bool HasLine() const {
        auto at = [this](int x, int y) {
            CItemEntity* p = field->GetItem(x, y);
            return p ? p->unitChar : 0;
        };
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x) {
                const int c = at(x, y);
                if (c && ((at(x + 1, y) == c && at(x + 2, y) == c) || (at(x, y + 1) == c && at(x, y + 2) == c)))
                    return true;
            }
        return false;
    }
    // Screen centre of a cell.
    float CellX(int x) const { return 100.0f + x * 50.0f; }
    float CellY(int y) const { return 100.0f + y * 50.0f; }

    ReportLog log;
    PlayField* field = nullptr;
};

}  // namespace match3_test
