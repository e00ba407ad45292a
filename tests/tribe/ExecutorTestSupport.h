// Set-up of the order executor tests: the member fixture island with object
// descriptions made in code, a current player, a running game's play root
// for the strolls, and the game's frame step.
#pragma once

#include "MemberTestSupport.h"

#include "app/CGameData.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "tribe/CIdeasEntity.h"
#include "world/CObject.h"
#include "world/CPlayScreen.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace tribe_test {

class ExecutorTest : public MemberTest {
protected:
    // The game's frame time: it divides neither 3 s nor 5 s.
    static constexpr float kStep = 1.55f / 60.0f;

    void SetUp() override {
        MemberTest::SetUp();
        engine->hge->Random_Seed(1234);
        GetGameData()->ClearProfiles();
        GetGameData()->CreateProfile("P", SAppearance());
        GetGameData()->SelectProfile("P");
        player = GetGameData()->GetCurrentPlayer();
    }

    void TearDown() override {
        playRoot.reset();
        MemberTest::TearDown();
        auto& list = GetGameData()->objectDescriptions;
        for (SObjectDescription* d : described) {
            list.erase(std::remove(list.begin(), list.end(), d), list.end());
            delete d;
        }
        GetGameData()->ClearProfiles();
    }

    // A new entity is updated from the frame after its addition: give it
    // that frame before its first order.
    CHumanEntity* Human(float i, float j, bool man = true, float age = 20) {
        CHumanEntity* h = MemberTest::Human(i, j, man, age);
        Frames(1, 0.0f);
        return h;
    }

    // Strolls need a running game.
    void StartGame() { playRoot = std::make_unique<CPlayScreen>(); }

    // Footprint entries along x, one character per row along y.
    void Describe(int id, int type, std::initializer_list<const char*> field) {
        auto* d = new SObjectDescription;
        d->id = id;
        d->type = type;
        for (const char* entry : field) d->field.push_back(entry);
        d->fieldRows = static_cast<unsigned>(d->field.size());
        d->fieldRowLength = 0;
        for (const auto& e : d->field) d->fieldRowLength = std::max<unsigned>(d->fieldRowLength, e.size());
        GetGameData()->objectDescriptions.push_back(d);
        described.push_back(d);
    }

    CObject* Place(int id, float i, float j) { return world->CreateObject(id, hgeVector(i, j), false); }

    void Block(int i, int j) { SetType(i, j, IMPASSABILITY); }

    // Frames until the queue is empty; the frames run, or -1 when it never was.
    int RunUntilIdle(CHumanEntity* h, int maxFrames) {
        for (int n = 1; n <= maxFrames; ++n) {
            Frames(1, kStep);
            if (h->commands.empty()) return n;
        }
        return -1;
    }

    static std::string IdeaOf(const CHumanEntity* h) { return h->idea ? h->idea->key : "(none)"; }

    SPlayerProfile* player = nullptr;
    std::unique_ptr<CPlayScreen> playRoot;
    std::vector<SObjectDescription*> described;
};

}  // namespace tribe_test
