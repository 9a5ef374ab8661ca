#include "core/UBoot.h"
#include "editors/fieldbus/ModbusMasterRules.h"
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

// An address is four decimal numbers 0 to 255 joined by dots: every parser of a.b.c.d takes its
// parts by the same digits-only rule (no sign, no hexadecimal form, no blank inside a part).
// Split_IP_Address and IP_Port_To_Bytes trim the whole text and each part first; the parsers of
// the rule checks (Err_IP_To_Bytes, Check_IP_Address) take the text as it stands.
TEST(Converters, AddressPartsAreDecimalDigitsAlone) {
    const struct {
        const char* text;
        bool trimmedValid;   // Split_IP_Address, and IP_Port_To_Bytes of the text with ":80"
        bool exactValid;     // Err_IP_To_Bytes and Check_IP_Address
    } cases[] = {
        {"192.168.1.125", true, true},   {"0.0.0.0", true, true},          {"255.255.255.255", true, true},
        {"007.0.0.1", true, true},       {"0xC0.168.1.1", false, false},   {"-0.1.2.3", false, false},
        {"+1.2.3.4", false, false},      {"1.2.3.$10", false, false},      {"1.2.x1A.4", false, false},
        {"1.2.3.1e2", false, false},     {" 192.168.1.125", true, false},  {"1. 2.3.4", true, false},
        {"1.2.3.4 ", true, false},       {"1 .2.3.4", true, false},        {"1.2 3.4.5", false, false},
        {"1.2.3.256", false, false},     {"1.2.3.0256", false, false},     {"1.2.3", false, false},
        {"1.2.3.4.5", false, false},     {"1..3.4", false, false},         {"", false, false},
        {"\xD9\xA3.1.1.1", false, false},   // an Arabic-Indic digit three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        std::string p[4];
        std::uint8_t b[4];
        std::uint16_t port = 0;
        EXPECT_EQ(Split_IP_Address(c.text, p[0], p[1], p[2], p[3]), c.trimmedValid);
        EXPECT_EQ(IP_Port_To_Bytes(std::string(c.text) + ":80", b[0], b[1], b[2], b[3], port), c.trimmedValid);
        EXPECT_EQ(!Err_IP_To_Bytes(c.text, b[0], b[1], b[2], b[3]), c.exactValid);
        EXPECT_EQ(!Check_IP_Address(c.text), c.exactValid);
    }
    // The port of an address text follows the same rule.
    std::uint8_t b[4];
    std::uint16_t port = 0;
    for (const char* bad : {"10.0.0.1:0x50", "10.0.0.1:+80", "10.0.0.1:-0", "10.0.0.1:65536", "10.0.0.1:8 0"})
        EXPECT_FALSE(IP_Port_To_Bytes(bad, b[0], b[1], b[2], b[3], port)) << bad;
    EXPECT_TRUE(IP_Port_To_Bytes("10.0.0.1:065535", b[0], b[1], b[2], b[3], port));
    EXPECT_EQ(port, 65535);
    // The four boxes of the device address: blanks around a box are ignored, the rest is digits.
    EXPECT_EQ(IPv4_From_Octets({" 10", "0 ", "0", "7"}).value_or("-"), "10.0.0.7");
    EXPECT_EQ(IPv4_From_Octets({"0x0A", "0", "0", "7"}).value_or("-"), "-");
    EXPECT_EQ(IPv4_From_Octets({"+10", "0", "0", "7"}).value_or("-"), "-");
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
