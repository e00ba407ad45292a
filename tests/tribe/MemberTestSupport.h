// Set-up of the member tests: a small open island world with its net, and
// members added through the world's own call.
#pragma once

#include "TribeTestSupport.h"

#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

namespace tribe_test {

// Gives each test a fresh world of 20 by 15 cells, made by passing 400 by 300 to SetSize once the
// base fixture is up. Tests add members with Human, read and change cell types directly, and build
// orders with Order to hand to a member. The world pointer is null until SetUp has run.
constexpr int kColumns = 20;
constexpr int kRows = 15;

inline SAppearance Look(bool man, const std::string& hairCorrect = "", int dress = 1, int hair = 2) {
    SAppearance look;
    look.sex = man;
    look.ColorBody = 0xFF806040;
    look.dress.type = dress;
    look.dress.colour = 0xFF102030;
    look.hair.type = hair;
    look.hair.colour = 0xFF405060;
    look.hair.correct = hairCorrect;
    return look;
}

class MemberTest : public TribeTest {
protected:
    void SetUp() override {
        TribeTest::SetUp();
        world = Add(new CTerrainEntity);
        world->SetSize(kColumns * 20, kRows * 20);
        ASSERT_NE(world->net, nullptr);
        hge_test::ClearLog();
    }

    CHumanEntity* Human(float i, float j, bool man = true, float age = 20, bool inside = false, int id = -1,
                        const std::string& hairCorrect = "") {
        // A negative id asks the world for the next one; the name follows from the final id, so id
        // 3 becomes H3.
        if (id < 0) id = world->NextHumanId();
        return world->AddHuman(hgeVector(i, j), id, age, inside, Look(man, hairCorrect), "H" + std::to_string(id),
                               -1);
    }

    int Type(int i, int j) const { return world->cells.At(i, j).type; }
    void SetType(int i, int j, int type) { world->cells.At(i, j).type = type; }

    // The caller owns the order until a member accepts it.
    static std::unique_ptr<SCommand> Order(int mode, int state, const hgeVector& target = hgeVector(1, 1)) {
        return std::make_unique<SCommand>(mode, state, target);
    }

    CTerrainEntity* world = nullptr;
};

}  // namespace tribe_test
