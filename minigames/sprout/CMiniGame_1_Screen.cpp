/*
 * Plays one sprout level: a sprout grows from the seed through turnable pieces until it reaches
 * the end cell or a piece it cannot enter. LoadLevel() lets the parser fill the grid, then
 * scrambles it and opens the first move. Update() turns clicked pieces and grows the current one,
 * and StepSprout() passes the growth on to the neighbour. Both outcomes lead to EndLevel(), whose
 * window reports back through OnAnswer(), which leaves the screen. The flags over, won and
 * closeWhenFaded stop play once one of them is set.
 */
#include "minigames/sprout/CMiniGame_1_Screen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/sprout/CBackgroundSproutEntity.h"
#include "minigames/sprout/CButterfly.h"
#include "minigames/sprout/CMiniGame_1_Parser.h"
#include "minigames/sprout/CPieceEntity.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/sprout/CTextBonusEntity.h"
#include "minigames/sprout/FlowerSprite.h"
#include "platform/hge/hge.h"
#include "platform/os/StdRandom.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

constexpr int kButterflies = 5;
constexpr float kSproutResultLayer = 43.0f;

// The presence of a play root separates the island game from free play; score, experience and
// cargo are counted only with one.
bool InGame() { return GetGameData()->playScreen != nullptr; }

}  // namespace

CMiniGame_1_Screen::CMiniGame_1_Screen(const std::string& entityName) : CScreenEntity(entityName) {
    backButton = new CMyButtonEntity("Menu", this);
    backButton->SetSprite("ButtonWhite");
    backButton->colour = 0xFFB0DE18;
    backButton->AttachTo(this);
    backButton->SetPosition(70.0f, 45.0f);
    backButton->SetOrder(1.0f);
    backButton->SetHitSize(130.0f, 60.0f);
    backButton->SetCaption("BACK");
    backButton->hotKeys.push_back(HGEK_ESCAPE);
    AddToManager(engine, backButton);

    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);

    // Also holds the level number: LoadLevel(), the flower choice, Win() and the level display all
    // read levelIndex from it, so it must be set before LoadLevel().
    seedField = new CFieldScreen("SeedField", this);
    seedField->AttachTo(this);
    seedField->SetLayer(3.0f);
    AddToManager(engine, seedField);

    auto* sky = new CBackgroundSproutEntity("Clouds", 70.0f, 0xFF4265BA, 0xFF62B6DB);
    sky->AttachTo(this);
    sky->SetOrder(-100.0f);
    AddToManager(engine, sky);
    for (int i = 0; i < kButterflies; ++i) {
        auto* butterfly = new CButterfly(StdRand() % 5);
        butterfly->AttachTo(this);
        butterfly->SetOrder(100.0f + static_cast<float>(i));
        AddToManager(engine, butterfly);
    }
    startText = new CBestTextEntity;
    startText->engineFont = LookupFont(engine, "Main");
    startText->text = TextOrEmpty(engine, "TEXT_SPROUT_CLICK_TO_START");
    startText->AttachTo(this);
    startText->SetLayer(41.5f);
    startText->SetPosition(400.0f, 300.0f);
    AddToManager(engine, startText);
}

// Columns are the outer index, so cells are addressed as grid[x][y]; 13 x 10 makes 13 vectors of
// 10 null pointers. Pieces from an earlier grid are not killed here.
void CMiniGame_1_Screen::SetFieldSize(int width, int height) {
    grid.assign(static_cast<size_t>(width), std::vector<CPieceEntity*>(static_cast<size_t>(height), nullptr));
}

void CMiniGame_1_Screen::AddPiece(int cx, int cy, int role, int kind) {
    if (cx < 0 || cx >= static_cast<int>(grid.size()) || cy < 0 || cy >= static_cast<int>(grid[cx].size())) return;
    hgeSprite* line = LookupSprite(engine, "SproutLine");
    const float w = line ? line->GetWidth() : 60.0f;
    const float h = line ? line->GetHeight() : 60.0f;
    const float columns = static_cast<float>(grid.size());
    const float rows = static_cast<float>(grid[0].size());
    auto* piece = new CPieceEntity(role, kind);
    piece->AttachTo(this);
    // The grid is laid out around the centre as it stands now; changing the centre later moves no
    // piece. With cells 60 wide, 13 columns and centreX 400, column 0 lies at 10 and column 12 at
    // 730.
    piece->SetPosition(centreX - columns * w / 2 + w * cx, centreY - rows * h / 2 + h * cy);
    piece->SetLayer(41.0f);
    AddToManager(engine, piece);
    grid[cx][cy] = piece;
    // The seed is where growth begins, already half grown. If a level has several, the last one
    // placed becomes current.
    if (role == CPieceEntity::ROLE_SEED) {
        current = piece;
        piece->growth = 0.5f;
    } else if (role == CPieceEntity::ROLE_END) {
        piece->flowerSprite = GetFlowerSprite(seedField ? seedField->levelIndex : 0).sprite;
    }
}

// A bonus for an empty cell or one outside the grid is dropped silently.
void CMiniGame_1_Screen::SetBonus(int cx, int cy, const std::string& key) {
    if (CPieceEntity* piece = GetPieceAt(static_cast<float>(cx), static_cast<float>(cy))) piece->bonusKey = key;
}

CPieceEntity* CMiniGame_1_Screen::GetPieceAt(float cx, float cy) const {
    // Negative values are refused before the casts, since -1 has no valid size_t index. The empty
    // test also protects grid[0] below.
    if (grid.empty() || cx < 0.0f || cy < 0.0f) return nullptr;
    if (cx >= static_cast<float>(grid.size()) || cy >= static_cast<float>(grid[0].size())) return nullptr;
    return grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
}

void CMiniGame_1_Screen::LoadLevel() {
    const int level = seedField ? seedField->levelIndex : 0;
    // The sign is tested before the cast, which would turn -1 into a huge level number.
    const SLevelInfo* entry =
        level >= 0 ? GetGameData()->GetLevelPath(MAGIC_PLACE_SPROUT, static_cast<unsigned>(level)) : nullptr;
    if (!entry) {
        LogLevelNotRead("", "the level list has no level " + std::to_string(level + 1));
        return;
    }
    auto* parser = new CMiniGame_1_Parser(this, entry->path);
    // Judged by what it built, not by the result: a file that breaks after
    // its grid still plays.
    ParseXMLFile(entry->path, *parser);
    delete parser;
    // Order matters: scrambling after OpenFirstMove() could close the way it has just opened.
    Scramble();
    OpenFirstMove();

    // These checks only log. Without a seed current stays null, which Update() tests before
    // growing anything.
    bool hasEnd = false;
    for (const auto& column : grid)
        for (const CPieceEntity* piece : column)
            if (piece && piece->role == CPieceEntity::ROLE_END) hasEnd = true;
    if (grid.empty())
        LogLevelNotRead(entry->path, "it has no grid");
    else if (!current)
        LogLevelNotRead(entry->path, "it has no seed");
    else if (!hasEnd)
        LogLevelNotRead(entry->path, "it has no end cell");
}

void CMiniGame_1_Screen::Scramble() {
    for (auto& column : grid)
        for (CPieceEntity* piece : column) {
            if (!piece || piece->role == CPieceEntity::ROLE_END) continue;
            // One to three turns, never none. End cells are left as they are, while the seed is
            // turned like the others.
            const int turns = StdRand() % 3 + 1;
            for (int k = 0; k < turns; ++k) piece->Turn(false);
        }
}

// Turns the piece directly above the seed until one of its two sides faces south, towards the
// seed. Four tries at most, so a piece that never gets such a side cannot hang the loop. A seed in
// the top row, or one with an empty cell above it, is left alone.
void CMiniGame_1_Screen::OpenFirstMove() {
    for (auto& column : grid) {
        for (size_t y = 0; y < column.size(); ++y) {
            if (!column[y] || column[y]->role != CPieceEntity::ROLE_SEED) continue;
            if (y > 0 && column[y - 1]) {
                CPieceEntity* above = column[y - 1];
                for (int k = 0; k < 4; ++k) {
                    if (above->entry == CPieceEntity::SIDE_SOUTH || above->exit == CPieceEntity::SIDE_SOUTH) break;
                    above->Turn(false);
                }
            }
            break;
        }
    }
}

void CMiniGame_1_Screen::LogLevelNotRead(const std::string& path, const std::string& reason) {
    const std::string line = "Sprout level " + path + " is not played: " + reason;
    if (engine && engine->hge) engine->hge->System_Log("-ERROR: %s", line.c_str());
    GetHtmlLog()->Error(line);
}

// Searches the whole grid by pointer; cx and cy are untouched when the piece is not found.
bool CMiniGame_1_Screen::FindCell(const CPieceEntity* piece, int& cx, int& cy) const {
    for (size_t x = 0; x < grid.size(); ++x)
        for (size_t y = 0; y < grid[x].size(); ++y)
            if (grid[x][y] == piece) {
                cx = static_cast<int>(x);
                cy = static_cast<int>(y);
                return true;
            }
    return false;
}

// Progress is recorded for the current player in free play too, unlike the experience and cargo
// that EndLevel() pays only with a play root.
void CMiniGame_1_Screen::Win() {
    EndLevel(true);
    won = true;
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
        player->AdvanceLevel(MAGIC_PLACE_SPROUT, static_cast<unsigned>(seedField ? seedField->levelIndex : 0));
}

void CMiniGame_1_Screen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Placed after the base update, so the screen itself is still updated once play has ended,
    // while a level can be neither won nor lost twice.
    if (over || won || closeWhenFaded) return;
    HGE* hge = engine ? engine->hge : nullptr;
    if (hge && hge->Input_KeyDown(HGEK_LBUTTON)) {
        for (auto& column : grid)
            for (CPieceEntity* piece : column) {
                if (!piece || !piece->IsUnderCursor()) continue;
                piece->Turn(true);
                break;
            }
        // The click that starts the level also turns the piece it lands on. Later clicks find
        // startText already null.
        started = true;
        if (startText) startText->Kill();
        startText = nullptr;
    }
    float excess = 0.0f;
    // At speed 10 the step is dt / 3, so a frame of 0.03 adds 0.01. What the piece could not take
    // comes back as excess and goes to the next one.
    if (current && started) excess = current->Grow(dt * speed / 10.0f / 3.0f);
    if (hge && hge->Ini_GetInt("DEBUG", "DebugInfo", 0) != 0 && hge->Input_KeyDown(HGEK_F1)) {
        Win();
        return;
    }
    // An exact comparison: it relies on Grow() leaving a full piece at precisely 1.0.
    if (current && current->growth == 1.0f) {
        if (current->role == CPieceEntity::ROLE_END) {
            Win();
            return;
        }
        StepSprout(excess);
        if (over) return;
    }
    // Two points per second, kept as a fraction until shown or paid: 45.4 seconds make 90.8, which
    // counts as 90.
    if (started && InGame()) score += 2.0f * dt;
}

void CMiniGame_1_Screen::StepSprout(float excess) {
    int cx = 0;
    int cy = 0;
    CPieceEntity* next = nullptr;
    if (FindCell(current, cx, cy)) {
        // Rows count downwards, so north lowers cy. A piece without an exit leads back to its own
        // cell, which has already grown and therefore ends the level below.
        switch (current->exit) {
            case CPieceEntity::SIDE_NORTH: --cy; break;
            case CPieceEntity::SIDE_SOUTH: ++cy; break;
            case CPieceEntity::SIDE_EAST: ++cx; break;
            case CPieceEntity::SIDE_WEST: --cx; break;
            default: break;
        }
        next = GetPieceAt(static_cast<float>(cx), static_cast<float>(cy));
    }
    // The side through which the neighbour must be open. A neighbour that is still turning counts
    // as closed, even if its sides would fit.
    const int facing = current->GetOppositeExit();
    // A grown piece is a dead end: taking it again would run the sprout
    // round its own path for ever.
    if (!next || next->growth != 0.0f || next->turnEffector || (next->exit != facing && next->entry != facing)) {
        over = true;
        EndLevel(false);
        return;
    }
    // Pieces can be passed in both directions. If the sprout comes in through the exit, the sides
    // are swapped, so that the exit is again the way on for the next step.
    if (next->exit == facing) next->SwapSides();
    current = next;
    // Carrying the remainder over keeps the sprout's pace from depending on where a frame happens
    // to end.
    current->Grow(excess);
    if (!current->bonusKey.empty()) TakeBonus(*current);
}

void CMiniGame_1_Screen::TakeBonus(CPieceEntity& piece) {
    // The label needs the key, so it is created before the key is cleared at the end; clearing it
    // prevents a second payment.
    auto* text = new CTextBonusEntity(piece.GetAbsoluteX(), piece.GetAbsoluteY(), piece.bonusKey);
    text->AttachTo(this);
    text->SetOrder(1.0f);
    AddToManager(engine, text);
    if (InGame()) {
        // Collected in bonusStock only. EndLevel() moves it to the player's cargo after a win, so
        // a lost level yields nothing.
        if (piece.bonusKey == "TEXT_MATCH3_WOOD_BONUS")
            bonusStock.AddWood(1);
        else if (piece.bonusKey == "TEXT_MATCH3_STONE_BONUS")
            bonusStock.AddStones(1);
        else if (piece.bonusKey == "TEXT_MATCH3_SKINES_BONUS")
            bonusStock.AddSkins(1);
    }
    piece.bonusKey.clear();
}

void CMiniGame_1_Screen::EndLevel(bool levelWon) {
    std::string text = TextOrEmpty(engine, levelWon ? "LEVELCOMPLETE" : "GAME_OVER");
    if (levelWon && InGame()) {
        // The fraction is cut off here, so the text and the experience paid show the same whole
        // number.
        const int points = static_cast<int>(score);
        text = FillNumber(TextOrEmpty(engine, "LEVEL_COMPLETE_SKILL"), points);
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) {
            player->AddExperience(points);
            player->Cargo.Add(bonusStock);
        }
    }
    auto* window = new CWinMiniGameScreen("WinScreen", this);
    window->SetText(text, hgeVector(0.0f, -110.0f));
    window->SetLayer(kSproutResultLayer);
    AddToManager(engine, window);
    PlayDialogSound(engine, levelWon ? "LevelComplete" : "GameOver");
    // From here on the result window is the way out; the pointer is dropped because the button is
    // fading away.
    if (backButton) backButton->FadeOut();
    backButton = nullptr;
}

void CMiniGame_1_Screen::OnAnswer(const std::string& dialogName, bool yes) {
    // Any answer from the result window leaves, but the escape question needs a yes.
    if (dialogName != "WinScreen" && !(dialogName == "Q_ESCAPE_MINI_GAME" && yes)) return;
    // A screen already on its way out ignores further answers; otherwise a second level select
    // could be opened.
    if (closeWhenFaded) return;
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    // With a play root the root starts the sprout game again; free play has none, so the level
    // select is created here.
    if (CPlayScreen* root = GetGameData()->playScreen) {
        root->StartMiniGame(MAGIC_PLACE_SPROUT);
    } else {
        auto* select = new CStartSproutScreen("terrain");
        select->SetLayer(47.0f);
        AddToManager(engine, select);
    }
    // Keeps fading out.
    paused = false;
}

void CMiniGame_1_Screen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "Menu") return;
    PlayDialogSound(engine, "ButtonPress");
    // BACK acts as an escape question already answered with yes; no question is shown.
    OnAnswer("Q_ESCAPE_MINI_GAME", true);
}

void CMiniGame_1_Screen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CMiniGame_1_Screen::OnActivate() {
    if (!closeWhenFaded) paused = false;
}

void CMiniGame_1_Screen::OnDeactivate() {
    // Pausing a closing screen would stop its fade, so activation changes are ignored from then
    // on.
    if (!closeWhenFaded) paused = true;
}

void CMiniGame_1_Screen::Render() {
    const float a = GetAbsoluteAlpha();
    if (hgeSprite* background = LookupSprite(engine, "BackgroundSprout")) {
        background->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        background->Render(400.0f, 300.0f);
    }
    if (hgeFont* main = LookupFont(engine, "Main")) {
        main->SetColor(ScaleAlpha(0xFFFF0000, a));
        main->Render(100.0f, 235.0f, 2, TextOrEmpty(engine, "TEXT_SCORE").c_str());
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    // Without this font the score and level numbers are left out; the background and the score
    // heading are already drawn.
    if (!font) return;
    font->SetColor(ScaleAlpha(0xFFFFFF00, a));
    font->Printf(100.0f, 275.0f, 2, "%d", static_cast<int>(score));
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    // The font comes from the shared registry, so the scale is put back to 1 afterwards; otherwise
    // other text in this font would also be drawn at 0.8.
    font->scale = 0.8f;
    font->Printf(100.0f, 320.0f, 2, "%s %d", TextOrEmpty(engine, "TEXT_MATCH3_LEVEL").c_str(),
                 (seedField ? seedField->levelIndex : 0) + 1);
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
