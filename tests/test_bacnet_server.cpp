// The BACnet server objects: the engineering units and the picker's core, the objects editor's
// check and file, and the EDE file written from that file.
#include "editors/fieldbus/UBACnetSlaveSetAccess.h"
#include "editors/fieldbus/UBACnet_EDE_File.h"
#include "editors/fieldbus/UBACnet_Eng_Unit.h"
#include "editors/fieldbus/UImportEDEFile.h"
#include "platform/Encoding.h"
#include "shell/UComon.h"
#include "shell/grid/RowHelpers.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

using Row = std::vector<std::string>;  // Data Type, Eng. Unit, Position, Start Bit, Length, Swap, Mnemonic
using Lines = std::vector<std::string>;

// The argument order is not the column order: the values a test varies most come first, and the
// braces put them in grid order. For example obj("Binary Value", "1499", "99", "0", "7") becomes
// Binary Value, unit 0, Position 1499, Start Bit 7, Length 99. The default Start Bit is blank, so
// a binary type needs the fifth argument to pass the check.
Row obj(std::string type, std::string pos = "0", std::string len = "4", std::string unit = "62", std::string bit = "") {
    return {std::move(type), std::move(unit), std::move(pos), std::move(bit), std::move(len), "N", "Name"};
}

// Cells are written from column 1 because column 0 is the row number column "N", and from grid row
// 1 because row 0 is the header. Only the cells given are set; whatever other rows hold stays as
// it was.
void fill(CellTable& t, const std::vector<Row>& rows, int first = 1) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) t.set(static_cast<int>(c) + 1, first + static_cast<int>(r), rows[r][c]);
}

void fill_n(CellTable& t, int n, const Row& row) {
    for (int r = 1; r <= n; ++r) fill(t, {row}, r);
}

// The trailing version comment and the lack of whitespace between elements matter: the save test
// compares the editor's output with this text byte for byte.
std::string slave_xml(const std::string& read, const std::string& write) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read + "</BACnet_in_Read><BACnet_in_Write>" + write +
           "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->";
}

// The mnemonic goes into the attribute unescaped, so a caller that wants a quote or a line break
// must pass the entity, such as &quot; or &#13;. Position, Length and Swap are fixed, because the
// EDE tests vary only the type, name and unit.
std::string xml_row(const std::string& type, const std::string& mnemonic, const std::string& unit = "62") {
    return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit + "\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" +
           mnemonic + "\"/>";
}

// A line counts only when its CR LF is found, so "a\r\nb" gives just "a" and the expectation below
// fails with start 3 against size 4. Empty input gives no lines and passes.
Lines split_crlf(const std::string& bytes) {
    Lines lines;
    size_t start = 0;
    for (size_t i; (i = bytes.find("\r\n", start)) != std::string::npos; start = i + 2) lines.push_back(bytes.substr(start, i - start));
    EXPECT_EQ(start, bytes.size()) << "the last line ends in CR LF";
    return lines;
}

// A semicolon closes a field rather than separating two, so "a;;b;" gives three fields: a, an
// empty one and b. Text after the last semicolon is reported and left out of the result. Quotes
// have no special meaning here.
Lines fields(const std::string& line) {
    Lines f;
    std::string cur;
    for (char c : line) {
        if (c == ';') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    EXPECT_TRUE(cur.empty()) << "the line ends with ';'";
    return f;
}

// Gives each test a project name and a fixed clock, so that the generated file can be compared as
// exact text. The generator reads its input from files in the test folder, which par_gen and slave
// write; a test that calls neither runs without those files.
struct BACnetServerTest : EditorFixture {
    std::tm clock{};
    void SetUp() override {
        EditorFixture::SetUp();
        Conf_Name = "Plant";
        // std::tm counts months from 0 and years from 1900, so this is 7 March 2024, 09:05:03.
        // Hour, minute, second, day and month have one digit each, which makes the timestamp line
        // show whether they are padded with a zero.
        clock.tm_hour = 9, clock.tm_min = 5, clock.tm_sec = 3, clock.tm_mday = 7, clock.tm_mon = 2, clock.tm_year = 124;
        Set_EDE_Clock([this] { return clock; });
    }
    // The clock function holds a pointer to this fixture, so it must be removed before the fixture
    // is destroyed; a later call would otherwise read a dead object.
    void TearDown() override { Set_EDE_Clock(nullptr); }
    void par_gen(const std::string& keys) { dir.write("ParGen.xml", "<Par_Gen>" + keys + "</Par_Gen>"); }
    void slave(const std::string& read, const std::string& write = "") { dir.write("BACnet_Slave.xml", slave_xml(read, write)); }
    // Runs the generator; the object lines' fields (the fixed lines are checked apart).
    std::vector<Lines> ede_objects() {
        const fs::path out = dir / "out.csv";
        Create_EDE_File(out.string());
        const Lines lines = split_crlf(read_file(out));
        std::vector<Lines> objects;
        // The seven fixed lines take indexes 0 to 6, so objects begin at 7. A file with nothing
        // but those lines gives an empty list.
        for (size_t i = 7; i < lines.size(); ++i) objects.push_back(fields(lines[i]));
        return objects;
    }
};

}  // namespace

// ---- Engineering units -------------------------------------------------------------------

TEST(BACnetEngUnits, NamesCapitalOnlyWhereTheStandardWritesThem) {
    // Collects the units with any capital letter, to be compared as a whole set further down. That
    // catches a capital that was lost as well as one that was added.
    std::set<int> capital;
    for (int n = 0; n <= Eng_Unit_Last; ++n) {
        const std::string name = Desc_Unit(n);
        ASSERT_FALSE(name.empty()) << n;
        ASSERT_NE(name, "unknown") << n;
        if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) capital.insert(n);
        for (const char* word : {"celsius", "fahrenheit", "Newton"}) {
            // Lower case "celsius" and "fahrenheit" may appear in no name at all, and the
            // capitalised "Newton" only in unit 185; units 153 and 160 write it in lower case.
            const bool allowed = std::string(word) == "Newton" && n == 185;
            if (!allowed) { EXPECT_EQ(name.find(word), std::string::npos) << n << " " << name; }
        }
        // Kelvin is the mixed case: 141 and 236 write it small, while others such as 127 write it
        // with a capital, so a general replacement of the word would break one group or the other.
        if (name.find("kelvin") != std::string::npos) { EXPECT_TRUE(n == 141 || n == 236) << n << " " << name; }
        // Limits the alphabet: lower case letters, digits, the hyphen and the capitals C, F, K, N
        // and H. A space, a dot or a slash in a name fails here.
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzCFKNH0123456789-"), std::string::npos) << name;
    }
    // Every unit whose name holds Celsius, Fahrenheit or Kelvin, then 185 "Newton" and 234 "pH".
    const std::set<int> expected = {62, 63, 64, 65, 66, 91, 92, 93, 94, 102, 120, 121, 127, 128, 151,
                                    152, 176, 181, 182, 185, 189, 234};
    EXPECT_EQ(capital, expected);
    const std::vector<std::pair<int, std::string>> named = {
        {0, "square-meters"},     {51, "horsepower"},     {95, "no-units"},
        {105, "currency1"},       {141, "watts-per-square-meter-degree-kelvin"},
        {153, "newton"},          {160, "newton-meters"}, {185, "square-meters-per-Newton"},
        {207, "per-mille"},       {234, "pH"},            {236, "minutes-per-degree-kelvin"},
        {102, "psi-per-degree-Fahrenheit"}, {127, "joules-per-degree-Kelvin"}, {62, "degrees-Celsius"}};
    for (const auto& [n, name] : named) EXPECT_EQ(Desc_Unit(n), name) << n;
    // These are the values just outside the table and two at the 16 bit edge. The low 16 bits of
    // -65536 are all 0, so a lookup that cut the number to 16 bits would answer "square-meters".
    // 65535 passes the editor's check as a unit but has no name here.
    for (int n : {-1, 237, 65535, -65536}) EXPECT_EQ(Desc_Unit(n), "unknown") << n;
}

TEST(BACnetEngUnits, CategoriesHoldEveryUnitOnce) {
    const auto& cats = Eng_Unit_Categories();
    ASSERT_EQ(cats.size(), 23u);
    EXPECT_STREQ(cats.front().name, "Acceleration");
    EXPECT_STREQ(cats.back().name, "Other");
    std::vector<int> all;
    // Joining the units of all categories and sorting them makes one comparison enough: a unit
    // missing from every category and a unit listed in two both make the list differ from 0, 1, 2
    // up to Eng_Unit_Last.
    for (const auto& c : cats) all.insert(all.end(), c.units.begin(), c.units.end());
    std::sort(all.begin(), all.end());
    std::vector<int> expected(Eng_Unit_Last + 1);
    for (int n = 0; n <= Eng_Unit_Last; ++n) expected[static_cast<size_t>(n)] = n;
    EXPECT_EQ(all, expected);
}

TEST(BACnetEngUnits, PickerTakesTheListedUnitAndKeepsTheCategory) {
    BACnet_Eng_Unit_Picker p;
    // Text that is no number stays in the field unchanged and only the description turns to
    // "unknown".
    p.Open_For("abc");
    EXPECT_EQ(p.E_Selected_EU, "abc");
    EXPECT_EQ(p.Label5, "-> unknown");
    // Hexadecimal input is understood: 0x3E is 62, degrees-Celsius.
    p.Open_For("0x3E");
    EXPECT_EQ(p.Label5, "-> degrees-Celsius");
    p.FormShow();
    EXPECT_EQ(p.Unit_Names().front(), "meters-per-second-per-second");   // Acceleration first
    // Categories are indexed from 0, so 22 is the last of the 23, "Other". Unit_Index counts
    // inside that category and is not the unit number: entry 29 there is unit 207.
    p.CB_Select_TypeSelect(22);
    p.Unit_Index = 29;
    p.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(p.E_Selected_EU, "207");
    EXPECT_EQ(p.Label5, "-> per-mille");
    // Moved off 0 on purpose, so that the check after FormShow can tell a reset selection from one
    // that was left alone.
    p.Unit_Index = 5;
    p.FormShow();   // the next showing: "Other" still chosen, its first unit selected
    EXPECT_EQ(p.Type_Index, 22);
    EXPECT_EQ(p.Unit_Index, 0);
    p.CB_Select_TypeSelect(1);
    // FormShow left the selection at the first entry, and the first unit of category 1 is number
    // 0, so the button must write "0" and not treat it as nothing chosen.
    p.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(p.E_Selected_EU, "0");
    EXPECT_EQ(p.Label5, "-> square-meters");
}

// ---- The objects editor --------------------------------------------------------------------

TEST_F(BACnetServerTest, EachTableGivesItsFirstMessage) {
    // Both tables share the message texts and differ only in this middle part, so a check that
    // names the wrong table fails.
    const std::string R = "!! [BACnet in Read] ", W = "!! [BACnet in Write] ";
    struct Case {
        std::string what;
        std::vector<Row> read, write;
        std::string message;   // "" when the rows pass
    };
    // Position plus Length may reach 1500 but not pass it: 1496 + 4 and 1492 + 8 pass, 1497 + 4 =
    // 1501 fails. The binary types are checked by Start Bit and their Length is ignored, so
    // Position 1499 with Length 99 passes, as does an empty Length. A blank Data Type ends the
    // table, so the faulty row below it is never judged. In the last case 1 + 2147483647 would
    // overflow a 32 bit int to a negative sum and slip under the limit.
    std::vector<Case> cases = {
        {"valid bounds", {obj("Analog Input", "1496", "4", "65535"), obj("Large Analog Value", "1492", "8", "0"),
                          obj("Binary Value", "1499", "99", "0", "7"), obj("Access Door", "0", "1")},
         {obj("Analog Out", "1496"), obj("Binary Out", "3", "", "1", "0")}, ""},
        {"a filled row below a blank Data Type", {obj("Analog Input"), obj("   "), obj("Analog Input", "x", "x", "x")}, {}, ""},
        {"a type without a rule takes any Length", {obj("Something Else", "0", "1000")}, {}, ""},
        {"Eng. Unit 65536", {obj("Analog Input", "0", "4", "65536")}, {}, "Error row 1" + R + "Eng. Unit must be between 0 and 65535"},
        {"Eng. Unit -1", {obj("Analog Input", "0", "4", "-1")}, {}, "Error row 1" + R + "Eng. Unit must be between 0 and 65535"},
        {"Eng. Unit empty", {obj("Analog Input"), obj("Analog Input", "0", "4", "")}, {},
         "Error row 2" + R + "Eng. Unit must be between 0 and 65535"},
        {"write Eng. Unit", {}, {obj("Analog Out", "0", "4", "x")}, "Error row 1" + W + "Eng. Unit must be between 0 and 65535"},
        {"Position 1500", {obj("Analog Input", "1500")}, {}, "Error row 1" + R + "Position must be between 0 and 1499"},
        {"write Position empty", {}, {obj("Analog Out", "")}, "Error row 1" + W + "Position must be between 0 and 1499"},
        {"Position 1497 Length 4", {obj("Analog Input", "1497")}, {},
         "Error row 1" + R + "Too many bytes to save starting from the Position indicate"},
        {"write Position 1497 Length 4", {}, {obj("Analog Out", "1497")},
         "Error row 1" + W + "Too many bytes to save starting from the Position indicate"},
        {"Large Analog Value 9", {obj("Large Analog Value", "0", "9")}, {},
         "Error row 1" + R + "Length with variable \"Large Analog Value\" must be between 1 and 8"},
        {"write Large Analog Value 9", {}, {obj("Large Analog Value", "0", "9")},
         "Error row 1" + W + "Length with variable \"Large Analog Value\" must be between 1 and 8"},
        {"Access Door empty Length", {obj("Access Door", "0", "")}, {},
         "Error row 1" + R + "Length with variable \"Access Door\" must be equal to 1"},
        {"Binary Value empty bit", {obj("Binary Value", "0", "1", "0", "")}, {}, "Error row 1" + R + "Bit must be between 0 and 7"},
        {"write Binary Value bit 8", {}, {obj("Binary Value", "0", "1", "0", "8")}, "Error row 1" + W + "Bit must be between 0 and 7"},
        {"read Integer Value 9", {obj("Integer Value", "0", "9")}, {},
         "Error row 1" + R + "Length with variable \"Integer Value\" must be between 1 and 4"},
        {"write Integer Value 0", {}, {obj("Integer Value", "0", "0")},
         "Error row 1" + W + "Length with variable \"Integer Value\" must be between 1 and 4"},
        {"Life Safety Zone 3", {obj("Life Safety Zone", "0", "3")}, {},
         "Error row 1" + R + "Length with variable \"Life Safety Zone\" must be 1 or 2"},
        {"the read table's types are not the write table's", {}, {obj("Analog Input", "0", "9")}, ""},
        {"a huge Length does not wrap", {obj("Something Else", "1", "2147483647")}, {},
         "Error row 1" + R + "Too many bytes to save starting from the Position indicate"},
    };
    // Every data type of each table: its lowest and highest Length (Start Bit for the binary
    // types) pass, the values just outside them give the type's own message.
    struct Type_Rule {
        // One line per data type and table. When bit is set, lowest and highest are limits of the
        // Start Bit; otherwise they are limits of the Length. The same type can be listed for both
        // tables, because each table has its own set of types.
        bool read;
        std::string type;
        int lowest, highest;
        std::string message;
        bool bit = false;
    };
    const auto length = [](const std::string& table, const std::string& type, const std::string& range) {
        return table + "Length with variable \"" + type + "\" must " + range;
    };
    const std::string between4 = "be between 1 and 4", readBit = R + "Bit must be between 0 and 7",
                      writeBit = W + "Bit must be between 0 and 7";
    const std::vector<Type_Rule> typeRules = {
        {true, "Analog Input", 1, 4, length(R, "Analog Input", between4)},
        {true, "Analog Value", 1, 4, length(R, "Analog Value", between4)},
        {true, "Binary Input", 0, 7, readBit, true},
        {true, "Binary Value", 0, 7, readBit, true},
        {true, "Positive Integer Value", 1, 4, length(R, "Positive Integer Value", between4)},
        {true, "Large Analog Value", 1, 8, length(R, "Large Analog Value", "be between 1 and 8")},
        // The device reads at most four bytes for an integer, as in the write table.
        {true, "Integer Value", 1, 4, length(R, "Integer Value", between4)},
        {true, "Multi State Input", 1, 4, length(R, "Multi State Input", between4)},
        {true, "Multi State Value", 1, 4, length(R, "Multi State Value", between4)},
        {true, "Life Safety Point", 1, 2, length(R, "Life Safety Point", "be 1 or 2")},
        {true, "Life Safety Zone", 1, 2, length(R, "Life Safety Zone", "be 1 or 2")},
        {true, "Access Door", 1, 1, length(R, "Access Door", "be equal to 1")},
        {true, "Accumulator", 1, 4, length(R, "Accumulator", between4)},
        {false, "Analog Out", 1, 4, length(W, "Analog Out", between4)},
        {false, "Analog Value", 1, 4, length(W, "Analog Value", between4)},
        {false, "Binary Out", 0, 7, writeBit, true},
        {false, "Binary Value", 0, 7, writeBit, true},
        {false, "Positive Integer Value", 1, 4, length(W, "Positive Integer Value", between4)},
        {false, "Large Analog Value", 1, 8, length(W, "Large Analog Value", "be between 1 and 8")},
        {false, "Integer Value", 1, 4, length(W, "Integer Value", between4)},
        {false, "Multi State Output", 1, 4, length(W, "Multi State Output", between4)},
        {false, "Multi State Value", 1, 4, length(W, "Multi State Value", between4)},
        {false, "Access Door", 1, 1, length(W, "Access Door", "be equal to 1")},
    };
    // Four probes for each rule: both limits and the value next to each on the outside. Analog
    // Input gives 1 and 4, which pass, and 0 and 5, which fail. For Access Door the limits are
    // equal, so 1 is tried twice, beside 0 and 2.
    for (const auto& t : typeRules) {
        for (const auto& [value, passes] : {std::pair{t.lowest, true}, {t.highest, true}, {t.lowest - 1, false},
                                            {t.highest + 1, false}}) {
            const std::string v = std::to_string(value);
            // Binary rows carry Length 99, more than any length rule allows, so they also show
            // that Length plays no part for these types.
            const Row row = t.bit ? obj(t.type, "0", "99", "62", v) : obj(t.type, "0", v);
            Case c{(t.read ? "read " : "write ") + t.type + " " + v, {}, {}, passes ? "" : "Error row 1" + t.message};
            (t.read ? c.read : c.write).push_back(row);
            cases.push_back(std::move(c));
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run in one test and share the same ui, so the messages of the previous case
        // must go first. The editor is built anew for each case, which keeps rows from leaking
        // into the next.
        ui.messages.clear();
        BACnetSlaveSetAccess ed;
        ed.Set_Lang();
        ed.Show();
        fill(ed.ACG_BACnet_in_Read(), c.read);
        fill(ed.ACG_BACnet_in_Write(), c.write);
        EXPECT_EQ(ed.Controllo_dati(), c.message.empty());
        // The whole list is compared, so a refused table must give exactly one message and an
        // accepted one none.
        EXPECT_EQ(ui.errors(), c.message.empty() ? Lines{} : Lines{c.message});
    }
}

TEST_F(BACnetServerTest, ObjectCountLimitFollowsTheNameLength) {
    struct Case {
        std::string limitKey;
        int read, write;
        bool ok;
    };
    // The limit applies to both tables together: 1200 + 800 = 2000 passes and one more row fails.
    // With the key at "1" the limit is 1000, so 600 + 400 passes and 600 + 401 fails. An empty key
    // means 2000.
    for (const Case& c : {Case{"", 1200, 800, true}, Case{"", 1200, 801, false}, Case{"1", 600, 400, true},
                          Case{"1", 600, 401, false}}) {
        SCOPED_TRACE(c.limitKey + " " + std::to_string(c.read) + "+" + std::to_string(c.write));
        ui.messages.clear();
        par_gen("<BACnet_Desc_Chars_Limit>" + c.limitKey + "</BACnet_Desc_Chars_Limit>");
        BACnetSlaveSetAccess ed;
        ed.Show();
        // RowCount includes the header row, hence the minus 1. Each table alone has room for the
        // full limit, so only the check of the sum can catch too many rows.
        EXPECT_EQ(ed.ACG_BACnet_in_Read().RowCount() - 1, c.limitKey == "1" ? 1000 : 2000);
        // All rows are the same and sit at Position 0. The passing cases therefore also show that
        // rows with the same name or overlapping bytes are not refused.
        fill_n(ed.ACG_BACnet_in_Read(), c.read, obj("Analog Input"));
        fill_n(ed.ACG_BACnet_in_Write(), c.write, obj("Analog Out"));
        EXPECT_EQ(ed.Controllo_dati(), c.ok);
        const std::string limit = c.limitKey == "1" ? "1000" : "2000";
        EXPECT_EQ(ui.errors(), c.ok ? Lines{} : Lines{"Error!! Too many Requests. Max requests " + limit});
    }
}

TEST_F(BACnetServerTest, FileHoldsTheRowsAboveTheFirstBlankDataType) {
    // The row has no Swap attribute on purpose: loading must accept that and fill in "N", which
    // the save then writes out.
    dir.write("BACnet_Slave.xml",
              slave_xml("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"T &amp; 1\"/>",
                        ""));
    BACnetSlaveSetAccess ed;
    ed.Show();
    EXPECT_EQ(ed.ACG_BACnet_in_Read().cell(BS_Col_Swap, 1), "N");
    // Row 2 has a Data Type of one space, which counts as blank, so the Analog Value in row 3 is
    // not saved.
    fill(ed.ACG_BACnet_in_Read(), {obj(" "), obj("Analog Value")}, 2);
    // Swap is given as empty here. The "N" default belongs to loading a file without the
    // attribute; a cell that is empty when saved is written as empty.
    fill(ed.ACG_BACnet_in_Write(), {{"Analog Out", "95", "10", "", "2", "", "Set"}});
    ASSERT_TRUE(ed.OK());
    // A byte comparison: it fixes the attribute order, the version comment and the escaping of "&"
    // in the mnemonic, which was read as a plain character and must be escaped again.
    EXPECT_EQ(read_file(File_BACnet_Slave),
              slave_xml("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" "
                        "Mnemonic=\"T &amp; 1\"/>",
                        "<row Data_Type=\"Analog Out\" Eng_Unit=\"95\" Position=\"10\" Bit=\"\" Length=\"2\" Swap=\"\" "
                        "Mnemonic=\"Set\"/>"));
}

TEST_F(BACnetServerTest, MissingSectionOrAttributeKeepsTheRowsRead) {
    const std::string good = "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"A\"/>";
    struct Case {
        const char* what;
        std::string file;
        int readRows;
    };
    // In the second case the faulty row lies between two good ones, so the test can tell stopping
    // at the fault from skipping it: had it been skipped, the third row would turn up in the
    // table.
    for (const Case& c : {Case{"no write section", "<BACnet_to_Modbus><BACnet_in_Read>" + good + "</BACnet_in_Read></BACnet_to_Modbus>", 1},
                          Case{"a row without Length", slave_xml(good + "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" "
                                                                        "Bit=\"\" Mnemonic=\"B\"/>" + good, ""), 1}}) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        dir.write("BACnet_Slave.xml", c.file);
        BACnetSlaveSetAccess ed;
        ed.Show();
        // One error only: what was read before the fault stays in the table, and the user is told
        // once.
        EXPECT_EQ(ui.errors().size(), 1u);
        EXPECT_EQ(ed.ACG_BACnet_in_Read().cell(BS_Col_Mnemonic, 1), "A");
        // Loading stopped at the faulty row: nothing after it was read.
        EXPECT_TRUE(ed.ACG_BACnet_in_Read().cell(BS_Col_Mnemonic, c.readRows + 1).empty());
        EXPECT_TRUE(ed.ACG_BACnet_in_Read().cell(BS_Col_Data_Type, c.readRows + 2).empty());
    }
}

TEST_F(BACnetServerTest, WriteTableChoiceSetsTheLengthDefault) {
    BACnetSlaveSetAccess ed;
    ed.Show();
    const int W = BACnetSlaveSetAccess::Write;
    // Each entry is a table, the chosen type and the Length expected after the choice. A type
    // without a default, and any choice in the read table, must leave the Length as it was.
    for (auto [g, type, expected] : {std::tuple{W, "Analog Out", "4"},
                                     {W, "Analog Value", "4"},
                                     {W, "Binary Out", "1"},
                                     {W, "Binary Value", "1"},
                                     {W, "Positive Integer Value", "4"},
                                     {W, "Large Analog Value", "8"},
                                     {W, "Integer Value", "4"},
                                     {W, "Multi State Output", "4"},
                                     {W, "Multi State Value", "4"},
                                     {W, "Access Door", "1"},
                                     {W, "large analog value", "8"},   // the choice is compared in upper case
                                     {W, "Something Else", "3"},
                                     {int(BACnetSlaveSetAccess::Read), "Large Analog Value", "3"}}) {
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        // The start value 3 is no type's default, so an untouched Length can be told from one that
        // was set. It is written again each time, since the previous entry may have left 4, 8 or 1
        // in the cell.
        t.set(BS_Col_Length, 1, "3");
        t.set(BS_Col_Data_Type, 1, type);
        ed.Cell_Edited(g, BS_Col_Data_Type, 1);
        EXPECT_EQ(t.cell(BS_Col_Length, 1), expected) << g << " " << type;
    }
    // Row 0 is the header, so the unit column counts as a unit cell only from row 1 on.
    EXPECT_FALSE(BACnetSlaveSetAccess::Is_Eng_Unit_Cell(BS_Col_Eng_Unit, 0));
    EXPECT_TRUE(BACnetSlaveSetAccess::Is_Eng_Unit_Cell(BS_Col_Eng_Unit, 1));
    EXPECT_EQ(ed.ACG_BACnet_in_Read().items_of(BS_Col_Position, 1)->front(), "0");
    // Positions 0 to 1499 are offered, 1500 entries, the same range the check accepts.
    EXPECT_EQ(ed.ACG_BACnet_in_Read().items_of(BS_Col_Position, 1)->size(), 1500u);
    EXPECT_EQ(ed.ACG_BACnet_in_Write().items_of(BS_Col_Position, 1)->back(), "1499");
    EXPECT_EQ(*ed.ACG_BACnet_in_Read().items_of(BS_Col_Data_Type, 1),
              (Lines{"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
                     "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
                     "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator"}));
    EXPECT_EQ(*ed.ACG_BACnet_in_Write().items_of(BS_Col_Data_Type, 1),
              (Lines{"Analog Out", "Analog Value", "Binary Out", "Binary Value", "Positive Integer Value",
                     "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"}));
    // Swap is hidden from the user but still a column: it is loaded, saved and counted in the
    // column numbers, so the column after it keeps its index.
    EXPECT_TRUE(ed.ACG_BACnet_in_Read().column(BS_Col_Swap).hidden);

    // The texts: the same eight headers and widths in both tables, the tabs, the six buttons and
    // the hints of Copy Row and Paste Row only.
    ed.Set_Lang();
    for (int g : {int(BACnetSlaveSetAccess::Read), W}) {
        Lines headers;
        std::vector<int> widths;
        for (int c = 0; c < 8; ++c) {
            headers.push_back(ed.grids[static_cast<size_t>(g)].table.column(c).header);
            widths.push_back(ed.grids[static_cast<size_t>(g)].table.column(c).width);
        }
        EXPECT_EQ(headers, (Lines{"N", "Data Type", "Eng. Unit", "Position", "Start Bit", "Length", "Swap", "Mnemonic"}));
        EXPECT_EQ(widths, (std::vector<int>{40, 150, 100, 64, 64, 64, 40, 250}));
    }
    EXPECT_EQ(ed.grids[BACnetSlaveSetAccess::Read].tabCaption, "BACnet in Read");
    EXPECT_EQ(ed.grids[BACnetSlaveSetAccess::Write].tabCaption, "BACnet in Write");
    EXPECT_EQ(ed.texts.caption, "BACnet Set Access");
    EXPECT_EQ(ed.texts.desc, "BACnet Set Access");
    Lines captions, hints;
    for (const auto& b : ed.texts.buttons) {
        captions.push_back(b.caption);
        hints.push_back(b.hint);
    }
    EXPECT_EQ(captions, (Lines{"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"}));
    EXPECT_EQ(hints, (Lines{"", "", "", "", "Copy all Fields of the Selected Row", "Paste the Copied Fields in the Selected Row"}));
    // 2000 rows and the header; no ParGen.xml was written in this test, so the default limit
    // applies.
    EXPECT_EQ(ed.ACG_BACnet_in_Read().RowCount(), 2001);
}

TEST_F(BACnetServerTest, RowCopiedInOneTableIsNotPastedInTheOther) {
    BACnetSlaveSetAccess ed;
    ed.Set_Lang();
    ed.Show();
    fill(ed.ACG_BACnet_in_Read(), {obj("Analog Input")});
    ed.Copy_Row(BACnetSlaveSetAccess::Read);
    EXPECT_TRUE(ed.Do_Copy_Read());
    // The copied row belongs to the read table. The two tables have different data types, so the
    // write table must refuse it with the same message as when nothing was copied, and stay empty.
    ed.Paste_Row(BACnetSlaveSetAccess::Write);
    EXPECT_EQ(ui.errors(), Lines{"Error!!! Copy a valid row before Paste it"});
    EXPECT_TRUE(ed.ACG_BACnet_in_Write().cell(BS_Col_Data_Type, 1).empty());
    // The answer has to be queued before the call, because Delete_Row asks its question while it
    // runs.
    ui.answers = {Answer::Yes};
    ed.Delete_Row(BACnetSlaveSetAccess::Read);
    EXPECT_EQ(ui.messages.back().text, "Are you sure to delete the Row number 1");
    EXPECT_TRUE(ed.ACG_BACnet_in_Read().cell(BS_Col_Data_Type, 1).empty());
}

// ---- The EDE file --------------------------------------------------------------------------

TEST_F(BACnetServerTest, WithoutObjectsTheFileHasTheSevenFixedLines) {
    const fs::path out = dir / "out.csv";
    Create_EDE_File(out.string());
    const Lines lines = split_crlf(read_file(out));
    // No BACnet_Slave.xml exists here and that is no error: the file then holds the header only. A
    // file that exists but lacks a section does stop the run, as a later test shows.
    const Lines expected = {
        "PROJECT_NAME; Tavrik--Plant;;;;;;",
        "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        "TIMESTAMP_OF_LAST_CHANGE;09:05:03 07/03/2024;;;;;;",
        "AUTHOR_OF_LAST_CHANGE;Tavrik;;;;;;",
        "VERSION_OF_LAYOUT;2;;;;;;",
        "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;optional;"
        "optional;optional;optional;optional;optional;",
        "# keyname;device obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
        "min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;state-text-reference;unit-code;"
        "vendor-specific-address;"};
    EXPECT_EQ(lines, expected);
    // The two header lines have the same 16 fields as an object line; the five lines above them
    // have fewer.
    EXPECT_EQ(fields(lines[5]).size(), 16u);
    EXPECT_EQ(fields(lines[6]).size(), 16u);
}

TEST_F(BACnetServerTest, InstancesCountPerTypeAcrossBothSections) {
    // Read rows are numbered before write rows and each type has its own counter, so Analog Value
    // gets 0 and 1 in the first section and goes on with 2 in the second. Case and outer spaces
    // are ignored. The type "Something" is written as type 0 and shares the counter of Analog
    // Input, so it gets instance 1 after "analog input".
    slave(xml_row("Analog Value", "a") + xml_row("Binary Value", "b") + xml_row("  analog input ", "c") +
              xml_row("Multi State Value", "d") + xml_row("Analog Value", "e") + xml_row("Something", "f"),
          xml_row("Analog Value", "g") + xml_row("Multi State Value", "h") + xml_row("POSITIVE INTEGER VALUE", "i"));
    const auto objects = ede_objects();
    ASSERT_EQ(objects.size(), 9u);
    const std::vector<std::pair<std::string, std::string>> typeInstance = {
        {"2", "0"}, {"5", "0"}, {"0", "0"}, {"19", "0"}, {"2", "1"}, {"0", "1"}, {"2", "2"}, {"19", "1"}, {"48", "0"}};
    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_EQ(objects[i].size(), 16u);
        EXPECT_EQ(objects[i][3], typeInstance[i].first) << i;
        EXPECT_EQ(objects[i][4], typeInstance[i].second) << i;
        EXPECT_EQ(objects[i][14], "62") << i;
        // Of the optional fields only the description, index 5, and the unit code, index 14, are
        // filled. The others stay empty but must be present to keep the column count.
        for (size_t f : {6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 15u}) EXPECT_TRUE(objects[i][f].empty()) << i << " " << f;
    }
}

TEST_F(BACnetServerTest, NamesAreCutByCharactersAndTheKeynameKeepsThemWhole) {
    // The ü takes two bytes in UTF-8. A cut after 16 characters gives "Zuluftüberwachun"; a cut
    // after 16 bytes would lose the final n as well.
    const std::string twenty = "Zuluftüberwachung 12";   // 20 characters, 21 bytes
    slave(xml_row("Analog Input", twenty), xml_row("Analog Out", "x"));
    struct Case {
        std::string keys;
        std::string device, name;
    };
    // With BACnet_Type 1 the device number comes from BACnet_Ser_DEV_IDE, with 0 from
    // BACnet_DEV_IDE. There is no fallback: if the key for the chosen type is absent, the device
    // is empty even when the other key has a value. The limit key at "1" leaves room for all 20
    // characters.
    for (const Case& c : {Case{"", "", "Zuluftüberwachun"},
                          Case{"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>11</BACnet_DEV_IDE>"
                               "<BACnet_Ser_DEV_IDE>22</BACnet_Ser_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>",
                               "22", twenty},
                          Case{"<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>11</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>22</BACnet_Ser_DEV_IDE>",
                               "11", "Zuluftüberwachun"},
                          Case{"<BACnet_Type>x</BACnet_Type><BACnet_Ser_DEV_IDE>22</BACnet_Ser_DEV_IDE>", "", "Zuluftüberwachun"},
                          Case{"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>11</BACnet_DEV_IDE>", "", "Zuluftüberwachun"}}) {
        SCOPED_TRACE(c.keys);
        par_gen(c.keys);
        const auto objects = ede_objects();
        ASSERT_EQ(objects.size(), 2u);
        const std::string name = utf8_to_cp1252(c.name);
        // The keyname is device, full name and instance joined by underscores. It keeps the uncut
        // name, so two names that differ only after the 16th character still have different
        // keynames.
        EXPECT_EQ(objects[0][0], utf8_to_cp1252(c.device + "_" + twenty + "_0"));
        EXPECT_EQ(objects[0][1], c.device);
        EXPECT_EQ(objects[0][2], name);
        EXPECT_EQ(objects[0][5], name);
        // Analog Out has its own counter, so its first instance is 0 although an Analog Input came
        // before it.
        EXPECT_EQ(objects[1][0], c.device + "_x_0");
    }
}

TEST_F(BACnetServerTest, TextFieldsCannotShiftTheColumns) {
    Conf_Name = "Hall;\"A\"";
    // The parser turns the entities into real quotes, CR, LF and tab, so the generator sees
    // characters that would break a line or a column.
    slave(xml_row("Analog Input", "Flow;&quot;m3&quot;&#13;&#10;tab&#9;end"), "");
    const fs::path out = dir / "out.csv";
    Create_EDE_File(out.string());
    const std::string bytes = read_file(out);
    const Lines lines = split_crlf(bytes);
    ASSERT_EQ(lines.size(), 8u);
    // The project name goes through the same replacement as the object names: a semicolon becomes
    // a comma and a double quote an apostrophe.
    EXPECT_EQ(lines[0], "PROJECT_NAME; Tavrik--Hall,'A';;;;;;");
    const Lines f = fields(lines[7]);
    ASSERT_EQ(f.size(), 16u);
    EXPECT_EQ(f[0], "_Flow,'m3'  tab end_0");
    // CR, LF and tab each become one space, so the length does not change and the cut at 16
    // characters falls after the "e" of "end".
    EXPECT_EQ(f[2], "Flow,'m3'  tab e");
    // Line ends only where a line ends: every CR is followed by LF and every LF follows a CR.
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Reading one past the last character of a std::string gives a null character, so a lone
        // CR at the very end fails the check instead of reading out of bounds.
        if (bytes[i] == '\r') { EXPECT_EQ(bytes[i + 1], '\n'); }
        if (bytes[i] == '\n') { EXPECT_EQ(bytes[i - 1], '\r'); }
    }
}

TEST_F(BACnetServerTest, UnitIsWrittenInDecimalAndAWrongOneStopsTheRun) {
    // Three spellings of 62 are accepted: 0x3E, $3E and a signed number after a space. The file
    // must hold plain decimal for all of them.
    slave(xml_row("Analog Input", "a", "0x3E") + xml_row("Analog Input", "b", "$3E") + xml_row("Analog Input", "c", " +62"));
    for (const auto& o : ede_objects()) EXPECT_EQ(o[14], "62");

    // A name not used before in this test, so that the check at the end of each case can take its
    // absence as proof that the failed run left no file.
    const fs::path out = dir / "bad.csv";
    struct Case {
        const char* what;
        std::string file;
        std::string needle;   // in the error text
    };
    std::string many;
    // One row more than the default limit of 2000.
    for (int i = 0; i < 2001; ++i) many += xml_row("Analog Input", "m");
    // Rows are counted from 1 within their own section: the bad unit in the second read row is
    // "row 2", and the one in the first write row is "row 1".
    for (const Case& c : {Case{"unit 65536", slave_xml(xml_row("Analog Input", "a") + xml_row("Analog Input", "b", "65536"), ""), "row 2"},
                          Case{"unit empty", slave_xml("", xml_row("Analog Out", "a", "")), "row 1"},
                          Case{"no write section", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "BACnet_in_Write"},
                          Case{"no Mnemonic", slave_xml("<row Data_Type=\"Analog Input\" Eng_Unit=\"1\"/>", ""), "Mnemonic"},
                          Case{"not XML", "<BACnet_to_Modbus>", ""},
                          Case{"2001 rows", slave_xml(many, ""), "2000"}}) {
        SCOPED_TRACE(c.what);
        dir.write("BACnet_Slave.xml", c.file);
        try {
            Create_EDE_File(out.string());
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(BACnetServerTest, BytesAreWindows1252) {
    slave(xml_row("Analog Input", "Température €"), "");
    const fs::path out = dir / "out.csv";
    Create_EDE_File(out.string());
    const Lines lines = split_crlf(read_file(out));
    // In Windows-1252 é is the byte E9 and the euro sign the byte 80. The text has 13 characters,
    // so nothing is cut off.
    EXPECT_EQ(fields(lines.at(7))[2], "Temp\xE9rature \x80");
}

TEST_F(BACnetServerTest, MainWindowStepAsksBeforeOverwritingAndShowsFailures) {
    slave(xml_row("Analog Input", "a"), "");
    const fs::path out = dir / "plant.csv";
    // The chosen name has no extension; the step must add ".csv". No file of that name exists yet,
    // so no answer is queued.
    ui.files = {(dir / "plant").string()};
    BACnet_EDE_File();
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(ui.fileRequests.at(0).initialDir, dir.path().string());
    EXPECT_EQ(ui.fileRequests.at(0).filter, "CSV (MS-DOS) (*.csv)|*.csv");

    // Known content takes the place of the generated file, so that any write by the later calls
    // shows up.
    dir.write("plant.csv", "old");
    // Anything but Yes must leave the file alone, so No and Cancel are both tried.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        ui.files = {out.string()};
        ui.answers = {a};
        BACnet_EDE_File();
        EXPECT_EQ(ui.messages.back().text, "The File already exists! Do you want to overwrite the file?");
        EXPECT_EQ(read_file(out), "old");
    }
    // The user agrees to overwrite, but the input has no sections. The generator's error must
    // reach the user as a message, and the old file must survive the failed run.
    dir.write("BACnet_Slave.xml", "<BACnet_to_Modbus/>");
    ui.files = {out.string()};
    ui.answers = {Answer::Yes};
    ui.messages.clear();
    BACnet_EDE_File();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("BACnet_in_Read"), std::string::npos);
    EXPECT_EQ(read_file(out), "old");
}

TEST_F(BACnetServerTest, HeadlessDriverReachesTheEditorAndTheGenerator) {
    slave(xml_row("Analog Input", "a"), xml_row("Analog Out", "b"));
    const fs::path out = dir / "out.csv";
    HeadlessResult g = run_headless({"generate", "ede", dir.path().string(), out.string()});
    EXPECT_EQ(g.exitCode, 0) << g.err;
    EXPECT_EQ(g.lines, Lines{out.string()});
    // Seven fixed lines and one for each of the two objects.
    EXPECT_EQ(split_crlf(read_file(out)).size(), 9u);
    HeadlessResult c = run_headless({"check", "TFBACnetSlaveSetAccess", dir.path().string()});
    EXPECT_EQ(c.lines, Lines{"saved"});
    // 70000 is above 65535, so the same check that guards the editor's OK refuses the file. The
    // driver prints the message first and the outcome after it.
    dir.write("BACnet_Slave.xml", slave_xml(xml_row("Analog Input", "a", "70000"), ""));
    c = run_headless({"check", "TFBACnetSlaveSetAccess", dir.path().string()});
    EXPECT_EQ(c.lines, (Lines{"message: Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535", "refused"}));
}

TEST_F(BACnetServerTest, ImporterReadsTheGeneratedFileBack) {
    // No BACnet_Type is given, and the number still comes from BACnet_DEV_IDE: a missing type acts
    // like 0.
    par_gen("<BACnet_DEV_IDE>4711</BACnet_DEV_IDE>");
    // The names cover the lossy steps: replaced characters, a letter outside ASCII, and "Energy
    // meter hall 3", which has 19 characters and is cut to 16. With its replacements the first
    // name has exactly 16 characters and comes back uncut.
    slave(xml_row("Analog Input", "Flow;&quot;m3&quot;&#13;&#10;north", "0x3E") + xml_row("Binary Value", "Pump ä") +
              xml_row("Access Door", "Door"),
          xml_row("Analog Value", "Setpoint") + xml_row("Large Analog Value", "Energy meter hall 3", "19"));
    const fs::path out = dir / "back.csv";
    Create_EDE_File(out.string());
    const EDE_Contents back = Load_EDE_File(out);
    ASSERT_TRUE(back.message.empty()) << back.message;
    struct Expected {
        std::string keyname, name;
        int type, instance;
        std::string unit;
    };
    // The access door is not among the types the client imports.
    const std::vector<Expected> expected = {{"4711_Flow,'m3'  north_0", "Flow,'m3'  north", 0, 0, "62"},
                                            {"4711_Pump ä_0", "Pump ä", 5, 0, "62"},
                                            {"4711_Setpoint_0", "Setpoint", 2, 0, "62"},
                                            {"4711_Energy meter hall 3_0", "Energy meter hal", 46, 0, "19"}};
    // Stops the test if the counts differ, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(back.objects.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TBACnet_Var& v = back.objects[i];
        EXPECT_EQ(v.keyname, expected[i].keyname) << i;
        EXPECT_EQ(v.device_obj_instance, 4711) << i;
        EXPECT_EQ(v.object_name, expected[i].name) << i;
        EXPECT_EQ(v.description, expected[i].name) << i;
        EXPECT_EQ(v.object_type, expected[i].type) << i;
        EXPECT_EQ(v.object_instance, expected[i].instance) << i;
        EXPECT_EQ(v.unit_code, expected[i].unit) << i;
    }
}
