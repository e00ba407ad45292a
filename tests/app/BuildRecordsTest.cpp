/*
 * Checks the records behind construction and movement: a fixed-size buffer of path cells, the
 * progress of a building site, and the description a site is set up from. Each test fills its own
 * records, so the tests share no state and can run in any order. The site's state is also written
 * to an XML element in memory and read back.
 */
#include "app/SBuildState.h"
#include "app/SObjectDescription.h"
#include "app/SPathBuffer.h"

#include <gtest/gtest.h>
#include <memory>
#include <tinyxml.h>

using namespace OrbinFramework;

TEST(PathBuffer, KeepLastMovesTheTailToTheFront) {
    SPathBuffer b;
    for (int i = 1; i <= 10; ++i) b.Push(i, -i);
    // Ten cells hold 1 to 10; keeping eight drops 1 and 2, so cell 0 now holds 3.
    b.KeepLast(8);
    ASSERT_EQ(8, b.count);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(i + 3, b.cells[i].x);
        EXPECT_EQ(-(i + 3), b.cells[i].y);
    }
    // A negative count is ignored, whereas 0 empties the buffer.
    b.KeepLast(-1);
    EXPECT_EQ(8, b.count);
    b.KeepLast(0);
    EXPECT_EQ(0, b.count);
}

TEST(PathBuffer, NeverWritesPastItsCapacity) {
    std::unique_ptr<SPathBuffer> b(new SPathBuffer());
    for (int i = 0; i < SPathBuffer::Capacity; ++i) ASSERT_TRUE(b->Push(i, i));
    EXPECT_TRUE(b->IsFull());
    // A refused push must change neither the count nor the last cell, which still holds Capacity -
    // 1.
    EXPECT_FALSE(b->Push(1, 1));
    EXPECT_EQ(SPathBuffer::Capacity, b->count);
    EXPECT_EQ(SPathBuffer::Capacity - 1, b->cells[SPathBuffer::Capacity - 1].x);
}

TEST(BuildState, ProgressIsCappedSoCompletionIsReached) {
    SObjectDescription d;
    d.id = 17;
    d.max_build = 1.0f;
    d.buildCost.Wood = 3;
    d.buildCost.Skines = 1;
    d.curr_state_build = 1;
    d.max_state_build = 3;
    SBuildState s;
    s.InitFromDescription(d);
    EXPECT_EQ(17, s.id);
    EXPECT_FLOAT_EQ(3.0f, s.MaxWood);
    EXPECT_EQ(1u, s.CurrState);
    EXPECT_EQ(3u, s.MaxState);
    // Three steps give about 0.9, so the site is still incomplete when the fourth pass begins. The
    // fourth would reach 1.2 and is cut to exactly 1.0, which is why the check below can compare
    // without tolerance.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(s.IsComplete());
        s.AddProgress(0.3f);
    }
    EXPECT_EQ(1.0f, s.Building);
    EXPECT_TRUE(s.IsComplete());
}

TEST(BuildState, XmlRoundTripAndStopAtTheFirstMissingValue) {
    SBuildState s;
    s.Building = 0.5f;
    s.MaxBuilding = 2.0f;
    s.MaxWood = 4.0f;
    s.id = 9;
    s.Wood = 0.25f;
    s.WoodTimer = 3;
    s.SkinesTimer = 2;
    s.CurrState = 1;
    s.MaxState = 3;
    TiXmlElement e("build_obj");
    s.WriteXml(&e);
    SBuildState back;
    ASSERT_TRUE(back.ReadXml(&e));
    EXPECT_FLOAT_EQ(0.5f, back.Building);
    EXPECT_FLOAT_EQ(0.25f, back.Wood);
    EXPECT_EQ(2, back.SkinesTimer);
    EXPECT_EQ(1u, back.CurrState);
    EXPECT_EQ(3u, back.MaxState);

    // CurrState and MaxState are still in the element, but reading ends at the gap before them.
    // The presets 77, 5 and 6 differ from the written 2, 1 and 3, so a kept value can be told from
    // a read one.
    e.RemoveChild(e.FirstChildElement("SkinesTimer"));
    SBuildState partial;
    partial.SkinesTimer = 77;
    partial.CurrState = 5;
    partial.MaxState = 6;
    EXPECT_FALSE(partial.ReadXml(&e));
    EXPECT_EQ(3, partial.WoodTimer);  // read before the gap
    EXPECT_EQ(77, partial.SkinesTimer);
    EXPECT_EQ(5u, partial.CurrState);
    EXPECT_EQ(6u, partial.MaxState);
}

TEST(ObjectDescription, FootprintAnchorAndTextureRect) {
    SObjectDescription d;
    EXPECT_EQ(NONE, d.type);
    EXPECT_EQ(-1, d.res_group);
    EXPECT_FALSE(d.HasTextureRect());
    // Preset to -1 to show that an empty footprint still writes 0 to both outputs.
    float a = -1, b = -1;
    d.FindFirstFootprintCell(a, b);
    EXPECT_EQ(0.0f, a);
    EXPECT_EQ(0.0f, b);

    // Gives three strings of two characters: the first index runs along x, the second along y. The
    // mark at [2][1] is therefore found as a = 2, b = 1.
    d.SetFootprintSize(3, 2);
    ASSERT_EQ(3u, d.field.size());
    EXPECT_EQ("--", d.field[2]);
    d.field[2][1] = 'X';
    d.FindFirstFootprintCell(a, b);
    EXPECT_EQ(2.0f, a);
    EXPECT_EQ(1.0f, b);
    // Standing at (10, 10): entry 0, character 0 is cell (8, 9).
    EXPECT_EQ(8.0f, 10 + 0 - a);
    EXPECT_EQ(9.0f, 10 + 0 - b);

    d.textureRect.x2 = 64.0f;
    EXPECT_TRUE(d.HasTextureRect());
    d.SetTypeByName("MILL");
    EXPECT_EQ(MILL, d.type);
    // The name contains MILL but must match as a whole; an unknown name resets the type instead of
    // keeping the earlier one.
    d.SetTypeByName("WINDMILL");
    EXPECT_EQ(NONE, d.type);

    SObjectDescription copy;
    copy.CopyFrom(d);
    EXPECT_EQ(d.field, copy.field);
    EXPECT_EQ(64.0f, copy.textureRect.x2);
}
