// The 64-bit, unsigned, ranged and real forms of the one number routine: the same rules as Str_To_Int.
#include "shell/UComon.h"

#include <gtest/gtest.h>

using namespace tvk;

TEST(NumberForms, SameRulesOverTheirRanges) {
    struct Case {
        const char* text;
        std::int64_t i64;   // def -1
        std::int64_t u32;   // def 7 (as a wide value)
        Whole_Fit fit;      // over 0 .. 4294967295, a number of any size told from no number
    } cases[] = {
        {"12", 12, 12, Whole_Fit::Fits},
        {"  12", 12, 12, Whole_Fit::Fits},
        {"12 ", -1, 7, Whole_Fit::No_Number},
        {"", -1, 7, Whole_Fit::No_Number},
        {"+7", 7, 7, Whole_Fit::Fits},
        {"-7", -7, 7, Whole_Fit::Outside},
        {"-0", 0, 0, Whole_Fit::Fits},
        {"$10", 16, 16, Whole_Fit::Fits},
        {"0xFFFFFFFF", 4294967295, 4294967295, Whole_Fit::Fits},
        {"4294967296", 4294967296, 7, Whole_Fit::Outside},
        {"x1a", 26, 26, Whole_Fit::Fits},
        {"9223372036854775807", INT64_MAX, 7, Whole_Fit::Outside},
        {"9223372036854775808", -1, 7, Whole_Fit::Outside},
        {"-9223372036854775808", INT64_MIN, 7, Whole_Fit::Outside},
        {"-9223372036854775809", -1, 7, Whole_Fit::Outside},
        {"0x8000000000000000", -1, 7, Whole_Fit::Outside},
        {"-$8000000000000000", INT64_MIN, 7, Whole_Fit::Outside},
        {"99999999999999999999999", -1, 7, Whole_Fit::Outside},
        {"1e3", -1, 7, Whole_Fit::No_Number},
        {"0x", -1, 7, Whole_Fit::No_Number},
        {"1.5", -1, 7, Whole_Fit::No_Number},
        {"99999999999999999999999x", -1, 7, Whole_Fit::No_Number},
        {"-99999999999999999999999", -1, 7, Whole_Fit::Outside},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str_To_Int64(c.text, -1), c.i64) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<std::int64_t>(Str_To_UInt32(c.text, 7)), c.u32) << '"' << c.text << '"';
        std::int64_t v = -5;
        EXPECT_EQ(Str_To_Int64_In(c.text, 0, UINT32_MAX, v), c.fit) << '"' << c.text << '"';
        EXPECT_EQ(v, c.fit == Whole_Fit::Fits ? c.u32 : -5) << '"' << c.text << '"';
    }
    // The 32-bit form keeps its range on the shared rule.
    EXPECT_EQ(Str_To_Int("4294967295", -1), -1);
    EXPECT_EQ(Str_To_Int("-2147483648", 0), INT32_MIN);
}

TEST(NumberForms, RealNumbers) {
    struct Case {
        const char* text;
        double value;   // def -1
    } cases[] = {
        {"1.5", 1.5},   {"1,5", 1.5},     {"  -0.25", -0.25}, {"+3", 3.0},     {"2e3", 2000.0},
        {"2E-1", 0.2},  {".5", 0.5},      {"5.", 5.0},        {"1.5 ", -1},    {"", -1},
        {"abc", -1},    {"1.2.3", -1},    {"1e", -1},         {"0x10", -1},    {"inf", -1},
        {"nan", -1},    {"1e400", -1},    {"-1e400", -1},     {"1,5.2", -1},   {"e5", -1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Str_To_Real(c.text, -1), c.value) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(Str_To_Real("1e-400", -1), 0.0);  // below the range rounds to zero
}
