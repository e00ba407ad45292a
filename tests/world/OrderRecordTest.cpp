/*
 * Pins down how an SCommand is built, copied, timed and stored as XML. WriteXml puts the order's
 * state, mode and positions into attributes, and ReadXml overwrites just the fields whose
 * attributes are present. Progress fields such as started and retries stay out of the XML, so
 * reading leaves them as they were.
 */
#include "world/SCommand.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

// Joins the attributes in document order with a space after each, so a comparison also catches a
// changed order or number format.
std::string Attributes(const TiXmlElement& e) {
    std::string out;
    for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next())
        out += std::string(a->Name()) + "=" + a->Value() + " ";
    return out;
}

}  // namespace

TEST(OrderRecord, DefaultsWriteInOrderAndReadBackLeavingTheExecutorFields) {
    SCommand written;
    TiXmlElement com("com");
    written.WriteXml(&com);
    // HumanState holds state, while the attribute named State holds mode.
    EXPECT_EQ(Attributes(com),
              "HumanState=100 pos_x=-1 pos_y=-1 cell_x=0 cell_y=0 State=0 approach_x=-1 approach_y=-1 ");

    SCommand read(1, 7, hgeVector(3, 4));
    // Values that differ from the defaults are set first, so a field that ReadXml resets or skips
    // shows up.
    read.started = true;
    read.walking = true;
    read.countdown = 2.5f;
    read.retries = 3;
    read.cell = hgeVector(9, 9);
    read.approach = hgeVector(8, 8);
    read.ReadXml(&com);
    EXPECT_EQ(read.state, 100);
    EXPECT_EQ(read.target, hgeVector(-1, -1));
    EXPECT_EQ(read.cell, hgeVector(0, 0));
    EXPECT_EQ(read.mode, 0);
    EXPECT_EQ(read.approach, hgeVector(-1, -1));
    EXPECT_TRUE(read.started);
    EXPECT_TRUE(read.walking);
    EXPECT_FLOAT_EQ(read.countdown, 2.5f);
    EXPECT_EQ(read.retries, 3);
}

TEST(OrderRecord, ReadKeepsFieldsWhoseAttributeIsMissing) {
    TiXmlElement com("com");
    com.SetAttribute("HumanState", "10");
    com.SetAttribute("pos_y", "12.5");
    SCommand order(1, 2, hgeVector(5, 6));
    order.ReadXml(&com);
    EXPECT_EQ(order.state, 10);
    // Each coordinate is read on its own: x keeps 5 because pos_x is missing, and y becomes 12.5.
    EXPECT_EQ(order.target, hgeVector(5, 12.5f));
    EXPECT_EQ(order.mode, 1);
}

TEST(OrderRecord, ConstructorsSetTheirFieldsAndLeaveTheRestDefault) {
    SCommand toCell(1, 10, hgeVector(4, 5));
    EXPECT_EQ(toCell.mode, 1);
    EXPECT_EQ(toCell.state, 10);
    EXPECT_EQ(toCell.GetTarget(), hgeVector(4, 5));
    EXPECT_EQ(toCell.approach, hgeVector(-1, -1));
    EXPECT_EQ(toCell.GetCell(), hgeVector(0, 0));
    EXPECT_EQ(toCell.partner, nullptr);

    // Any non-null address serves here, since only the pointer value is compared; it must not be
    // dereferenced.
    auto* partner = reinterpret_cast<CHumanEntity*>(&toCell);
    SCommand withPartner(0, 19, partner);
    EXPECT_EQ(withPartner.partner, partner);
    EXPECT_EQ(withPartner.GetTarget(), hgeVector(-1, -1));
    EXPECT_EQ(withPartner.state, 19);

    SCommand copy = withPartner;
    copy.SetTarget(hgeVector(1, 2));
    copy.SetWalking(true);
    EXPECT_EQ(copy.partner, partner);
    EXPECT_EQ(copy.GetTarget(), hgeVector(1, 2));
    EXPECT_TRUE(copy.walking);
    EXPECT_FALSE(withPartner.walking);
}

TEST(OrderRecord, CountDownCountsARetryOnlyBelowZero) {
    struct Case {
        const char* what;
        float countdown;
        float dt;
        float left;
        int retries;
    };
    // Time that drops below zero is set back to zero and adds a retry: 0.3 - 0.5 = -0.2 counts,
    // while 0.3 - 0.3 = 0 does not. A timer already at zero counts again on the next step.
    const Case cases[] = {
        {"runs out past zero", 0.3f, 0.5f, 0.0f, 1},
        {"time remains", 0.7f, 0.5f, 0.2f, 0},
        {"lands exactly on zero", 0.3f, 0.3f, 0.0f, 0},
        {"already zero", 0.0f, 0.1f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCommand order;
        order.SetTimer(c.countdown);
        order.CountDown(c.dt);
        EXPECT_NEAR(order.countdown, c.left, 1e-6f);
        EXPECT_EQ(order.retries, c.retries);
    }
}
