// Set-up of the click and order tests: members with bodies and sounds on a
// small open world, plus world objects made through the world's own call
// from descriptions written here. Every object shows "Block", a 40 x 40
// opaque square with its hot spot at the top-left, so the mouse is over an
// object anchored at cell (i, j) from pixel (20 i, 20 j) to (20 i + 39, 20 j + 39).
// The axe lying on the island covers exactly its cell.
#pragma once

#include "tribe/MemberSoundTestSupport.h"

#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "support/ClearCatalogues.h"
#include "tribe/CIdeasEntity.h"
#include "world/CObject.h"

#include <string>

namespace tribe_test {

class ClickTest : public MemberSoundTest {
protected:
    void SetUp() override {
        folder.Write("block.tga", TinyTga(40, 40));
        MemberSoundTest::SetUp();
        // The world joins the manager's update from the next frame on.
        Frames(1, 1.0f / 60.0f);
    }

    void TearDown() override {
        ClearCatalogues(*GetGameData());
        MemberSoundTest::TearDown();
    }

    std::string ResourceScript() const override {
        return MemberSoundTest::ResourceScript() + "Texture \"block\" { filename = \"" + folder.File("block.tga") +
               "\" }\nSprite \"Block\" { texture = \"block\" rect = 0, 0, 40, 40 }\n"
               "Sprite \"ToolsAxMini\" { texture = \"block\" rect = 0, 0, 20, 20 hotspot = 10, 10 }\n";
    }

    // An object of the type at the anchor cell, footprint one 'X'.
    CObject* Object(int type, int i, int j, const char* picture = "Block") {
        const int id = static_cast<int>(GetGameData()->objectDescriptions.size()) + 1;
        auto* d = new SObjectDescription;
        d->id = id;
        d->type = type;
        d->texture = picture;
        d->field = {"X"};
        d->fieldRows = 1;
        d->fieldRowLength = 1;
        GetGameData()->objectDescriptions.push_back(d);
        return world->CreateObject(id, hgeVector(float(i), float(j)), false);
    }

    // The key of the idea over the member's head, "" for none.
    static std::string IdeaOf(const CHumanEntity* h) { return h->idea && !h->idea->dead ? h->idea->key : ""; }
    static float IdeaSecondsOf(const CHumanEntity* h) { return h->idea ? h->idea->remaining : -1.0f; }

    // The mouse over the middle of a cell (the view stays at 0, 0).
    void MouseAtCell(int i, int j) {
        engine->mouseX = i * 20.0f + 10.0f;
        engine->mouseY = j * 20.0f + 10.0f;
    }
};

}  // namespace tribe_test
