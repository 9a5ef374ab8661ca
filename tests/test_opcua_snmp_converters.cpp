/*
 * Checks the converters between numeric codes and texts for OPC UA and SNMP settings, plus the
 * memory layout of the records behind them. Most tests walk a table of inputs and expected results
 * and stream the input into the failure message, so a broken row names itself. The converters to
 * text fill a string passed by reference, and several tests reuse one string to show that old
 * content is replaced. Unknown input never raises an error here: it gives an empty text, a
 * fallback code or a result number.
 */
#include "shell/OpcUaSnmpConverters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace tvk;

TEST(OpcUaConverters, NodeIdKinds) {
    const struct {
        int code;
        const char* text;
    } to_text[] = {{0, "Numeric"}, {1, ""}, {2, ""}, {3, "String"}, {4, "Guid"}, {5, "ByteString"}, {6, ""}, {-1, ""}};
    for (const auto& c : to_text) {
        // Starting from "old" shows that a code without a name, such as 1 or -1, clears the text
        // instead of leaving it untouched.
        std::string t = "old";
        NodeId_Type_To_Str(c.code, t);
        EXPECT_EQ(t, c.text) << c.code;
    }
    // The way back ignores case, and unknown or empty text gives 0, which is also the code of
    // "Numeric". A caller can't tell the two apart from the result.
    const struct {
        const char* text;
        int code;
    } to_code[] = {{"Numeric", 0}, {"STRING", 3}, {"guid", 4}, {"ByteString", 5}, {"Bytes", 0}, {"", 0}};
    for (const auto& c : to_code) EXPECT_EQ(Str_To_NodeId_Type(c.text), c.code) << c.text;
}

TEST(OpcUaConverters, NodeIdText) {
    opcua_structure n{};
    std::string t;
    n.identifierType = 0;
    // This value is above 2147483647, so it shows that the number is printed as unsigned; as a
    // signed 32-bit value it would come out negative.
    n.numeric = 4000000000u;
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "4000000000");

    n.identifierType = 4;
    // The first three fields are padded with zeros to 8, 4 and 4 upper-case hex digits, so 0x0001
    // gives "0001". The first two bytes of guide4 form the fourth group and the other six the
    // last.
    n.guide1 = 0x0123ABCD;
    n.guide2 = 0x0001;
    n.guide3 = 0xFFFF;
    const unsigned char bytes[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    std::memcpy(n.guide4, bytes, 8);
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "0123ABCD-0001-FFFF-0011-223344556677");

    const char name[] = "Line.Speed";
    const char blob[] = "\x01\x02raw";
    n.stringname = name;
    n.stringLength = 999;   // lengths are not used
    n.byteString = blob;
    n.identifierType = 3;
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "Line.Speed");
    n.identifierType = 5;
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "\x01\x02raw");
    // A null pointer must give an empty text and also clear the bytes left in t by the step
    // before.
    n.byteString = nullptr;
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "");
    n.identifierType = 1;
    NodeId_To_Str(n, t);
    EXPECT_EQ(t, "");
}

TEST(OpcUaConverters, DataTypes) {
    // The position in this list is the code, so the order matters: "Boolean" is 0 and "ByteString"
    // is 14.
    const char* names[] = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16", "Int32",     "UInt32", "Int64",
                           "UInt64",  "Float",  "Double", "String",   "DateTime", "Guid",    "ByteString"};
    std::string t;
    for (int i = 0; i < 15; ++i) {
        Data_Type_To_Str(i, t);
        EXPECT_EQ(t, names[i]) << i;
    }
    for (int i : {-1, 15, 100}) {
        Data_Type_To_Str(i, t);
        EXPECT_EQ(t, "") << i;
    }
}

TEST(OpcUaConverters, AuthenticationSecurityModeAndPolicy) {
    using ToText = void (*)(int, std::string&);
    using ToCode = int (*)(const std::string&);
    const struct Table {
        ToText to_text;
        ToCode to_code;
        std::vector<std::string> texts;   // the last one stands for every other code and text
    } tables[] = {
        {Auth_Mode_To_Str, Str_To_Auth_Mode, {"Anonymous", "Username and Password", "Certificate"}},
        {Security_Mode_To_Str, Str_To_Security_Mode, {"None", "Sign", "Sign and Encrypt"}},
        {Security_Policy_To_Str, Str_To_Security_Policy,
         {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256", "AES 128 SHA 256 RSA OAEP",
          "AES 256 SHA 256 RSA PSS"}},
    };
    for (const Table& tb : tables) {
        // Codes run from 0 without gaps, so the last is the count less one: 2 for the three modes,
        // 5 for the six policies.
        const int last = static_cast<int>(tb.texts.size()) - 1;
        std::string t;
        for (int code = 0; code <= last; ++code) {
            tb.to_text(code, t);
            EXPECT_EQ(t, tb.texts[code]);
            EXPECT_EQ(tb.to_code(tb.texts[code]), code);
        }
        // Codes outside the table, on either side, give the last text. Such a code doesn't survive
        // a round trip: 99 becomes "Certificate", which converts back to 2.
        for (int code : {-1, last + 1, 99}) {
            tb.to_text(code, t);
            EXPECT_EQ(t, tb.texts[last]) << code;
        }
        // Exact comparison: case and blanks count.
        EXPECT_EQ(tb.to_code("none"), last);
        EXPECT_EQ(tb.to_code(" " + tb.texts[0]), last);
        EXPECT_EQ(tb.to_code(""), last);
    }
    EXPECT_EQ(Str_To_Auth_Mode("Certificate"), 2);
    EXPECT_EQ(Str_To_Security_Policy("none"), 5);
}

TEST(SnmpConverters, ObjectIdentifierCheck) {
    // Results: 0 valid, 1 too long, 2 empty or a wrong character, 3 leading dot, 4 trailing dot, 5
    // two dots together, 6 a number above 4294967295. Length is judged first: a dot plus 61 digits
    // is 62 characters and gives 1, not 3. Numbers are judged by value, so a long run of leading
    // zeros is accepted.
    const struct {
        std::string oid;
        int result;
    } cases[] = {
        {"1.3.6.1.2.1.1.1.0", 0},
        {"1", 0},
        {"1.3.4294967295", 0},
        {"1.3.4294967296", 6},
        {"1.3.99999999999999999999999", 6},
        {"1.3.000000000000000000000000000001", 0},
        {".1.3", 3},
        {"1.3.", 4},
        {"1..3", 5},
        {"1.3.a", 2},
        {"1.3 .4", 2},
        {"", 2},
        {std::string(61, '1'), 6},
        {std::string(62, '1'), 1},
        {"." + std::string(61, '1'), 1},
        {"x.", 2},
        {".", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Err_Check_OID(c.oid), c.result) << '"' << c.oid << '"';
}

TEST(SnmpConverters, SecurityLevel) {
    // Case and outer blanks or tabs are ignored. Blank text gives -1, while other unknown text
    // such as "AuthPriv" gives 0, the same level as "NoAuth NoPriv".
    const struct {
        const char* text;
        int level;
    } cases[] = {{"NoAuth NoPriv", 0}, {"Auth NoPriv", 1}, {"Auth Priv", 3},    {" auth nopriv ", 1},
                 {"\tauth priv", 3},   {"", -1},           {"   ", -1},         {"AuthPriv", 0}};
    for (const auto& c : cases) EXPECT_EQ(Conv_Security_Level(c.text), c.level) << '"' << c.text << '"';
}

TEST(OpcUaRecords, LayoutOfTheScanLibraryRecords) {
    // Offsets of the records with 32-bit text pointers; every pointer before a field moves it
    // on by the extra width of a pointer on this machine.
    constexpr std::size_t extra = sizeof(void*) - 4;
    // With 8-byte pointers extra is 4, so this size is 56 + 12 = 68. That isn't a multiple of 8,
    // so the record can't use natural 8-byte alignment; changing its packing would break these
    // numbers.
    EXPECT_EQ(sizeof(opcua_structure), 56 + 3 * extra);
    EXPECT_EQ(offsetof(opcua_structure, guide4), 24 + extra);
    EXPECT_EQ(offsetof(opcua_structure, dataType), 48 + 3 * extra);
    EXPECT_EQ(offsetof(opcua_structure, accessLevel), 52 + 3 * extra);
    EXPECT_EQ(sizeof(opcua_server_to_discover), 32 + 5 * extra);
    EXPECT_EQ(offsetof(opcua_server_to_discover, security_policy), 28 + 5 * extra);
    EXPECT_EQ(sizeof(TOPC_UA_Guid), 16u);
}
