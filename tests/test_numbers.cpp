#include "shell/Converters.h"
#include "shell/UComon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace tvk;

TEST(StrToInt, TheOneWholeNumberRule) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},      {"  12", 12},          {"12 ", -1},        {"", -1},          {" ", -1},
        {"+7", 7},       {"-7", -7},            {"0x7FF", 2047},    {"0X7ff", 2047},   {"$10", 16},
        {"x1A", 26},     {"X1a", 26},           {"-$10", -16},      {"0x", -1},        {"$", -1},
        {"1e3", -1},     {"2147483647", 2147483647}, {"2147483648", -1}, {"-2147483648", -2147483647 - 1},
        {"-2147483649", -1}, {"0xFFFFFFFF", -1}, {"99999999999999999999", -1}, {"1 2", -1}, {"12a", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Str_To_Int(c.text, -1), c.value) << '"' << c.text << '"';
}

TEST(Converters, DecimalTexts) {
    float v = 0;
    EXPECT_TRUE(Conv_Str_To_Float("1.5", ',', v));
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_TRUE(Conv_Str_To_Float("1,5", '.', v));
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_TRUE(Conv_Str_To_Float("-0.25", '.', v));
    EXPECT_FLOAT_EQ(v, -0.25f);
    EXPECT_FALSE(Conv_Str_To_Float("abc", ',', v));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(Conv_Str_To_Float("1e40", '.', v));
    EXPECT_FLOAT_EQ(v, 1.0f);
    std::string r;
    Fix_Decimal_Separator("1.5,2", '.', r);
    EXPECT_EQ(r, "1.5.2");
    Fix_Decimal_Separator("1.5", ',', r);
    EXPECT_EQ(r, "1,5");
}

TEST(Converters, CodesOfSettings) {
    EXPECT_EQ(Conv_COM_Baudrate(" COM2 "), 2);
    EXPECT_EQ(Conv_COM_Baudrate("COM3"), 3);
    EXPECT_EQ(Conv_COM_Baudrate("com2"), 1);
    EXPECT_EQ(Conv_COM_Baudrate(""), 1);
    EXPECT_EQ(Conv_PLC_Type("Local"), 1);
    EXPECT_EQ(Conv_PLC_Type("Remote"), 2);
    EXPECT_EQ(Conv_PLC_Type("Local + Remote"), 3);
    EXPECT_EQ(Conv_PLC_Type("local"), 0);
}

TEST(Converters, IpAddressParsers) {
    std::string p1, p2, p3, p4;
    EXPECT_TRUE(Split_IP_Address(" 192 . 168 . 1 . 10 ", p1, p2, p3, p4));
    EXPECT_EQ(p1 + "|" + p2 + "|" + p3 + "|" + p4, "192|168|1|10");
    EXPECT_FALSE(Split_IP_Address("1.2.3.4.5", p1, p2, p3, p4));
    p2 = "untouched";
    EXPECT_FALSE(Split_IP_Address("1.2", p1, p2, p3, p4));
    EXPECT_EQ(p1, "1");

    std::uint8_t b1 = 9, b2 = 9, b3 = 9, b4 = 9;
    EXPECT_TRUE(Err_IP_To_Bytes("192.168.1.300", b1, b2, b3, b4));
    EXPECT_EQ((std::vector<int>{b1, b2, b3, b4}), (std::vector<int>{192, 168, 1, 0}));
    EXPECT_TRUE(Err_IP_To_Bytes("", b1, b2, b3, b4));
    EXPECT_FALSE(Err_IP_To_Bytes("1.2.3.4", b1, b2, b3, b4));
    EXPECT_TRUE(Err_IP_To_Bytes("1.2.3.4.5", b1, b2, b3, b4));
    EXPECT_TRUE(Err_IP_To_Bytes("1.2.3", b1, b2, b3, b4));

    std::uint16_t port = 1;
    EXPECT_TRUE(IP_Port_To_Bytes("10.0.0.1:47808", b1, b2, b3, b4, port));
    EXPECT_EQ(port, 47808);
    EXPECT_EQ(b4, 1);
    EXPECT_FALSE(IP_Port_To_Bytes("10.0.0.1", b1, b2, b3, b4, port));
    EXPECT_EQ(port + b1 + b4, 0);
    EXPECT_FALSE(IP_Port_To_Bytes("10.0.0.1:70000", b1, b2, b3, b4, port));
    EXPECT_EQ(port + b1 + b4, 0);

    // Split_IP_Address trims its parts and counts a part that is no number as out of range;
    // Err_IP_To_Bytes converts its parts untrimmed; IP_Port_To_Bytes trims each part.
    EXPECT_FALSE(Split_IP_Address("1.2.x.4", p1, p2, p3, p4));
    EXPECT_EQ(p3, "x");
    EXPECT_TRUE(Err_IP_To_Bytes("1.2.3.4 ", b1, b2, b3, b4));
    EXPECT_EQ((std::vector<int>{b1, b2, b3, b4}), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(IP_Port_To_Bytes(" 10 . 0.0.7 : 80 ", b1, b2, b3, b4, port));
    EXPECT_EQ((std::vector<int>{b1, b2, b3, b4, port}), (std::vector<int>{10, 0, 0, 7, 80}));
}

TEST(Converters, MinCycleTime) {
    struct Case {
        const char* rate;
        int in, out;
        int code, us;
    } cases[] = {
        {"COM2", 16, 16, 30, 3000}, {"COM3", 0, 0, 4, 400}, {"COM1", 256, 256, 191, 132800},
        {"com2", 16, 16, 30, 3000},
    };
    for (const auto& c : cases) {
        int us = 0;
        EXPECT_EQ(Calc_Min_Cycle_Time(c.rate, c.in, c.out, us), c.code) << c.rate;
        EXPECT_EQ(us, c.us) << c.rate;
    }
}

TEST(Converters, DeviceOfThisBuild) {
    std::string a = "x", b = "y";
    EXPECT_FALSE(Device_Has_WiFi());
    EXPECT_EQ(Get_Num_IP_Address(a, b), 1);
    EXPECT_EQ(a + b, "");
}

// The radix of the user's numeric locale; ',' when the locale named cannot be had.
TEST(Converters, DecimalSeparatorOfTheUsersLocale) {
    const char* old = std::getenv("LC_ALL");
    const std::string kept = old ? old : "";
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Get_Decimal_Separator(), '.');
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(Get_Decimal_Separator(), ',');
    if (old) ::setenv("LC_ALL", kept.c_str(), 1);
    else ::unsetenv("LC_ALL");
}
