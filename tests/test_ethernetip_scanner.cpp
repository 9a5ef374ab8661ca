// The EtherNet/IP scanner rules and the data segment editor: the row check, the project file
// with its target configurations, the rows' configurations through Delete and Insert, the import
// and the value check of the data segment editor.
#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/UEtherNetIP_Data_Seg.h"
#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <gtest/gtest.h>

namespace tvk::test {

namespace {

using M = EtherNetIP_Master_Access;

// A complete row that passes the row check, listed from column 1 on. Each test starts from it and
// spoils or changes single cells, so a refusal can only come from the changed cell. It asks for 10
// input and 10 output bytes, and the totals test counts on both numbers.
const std::vector<std::string> Good_Row = {"Y",  "192.168.1.10", "0",       "10",      "0", "10", "100",
                                           "1",  "100",          "1",       "101",     "Default", "Default", "N",
                                           "",   "N",            "",        "N",       "Pump 3"};

// Item 0 of the list lands in column 1, because column 0 of the grid is not part of a row's data.
// A list shorter than the grid leaves the remaining cells as they were.
void set_row(CellTable& t, int r, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) t.set(static_cast<int>(c) + 1, r, cells[c]);
}

// Reads back with the same offset as set_row, from column 1 to the last one, so two grids can be
// compared whole after a save and a load.
std::vector<std::string> row_of(const CellTable& t, int r) {
    std::vector<std::string> v;
    for (int c = 1; c < t.TotalColumns(); ++c) v.push_back(t.cell(c, r));
    return v;
}

// A member: its reference, name, size, type and limits; Value and ValueReal start at the default.
TTC_ParamObj param(const char* ref, const char* name, std::int32_t bytes, std::int32_t type, double lo, double hi,
                   double def) {
    // BitSize is text while DataSizeByte is a number: 2 bytes give "16" and 2.
    TTC_ParamObj m;
    m.BitSize = std::to_string(bytes * 8);
    m.ParamName = ref;
    m.Name = name;
    m.DataSizeByte = bytes;
    m.DataType = type;
    // Is_Real can only answer once the type is set above. Limits go into either the real or the
    // integer fields and the other set keeps its initial zeros, which is why the saved Speed
    // member later shows MinReal="0" and MaxReal="0".
    if (m.Is_Real()) {
        m.MinReal = lo, m.MaxReal = hi, m.DefaultReal = m.ValueReal = def;
    } else {
        m.Min = static_cast<std::int64_t>(lo), m.Max = static_cast<std::int64_t>(hi);
        m.Default = m.Value = static_cast<std::int64_t>(def);
    }
    return m;
}

// UINT Speed 0..100 (50), REAL Gain -1.5..1.5 (0.25), USINT Mode with Off/On, a padding byte.
TTargetConfig sample_config(const std::string& name) {
    // The sizes have to agree with the members below: 2 + 4 + 1 + 1 = 8 bytes, or 64 bits. Members
    // are laid out in list order, so Speed takes bytes 0 and 1, Gain bytes 2 to 5, Mode byte 6 and
    // the padding byte 7.
    TTargetConfig tc;
    tc.FileName = "/x/" + name + ".eds";
    tc.Size = "8";
    tc.Format = "Assem1";
    tc.AO_Name = name;
    tc.AO_SizeBit = "64";
    TTC_ParamObj mode = param("Param2", "Mode", 1, 0xC6, 0, 255, 0);
    mode.Enum = true;
    mode.Add_Enum(0, "Off");
    mode.Add_Enum(1, "On");
    TTC_ParamObj pad = param("", "", 1, 0, 0, 0, 0);
    // Empty has to be set by hand here. When a configuration is loaded from a file it follows from
    // the empty reference instead, as the save test checks.
    pad.Empty = true;
    tc.ListParamObject = {param("Param1", "Speed", 2, 0xC7, 0, 100, 50), param("Param3", "Gain", 4, CIP_REAL, -1.5, 1.5, 0.25),
                          mode, pad};
    return tc;
}

}  // namespace

// The base fixture supplies ui, which records messages and holds the prepared answers and file
// choices, and dir, the folder the project files are written to.
struct EtherNetIPScannerTest : EditorFixture {};

// Row 1 stays valid and row 2 carries one bad cell, so the message must name row 2. The texts lie
// just outside a limit (65536, 100000001, 8) or are no number at all.
TEST_F(EtherNetIPScannerTest, FirstMessageOfABadRow) {
    struct Case {
        int col;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {M::C_IP_Address, "192.168.1", "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {M::C_IP_Address, "192.168.1.256", "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {M::C_Start_Input, "-1", "!! Start Input must be major or equal to 0"},
        {M::C_Num_Input, "65536", "!! Num Input must be major or equal to 0"},
        {M::C_Start_Output, "x", "!! Start Output must be major or equal to 0"},
        {M::C_Num_Output, "", "!! Num Output must be major or equal to 0"},
        {M::C_Time_Poll, "0", "!! Poll Time must be between 1 and 100000000"},
        {M::C_Time_Poll, "100000001", "!! Poll Time must be between 1 and 100000000"},
        {M::C_Instance_T_O, "65536", "!! Instance T > O must be between 0 and 65535. Default Value 1"},
        {M::C_Conn_Point_T_O, "-1", "!! Connection Point T > O must be between 0 and 65535. Default Value 100"},
        {M::C_Instance_O_T, "a", "!! Instance O > T must be between 0 and 65535. Default Value 1"},
        {M::C_Conn_Point_O_T, "70000", "!! Connection Point O > T must be between 0 and 65535. Default Value 101"},
        {M::C_Dim_Header_T_O, "8", "!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
        {M::C_Dim_Header_O_T, "defaultx", "!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
    };
    for (const auto& c : cases) {
        // A new editor for each case keeps one case's bad cell from reaching the next.
        M ed;
        ed.Show();
        set_row(ed.table(), 1, Good_Row);
        set_row(ed.table(), 2, Good_Row);
        ed.table().set(c.col, 2, c.text);
        // Cleared after the setup, so that last() can only return what OK reports.
        ui.messages.clear();
        EXPECT_FALSE(ed.OK()) << c.col << " " << c.text;
        EXPECT_EQ(ui.last(), "Error row 2" + c.message) << c.col << " " << c.text;
    }
    // Byte lists, only where their Enable is set.
    struct ListCase {
        int enableCol, col;
        std::string text;
        std::string message;  // "": passes
    };
    std::string seg510, seg511;
    // Builds the longest list allowed: 510 decimal values that run from 0 to 255 and start again
    // through the modulo, with no comma before the first. seg511 is that list with one hexadecimal
    // byte more, which puts it a single byte over the limit.
    for (int i = 0; i < 511; ++i) (i < 510 ? seg510 : seg511) += (i ? "," : "") + std::to_string(i % 256);
    seg511 = seg510 + ",0x10";
    // A comma after the last byte is accepted, but an empty item between two commas counts as a
    // wrong byte. A text of spaces holds zero bytes, so it gets the message about the number of
    // bytes and not the one about their value.
    const ListCase lists[] = {
        {M::C_Enable_Key, M::C_Electronic_Key, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02", ""},
        {M::C_Enable_Key, M::C_Electronic_Key, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02,", ""},
        {M::C_Enable_Key, M::C_Electronic_Key, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81", "!! Eletronic Key must contain 8 bytes"},
        {M::C_Enable_Key, M::C_Electronic_Key, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 256", "!! Eletronic Key one or more bytes are wrong. Bytes must have a value between 0 and 255"},
        {M::C_Enable_Key, M::C_Electronic_Key, "0x01,, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02", "!! Eletronic Key one or more bytes are wrong. Bytes must have a value between 0 and 255"},
        {M::C_Enable_Key, M::C_Electronic_Key, "   ", "!! Eletronic Key must contain 8 bytes"},
        {M::C_Enable_Data_Segment, M::C_Data_Segment, seg510, ""},
        {M::C_Enable_Data_Segment, M::C_Data_Segment, seg511, "!! Data Segment must at max 510 bytes"},
        {M::C_Enable_Data_Segment, M::C_Data_Segment, "  ", "!! Data Segment must contain at least one byte"},
        {M::C_Enable_Data_Segment, M::C_Data_Segment, "0x1G", "!! Data Segment one or more bytes are wrong. Bytes must have a value between 0 and 255"},
    };
    for (const auto& c : lists) {
        M ed;
        ed.Show();
        set_row(ed.table(), 1, Good_Row);
        ed.table().set(c.enableCol, 1, "Y");
        ed.table().set(c.col, 1, c.text);
        ui.messages.clear();
        // Calls the check directly instead of OK, so the cases that pass do not write a project
        // file.
        EXPECT_EQ(ed.Controllo_dati(), c.message.empty()) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(ui.last(), "Error row 1" + c.message) << c.text;
        }
        // The same text again with its Enable off: a list that was just refused must now pass,
        // since it is not looked at.
        ed.table().set(c.enableCol, 1, "N");
        EXPECT_TRUE(ed.Controllo_dati());
    }
}

TEST_F(EtherNetIPScannerTest, TotalsAndDefaultInAnyCase) {
    M ed;
    ed.Show();
    set_row(ed.table(), 1, Good_Row);
    set_row(ed.table(), 2, Good_Row);
    // Mixed case and surrounding spaces still mean the default, and 7 is the highest header size
    // allowed. The message expected below is about totals, which shows that neither cell was
    // refused.
    ed.table().set(M::C_Dim_Header_T_O, 1, " dEfAuLt ");
    ed.table().set(M::C_Dim_Header_O_T, 1, "7");
    // Each row is within its own range, but 1000 + 500 = 1500 exceeds the 1438 bytes allowed for
    // all rows together.
    ed.table().set(M::C_Num_Input, 1, "1000");
    ed.table().set(M::C_Num_Input, 2, "500");
    EXPECT_FALSE(ed.Controllo_dati());
    EXPECT_EQ(ui.last(), "Error!! The Total Number of Input Bytes must be between 0 and 1438");
    // 1000 + 438 = 1438 inputs is exactly the limit and passes, so the check reaches the outputs:
    // 10 from row 1 and 1429 from row 2 make 1439, one too many.
    ed.table().set(M::C_Num_Input, 2, "438");
    ed.table().set(M::C_Num_Output, 2, "1429");
    EXPECT_FALSE(ed.Controllo_dati());
    EXPECT_EQ(ui.last(), "Error!! The Total Number of Output Bytes must be between 0 and 1438");
}

TEST_F(EtherNetIPScannerTest, DisabledRowWithoutAddressIsSavedAndTheCheckGoesOn) {
    M ed;
    ed.Show();
    set_row(ed.table(), 1, Good_Row);
    set_row(ed.table(), 2, Good_Row);
    // Row 3 gets nothing but its Enable cell. A disabled row without an address must neither be
    // refused nor end the check before row 4.
    ed.table().set(M::C_Enable, 3, "N");
    set_row(ed.table(), 4, Good_Row);
    ed.table().set(M::C_Time_Poll, 4, "0");
    EXPECT_FALSE(ed.OK());  // row 4 is checked
    EXPECT_EQ(ui.last(), "Error row 4!! Poll Time must be between 1 and 100000000");
    ed.table().set(M::C_Time_Poll, 4, "20");
    // ArrTargetConf counts from 0 while Config and the grid rows count from 1, so index 3 belongs
    // to row 4.
    ed.ArrTargetConf[3] = sample_config("four");
    ed.ArrTargetConf[3]->ListParamObject[1].Name = "Ga\x01in";  // from an outside file: kept well-formed
    ASSERT_TRUE(ed.OK());
    const std::string file = read_file(File_EtherNetIP_Master_Rules);
    EXPECT_EQ(file.rfind("<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"192.168.1.10\" Start_Input=\"0\"", 0), 0u);
    EXPECT_NE(file.find("<!--SW_VERSION = 1.001-->"), std::string::npos);
    // Type 199 is 0xC7 in decimal. The member without enum texts still writes an empty EnumList
    // element.
    EXPECT_NE(file.find("<TargetCong FileName=\"/x/four.eds\" Size=\"8\" Format=\"Assem1\" AO_Name=\"four\" AO_SizeBit=\"64\"><ParamObjects><ParamObject BitSize=\"16\" ParamName=\"Param1\" Name=\"Speed\" DataSizeByte=\"2\" DataType=\"199\" Min=\"0\" Max=\"100\" Default=\"50\" Value=\"50\" MinReal=\"0\" MaxReal=\"0\" DefaultReal=\"0\" ValueReal=\"0\" Enum=\"0\"><EnumList/></ParamObject>"),
              std::string::npos);
    // OK releases the configurations once they are on disk, so what the second editor finds can
    // only come from the file.
    EXPECT_EQ(ed.Config(4), nullptr);  // written, then let go

    M back;
    back.Show();
    for (int r : {1, 2, 4}) EXPECT_EQ(row_of(back.table(), r), row_of(ed.table(), r)) << r;
    EXPECT_EQ(back.table().cell(M::C_Enable, 3), "N");
    EXPECT_EQ(back.table().cell(M::C_Mnemonic, 1), "Pump 3");
    ASSERT_NE(back.Config(4), nullptr);
    // Compared with a newly built sample, because the first editor no longer holds its own. The
    // data string covers the values, and the checks after it cover what that string cannot show.
    EXPECT_EQ(back.Config(4)->GetConfigStrData(), sample_config("four").GetConfigStrData());
    EXPECT_TRUE(back.Config(4)->ListParamObject[3].Empty);  // padding, from its empty reference
    // XML 1.0 cannot hold the control character 0x01. It was saved as the replacement character
    // U+FFFD, whose UTF-8 bytes are EF BF BD, and the letters around it survive.
    EXPECT_EQ(back.Config(4)->ListParamObject[1].Name, "Ga\xEF\xBF\xBDin");
    EXPECT_EQ(back.Config(4)->ListParamObject[2].EnumString, (std::vector<std::string>{"Off", "On"}));
}

TEST_F(EtherNetIPScannerTest, RealsReadBackUnderAnySeparator) {
    const std::string file =
        "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\"><TargetCong FileName=\"f\" Size=\"4\" "
        "Format=\"A\" AO_Name=\"n\" AO_SizeBit=\"32\"><ParamObjects><ParamObject BitSize=\"32\" ParamName=\"P\" "
        "Name=\"G\" DataSizeByte=\"4\" DataType=\"202\" Min=\"0\" Max=\"0\" Default=\"0\" Value=\"0\" "
        "MinReal=\"-1,5\" MaxReal=\"1,5\" DefaultReal=\"0,5\" ValueReal=\"1,5\" Enum=\"0\"><EnumList/></ParamObject>"
        "</ParamObjects></TargetCong></row></EtherNetIP_Master_Access><!--SW_VERSION = 1.001-->";
    // The file has its reals with a decimal comma. They have to load as numbers and be written
    // with a point again, whatever separator was used before.
    dir.write("EtherNetIP_Master_Rules.xml", file);
    M ed;
    ed.Show();
    ASSERT_NE(ed.Config(1), nullptr);
    EXPECT_DOUBLE_EQ(ed.Config(1)->ListParamObject[0].ValueReal, 1.5);
    // 1.5 as a 32-bit float is 0x3FC00000, stored lowest byte first. A comma that cut the number
    // short at 1 would end in 0x80,0x3F instead.
    EXPECT_EQ(ed.Config(1)->GetConfigStrData(), "0x00,0x00,0xC0,0x3F");
    // The row in the file has only Enable and an address, so the number cells must be filled
    // before OK can accept it. Zero is allowed in the cells of the loop, but the poll time starts
    // at 1 and needs its own value.
    ed.table().set(M::C_Time_Poll, 1, "10");
    for (int c : {M::C_Start_Input, M::C_Num_Input, M::C_Start_Output, M::C_Num_Output, M::C_Instance_T_O,
                  M::C_Conn_Point_T_O, M::C_Instance_O_T, M::C_Conn_Point_O_T})
        ed.table().set(c, 1, "0");
    ASSERT_TRUE(ed.OK());
    EXPECT_NE(read_file(File_EtherNetIP_Master_Rules).find("MinReal=\"-1.5\" MaxReal=\"1.5\" DefaultReal=\"0.5\" ValueReal=\"1.5\""),
              std::string::npos);
}

TEST_F(EtherNetIPScannerTest, LoadLimitsAndStops) {
    // 12 rows: the grid takes 10.
    std::string many = "<EtherNetIP_Master_Access>";
    for (int i = 1; i <= 12; ++i) many += "<row Enable=\"Y\" IP_Address=\"10.0.0." + std::to_string(i) + "\"/>";
    many += "</EtherNetIP_Master_Access>";
    dir.write("EtherNetIP_Master_Rules.xml", many);
    M ed;
    ed.Show();
    // Row 10 is the last one in the grid, so rows 11 and 12 of the file are dropped. The next two
    // checks show what a cell gets when its attribute is absent: Default for a header size and N
    // for an enable.
    EXPECT_EQ(ed.table().cell(M::C_IP_Address, 10), "10.0.0.10");
    EXPECT_EQ(ed.table().cell(M::C_Dim_Header_T_O, 10), "Default");
    EXPECT_EQ(ed.table().cell(M::C_Enable_Key, 10), "N");

    // A configuration attribute missing in row 2: rows stay, row 1 keeps its configuration.
    const std::string conf = "<TargetCong FileName=\"f\" Size=\"1\" Format=\"A\" AO_Name=\"n\" AO_SizeBit=\"8\"/>";
    dir.write("EtherNetIP_Master_Rules.xml",
              "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\">" + conf +
                  "</row><row Enable=\"N\" IP_Address=\"10.0.0.2\"><TargetCong FileName=\"f\"/></row>"
                  "<row IP_Address=\"10.0.0.3\"/></EtherNetIP_Master_Access>");
    ui.messages.clear();
    // Show loads again into the same editor, so this also proves that the rows and configurations
    // of the previous load are replaced.
    ed.Show();
    // One message for the whole load, although the rows after the broken configuration are still
    // read.
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ed.Config(1), nullptr);
    EXPECT_EQ(ed.Config(2), nullptr);
    EXPECT_EQ(ed.table().cell(M::C_IP_Address, 3), "10.0.0.3");
    // Saving over the file whose load stopped keeps the old one beside it.
    const std::string stopped = read_file(File_EtherNetIP_Master_Rules);
    // The loaded rows hold little more than an address and would be refused, so they are
    // overwritten with valid ones to let OK reach the save.
    for (int r = 1; r <= 3; ++r) set_row(ed.table(), r, Good_Row);
    ASSERT_TRUE(ed.OK());
    auto bak = File_EtherNetIP_Master_Rules;
    // Appends to the file name itself with no separator, giving a name that ends in .xml.bak in
    // the same folder.
    bak += ".bak";
    EXPECT_EQ(read_file(bak), stopped);

    // A configuration over the data segment's bound is not taken from the file.
    dir.write("EtherNetIP_Master_Rules.xml",
              "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\"><TargetCong FileName=\"f\" "
              "Size=\"511\" Format=\"A\" AO_Name=\"n\" AO_SizeBit=\"8\"/></row></EtherNetIP_Master_Access>");
    ui.messages.clear();
    // Size 511 is one over the 510 bytes a data segment can hold. The load reports it and leaves
    // the row without a configuration.
    ed.Show();
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ed.Config(1), nullptr);
}

TEST_F(EtherNetIPScannerTest, ConfigurationsFollowTheirRows) {
    M ed;
    ed.Show();
    for (int r = 1; r <= 10; ++r) {
        set_row(ed.table(), r, Good_Row);
        // The row's text and its configuration carry the same number, so after each move it can be
        // checked that they are still together.
        ed.table().set(M::C_Mnemonic, r, "row" + std::to_string(r));
        ed.ArrTargetConf[static_cast<size_t>(r - 1)] = sample_config("c" + std::to_string(r));
    }
    // Gives "-" for a row without a configuration, so a missing one can be compared like a name
    // and does not end the test with a null pointer.
    auto name = [&](int r) { return ed.Config(r) ? ed.Config(r)->AO_Name : std::string("-"); };

    // Insert on row 3 with a used last row: No leaves everything.
    ed.table().Row = 3;
    // The answers are prepared before the call that asks. Insert has to ask here because row 10 is
    // used and would fall off the end.
    ui.answers = {Answer::No};
    ed.Insert_Slave_Row();
    EXPECT_EQ(ed.table().cell(M::C_Mnemonic, 3), "row3");
    EXPECT_EQ(name(3), "c3");
    EXPECT_EQ(name(10), "c10");

    // Yes: row 3 becomes empty without configuration, the rest moves down, c10 goes.
    ed.table().set(M::C_Enable, 3, "N");
    ui.answers = {Answer::Yes};
    ed.Insert_Slave_Row();
    EXPECT_EQ(ed.table().cell(M::C_Mnemonic, 4), "row3");
    EXPECT_EQ(ed.table().cell(M::C_Enable, 4), "N");
    EXPECT_EQ(ed.table().cell(M::C_Enable, 3), "Y");
    EXPECT_EQ(name(3), "-");
    EXPECT_EQ(name(4), "c3");
    EXPECT_EQ(name(10), "c9");

    // Delete row 2 (Yes): the rows below move up, row 10 has none.
    ed.table().Row = 2;
    ui.answers = {Answer::Yes};
    ed.Delete_Row(0);
    // Row 2 now has what was in row 3, the empty row from the insert, so it shows no
    // configuration. In the same way c3 goes from row 4 to row 3 and c9 from row 10 to row 9.
    EXPECT_EQ(name(2), "-");
    EXPECT_EQ(name(3), "c3");
    EXPECT_EQ(name(9), "c9");
    EXPECT_EQ(name(10), "-");
    // No keeps them.
    ui.answers = {Answer::No};
    ed.Delete_Row(0);
    EXPECT_EQ(name(3), "c3");

    // Insert on the last row: its configuration goes.
    ed.table().Row = 9;
    ui.answers = {Answer::Yes};
    ed.Insert_Slave_Row();
    // c9 moves from row 9 to row 10, which the delete had left without a configuration, and the
    // inserted row 9 has none.
    EXPECT_EQ(name(9), "-");
    EXPECT_EQ(name(10), "c9");
}

TEST_F(EtherNetIPScannerTest, ImportTakesTheFirstFreeRow) {
    const std::string eds =
        "[Device]\nVendCode = 1;\nProdType = 12;\nProdCode = 37;\nMajRev = 1;\nMinRev = 2;\n"
        "[Params]\nParam1 = 0,,,0x0000,0xC7,2,\"Speed\",\"\",\"\",0,100,10;\n"
        "[Assembly]\nAssem1 = \"Cfg\",,16,,,,16,Param1;\n"
        "[Connection Manager]\n"
        "Connection1 = 0,0x3405,,,,,,,,,4,Assem1,\"A\",\"\",\"20 04 24 97 2C 96 24 98 2C 64\";\n";
    const std::string path = dir.write("dev.eds", eds).string();
    M ed;
    ed.Show();
    set_row(ed.table(), 1, Good_Row);
    ed.table().set(M::C_Instance_T_O, 2, "5");  // not free either
    // An electronic key or data segment alone does not make a row used. Row 3 is therefore the
    // first free one, and the import must replace both old texts.
    ed.table().set(M::C_Electronic_Key, 3, "old");
    ed.table().set(M::C_Data_Segment, 3, "old");
    ui.files = {path};
    const auto chosen = ed.Ask_EDS_File();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ui.fileRequests.back().filter, "EtherNet/IP EDS (*.eds)|*.eds");
    EDS_Picker p;
    p.EDS_FileName = *chosen;
    // Read has to succeed first, because Import_Connection takes its data from the picker.
    ASSERT_TRUE(p.Read());
    ASSERT_TRUE(ed.Import_Connection(p, 1));
    const CellTable& t = ed.table();
    // The numbers come from the hexadecimal path of the connection: 24 97 is instance 151 and 2C
    // 96 connection point 150 for O > T, then 24 98 is instance 152 and 2C 64 connection point 100
    // for T > O.
    EXPECT_EQ(t.cell(M::C_Instance_T_O, 3), "152");
    EXPECT_EQ(t.cell(M::C_Conn_Point_T_O, 3), "100");
    EXPECT_EQ(t.cell(M::C_Instance_O_T, 3), "151");
    EXPECT_EQ(t.cell(M::C_Conn_Point_O_T, 3), "150");
    EXPECT_EQ(t.cell(M::C_Dim_Header_T_O, 3), "3");
    EXPECT_EQ(t.cell(M::C_Dim_Header_O_T, 3), "Default");
    // Vendor 1, type 12 and code 37 take two bytes each, lowest first: 01 00, 0C 00, 25 00. The
    // major revision 1 has its top bit set and becomes 0x81, and the minor revision 2 follows.
    EXPECT_EQ(t.cell(M::C_Electronic_Key, 3), "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02");
    // Param1 has the default 10 in two bytes, 0x0A,0x00. Zeros fill the rest of the 4 bytes that
    // the connection gives beside Assem1.
    EXPECT_EQ(t.cell(M::C_Data_Segment, 3), "0x0A,0x00,0x00,0x00");
    // The import leaves the address blank, so the user has to enter it before the row can pass the
    // check.
    EXPECT_EQ(t.cell(M::C_IP_Address, 3), "");
    ASSERT_NE(ed.Config(3), nullptr);
    EXPECT_EQ(ed.Config(3)->FileName, path);

    // Rows 4 to 10 filled too: nothing changes.
    for (int r = 3; r <= 10; ++r) ed.table().set(M::C_IP_Address, r, "10.0.0.1");
    EXPECT_FALSE(ed.Import_Connection(p, 1));
}

TEST_F(EtherNetIPScannerTest, DataPathList) {
    // The second argument is the number of bytes expected. 0 means the list is good, 2 that the
    // count differs and 1 that an item is not a byte. In the last two calls the count is wrong as
    // well, yet 1 is returned, so a bad item takes precedence.
    EXPECT_EQ(Err_Check_Data_Path("20, 04,24 ,01", 4), 0);
    EXPECT_EQ(Err_Check_Data_Path("20,04", 4), 2);
    EXPECT_EQ(Err_Check_Data_Path("20,1FF", 1), 1);
    EXPECT_EQ(Err_Check_Data_Path("20,,04", 1), 1);
}

TEST_F(EtherNetIPScannerTest, DataSegmentValueCheck) {
    struct Case {
        int row;
        const char* text;
        std::string message;  // empty: passes
    };
    // Row 1 is Speed with 0 to 100 and row 2 is Gain with -1.5 to 1.5; both limits themselves are
    // valid. 0x10 is read as 16, and 1,5 is accepted although the editor was opened with a point.
    // The messages show real limits with two decimals.
    const Case cases[] = {
        {1, "100", ""},
        {1, "101", "Param Number 1. The Value must be between 0 and 100"},
        {1, "0", ""},
        {1, "-1", "Param Number 1. The Value must be between 0 and 100"},
        {1, "abc", "Param Number 1. The Value must be between 0 and 100"},
        {1, "0x10", ""},
        {2, "1,5", ""},
        {2, "-1.5", ""},
        {2, "2", "Param Number 2. The Value must be between -1.50 and 1.50"},
        {2, "-1.51", "Param Number 2. The Value must be between -1.50 and 1.50"},
        {2, "x", "Param Number 2. The Value must be between -1.50 and 1.50"},
    };
    for (const auto& c : cases) {
        DataSegEditor d;
        d.TC = sample_config("d");
        d.Show('.');
        d.ASG_DataSeg.set(DataSegEditor::C_Value, c.row, c.text);
        ui.messages.clear();
        EXPECT_EQ(d.Check_Value('.'), c.message.empty()) << c.text;
        // When the value passes, the expected text is empty, so this also proves that no message
        // appeared.
        EXPECT_EQ(ui.last(), c.message) << c.text;
    }
    // An integer at the lowest value of its type still needs a number.
    DataSegEditor d;
    d.TC = sample_config("d");
    // With this limit no integer is too small, so the range alone cannot refuse the cell. The
    // check has to notice that the empty text is not a number.
    d.TC.ListParamObject[0].Min = INT64_MIN;
    d.Show('.');
    d.ASG_DataSeg.set(DataSegEditor::C_Value, 1, "");
    EXPECT_FALSE(d.Check_Value('.'));
}

TEST_F(EtherNetIPScannerTest, DataSegmentTableAndValuesBack) {
    DataSegEditor d;
    // Its texts and columns are its built-in English ones.
    EXPECT_EQ(d.texts.caption, "EtherNet/IP Data Segment Editor");
    EXPECT_EQ(d.texts.desc, "EtherNet/IP Data Segment Editor");
    EXPECT_EQ(d.texts.ok, "OK");
    EXPECT_EQ(d.texts.cancel, "Cancel");
    EXPECT_EQ(d.texts.okHint, "Confirm and save the Data Segment octet string");
    EXPECT_EQ(d.texts.cancelHint, "Exit without save the Data Segment");
    const struct {
        const char* header;
        int width;
    } columns[] = {{"Param", 45}, {"Name", 100},    {"Num Bytes", 60}, {"Data Type", 60},  {"Value", 200},
                   {"Default", 60}, {"Min", 60}, {"Max", 60},     {"Value (int)", 60}};
    // Has to stop the test on a mismatch, since the loop below indexes columns by the grid's own
    // column count.
    ASSERT_EQ(d.ASG_DataSeg.TotalColumns(), static_cast<int>(std::size(columns)));
    for (int c = 0; c < d.ASG_DataSeg.TotalColumns(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(d.ASG_DataSeg.column(c).header, columns[c].header);
        EXPECT_EQ(d.ASG_DataSeg.column(c).width, columns[c].width);
    }
    d.TC = CopyTargetConf(sample_config("d"));
    d.Show(',');
    const CellTable& t = d.ASG_DataSeg;
    // The header row and one row for each of the four members, padding included.
    ASSERT_EQ(t.RowCount(), 5);
    EXPECT_EQ(t.cell(DataSegEditor::C_Value, 2), "0,25");
    EXPECT_EQ(t.cell(DataSegEditor::C_Min, 2), "-1,5");
    EXPECT_EQ(t.cell(DataSegEditor::C_Value, 3), "Off");
    // The integer column is filled for a member with enum texts, where Value shows the text. It
    // stays empty for a plain number such as Speed.
    EXPECT_EQ(t.cell(DataSegEditor::C_Value_Int, 3), "0");
    EXPECT_EQ(t.cell(DataSegEditor::C_Value_Int, 1), "");
    EXPECT_EQ(t.cell(DataSegEditor::C_Value, 4), "0");
    EXPECT_TRUE(t.at(DataSegEditor::C_Value, 4).readOnly);
    EXPECT_FALSE(t.at(DataSegEditor::C_Value, 1).readOnly);
    EXPECT_EQ(t.at(DataSegEditor::C_Value, 1).color, DataSegEditor::Value_Color);
    // Only a row with enum texts offers a list of choices; for the others the result is null.
    ASSERT_NE(d.Value_Items(3), nullptr);
    EXPECT_EQ(d.Value_Items(1), nullptr);
    // Choosing a text has to update the number beside it: On is 1.
    d.Combo_Change(3, "On");
    EXPECT_EQ(t.cell(DataSegEditor::C_Value_Int, 3), "1");
    d.ASG_DataSeg.set(DataSegEditor::C_Value, 1, "7");
    d.ASG_DataSeg.set(DataSegEditor::C_Value, 2, "1,5");
    // This call also carries the edited cells into d.TC, so it must come before Take_Values, which
    // reads the values from there.
    ASSERT_TRUE(d.Check_Value(','));

    M ed;
    ed.Show();
    ed.ArrTargetConf[0] = sample_config("own");
    // Takes over the values but not the configuration around them, so the row's own name stays.
    // The result is 7 in two bytes, 1.5 as a float in four, On as 0x01 and the padding as 0x00.
    ed.Take_Values(1, d.TC);
    EXPECT_EQ(ed.table().cell(M::C_Data_Segment, 1), "0x07,0x00,0x00,0x00,0xC0,0x3F,0x01,0x00");
    EXPECT_EQ(ed.Config(1)->AO_Name, "own");

    // No members: one empty, read-only row; OK passes.
    DataSegEditor empty;
    // Even without members the grid keeps one row below the header. It is read-only, so nothing
    // can be typed where no member would receive it.
    empty.Show('.');
    EXPECT_EQ(empty.ASG_DataSeg.RowCount(), 2);
    EXPECT_TRUE(empty.ASG_DataSeg.at(DataSegEditor::C_Value, 1).readOnly);
    EXPECT_TRUE(empty.Check_Value('.'));
}

TEST_F(EtherNetIPScannerTest, HeadlessCheckAndImport) {
    // The path has a single instance, 24 96, so 150 appears twice in the result. The connection
    // points are 2C 64 and 2C 65, which are 100 and 101. No assembly is named, so the DATA line is
    // empty.
    const auto eds = dir.write("dev.eds", "[Device]\nVendCode = 1;\nProdType = 12;\nProdCode = 37;\nMajRev = 1;\nMinRev = 2;\n"
                                          "[Connection Manager]\nConnection1 = 0,0x0405,,,,,,,,,2,,\"A\",\"h\","
                                          "\"20 04 24 96 2C 64 2C 65\";\n");
    HeadlessResult r = run_headless({"import", "eds", eds.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "CONN\tConnection1\t\"A\"\t\"h\"\t150\t100\t150\t101\tDefault\tDefault",
                           "KEY\t0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02", "DATA\t"}));
    // A file that does not exist gives exactly one line that starts with NONE, and no CONN, KEY or
    // DATA lines.
    r = run_headless({"import", "eds", (dir / "missing.eds").string()});
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind("NONE\t", 0), 0u);

    dir.write("conf/EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0\"/>"
                                                 "</EtherNetIP_Master_Access>");
    // A refused project is a regular answer of the check: the exit code stays 0, and the outcome
    // is read from the last line, after the message the user would have seen.
    r = run_headless({"check", "TFEtherNetIP_Master_Access", (dir / "conf").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"message: Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)", "refused"}));
}

}  // namespace tvk::test
