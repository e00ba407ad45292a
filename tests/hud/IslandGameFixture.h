// A game in progress on the headless engine for the HUD's windows: a player,
// the play root with its island screen on a 3072 x 2048 world, faded in.
// The new-game flag is cleared so the hint question waits for the tests
// that ask for it.
#pragma once

#include "world/WorldTestSupport.h"

#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

namespace hud_test {

using namespace OrbinFramework;

class IslandGameTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fixture's own resources, before anything holds one of them.
        if (const std::string extra = ExtraResources(); !extra.empty()) {
            folder.Write("extra.res", "Include \"" + folder.File("main.res") + "\"\n" + extra);
            delete engine->resources;
            engine->resources = new hgeResourceManager(folder.File("extra.res").c_str());
        }
        ASSERT_TRUE(GetGameData()->CreateProfile("ANA", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
        root = new CPlayScreen;
        root->name = "PlayScreen";
        Manager()->Add(root);
        root->CreateGameScreen();
        screen = root->gameScreen;
        ASSERT_NE(screen, nullptr);
        world = screen->world;
        world->SetSize(3072, 2048);
        world->newGame = false;
        world->pendingHints.clear();
        Player()->use_hint = true;
        Run(1.0f, 0.1f);
    }

    // Resource script lines added to the world's own.
    virtual std::string ExtraResources() const { return {}; }

    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(400, 300, {}, dt);
    }

    SPlayerProfile* Player() const { return GetGameData()->GetCurrentPlayer(); }

    // Live entities of type T (named so, when a name is given).
    template <typename T>
    T* Find(const std::string& entityName = {}) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && (entityName.empty() || e->name == entityName))
                    return t;
        return nullptr;
    }

    template <typename T>
    int Count() const {
        int n = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (dynamic_cast<T*>(e) && !e->dead) ++n;
        return n;
    }

    bool OnStack(CEntity* e) const {
        for (CEntity* s : Manager()->screens)
            if (s == e) return true;
        return false;
    }

    CPlayScreen* root = nullptr;
    CTerrainScreen* screen = nullptr;
    CTerrainEntity* world = nullptr;
};

}  // namespace hud_test
