/*
 * Checks the conversions between text and numbers, flags and hex values, and then the bounds,
 * resizing and exceptions of a two-dimensional array. Many of the tests run a table of inputs
 * through one function. The round-trip tests feed what the writing function produces to the
 * reading one, so a change of format on one side has to be matched on the other.
 */
#include "framework/hge/Conversions.h"
#include "framework/hge/d2dArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace OrbinFramework;

TEST(Conversions, FloatToStringUsesGeneralFormatWithThreeExponentDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},         {100.0f, "100"},        {1234567.0f, "1.23457e+006"},
        {0.1f, "0.1"},         {0.00001f, "1e-005"},   {-2.25f, "-2.25"},
        {0.0f, "0"},           {1e20f, "1e+020"},      {3.14159265f, "3.14159"},
        {123456.0f, "123456"}, {-1e-10f, "-1e-010"},
    };
    // Six significant digits are kept: 1234567 becomes 1.23457e+006, while 123456 still fits and
    // stays plain.
    for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.text;
}

TEST(Conversions, StringToFloatReadsNumbersAndDegrees) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"90", 90.0f},          {"1.5abc", 1.5f},       {"1d5", 1.0f},      {"  -2.5", -2.5f},
        {"90d", 1.5707963f},    {"180d", 3.1415927f},   {"-45d", -0.7853982f},
        {"1e-005", 0.00001f},   {"1.23457e+006", 1234570.0f},
    };
    // A d that ends the number marks degrees: 90d is 90 x pi / 180 = 1.5707963. In 1d5 more text
    // follows the d, which is then neither a degree mark nor an exponent, so the result is 1.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(StringToFloat(c.text), c.value) << c.text;
    // The degree constant is the files' own, computed in single precision.
    EXPECT_EQ(StringToFloat("180d"), 3.1415927f);
}

TEST(Conversions, IntegersAndFlags) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
    EXPECT_EQ(StringToInt("12abc"), 12);
    EXPECT_EQ(StringToInt("  -7"), -7);
    EXPECT_EQ(BoolToString(true), "1");
    EXPECT_EQ(BoolToString(false), "0");

    const struct {
        const char* text;
        bool value;
    } flags[] = {{"1", true}, {"0", false}, {"true", true}, {"false", false}, {"True", false}, {"5", true}};
    // The words are matched with their case, so True is false, while a number such as 5 is true
    // without being 1.
    for (const auto& f : flags) EXPECT_EQ(StringToBool(f.text), f.value) << f.text;
}

TEST(Conversions, HexRoundTrip) {
    EXPECT_EQ(IntToHexString(0xFFFFFFFFu), "0xFFFFFFFF");
    EXPECT_EQ(IntToHexString(255), "0x000000FF");
    EXPECT_EQ(IntToHexString(0), "0x00000000");
    EXPECT_EQ(IntToHexString(0xAbCdEf01u), "0xABCDEF01");
    EXPECT_EQ(FormatHex32(0x1F), "0000001F");

    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"0xFFFFFFFF", 0xFFFFFFFFu}, {"0xFF", 255u},       {"255", 255u},
        {"0xff00ff00", 0xFF00FF00u}, {"0x123456789", 0x23456789u},  // last eight digits
    };
    // Text without 0x is read as decimal: 255 gives 255, not 0x255.
    for (const auto& c : cases) EXPECT_EQ(HexStringToInt(c.text), c.value) << c.text;
    for (uint32_t v : {0u, 1u, 0x80000000u, 0xDEADBEEFu}) EXPECT_EQ(HexStringToInt(IntToHexString(v)), v);
}

TEST(Conversions, FloatTextRoundTripsThroughTheFileForm) {
    for (float v : {0.5f, 100.0f, 1234567.0f, 0.00001f, -3.75f, 42.125f}) {
        const float back = StringToFloat(FloatToString(v));
        // The text form drops digits, so the value comes back only nearly: 1234567 returns as
        // 1234570, off by 3 where the tolerance allows about 12.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-5f) << v;
    }
}

TEST(Conversions, SmallHelpers) {
    EXPECT_EQ(ToLowerString("AbC-Z9"), "abc-z9");
    EXPECT_EQ(TextToString("text"), "text");
    // Rounds to the nearest multiple of the step: 7.4 / 5 = 1.48 gives one step, and 7.5 / 5 = 1.5
    // goes up to two.
    EXPECT_FLOAT_EQ(SnapToStep(7.4f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(SnapToStep(7.5f, 5.0f), 10.0f);
    // A count of 3 leaves two decimals, as if the point were counted as one place.
    EXPECT_FLOAT_EQ(TruncateDecimals(3.14159f, 3), 3.14f);
    EXPECT_FLOAT_EQ(TruncateDecimals(100.0f, 3), 100.0f);  // no point
    EXPECT_FLOAT_EQ(TruncateDecimals(0.001f, 2), 0.001f);  // result 0 keeps the value
}

TEST(D2dArray, AtChecksBothBoundsIncludingNegativeIndices) {
    d2dArray<int> grid(3, 2);
    grid.At(2, 1) = 7;
    // Cells lie row by row: (2, 1) in a grid 3 wide is index 2 + 1 x 3 = 5.
    EXPECT_EQ(grid.cells[2 + 1 * 3], 7);
    EXPECT_EQ(grid.At(grid.width - 1, grid.height - 1), 7);

    const struct {
        uint32_t x, y;
    } bad[] = {{3, 0}, {0, 2}, {3, 2}, {static_cast<uint32_t>(-1), 0}, {0, static_cast<uint32_t>(-1)}};
    // As an unsigned index -1 becomes 4294967295, so it must be caught as too large.
    for (const auto& b : bad) {
        try {
            grid.At(b.x, b.y);
            ADD_FAILURE() << "no throw at " << b.x << "," << b.y;
        } catch (const Orbin_Exception::Out_of_range& e) {
            EXPECT_STREQ(e.What(), "d2dArray");
        }
        EXPECT_THROW(grid.CheckIndex(b.x, b.y), Orbin_Exception::Exception);
    }
    EXPECT_NO_THROW(grid.CheckIndex(2, 1));
}

TEST(D2dArray, ResizeKeepsTheOverlapAndDefaultsTheRest) {
    d2dArray<int> grid;
    grid.Resize(3, 2);
    // Each cell holds 10x + y + 1, which makes all six different and none 0, the value that new
    // cells get.
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) grid.At(x, y) = static_cast<int>(10 * x + y + 1);

    grid.Resize(3, 2);  // same size: untouched
    EXPECT_EQ(grid.At(2, 1), 22);

    // Drops column 2 and adds row 2. The row length changes from 3 to 2, so the kept values have
    // to move with their coordinates and not stay at their old index.
    grid.Resize(2, 3);
    ASSERT_EQ(grid.width, 2u);
    ASSERT_EQ(grid.height, 3u);
    EXPECT_EQ(grid.At(0, 0), 1);
    EXPECT_EQ(grid.At(1, 0), 11);
    EXPECT_EQ(grid.At(0, 1), 2);
    EXPECT_EQ(grid.At(1, 1), 12);
    EXPECT_EQ(grid.At(0, 2), 0);
    EXPECT_EQ(grid.At(1, 2), 0);

    d2dArray<int*> pointers(2, 2);
    EXPECT_EQ(pointers.At(1, 1), nullptr);
}

TEST(D2dArray, ExceptionCopiesItsMessage) {
    // The string is a temporary that is gone after this statement, so What can only work on a
    // copy. Of the 100 characters 79 are kept.
    Orbin_Exception::Exception e(std::string(100, 'x').c_str());
    EXPECT_EQ(std::strlen(e.What()), 79u);
    Orbin_Exception::Out_of_range copy(e);
    EXPECT_EQ(std::string(copy.What()), std::string(79, 'x'));
}
