// The game's own application object with the build's real data (art, fonts,
// string table), emptied of its start-up screens so that one built screen at
// a time can be put up, faded in and drawn. Headless by default; the
// screenshots use the real window. Tests run from the build folder, where
// the generated data lies.
#pragma once

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/entity/CSpriteEntity.h"
#include "minigames/match3/CTextMatch3Entity.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CCreditsScreen.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CMiniGameScreen.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayersScreen.h"
#include "frontend/CQuestionContScreen.h"
#include "frontend/CZeltLogoScreen.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "editor/CBuildEditorScreen.h"
#include "editor/CMapEditorScreen.h"
#include "editor/CMouseTypeEntity.h"
#include "editor/EditorTables.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/hge/hgeRect.h"
#include "world/CTerrainEntity.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/CQuestionHintScreen.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/member/CInfoMainHumanScreen.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CTaskManager.h"
#include "objects/CBuildScreen.h"
#include "objects/CButtonBuildEntity.h"
#include "objects/CPterodactylEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "app/SCargo.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "world/FastHintChain.h"
#include "world/CToolsEntity.h"
#include "hud/story/StorySlides.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "hud/tools/CToolsScreen.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "tribe/CPuzzlePartEntity.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/animals/CBttnFoot.h"
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/gomoku/CChoiceGomokuScreen.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CGomokuScreen.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "minigames/puzzle/CTheGameScreenPuzzle.h"
#include "minigames/compare/CCompareScreen.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "minigames/sprout/SproutSolver.h"
#include "minigames/tails/CBttnTail.h"
#include "minigames/tails/CTailsScreen.h"
#include "minigames/tails/TailsCells.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "support/ReaderContrast.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace screen_stage {

using namespace OrbinFramework;

class Stage {
public:
    explicit Stage(bool realWindow) {
        hge_test::Reset();
        if (realWindow)
            ::unsetenv("TARVELO_VIDEO");
        else
            hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        app = new CGameApp;
        ok = app->Init();
        if (ok) Clear();
    }
    ~Stage() {
        delete app;
        audio_test::UseEnvironment();
        ::unsetenv("XDG_DATA_HOME");
        g_startupFinished = true;
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    CEntityManager* Manager() const { return app->entityManager; }

    // Every entity gone, no profile: the next screen starts from nothing.
    void Clear() {
        restX = restY = -100.0f;
        for (int pass = 0; pass < 3; ++pass) {
            for (CEntity* e : Manager()->entities) e->Kill();
            Manager()->screens.clear();
            Frame(0.0f);
        }
        GetGameData()->ClearProfiles();
        g_startupFinished = true;
    }

    void Profiles(std::initializer_list<const char*> names) {
        for (const char* n : names) GetGameData()->CreateProfile(n, SAppearance());
        if (names.size()) GetGameData()->SelectProfile(*names.begin());
    }

    void Frame(float dt, float mx = -100, float my = -100) {
        app->mouseX = mx;
        app->mouseY = my;
        Manager()->Update(dt);
        hge_test::EndFrame();
    }
    // Long enough for every fade (0.5 s) and a bit of animation.
    void Settle() {
        for (int i = 0; i < 20; ++i) Frame(0.05f, restX, restY);
    }

    template <typename T>
    T* Add(T* e, float layer) {
        e->SetLayer(layer);
        Manager()->Add(e);
        return e;
    }
    CMenuScreen* Menu() { return Add(new CMenuScreen("Menu"), 1.2f); }
    // The last entity of type T the manager holds, or null.
    template <typename T>
    T* Last() {
        T* found = nullptr;
        for (CEntity* e : Manager()->entities)
            if (auto* t = dynamic_cast<T*>(e)) found = t;
        return found;
    }

    ScratchFolder folder;
    CGameApp* app = nullptr;
    bool ok = false;
    // Where the mouse rests while the stage settles: off the screen unless
    // a screen shows what lies under the mouse (a tip).
    float restX = -100.0f, restY = -100.0f;
};

// ---- Measuring what a built screen draws (the fit tests) ----

inline CEntity* Root(CEntity* e) {
    while (e->parent) e = e->parent;
    return e;
}

inline bool Within(const CEntity* e, const CEntity* ancestor) {
    for (; e; e = e->parent)
        if (e == ancestor) return true;
    return false;
}

// Every corner below 0x10 alpha: a faded-out tip or panel is drawn but not seen.
inline bool FadedOut(const hgeQuad& q) {
    return std::all_of(std::begin(q.v), std::end(q.v), [](const hgeVertex& v) { return (v.col >> 24) < 0x10; });
}

// Every corner at least 0xF0 alpha: drawn without translucency.
inline bool Solid(const hgeQuad& q) {
    return std::all_of(std::begin(q.v), std::end(q.v), [](const hgeVertex& v) { return (v.col >> 24) >= 0xF0; });
}

// While clipping is on, only what lies wholly inside the box is seen whole.
inline bool InsideClip(const hgeQuad& q, const float* clip) {
    for (const auto& v : q.v)
        if (v.x < clip[0] || v.x > clip[0] + clip[2] || v.y < clip[1] || v.y > clip[1] + clip[3]) return false;
    return true;
}

// Draws every live entity on its own, in the manager's order. Each quad that
// shows goes to quad (faded-out ones and ones not wholly inside a clipping
// box are left out); each clipping box the entity sets goes to clip, when
// given, with its size 0 when clipping ends.
inline void DrawEachAlone(Stage& s, const std::function<void(CEntity*, const hgeQuad&)>& quad,
                          const std::function<void(CEntity*, const float*)>& clip = nullptr) {
    CEntityManager* m = s.Manager();
    m->SortRenderList();
    HGE* hge = s.app->hge;
    for (CEntity* e : m->renderList) {
        if (!e->IsAlive()) continue;
        hge_test::ClearDraws();
        hge->Gfx_BeginScene(0);
        e->Render();
        hge->Gfx_EndScene();
        bool clipped = false;
        float box[4] = {0, 0, 0, 0};
        for (const auto& d : hge_test::Draws()) {
            if (d.kind == hge_test::DrawRecord::Clip) {
                clipped = d.clip[2] > 0 && d.clip[3] > 0;
                for (int i = 0; i < 4; ++i) box[i] = static_cast<float>(d.clip[i]);
                if (clip) clip(e, box);
                continue;
            }
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            if ((clipped && !InsideClip(d.quad, box)) || FadedOut(d.quad)) continue;
            quad(e, d.quad);
        }
    }
}

// Textures' texels as RGBA bytes, decoded once per picture: screens load
// their pictures again under new handles, and decoding is most of the time
// a fit test takes.
class TexelCache {
public:
    struct Texels {
        int w = 0, h = 0;  // 0 x 0 for no texture
        std::vector<uint8_t> rgba;  // empty for a render target
        // The alpha of texel (x, y) inside the texture; 0 without texels.
        uint8_t Alpha(int x, int y) const { return rgba.empty() ? 0 : rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
        // The box (left, top, right, bottom; right and bottom past the last)
        // round the texels of alpha above 100 in the texel rectangle from
        // (left, top) to before (right, bottom), whatever part of it lies
        // off the picture; false when none is. Each row is walked from its
        // left end to its first such texel and from its right end back to
        // its last: the box a look at every texel finds, which the big
        // pictures made slow.
        bool OpaqueBox(long left, long top, long right, long bottom, std::array<int, 4>& box) const {
            if (rgba.empty()) return false;
            const long x0 = std::max(0L, left), x1 = std::min<long>(w, right);
            const long y0 = std::max(0L, top), y1 = std::min<long>(h, bottom);
            box = {1 << 30, 1 << 30, -1, -1};
            // A rectangle wholly beside the picture has no texel to look at.
            if (x0 >= x1) return false;
            for (long y = y0; y < y1; ++y) {
                const uint8_t* a = rgba.data() + static_cast<size_t>(y) * w * 4 + 3;  // texel (0, y)
                long first = x0;
                while (first < x1 && a[first * 4] <= 100) ++first;
                if (first == x1) continue;
                long last = x1 - 1;
                while (a[last * 4] <= 100) --last;
                box[0] = std::min(box[0], static_cast<int>(first));
                box[1] = std::min(box[1], static_cast<int>(y));
                box[2] = std::max(box[2], static_cast<int>(last + 1));
                box[3] = static_cast<int>(y + 1);
            }
            return box[2] >= 0;
        }
    };
    const Texels& Of(HTEXTURE tex) {
        auto known = pictures.find(tex);
        if (known == pictures.end()) {
            const uint64_t content = hge_test::TextureContent(tex);
            // No picture (no texture, a render target): kept by its handle.
            known = pictures.emplace(tex, std::make_pair(content, content ? 0 : tex)).first;
        }
        auto it = texels.find(known->second);
        if (it == texels.end()) {
            Texels t;
            t.rgba = hge_test::TextureTexels(tex, &t.w, &t.h);
            it = texels.emplace(known->second, std::move(t)).first;
        }
        return it->second;
    }
    // A handle freed with its screen may name another picture on the next.
    void ForgetHandles() { pictures.clear(); }

private:
    std::map<HTEXTURE, std::pair<uint64_t, HTEXTURE>> pictures;
    std::map<std::pair<uint64_t, HTEXTURE>, Texels> texels;
};

inline ReaderRgb RgbOf(DWORD colour) {
    return {((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f};
}

// The colour and opacity texel (u, v) of t draws with the quad's tint
// (added to the texel or multiplied with it); u and v are clamped into t.
inline void TintedTexel(const TexelCache::Texels& t, float u, float v, DWORD tint, bool colourAdd, ReaderRgb& colour,
                        float& opacity) {
    const int iu = std::clamp(static_cast<int>(std::floor(u)), 0, t.w - 1);
    const int iv = std::clamp(static_cast<int>(std::floor(v)), 0, t.h - 1);
    const uint8_t* px = &t.rgba[(static_cast<size_t>(iv) * t.w + iu) * 4];
    const ReaderRgb c = RgbOf(tint);
    const ReaderRgb texel{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    colour = colourAdd ? ReaderRgb{std::min(1.0f, texel.r + c.r), std::min(1.0f, texel.g + c.g),
                                   std::min(1.0f, texel.b + c.b)}
                       : ReaderRgb{texel.r * c.r, texel.g * c.g, texel.b * c.b};
    opacity = px[3] / 255.0f * ((tint >> 24) / 255.0f);
}

// What shows once colour c at opacity a is drawn over shown: blended, or
// added (a glow hides nothing).
inline ReaderRgb DrawnOver(const ReaderRgb& shown, const ReaderRgb& c, float a, bool glow) {
    if (glow)
        return {std::min(1.0f, shown.r + c.r * a), std::min(1.0f, shown.g + c.g * a), std::min(1.0f, shown.b + c.b * a)};
    return {shown.r * (1 - a) + c.r * a, shown.g * (1 - a) + c.g * a, shown.b * (1 - a) + c.b * a};
}

// The puzzle screen over the shipped level, opened without a play root.
inline CTheGameScreenPuzzle* PuzzleScreen(Stage& s, bool intro) {
    GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_PUZZLE)->hint = intro;
    auto* screen = new CTheGameScreenPuzzle;
    if (const SLevelInfo* level = GetGameData()->GetLevelPath(MAGIC_PLACE_PUZZLE, 0)) screen->LoadLevel(level->path);
    s.Manager()->Add(screen);
    s.Settle();
    return screen;
}

// Pieces laid upright at their homes join over the next frames.
inline void LayPiecesHome(CPuzzleField* field, size_t count) {
    for (size_t i = 0; i < count && i < field->pieces.size(); ++i) {
        CPuzzleEntity* p = field->pieces[i];
        p->SetAngle(0.0f);
        p->SetAbsolutePosition(p->homeX, p->homeY);
    }
}

// The gomoku screen past its intro: the choice window, or with play the
// board mid-game holding both sides' chips, a player's five with its line
// and a computer's five.
inline CGomokuScreen* GomokuBoard(Stage& s, bool play) {
    GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint = false;
    auto* screen = s.Add(new CGomokuScreen("gomoku"), 40.0f);
    s.Settle();
    if (!play) return screen;
    for (CEntity* e : s.Manager()->entities)
        if (auto* choice = dynamic_cast<CChoiceGomokuScreen*>(e)) choice->OnButtonPressed("PLAY");
    s.Settle();
    CGomokuField* board = screen->board;
    if (!board) return screen;
    auto put = [board](int side, int x, int y) {
        board->model->SetCell(x, y, side);
        board->PlaceChip(x, y, side);
    };
    std::vector<std::pair<int, int>> five;
    for (int x = 2; x <= 6; ++x) {
        put(CField::kPlayer, x, 4);
        five.push_back({x, 4});
    }
    board->MarkCells(five);
    board->DrawLine(five, 1);
    std::vector<std::pair<int, int>> theirs;
    for (int k = 0; k < 5; ++k) {
        put(CField::kComputer, 1 + k, 5 + k);
        theirs.push_back({1 + k, 5 + k});
    }
    board->MarkCells(theirs);
    for (auto at : {std::make_pair(7, 2), std::make_pair(8, 3), std::make_pair(3, 1)})
        put(CField::kPlayer, at.first, at.second);
    for (auto at : {std::make_pair(6, 6), std::make_pair(0, 0), std::make_pair(9, 2)})
        put(CField::kComputer, at.first, at.second);
    board->ShowAllLines();
    s.Settle();
    return screen;
}

// A story of its slides, without a listener.
inline void Story(Stage& s, const char* name, const std::vector<StorySlide>& slides) {
    auto* story = new CHistoryScreen(name, nullptr);
    for (const StorySlide& slide : slides) story->AddSlide(slide);
    s.Add(story, 40.0f);
}

// The editor's palette turned to a page.
inline void EditorPalette(Stage& s, int page) {
    CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
    s.Settle();
    auto* palette = s.Add(new CBuildEditorScreen("BuildEditorScreen", editor), 20.0f);
    s.Settle();
    for (int k = 0; k < page; ++k) palette->OnButtonPressed("next");
}

// The editor's list of huts and depots, opened from its palette entry.
inline void EditorHutList(Stage& s) {
    CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
    s.Settle();
    editor->OnTextAnswer("BuildEditorScreen", "Hut_1");
}

// The overview map over the starting island of a player without hints.
// With `gems`, the second totem's six stones lie out, each marked.
inline void MapShown(Stage& s) {
    s.Profiles({"KAI"});
    GetGameData()->GetCurrentPlayer()->use_hint = false;
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    root->CreateGameScreen();
    s.Manager()->Add(root);
    if (!root->gameScreen) return;
    root->gameScreen->world->newGame = false;
    root->gameScreen->world->pendingHints.clear();
    s.Settle();
    root->gameScreen->OnButtonPressed("Map");
    s.Settle();
    // A pterodactyl just north of the island and a member just west of it,
    // past the map's area: they never show over the frame or the title.
    CTerrainEntity* world = root->gameScreen->world;
    if (!world->pterodactyls.empty()) world->pterodactyls.front()->SetPosition(1500.0f, -20.0f);
    if (!world->humans.empty()) world->humans.front()->SetPosition(-30.0f, 700.0f);
    s.Settle();
}

// The mini-game menu over the main menu, for a profile whose records are
// all open or all closed; the reminder is answered when `answered`.
inline CMiniGameScreen* MiniGameMenu(Stage& s, bool open, bool answered) {
    s.Profiles({"KAI"});
    if (open)
        for (int id : {MAGIC_PLACE_REPLACE, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_SPROUT,
                       MAGIC_PLACE_ANIMALS, MAGIC_PLACE_COMPARE, MAGIC_PLACE_TAILS, MAGIC_PLACE_BRICK})
            GetGameData()->GetCurrentPlayer()->GetLevelProgress(id)->open = true;
    s.Menu();
    s.Settle();
    CMiniGameScreen* screen = s.Add(new CMiniGameScreen("PlayersScreen"), 10.0f);
    s.Settle();
    if (answered)
        for (CEntity* e : s.Manager()->entities)
            if (auto* reminder = dynamic_cast<CWinMiniGameScreen*>(e)) reminder->OnButtonPressed("OK");
    return screen;
}

// A one-level game opened without a play root, with or without its intro.
template <typename T>
T* OneLevelGame(Stage& s, int id, bool intro) {
    s.Profiles({"KAI"});
    GetGameData()->GetCurrentPlayer()->GetLevelProgress(id)->hint = intro;
    T* screen = s.Add(new T, 47.0f);
    s.Settle();
    return screen;
}

// Track i at place order[i], standing still.
inline void ArrangeTracks(CAnimalsScreen& screen, const std::vector<int>& order) {
    for (size_t i = 0; i < order.size() && i < screen.buttons.size(); ++i) {
        screen.buttons[i]->SetPlace(order[i]);
        screen.buttons[i]->SetPosition(kAnimalPlaceX[order[i]], kAnimalPlaceY);
    }
}

// Every stone home, the gap in the middle.
inline void SolveTails(CTailsScreen& screen) {
    std::vector<CBttnTail*> stones;
    for (CBttnTail* t : screen.board.cells)
        if (t) stones.push_back(t);
    for (CBttnTail*& t : screen.board.cells) t = nullptr;
    for (CBttnTail* t : stones) {
        const int row = static_cast<int>(t->homeRow), column = static_cast<int>(t->homeColumn);
        screen.board.At(row, column) = t;
        const STailsCell& c = kTailsCells[row * 3 + column];
        t->SetPosition(c.x, c.y);
    }
}

// The win window of a one-level game as it opens with a play root: the
// experience text.
inline void WinWithExperience(Stage& s, CEntity* game) {
    auto* window = new CWinMiniGameScreen("WinScreen", nullptr);
    std::string text = LookupText(s.app, "LEVEL_COMPLETE_SKILL") ? LookupText(s.app, "LEVEL_COMPLETE_SKILL") : "";
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, "50");
    window->SetText(text, hgeVector(0.0f, -110.0f));
    s.Add(window, game->GetAbsoluteLayer() + 1.0f);
}


// A new game's island for a player without hints, its chain at task n
// (from 1); null when no island screen came up.
inline CTerrainScreen* Island(Stage& s, int task = 1) {
    s.Profiles({"KAI"});
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->use_hint = false;
    player->SetTask(task - 1);
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    root->CreateGameScreen();
    s.Manager()->Add(root);
    if (!root->gameScreen) return nullptr;
    root->gameScreen->world->newGame = false;
    root->gameScreen->world->pendingHints.clear();
    s.Settle();
    return root->gameScreen;
}

// The island with its first member selected: the member panel and its
// buttons shown.
inline CTerrainScreen* IslandWithMember(Stage& s) {
    CTerrainScreen* screen = Island(s);
    if (!screen || screen->world->humans.empty()) return nullptr;
    screen->world->humans.front()->SetSelected(true);
    s.Settle();
    return screen;
}

// The task window of task n over the island.
inline void TaskWindow(Stage& s, int task) {
    CTerrainScreen* screen = Island(s, task);
    if (screen && GetTaskManager()->LoadTask(task - 1)) screen->ShowTaskScreen(false, true);
}

// The victory band of task n, slid in.
inline void VictoryBand(Stage& s, int task) {
    CTerrainScreen* screen = Island(s, task);
    if (!screen || !GetTaskManager()->LoadTask(task - 1)) return;
    screen->ShowTaskScreen(true, false);
    s.Settle();
}

// A tip of the island screen or its bar: the mouse rests on (x, y) with a
// member selected.
inline void IslandTip(Stage& s, float x, float y) {
    IslandWithMember(s);
    s.restX = x;
    s.restY = y;
}

// The object panel of a hut, which may be torn down: with its Destroy button.
inline void ObjectPanel(Stage& s) {
    CTerrainScreen* screen = Island(s);
    if (!screen) return;
    for (const hgeVector cell : {hgeVector(82, 62), hgeVector(66, 60), hgeVector(96, 56), hgeVector(76, 66)})
        if (CObject* hut = screen->world->CreateObject(HUT_1, cell, false)) {
            hut->SetSelected(true);
            break;
        }
}

// The build menu over the island with its four buildings allowed: their
// pictures, names and costs shown.
inline CBuildScreen* BuildMenu(Stage& s) {
    if (!Island(s)) return nullptr;
    for (int type : {HUT_1, HUT_DEPOT_EAT, HUT_DEPOT_WOOD, SWING})
        GetGameData()->GetCurrentPlayer()->SetBuildPermission(type, true);
    return s.Add(new CBuildScreen, 35.0f);
}

// The details window of the first member, and with rename its rename dialog.
inline void MemberWindow(Stage& s, bool rename) {
    CTerrainScreen* screen = IslandWithMember(s);
    if (!screen) return;
    screen->OpenHumanInfo();
    s.Settle();
    if (!rename) return;
    if (auto* window = s.Last<CInfoMainHumanScreen>()) window->OnButtonPressed("Rename");
}

// The tools window with only the hammer, and its tutorial hint.
inline void ToolsWithHint(Stage& s) {
    CTerrainScreen* screen = Island(s);
    if (!screen) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    for (int t = TOOLS_AX; t <= TOOLS_LASSO; ++t) player->SetTool(t, t == TOOLS_MOLOT);
    player->use_hint = true;
    screen->world->pendingHints = {HINT_FAST_TOOL_SCREEN};
    s.Add(new CToolsScreen, 35.0f);
}

// The island with its first member selected and only the hint pending, for
// a player who uses hints.
inline CTerrainScreen* IslandWithPendingHint(Stage& s, int hint) {
    CTerrainScreen* screen = IslandWithMember(s);
    if (!screen) return nullptr;
    GetGameData()->GetCurrentPlayer()->use_hint = true;
    screen->world->pendingHints = {hint};
    return screen;
}

inline std::string HintName(int hint) { return GetGameData()->GetHintName(hint); }

// A tutorial step placed on the screen, shown as the hint chain shows it.
inline void ChainHint(Stage& s, const SFastHintStep& step) {
    CTerrainScreen* screen = IslandWithPendingHint(s, step.hint);
    if (!screen) return;
    CHintGlobalScreen* panel = screen->world->ShowFastHintWithPointer(
        step.hint, step.textKey, step.textOffset, step.clickToContinue, step.placement, step.pointer, step.pointerAngle);
    if (panel && step.removePointer) panel->RemovePointer();
}

// The Tools window's hint and the tips of the island screen and its bar, by
// the place the mouse rests on.
struct Tip {
    const char* name;
    float x, y;
};
inline const std::vector<Tip>& IslandTips() {
    static const std::vector<Tip> tips = {
        {"tip_member_details", 543, 517}, {"tip_next_member", 340, 547}, {"tip_show_on_island", 543, 547},
        {"tip_bananas", 41, 494},         {"tip_coconuts", 41, 517},     {"tip_fish", 41, 540},
        {"tip_eggs", 138, 494},           {"tip_bread", 138, 517},       {"tip_ferns", 138, 540},
        {"tip_stones", 605, 517},         {"tip_wood", 605, 552},        {"tip_precious_stones", 702, 518},
        {"tip_skins", 703, 551},
    };
    return tips;
}

// A yes/no question of type Q over the main menu, which hears the answer.
template <typename Q>
void QuestionOverMenu(Stage& s, const char* entityName, const char* textKey, float layer) {
    s.Profiles({"KAI"});
    CMenuScreen* menu = s.Menu();
    s.Settle();
    auto* q = new Q(entityName, menu);
    q->SetText(textKey);
    s.Add(q, layer);
}

// A built screen: how to put it up from an empty stage.
struct Screen {
    std::string name;
    std::function<void(Stage&)> build;
};

// An object of the type laid on the first free one of a few places near
// the middle of the island, or null.
inline CObject* LayNearTheMiddle(CTerrainEntity* world, int type) {
    for (const hgeVector cell : {hgeVector(82, 62), hgeVector(66, 60), hgeVector(96, 56), hgeVector(76, 66)})
        if (CObject* object = world->CreateObject(type, cell, false)) return object;
    return nullptr;
}

// A "+1 stone" reward just above two rows of the match-3 board's cream
// cells (the board's resource group must be held by the caller).
inline CTextMatch3Entity* Match3RewardOnCells(Stage& s) {
    for (int i = -2; i <= 2; ++i)
        for (int j = 0; j < 2; ++j) {
            auto* cell = s.Add(new CSpriteEntity, 10.0f);
            cell->CreateSprite("Cell");
            cell->SetPosition(400.0f + 50.0f * i, 250.0f + 50.0f * j);
        }
    auto* reward = s.Add(new CTextMatch3Entity("+1 stone"), 11.0f);
    reward->SetPosition(400.0f, 240.0f);
    return reward;
}

// A site selected on the island, then taken away as its building stands,
// and the task's victory band opening while its panel fades out.
inline void SitePanelClosingUnderTheBand(Stage& s) {
    CTerrainScreen* screen = Island(s);
    CObject* site = screen ? LayNearTheMiddle(screen->world, HUT_2_BASIS_1) : nullptr;
    if (!site) return;
    site->SetSelected(true);
    s.Settle();
    screen->world->RemoveObjectAt(site->cell);
    s.Frame(0.05f);
    if (GetTaskManager()->LoadTask(0)) screen->ShowTaskScreen(true, false);
}

// A member of the island at (x, y) on the screen with a question mark over
// its head, the Task button and Skip tutorial shown at the screen's top.
inline void MemberThinkingUnderTopButtons(Stage& s, float x, float y) {
    CTerrainScreen* screen = Island(s);
    if (!screen || screen->world->humans.empty()) return;
    for (CMyButtonEntity* button : {static_cast<CMyButtonEntity*>(screen->taskButton), screen->skipButton}) {
        button->Show();
        button->Resume();
    }
    CHumanEntity* member = screen->world->humans.front();
    member->SetAbsolutePosition(x, y);
    member->ShowIdea("IdeasQuestion", CHumanEntity::kIdeaSeconds);
    for (int i = 0; i < 10; ++i) s.Frame(0.05f);
    member->SetAbsolutePosition(x, y);
}

// Three members of the island with a "no food" bubble each, nobody
// selected, a food store laid just above where the first stood; members
// wander while frames run, GatherOnOneSpot puts them back on that spot.
struct SHungryAtAStore {
    std::vector<CHumanEntity*> members;
    hgeVector spot;
};

inline SHungryAtAStore HungryAtTheFoodStore(Stage& s) {
    CTerrainScreen* screen = Island(s);
    if (!screen || screen->world->humans.size() < 3) return {};
    SHungryAtAStore at{{screen->world->humans.begin(), screen->world->humans.begin() + 3}, {}};
    at.spot = at.members.front()->GetCell();
    if (!screen->world->CreateObject(HUT_DEPOT_EAT, at.spot - hgeVector(0, 6), false))
        LayNearTheMiddle(screen->world, HUT_DEPOT_EAT);
    for (CHumanEntity* human : at.members) human->ShowIdea("IdeasNoEatBanan", 100.0f);
    s.Settle();
    return at;
}

// Puts the members side by side on the spot, as they stand at a store.
inline void GatherOnOneSpot(Stage& s, const SHungryAtAStore& at) {
    for (size_t n = 0; n < at.members.size(); ++n) {
        at.members[n]->MoveToCell(at.spot + hgeVector(static_cast<float>(n % 2), 0.0f));
        const hgeVector place = at.members[n]->GetCellScreenPosition();
        at.members[n]->SetPosition(place.x, place.y + 4.0f * static_cast<float>(n));
        at.members[n]->OnPositionChanged();
    }
    s.Frame(0.0f);
}

// Settles until the hint panel last opened, by the stage or by the world
// itself once its step's gate holds, has faded in wholly.
inline void WaitForHintPanel(Stage& s) {
    for (int i = 0; i < 10; ++i) {
        CHintGlobalScreen* panel = nullptr;
        for (CEntity* e : s.Manager()->entities)
            if (auto* p = dynamic_cast<CHintGlobalScreen*>(e); p && !p->dead) panel = p;
        if (panel && panel->GetAbsoluteAlpha() >= 1.0f) return;
        s.Settle();
    }
}

// A tutorial step about a place on the island, shown as the hint chain
// shows it once its gate holds, with the place in view as the player brings
// it there; the tools it points at are laid out first.
inline void WorldHint(Stage& s, const SFastHintStep& step) {
    CTerrainScreen* screen = IslandWithPendingHint(s, step.hint);
    if (!screen) return;
    CTerrainEntity* world = screen->world;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (step.hint == HINT_FAST_RIGHT_BUTTON) world->FindOrAddTool(TOOLS_MOLOT)->ShowAt(hgeVector(50, 30));
    if (step.hint == HINT_FAST_BASKET) world->FindOrAddTool(TOOLS_BASKET)->ShowAt(hgeVector(60, 30));
    if (step.hint == HINT_FAST_FRUIT_TREE) {
        player->task = 1;
        player->SetTool(TOOLS_BASKET, true);
    }
    // The totem task's own hint: the task loaded, its site open and laid
    // near the middle of the island; the totem's.
    if (step.hint == HINT_FAST_TOTEM_1) {
        player->task = 7;
        GetTaskManager()->LoadTask(player->task);
        player->SetBuildPermission(TOTEM_1_BASIS_1, true);
        LayNearTheMiddle(world, TOTEM_1_BASIS_1);
    }
    if (step.hint == HINT_TOTEM_1_RETURN_TO_GAME) {
        player->task = 4;
        player->GetLevelProgress(MAGIC_PLACE_REPLACE)->hint = false;
        LayNearTheMiddle(world, TOTEM_1);
    }
    s.Settle();
    SFastHintFrame frame;
    frame.world = world;
    frame.player = player;
    frame.shaman = world->FindShaman();
    frame.site = world->FindObjectOfType(HUT_SHAMAN_BASIS_2);
    SFastHintTarget target;
    if (step.gate(frame, target)) {
        // The player has brought the place into view.
        world->CenterViewOn(target.worldPoint);
        if (CHintGlobalScreen* panel = world->ShowFastHint(step.hint, step.textKey, step.textOffset,
                                                           step.clickToContinue, target.worldPoint, step.placement)) {
            panel->anchor = target.anchor;
            if (step.removePointer) panel->RemovePointer();
        }
    }
    WaitForHintPanel(s);
}

inline std::vector<Screen> WorldHintScreens() {
    std::vector<Screen> screens;
    for (const SFastHintStep& step : FastHintChain())
        for (int hint : {HINT_FAST_LEFT_BUTTON, HINT_FAST_RIGHT_BUTTON, HINT_FAST_SELECT_HUMAN, HINT_FAST_SHAMAN_HUT,
                         HINT_FAST_SELECT_ANOTHER_HUMAN, HINT_FAST_SHAMAN_HUT_HELP, HINT_NEST_GOLD, HINT_FAST_BASKET,
                         HINT_FAST_FRUIT_TREE, HINT_FAST_COCONUT_TREE, HINT_TOTEM_1_RETURN_TO_GAME, HINT_FAST_TOTEM_1})
            if (step.hint == hint)
                screens.push_back({"hint_" + HintName(hint), [&step](Stage& s) { WorldHint(s, step); }});
    return screens;
}

// Every hint whose arrow points at a control or a place on the screen: the
// chain's placed steps, the member bar's, the member window's and its
// rename dialog's, each opened by the game's own code.
inline std::vector<Screen> HintArrowScreens() {
    std::vector<Screen> screens;
    for (const SFastHintStep& step : FastHintChain())
        if (step.screen && !step.removePointer)
            screens.push_back({"hint_" + HintName(step.hint), [&step](Stage& s) { ChainHint(s, step); }});
    // The score's hint with nobody selected: the status line then says how
    // to select on two lines beside the score.
    for (const SFastHintStep& step : FastHintChain())
        if (step.hint == HINT_BTTN_SCORE)
            screens.push_back({"hint_HINT_BTTN_SCORE_nobody_selected", [&step](Stage& s) {
                                   ChainHint(s, step);
                                   if (CTerrainEntity* world = GetGameData()->GetTerrain())
                                       for (CHumanEntity* h : world->humans) h->SetSelected(false);
                               }});
    for (int hint : {HINT_FAST_HUMAN_PANEL, HINT_FAST_NEXT_HUMAN_BTTN, HINT_FAST_NEXT_HUMAN_QUICKLY,
                     HINT_FAST_OWN_NEEDS, HINT_FAST_INFORMATION_BUTTON})
        screens.push_back({"hint_" + HintName(hint), [hint](Stage& s) { IslandWithPendingHint(s, hint); }});
    // The shaman's sign shows with the shaman selected.
    screens.push_back({"hint_HINT_FAST_SHAMAN_SYMBOL", [](Stage& s) {
                           CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_SHAMAN_SYMBOL);
                           if (!screen) return;
                           for (CHumanEntity* h : screen->world->humans) h->SetSelected(h == screen->world->FindShaman());
                       }});
    // The ill sign of another member.
    screens.push_back({"hint_HINT_FAST_ILL_SYMBOL", [](Stage& s) {
                           CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_ILL_SYMBOL);
                           if (!screen) return;
                           CHumanEntity* shaman = screen->world->FindShaman();
                           bool chosen = false;
                           for (CHumanEntity* h : screen->world->humans) {
                               const bool ill = h != shaman && !chosen;
                               h->SetSelected(ill);
                               if (ill) h->illnessCounter = 30.0f, chosen = true;
                           }
                       }});
    screens.push_back({"hint_HINT_FAST_RENAME_HUMAN", [](Stage& s) {
                           if (!IslandWithPendingHint(s, HINT_FAST_RENAME_HUMAN)) return;
                           GetGameData()->GetTerrainScreen()->OpenHumanInfo();
                       }});
    screens.push_back({"hint_HINT_FAST_SKILLS", [](Stage& s) {
                           if (!IslandWithPendingHint(s, HINT_FAST_SKILLS)) return;
                           GetGameData()->GetCurrentPlayer()->experience = 50;
                           GetGameData()->GetTerrainScreen()->OpenHumanInfo();
                       }});
    screens.push_back({"hint_HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK", [](Stage& s) {
                           if (!IslandWithPendingHint(s, HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK)) return;
                           GetGameData()->GetTerrainScreen()->OpenHumanInfo();
                           s.Settle();
                           if (auto* window = s.Last<CInfoMainHumanScreen>()) window->OnButtonPressed("Rename");
                           // The hint fades in once the dialog has.
                           s.Settle();
                       }});
    // The task window of the first task, which builds.
    screens.push_back({"hint_HINT_FAST_CERTAIN_MATERAIL", [](Stage& s) {
                           CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_CERTAIN_MATERAIL);
                           if (screen && GetTaskManager()->LoadTask(0)) screen->ShowTaskScreen(false, true);
                       }});
    // A member sent to the banana palm without a basket: the island scrolls
    // to the member, and the hint says the tool is missing.
    screens.push_back({"hint_HINT_FAST_NO_TOOLS", [](Stage& s) {
                           CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_NO_TOOLS);
                           CObject* palm = screen ? screen->world->FindObjectOfType(PALM_1_BANAN) : nullptr;
                           if (!palm) return;
                           GetGameData()->GetCurrentPlayer()->SetTool(TOOLS_BASKET, false);
                           const float x = palm->GetAbsoluteX();
                           for (float y = palm->GetAbsoluteY(); y > palm->GetAbsoluteY() - 200.0f; y -= 5.0f) {
                               s.app->mouseX = x;
                               s.app->mouseY = y;
                               if (palm->IsMouseOver()) break;
                           }
                           screen->world->OrderSelectedHumans(0.0f);
                           for (int i = 0; i < 5; ++i) s.Settle();
                       }});
    // A swing laid near the middle of the island: its own hint, and once it
    // is selected the Destroy button's.
    for (int hint : {HINT_FAST_SELECT_SWING, HINT_FAST_DELETE_SWING})
        screens.push_back({"hint_" + HintName(hint), [hint](Stage& s) {
                               CTerrainScreen* screen = IslandWithPendingHint(s, hint);
                               if (!screen) return;
                               for (CHumanEntity* h : screen->world->humans) h->SetSelected(false);
                               CObject* swing = LayNearTheMiddle(screen->world, SWING);
                               // The player has brought the swing into view.
                               if (swing) screen->world->CenterViewOn(swing->GetCell() * CTerrainEntity::kCellSize);
                               if (swing && hint == HINT_FAST_DELETE_SWING) swing->SetSelected(true);
                               for (int i = 0; i < 5; ++i) s.Settle();
                           }});
    // The overview map, the nest's hint.
    screens.push_back({"hint_HINT_FAST_MAP_QUICKLY_GO", [](Stage& s) {
                           CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_MAP_QUICKLY_GO);
                           if (!screen) return;
                           screen->OnButtonPressed("Map");
                           s.Settle();
                       }});
    for (Screen& more : WorldHintScreens()) screens.push_back(std::move(more));
    return screens;
}

// The island's panels a newcomer reads all the time.

// A member who is no shaman, a child or an adult (one made so when the
// island has none), ill or well, and selected: its needs window on the bar
// and its status line above it; with details also its details window.
inline void MemberPanels(Stage& s, bool child, bool ill, bool details) {
    CTerrainScreen* screen = Island(s);
    if (!screen) return;
    CHumanEntity* member = nullptr;
    for (CHumanEntity* h : screen->world->humans)
        if (!h->IsShaman() && (!member || (h->age <= CHumanEntity::kChildAge) == child)) member = h;
    if (!member) return;
    if ((member->age <= CHumanEntity::kChildAge) != child) member->SetAge(child ? 5.0f : 25.0f);
    member->SetIll(ill);
    member->SetSelected(true);
    s.Settle();
    if (details) screen->OpenHumanInfo();
}

// The bar with the largest count it must show, 999999, in every field (the
// score and the member count too), a member selected for the status line;
// full: every store at its capacity, whose counts the bar draws in green.
inline void BarWithLargestCounts(Stage& s, bool full) {
    constexpr int kLargest = 999999;
    CTerrainScreen* screen = IslandWithMember(s);
    if (!screen) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    SCargo& stock = player->Cargo;
    stock.Banans = stock.Coco = stock.Eggs = stock.Fish = stock.Bake = static_cast<float>(kLargest);
    stock.Grass = stock.Wood = stock.Stones = stock.Skines = kLargest;
    SCargo& capacity = screen->world->storageCapacity;
    capacity = stock;
    if (!full) {
        capacity.Banans = capacity.Coco = capacity.Eggs = capacity.Fish = capacity.Bake = 2.0f * kLargest;
        capacity.Grass = capacity.Wood = capacity.Stones = capacity.Skines = 2 * kLargest;
    }
    player->experience = kLargest;
}

// The object panel of a type found on the island, or else laid near its
// middle, selected, the player allowed to build that type or not; a depot
// gets a second of its kind first, so that it may be torn down (its Destroy
// button shown).
inline void ObjectPanelOf(Stage& s, int type, bool allowed) {
    CTerrainScreen* screen = Island(s);
    if (!screen) return;
    GetGameData()->GetCurrentPlayer()->PermissionBuild[type] = allowed;
    if (type >= HUT_DEPOT_EAT && type <= HUT_DEPOT_EAT_BASIS_2) LayNearTheMiddle(screen->world, HUT_DEPOT_EAT);
    if (type >= HUT_DEPOT_WOOD && type <= HUT_DEPOT_WOOD_BASIS_2) LayNearTheMiddle(screen->world, HUT_DEPOT_WOOD);
    CObject* object = screen->world->FindObjectOfType(type);
    if (!object) object = LayNearTheMiddle(screen->world, type);
    if (object) object->SetSelected(true);
}

// The member's windows (a child and an adult, ill or well), the bar with
// its largest counts, and the object panels of the main kinds: the torn-down
// ones (huts, the swing, the depots) and a building, its site, a tree and
// a stone.
inline std::vector<Screen> IslandPanelScreens() {
    std::vector<Screen> screens;
    for (bool child : {false, true})
        for (bool ill : {false, true})
            for (bool details : {false, true}) {
                const std::string name = std::string("island_member_") + (details ? "details_" : "needs_") +
                                         (child ? "child" : "adult") + (ill ? "_ill" : "");
                screens.push_back({name, [=](Stage& s) { MemberPanels(s, child, ill, details); }});
            }
    screens.push_back({"island_bar_largest_counts", [](Stage& s) { BarWithLargestCounts(s, false); }});
    screens.push_back({"island_bar_largest_counts_full", [](Stage& s) { BarWithLargestCounts(s, true); }});
    struct Kind {
        const char* name;
        int type;
    };
    for (const Kind k : {Kind{"hut", HUT_1}, Kind{"hut_site", HUT_2_BASIS_1}, Kind{"swing", SWING},
                         Kind{"swing_site", SWING_BASIS_2}, Kind{"food_store", HUT_DEPOT_EAT},
                         Kind{"wood_store_site", HUT_DEPOT_WOOD_BASIS_1}, Kind{"shaman_hut", HUT_SHAMAN},
                         Kind{"kindergarten_site", KINDER_GARTEN_BASIS_1}, Kind{"palm_bananas", PALM_1_BANAN},
                         Kind{"stone", STONE}})
        screens.push_back({std::string("island_object_") + k.name,
                           [k](Stage& s) { ObjectPanelOf(s, k.type, true); }});
    return screens;
}

// Every task window and victory band of the shipped chain, and every tip of
// the island screen and its bar.
inline std::vector<Screen> IslandChainScreens() {
    std::vector<Screen> screens;
    for (int n = 1; n <= 13; ++n) {
        screens.push_back({"task_window_" + std::to_string(n), [n](Stage& s) { TaskWindow(s, n); }});
        screens.push_back({"victory_band_" + std::to_string(n), [n](Stage& s) { VictoryBand(s, n); }});
    }
    for (const Tip& t : IslandTips()) screens.push_back({t.name, [t](Stage& s) { IslandTip(s, t.x, t.y); }});
    // The next-member tip once the arrow has passed a member inside a hut.
    screens.push_back({"tip_next_member_passing_huts", [](Stage& s) {
                           IslandTip(s, 340, 547);
                           CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
                           if (!screen) return;
                           for (CHumanEntity* h : screen->world->humans)
                               if (!h->selected) {
                                   h->inHut = true;
                                   break;
                               }
                           screen->OnButtonPressed("NextHuman");
                       }});
    return screens;
}

// The story's later slides, and the sprout's level before the first click
// with its start label.
inline std::vector<Screen> ReadingScreens() {
    std::vector<Screen> screens;
    struct Told {
        const char* screen;
        const char* story;
        const std::vector<StorySlide>& (*slides)();
    };
    for (const Told& told : {Told{"story_opening_", "start_history", &StartStorySlides},
                             Told{"story_closing_", "end_history", &EndStorySlides}})
        for (size_t n = 2; n <= told.slides().size(); ++n)
            screens.push_back({told.screen + std::to_string(n), [told, n](Stage& s) {
                                   const std::vector<StorySlide>& all = told.slides();
                                   Story(s, told.story, std::vector<StorySlide>(all.begin() + (n - 1), all.end()));
                               }});
    screens.push_back({"sprout_level_start", [](Stage& s) {
                           s.Profiles({"KAI"});
                           OpenSproutLevel(3);
                       }});
    return screens;
}

// The level maps of match-3 and sprout as a player comes back to them: the
// rules read first (match-3), three levels won, every level won (sprout).
inline std::vector<Screen> LevelMapScreens() {
    auto match3 = [](Stage& s, bool hint) {
        s.Profiles({"KAI"});
        SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE);
        progress->hint = hint;
        progress->level_cur = hint ? 0 : 3;
        s.Add(new CStartMiniGameScreen("terrain"), 47.0f);
        // The tiger walks to the current point.
        for (int i = 0; i < 40; ++i) s.Frame(0.05f);
    };
    auto sprout = [](Stage& s, int current, bool complete) {
        s.Profiles({"KAI"});
        SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_SPROUT);
        progress->hint = false;
        progress->level_cur = current;
        progress->complete = complete;
        s.Add(new CStartSproutScreen("terrain"), 47.0f);
    };
    return {
        {"moment_match3_map_intro", [match3](Stage& s) { match3(s, true); }},
        {"moment_match3_map_after_three_levels", [match3](Stage& s) { match3(s, false); }},
        {"moment_sprout_select_after_three_levels", [sprout](Stage& s) { sprout(s, 3, false); }},
        {"moment_sprout_select_all_won", [sprout](Stage& s) { sprout(s, 9, true); }},
    };
}

inline std::vector<Screen> BuiltScreens() {
    auto message = [](Stage& s, const char* key, float dy, float layer) {
        auto* w = new CWinMiniGameScreen("exist_user", nullptr);
        const char* text = LookupText(s.app, key);
        w->SetText(text ? text : key, hgeVector(0.0f, dy));
        s.Add(w, layer);
    };
    std::vector<Screen> screens = {
        {"logo_corvane", [](Stage& s) { s.Add(new CCorvaneScreen(), 1.1f); }},
        {"logo_zelt", [](Stage& s) { s.Add(new CZeltLogoScreen("ZeltLogoScreen"), 1.0f); }},
        {"loading",
         [](Stage& s) {
             CLoadScreen* load = s.Add(new CLoadScreen(), 1.2f);
             s.Frame(0.0f);
             load->SetAlpha(1.0f);
             load->fadingIn = false;
         }},
        {"menu",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
         }},
        {"new_profile_first", [](Stage& s) { s.Menu(); }},
        {"new_profile",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CPNameScreen("NP", menu), 15.0f);
         }},
        // The woman chosen (her arrows shown), the name slots filled with
        // the widest letters.
        {"new_profile_woman_named",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             CPNameScreen* screen = s.Add(new CPNameScreen("NP", menu), 15.0f);
             s.Settle();
             screen->SelectSex(false);
             screen->playerName = "WMWMWMWMW";
         }},
        {"players",
         [](Stage& s) {
             s.Profiles({"KAI", "LOUISA", "MMMMMMMMM", "WW"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CPlayersScreen("PlayersScreen", menu), 10.0f);
         }},
        {"continue",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CMenuScreen* menu = s.Menu();
             s.Settle();
             s.Add(new CQuestionContScreen("CONT", menu), 15.0f);
         }},
        {"question_quit", [](Stage& s) { QuestionOverMenu<CQuestionScreen>(s, "Q_EXIT", "Q_QUIT", 1024.0f); }},
        // Asked by the continue window before a new game replaces the saved one.
        {"question_delete_last_game",
         [](Stage& s) { QuestionOverMenu<CQuestionScreen>(s, "DELETE_LAST_GAME", "Q_DELETE_LAST_GAME", 15.0f); }},
        // Over the island in the game; the menu stands in for it here.
        {"hint_question", [](Stage& s) { QuestionOverMenu<CQuestionHintScreen>(s, "USE_HINT", "Q_USE_HINT", 15.0f); }},
        {"options",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             s.Add(new COptionsScreen, 15.0f);
         }},
        {"pause_menu", [](Stage& s) { s.Add(new CPlayMenuScreen("MENU"), 45.0f); }},
        {"pause_options",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Add(new CPlayMenuScreen("MENU"), 45.0f);
             s.Settle();
             s.Add(new COptionsScreen, 55.0f);
         }},
        {"help_first", [](Stage& s) { s.Add(new CHelpBookScreen, 55.0f); }},
        {"help_last",
         [](Stage& s) {
             CHelpBookScreen* book = s.Add(new CHelpBookScreen, 55.0f);
             s.Settle();
             for (int i = 0; i < 5; ++i) book->OnButtonPressed("next");
         }},
        // Credits mid-way, every line of the list passing through the box.
        {"credits",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             s.Add(new CCreditsScreen("credits"), 20.0f)->scroll = -300.0f;
         }},
        {"message_corrupted",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "M_PROFILES_IS_CORRUPTED", -60.0f, 43.0f);
         }},
        {"message_profiles_repaired",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "M_PROFILES_REPAIRED", -60.0f, 43.0f);
         }},
        {"message_save_repaired",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "M_SAVE_FILE_IS_REPAIRED", -60.0f, 43.0f);
         }},
        {"message_too_many",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "TEXT_MUCH_PLAYER", -90.0f, 46.0f);
         }},
        {"message_name_taken",
         [message](Stage& s) {
             s.Profiles({"KAI"});
             s.Menu();
             s.Settle();
             message(s, "TEXT_PLAYER_EXIST", -90.0f, 46.0f);
         }},
        // Sprout and bricks, opened without a play root.
        {"sprout_select_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Add(new CStartSproutScreen("terrain"), 47.0f);
         }},
        {"sprout_level_growing",
         [](Stage& s) {
             s.Profiles({"KAI"});
             OpenSproutLevel(3);
             s.Settle();
             auto* game = dynamic_cast<CMiniGame_1_Screen*>(s.Manager()->screens.back());
             sprout_test::OrientSproutPath(*game, sprout_test::FindSproutPath(*game));
             hge_test::PushKey(HGEK_LBUTTON, true);
             s.Frame(0.05f, 5, 590);
             // Mid-growth past the first wood bonus, whose text has gone: a
             // floating text over the cells is no framed text.
             for (int i = 0; i < 200; ++i) s.Frame(0.05f);
         }},
        {"bricks_select_two_won",
         [](Stage& s) {
             s.Profiles({"KAI"});
             SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_BRICK);
             progress->hint = false;
             progress->level_cur = 2;
             s.Add(new CStartBrickScreen, 47.0f);
         }},
        {"bricks_three_heights_pair_up",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CBricksField* field = BricksFieldOf(OpenBricksLevel(4));
             s.Settle();
             // A first pick stays face up while the stage settles.
             for (CBrickEntity* brick : field->bricks)
                 if (brick->IsFree() && brick->content.empty()) {
                     field->OnBrickSelected(brick);
                     break;
                 }
             s.Frame(0.1f);
         }},
        // Gomoku, opened without a play root.
        {"gomoku_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_GOMOKU)->hint = true;
             s.Add(new CGomokuScreen("gomoku"), 40.0f);
             s.Settle();
         }},
        {"gomoku_choice", [](Stage& s) { s.Profiles({"KAI"}); GomokuBoard(s, false); }},
        {"gomoku_board_lines", [](Stage& s) { s.Profiles({"KAI"}); GomokuBoard(s, true); }},
        {"gomoku_result",
         [](Stage& s) {
             s.Profiles({"KAI"});
             GomokuBoard(s, true)->OnAnswer("win", false);
             s.Settle();
         }},
        // The puzzle, opened without a play root.
        {"puzzle_intro",
         [](Stage& s) {
             s.Profiles({"KAI"});
             PuzzleScreen(s, true);
         }},
        {"puzzle_scattered_dragged_group",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CTheGameScreenPuzzle* screen = PuzzleScreen(s, false);
             if (!screen->field) return;
             // The first three pieces of the top row joined, then held.
             LayPiecesHome(screen->field, 3);
             for (int i = 0; i < 5; ++i) s.Frame(0.05f);
             CPuzzleEntity* held = screen->field->pieces[0];
             hge_test::SetMouse(held->GetAbsoluteX(), held->GetAbsoluteY());
             hge_test::PushKey(HGEK_LBUTTON, true);
             s.Frame(0.05f);
         }},
        {"puzzle_complete_win",
         [](Stage& s) {
             s.Profiles({"KAI"});
             CTheGameScreenPuzzle* screen = PuzzleScreen(s, false);
             if (!screen->field) return;
             LayPiecesHome(screen->field, screen->field->pieces.size());
             for (int i = 0; i < 100; ++i) s.Frame(0.05f);
         }},
        // Both stories at their first slide.
        {"story_opening", [](Stage& s) { Story(s, "start_history", StartStorySlides()); }},
        {"story_closing", [](Stage& s) { Story(s, "end_history", EndStorySlides()); }},
        {"tools_all",
         [](Stage& s) {
             s.Profiles({"KAI"});
             for (int t = TOOLS_AX; t <= TOOLS_LASSO; ++t) GetGameData()->GetCurrentPlayer()->SetTool(t, true);
             s.Add(new CToolsScreen, 35.0f);
         }},
        // Missing tools: each empty place says which is not found yet.
        {"tools_hammer_only",
         [](Stage& s) {
             s.Profiles({"KAI"});
             for (int t = TOOLS_AX; t <= TOOLS_LASSO; ++t)
                 GetGameData()->GetCurrentPlayer()->SetTool(t, t == TOOLS_MOLOT);
             s.Add(new CToolsScreen, 35.0f);
         }},
        {"tool_message_hammer", [](Stage& s) { s.Add(new CTakeToolsScreen(TOOLS_MOLOT), 35.0f); }},
        {"tool_message_lance", [](Stage& s) { s.Add(new CTakeToolsScreen(TOOLS_LANCE), 35.0f); }},
        {"editor_palette_1", [](Stage& s) { EditorPalette(s, 0); }},
        {"editor_palette_2", [](Stage& s) { EditorPalette(s, 1); }},
        {"editor_palette_3", [](Stage& s) { EditorPalette(s, 2); }},
        {"editor_palette_4", [](Stage& s) { EditorPalette(s, 3); }},
        {"editor_palette_5", [](Stage& s) { EditorPalette(s, 4); }},
        {"editor_hut_list", EditorHutList},
        {"editor_save_list",
         [](Stage& s) {
             CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
             s.Settle();
             editor->OpenList(EditorIslandFiles(), "save");
         }},
        // Mask cells painted in two types, the brush held with Shift.
        {"editor_mask_painted",
         [](Stage& s) {
             CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
             s.Settle();
             editor->OnListChoice("maska", "IMPASSABILITY");
             for (int j = 10; j < 14; ++j)
                 for (int i = 10; i < 20; ++i) editor->world->SetCellType(hgeVector(float(i), float(j)), i < 15 ? IMPASSABILITY : PASSABILITY);
             s.Settle();
             editor->maskBrush->width = editor->maskBrush->height = 60;
             s.Frame(0.05f, 400.0f, 300.0f);
         }},
        {"map_shown", [](Stage& s) { MapShown(s); }},
        // The mini-game menu, and the three one-level games opened from it
        // (no play root) or, for the experience window and the escape
        // question, as from the island.
        {"minigames_locked_reminder", [](Stage& s) { MiniGameMenu(s, false, false); }},
        {"minigames_locked", [](Stage& s) { MiniGameMenu(s, false, true); }},
        {"minigames_open", [](Stage& s) { MiniGameMenu(s, true, false); }},
        // The mouse on the gomoku picture: its highlighted look among the others.
        {"minigames_gomoku_hovered",
         [](Stage& s) {
             CMiniGameScreen* menu = MiniGameMenu(s, true, true);
             s.Settle();
             const hgeRect& r = menu->gomokuButton->hitRect;
             s.Frame(0.05f, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
         }},
        {"animals_intro", [](Stage& s) { OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, true); }},
        {"animals_start", [](Stage& s) { OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, false); }},
        // One track at home (glowing), another selected (grey).
        {"animals_selected_and_home",
         [](Stage& s) {
             auto* game = OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, false);
             ArrangeTracks(*game, {0, 2, 1, 4, 5, 3});
             game->OnButtonPressed(game->buttons[3]->name);
         }},
        {"animals_solved",
         [](Stage& s) {
             auto* game = OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, false);
             ArrangeTracks(*game, {0, 1, 2, 3, 4, 5});
         }},
        {"animals_win",
         [](Stage& s) {
             auto* game = OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, false);
             ArrangeTracks(*game, {0, 1, 2, 3, 4, 5});
             for (int i = 0; i < 80; ++i) s.Frame(0.05f);
         }},
        {"tails_intro", [](Stage& s) { OneLevelGame<CTailsScreen>(s, MAGIC_PLACE_TAILS, true); }},
        {"tails_shuffled", [](Stage& s) { OneLevelGame<CTailsScreen>(s, MAGIC_PLACE_TAILS, false); }},
        {"tails_solved_gem_whole",
         [](Stage& s) { SolveTails(*OneLevelGame<CTailsScreen>(s, MAGIC_PLACE_TAILS, false)); }},
        {"tails_win",
         [](Stage& s) {
             SolveTails(*OneLevelGame<CTailsScreen>(s, MAGIC_PLACE_TAILS, false));
             for (int i = 0; i < 120; ++i) s.Frame(0.05f);
         }},
        {"compare_intro", [](Stage& s) { OneLevelGame<CCompareScreen>(s, MAGIC_PLACE_COMPARE, true); }},
        {"compare_three_found",
         [](Stage& s) {
             auto* game = OneLevelGame<CCompareScreen>(s, MAGIC_PLACE_COMPARE, false);
             for (const char* spot : {"Right_1", "Left_3", "Right_5"}) game->OnButtonPressed(spot);
         }},
        {"compare_win",
         [](Stage& s) {
             auto* game = OneLevelGame<CCompareScreen>(s, MAGIC_PLACE_COMPARE, false);
             for (int n = 1; n <= 6; ++n) game->OnButtonPressed("Right_" + std::to_string(n));
             for (int i = 0; i < 40; ++i) s.Frame(0.05f);
         }},
        {"win_with_experience",
         [](Stage& s) {
             auto* game = OneLevelGame<CTailsScreen>(s, MAGIC_PLACE_TAILS, false);
             SolveTails(*game);
             WinWithExperience(s, game);
         }},
        {"escape_question_over_a_game",
         [](Stage& s) {
             auto* game = OneLevelGame<CAnimalsScreen>(s, MAGIC_PLACE_ANIMALS, false);
             auto* question = new CQuestionScreen("Q_ESCAPE_MINI_GAME", game);
             question->SetText("Q_ESCAPE_MINI_GAME");
             s.Add(question, game->GetAbsoluteLayer() + 1.0f);
         }},
        // The island: the object panel, the member's windows, the new
        // couple's message and the tools window with its hint.
        {"island_object_panel", ObjectPanel},
        {"island_nobody_selected", [](Stage& s) { Island(s); }},
        {"island_hungry_at_the_food_store", [](Stage& s) { GatherOnOneSpot(s, HungryAtTheFoodStore(s)); }},
        {"island_build_menu", [](Stage& s) { BuildMenu(s); }},
        {"island_member_window", [](Stage& s) { MemberWindow(s, false); }},
        {"island_member_rename", [](Stage& s) { MemberWindow(s, true); }},
        {"island_new_couple",
         [](Stage& s) {
             if (Island(s)) s.Add(new CNewPairHumanScreen, 39.0f);
         }},
        {"island_tools_hint", ToolsWithHint},
    };
    for (Screen& more : IslandChainScreens()) screens.push_back(std::move(more));
    for (Screen& more : HintArrowScreens()) screens.push_back(std::move(more));
    for (Screen& more : ReadingScreens()) screens.push_back(std::move(more));
    for (Screen& more : IslandPanelScreens()) screens.push_back(std::move(more));
    return screens;
}

}  // namespace screen_stage
