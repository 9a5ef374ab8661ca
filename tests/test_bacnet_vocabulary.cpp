// The words of the BACnet client rules: object types, properties, data types and their sizes,
// the EDE object types and the destination address lists.
#include "editors/fieldbus/UBACnetAccess.h"
#include "support/EditorFixture.h"

using namespace tvk;
using namespace tvk::test;

namespace {

constexpr int R = 0;  // read rule
constexpr int W = 1;  // write rule

}  // namespace

// Check_Object_Type turns the text of a rule cell into a type code, or -1 when it refuses it. Case
// and outer blanks don't matter, but the name must be whole: "Analog" and "Analog Inputs" both
// fail. A plain number from 128 to 1023 comes back unchanged, so 127 and 1024 are refused.
TEST(BACnetVocabulary, ObjectTypes) {
    struct Case {
        const char* text;
        int rw;
        int code;
    } cases[] = {
        {"  analog output ", R, 5}, {"Analog Output", W, 5},     {"Analog Input", R, 4},   {"Analog Input", W, -1},
        {"Accumulator", W, -1},     {"Multi-State Input", W, -1}, {"Binary Input", W, -1}, {"Binary Input", R, 6},
        {"ACCUMULATOR", R, 1},      {"Life Safety Zone", W, 15},  {"Binary Value", W, 13}, {"200", R, 200},
        {"200", W, 200},            {"128", W, 128},              {"1023", R, 1023},       {"127", R, -1},
        {"1024", R, -1},            {"", R, -1},                  {"Analog", R, -1},       {"Analog Inputs", R, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Check_Object_Type(c.text, c.rw), c.code) << c.text << " rw " << c.rw;
    // Every standard type: its code, for read rules always, for write rules only where it may be
    // written; its BACnet number names it in the EDE table too.
    struct Type {
        // The code is the client's own numbering and the number is BACnet's, so they must not be
        // swapped: Analog Input has code 4 and number 0, while number 4 is Binary Output.
        const char* name;
        int code, number;
        bool writable;
    } types[] = {
        {"Accumulator", 1, 23, false},          {"Multi-State Input", 2, 13, false},
        {"Multi-State Output", 3, 14, true},    {"Analog Input", 4, 0, false},
        {"Analog Output", 5, 1, true},          {"Binary Input", 6, 3, false},
        {"Binary Output", 7, 4, true},          {"Integer Value", 8, 45, true},
        {"Large Analog Value", 9, 46, true},    {"Positive Integer Value", 10, 48, true},
        {"Multi-State Value", 11, 19, true},    {"Analog Value", 12, 2, true},
        {"Binary Value", 13, 5, true},          {"Life Safety Point", 14, 21, true},
        {"Life Safety Zone", 15, 22, true},
    };
    for (const auto& t : types) {
        EXPECT_EQ(Check_Object_Type(t.name, R), t.code) << t.name;
        EXPECT_EQ(Check_Object_Type(t.name, W), t.writable ? t.code : -1) << t.name;
        EXPECT_EQ(Get_ObjType_EDE(t.number), t.name) << t.name;
    }
    // Ties the table to the list under test: a type added to BACnet_Object_Types without a row
    // here fails on the count.
    EXPECT_EQ(BACnet_Object_Types().size(), std::size(types));
}

// The result depends on property, direction and object type: 100 for the present value, 200 for a
// bare number from 512 to 4194303, -1 for a refusal. The small results don't identify a property,
// since Units, Event State and Object Identifier all give 4 for an Analog Input.
TEST(BACnetVocabulary, Properties) {
    const int AI = 4, BV = 13, ACC = 1, MSI = 2, BI = 6;
    struct Case {
        const char* text;
        int rw;
        int obj;
        int result;
    } cases[] = {
        {"Present Value (85)", R, AI, 100},  {" present value (85) ", W, BV, 100}, {"Units (117)", R, BV, -1},
        {"Units (117)", R, AI, 4},           {"Scale (187)", R, AI, -1},           {"Scale (187)", R, ACC, 1},
        {"PreScale (185)", R, ACC, 5},       {"Polarity (84)", R, BI, 1},          {"Polarity (84)", R, AI, -1},
        {"Number of States (74)", R, MSI, 4}, {"Number of States (74)", R, AI, -1}, {"Event State (36)", R, AI, 4},
        {"Status Flags (111)", R, AI, 1},    {"Object Type (79)", R, AI, 2},       {"Object Identifier (75)", R, AI, 4},
        {"Object Identifier (75)", W, AI, -1}, {"600", R, AI, 200},                {"600", W, AI, 200},
        {"511", R, AI, -1},                  {"4194303", W, AI, 200},              {"4194304", R, AI, -1},
        {"Present Value", R, AI, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check_Property(c.text, c.rw, c.obj), c.result) << c.text << " rw " << c.rw << " obj " << c.obj;
}

// The last argument is a result of Check_Property, so 100 asks about the present value.
// Check_Data_Type returns the size in bytes of an accepted type, or -1: Real gives 4 for an Analog
// Output and is refused for a Positive Integer Value.
TEST(BACnetVocabulary, DataTypesAndSizes) {
    const int AO = 5, PIV = 10, LAV = 9, BO = 7, IV = 8, LSZ = 15, AI = 4;
    EXPECT_EQ(Check_Data_Type("Real", AO, 100), 4);
    EXPECT_EQ(Check_Data_Type(" real ", 12, 100), 4);
    EXPECT_EQ(Check_Data_Type("Real", PIV, 100), -1);
    EXPECT_EQ(Check_Data_Type("Unsigned Int", PIV, 100), 4);
    EXPECT_EQ(Check_Data_Type("Signed Int", IV, 100), 4);
    EXPECT_EQ(Check_Data_Type("Double", LAV, 100), 8);
    EXPECT_EQ(Check_Data_Type("Enumerated", BO, 100), 1);
    // A numeric object type or a numeric property prescribes no data type, so arbitrary text
    // passes here, with 1 and 1000 as the results.
    EXPECT_EQ(Check_Data_Type("anything", 300, 100), 1);
    EXPECT_EQ(Check_Data_Type("anything", AO, 200), 1000);
    EXPECT_EQ(Check_Data_Type("Enumerated", LSZ, 100), -1);
    EXPECT_EQ(Aspected_Data_Type_Value(PIV, 100), "Unsigned Int");
    EXPECT_EQ(Aspected_Data_Type_Value(LAV, 100), "Double");
    EXPECT_EQ(Aspected_Data_Type_Value(LSZ, 100), "");
    EXPECT_EQ(Aspected_Data_Type_Value(AI, 100), "");
    EXPECT_EQ(Aspected_Data_Type_Value(300, 100), "");
    EXPECT_EQ(Aspected_Data_Type_Value(AO, 200), "");

    // Upper size limits by data type text. An empty text, or a name that is no data type such as
    // "Multi-State Output", gives 255 and not an error.
    struct Max {
        const char* text;
        int bytes;
    } maxes[] = {{" bit string ", 120}, {"Multi-State Output", 255}, {"Null", 0},   {"Boolean", 1},
                 {"Double", 8},         {"Character String", 255},  {"Octet String", 255}, {"Object ID", 4},
                 {"", 255}};
    for (const auto& m : maxes) EXPECT_EQ(Check_Num_Byte_Max(m.text), m.bytes) << m.text;
}

// The key here is the BACnet number, not the client's code. An unlisted number such as 7 or -1
// gives an empty name but still a size of 4, so the size alone doesn't show that a type is
// unknown.
TEST(BACnetVocabulary, EdeObjectTypes) {
    struct Case {
        int number;
        const char* name;
        const char* dataType;
        int bytes;
    } cases[] = {
        {0, "Analog Input", "Real", 4},           {1, "Analog Output", "Real", 4},
        {2, "Analog Value", "Real", 4},           {3, "Binary Input", "Enumerated", 1},
        {4, "Binary Output", "Enumerated", 1},    {5, "Binary Value", "Enumerated", 1},
        {13, "Multi-State Input", "Unsigned Int", 4}, {14, "Multi-State Output", "Unsigned Int", 4},
        {19, "Multi-State Value", "Unsigned Int", 4}, {21, "Life Safety Point", "Enumerated", 2},
        {22, "Life Safety Zone", "Enumerated", 2}, {23, "Accumulator", "Unsigned Int", 4},
        {45, "Integer Value", "Signed Int", 4},   {46, "Large Analog Value", "Double", 8},
        {48, "Positive Integer Value", "Unsigned Int", 4},
        {7, "", "Null", 4},                       {8, "", "Null", 4},
        {-1, "", "Null", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get_ObjType_EDE(c.number), c.name) << c.number;
        EXPECT_EQ(Get_DataType_EDE(c.number), c.dataType) << c.number;
        EXPECT_EQ(Get_NumByte_EDE(c.number), c.bytes) << c.number;
    }
}

struct DestAddTest : EditorFixture {};

// The list must hold exactly the given count of numbers from 0 to 255. A gap in the middle is a
// bad byte, but a trailing comma adds none: "1,2," passes for 2 bytes and has too few for 3. Blank
// text also counts as too few.
TEST_F(DestAddTest, ByteLists) {
    struct Case {
        const char* values;
        int bytes;
        bool inRead;
        const char* message;   // "" when valid
    } cases[] = {
        {"1,2,3", 3, true, ""},
        {" 12, 0 ,255 ", 3, true, ""},
        {"1,2,3", 2, true, "Error in Read, row 7!! Destination Address has too many bytes"},
        {"1,2,3", 4, true, "Error in Read, row 7!! Destination Address has too few bytes"},
        {"1,,2", 3, true, "Error in Read, row 7!! Bytes of Destination Address must be between 0 and 255"},
        {"256", 1, false, "Error in Write, row 7!! Bytes of Destination Address must be between 0 and 255"},
        {"-1", 1, true, "Error in Read, row 7!! Bytes of Destination Address must be between 0 and 255"},
        {"1,2,", 2, true, ""},
        {"1,2,", 3, false, "Error in Write, row 7!! Destination Address has too few bytes"},
        {"", 2, true, "Error in Read, row 7!! Destination Address has too few bytes"},
        {"   ", 2, false, "Error in Write, row 7!! Destination Address has too few bytes"},
        {"8,8,8,8,8,8,8,8", 8, true, ""},
    };
    for (const auto& c : cases) {
        // Messages from the previous case would otherwise still be in the list compared below.
        ui.messages.clear();
        const bool bad = Check_Dest_Add(c.values, c.bytes, 7, c.inRead);
        // The result is true when the address is wrong, so it must go together with a non-empty
        // message.
        EXPECT_EQ(bad, *c.message != 0) << c.values << " / " << c.bytes;
        EXPECT_EQ(ui.errors(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.values << " / " << c.bytes;
    }
}
