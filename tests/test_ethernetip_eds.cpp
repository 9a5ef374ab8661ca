// The EtherNet/IP EDS reader and the target configuration: paths, the text form of the file,
// the picker's rows, the electronic key and the data segment, with values worked out by hand.
#include "editors/fieldbus/EdsText.h"
#include "editors/fieldbus/TargetConfig.h"
#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "shell/TextFormat.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace tvk::test {

namespace {

// One path text with the four numbers it must decode to. A path such as 20 04 24 96 2C 64 2C 65
// names class 4, instance 0x96 = 150 and the connection points 0x64 = 100 and 0x65 = 101; the
// first point belongs to O>T, the second to T>O, and a single instance counts for both directions.
struct PathCase {
    const char* path;
    std::uint32_t instOT, cpOT, instTO, cpTO;
};

// Runs both stages in the order they need, text to bytes and bytes to connection. The connection
// is returned even when the path is refused, so a caller has to look at why before it relies on
// the numbers.
TConnData decode(const std::string& text, ConnSkip& why) {
    TConnPath p;
    p.Decode_Text(text);
    TConnData c;
    why = Decode_Path(p, c);
    return c;
}

}  // namespace

TEST(EtherNetIPPath, DecodesInstancesAndConnectionPoints) {
    // The rows cover the segment widths and the defaults. Without an instance segment the instance
    // is 1. In 25 00 2C 01 a pad byte follows the segment byte, then the value with its low byte
    // first: 0x012C = 300. In 24 2C 2C 64 the first 2C is the instance number 44 and must not be
    // taken for a connection point. Quotes and words such as [SLOT] 100 inside the text must not
    // shift the bytes that follow.
    const PathCase cases[] = {
        {"20 04 24 96 2C 64 2C 65", 150, 100, 150, 101},
        {"20 04 24 97 2C 96 24 98 2C 64", 151, 150, 152, 100},
        {"20 04 2C 64 2C 65", 1, 100, 1, 101},
        {"20 04 25 00 2C 01 2C 64 2C 65", 300, 100, 300, 101},
        {"20 04 26 00 2C 01 00 00 2C 64 2C 65", 300, 100, 300, 101},
        {"22 00 04 00 00 00 24 96 2C 64 2C 65", 150, 100, 150, 101},
        {"20 04 24 2C 2C 64 2C 65", 44, 100, 44, 101},
        {"\"20 04 24 96 [SLOT] 100 2C 64 2C 65\"", 150, 100, 150, 101},
        // A 16-bit connection point cut off by the end of the path reads 0 beyond it.
        {"20 04 24 01 2C 64 2D 00", 1, 100, 1, 0},
    };
    for (const auto& c : cases) {
        ConnSkip why;
        TConnData d = decode(c.path, why);
        // An assertion and not an expectation: once the path is refused, the four comparisons
        // below would only add noise.
        ASSERT_EQ(why, ConnSkip::None) << c.path;
        EXPECT_EQ(d.InstanceOT, c.instOT) << c.path;
        EXPECT_EQ(d.ConnPointOT, c.cpOT) << c.path;
        EXPECT_EQ(d.InstanceTO, c.instTO) << c.path;
        EXPECT_EQ(d.ConnPointTO, c.cpTO) << c.path;
    }
    // The refusals follow, one for each reason. Four bytes are too short; six bytes that begin
    // with an instance segment lack the class; six bytes with one connection point have the length
    // but not the second point.
    ConnSkip why;
    decode("20 04 24 96", why);
    EXPECT_EQ(why, ConnSkip::ShortPath);
    decode("24 96 2C 64 2C 65", why);
    EXPECT_EQ(why, ConnSkip::NoClass);
    decode("20 04 24 96 2C 64", why);
    EXPECT_EQ(why, ConnSkip::NoConnPoint);
}

TEST(EtherNetIPPath, SegmentAtTheEndOfAFullPathStaysInsideIt) {
    // 1001 bytes: class, instance 1, connection point 100, zeros, and a 32-bit connection
    // point whose segment byte stands at 997: its value would take bytes 998 to 1001.
    std::string text = "20 04 24 01 2C 64";
    // The six bytes of the opening text fill indexes 0 to 5, so 991 zeros bring the next free
    // index to exactly 997. Changing the opening text means changing the start of this loop too,
    // or the last segment no longer ends on the limit.
    for (int i = 6; i < 997; ++i) text += " 00";
    // Segment byte at 997, then 01, 02 and 03 at 998 to 1000, the last places the path has.
    text += " 2E 01 02 03";
    text += " FF FF FF FF";  // beyond 1001 bytes: ignored
    TConnPath p;
    p.Decode_Text(text);
    ASSERT_EQ(p.Count(), TConnPath::Max_Bytes);
    // Index 1001 is one past the last byte kept. It has to read 0 and not the FF from the text,
    // because the last value below takes its top byte from there.
    EXPECT_EQ(p.At(1001), 0);
    TConnData c;
    ASSERT_EQ(Decode_Path(p, c), ConnSkip::None);
    EXPECT_EQ(c.ConnPointOT, 100u);
    // Low byte first: 01, 02, 03 and the 0 read beyond the end give 0x00030201. Had an FF been
    // kept, the top byte would show it.
    EXPECT_EQ(c.ConnPointTO, 0x030201u);
}

// Two splitters with different rules are held side by side. Split_EDS_Fields keeps the quotes,
// parts at commas and semicolons, and makes no field after a final separator. Split_Delimited
// takes the quotes off, turns a doubled quote into one, also parts at blanks, and yields an empty
// last field after a final comma.
TEST(EtherNetIPFields, SplitsOutsideQuotes) {
    using Fields = std::vector<std::string>;
    // Blanks outside quotes carry no meaning: fields are trimmed of them, quoted fields may
    // stand between them; blanks inside quotes stay.
    const struct {
        const char* text;
        Fields fields;
    } entryCases[] = {
        {"a,\"b,c;d\",,e;f,", {"a", "\"b,c;d\"", "", "e", "f"}},
        {" a , \"b c\" ,\t, \"d\" x ; e , ", {"a", "\"b c\"", "", "\"d\" x", "e"}},
        {"\" open ", {"\" open "}},
    };
    for (const auto& c : entryCases) {
        Fields f;
        // For the first row this gives five fields: the comma and semicolon in "b,c;d" do not part
        // it, the two commas after it enclose an empty field, and the comma at the end adds none.
        Split_EDS_Fields(c.text, f);
        EXPECT_EQ(f, c.fields) << c.text;
    }
    const struct {
        const char* text;
        Fields fields;
    } delimitedCases[] = {
        {"Output,,32,0x0000,,,16,Param1,8,Param2", {"Output", "", "32", "0x0000", "", "", "16", "Param1", "8", "Param2"}},
        {"\"Config\", \"\", 24, 0x0000, , , 16, Param1, 8, Param2",
         {"Config", "", "24", "0x0000", "", "", "16", "Param1", "8", "Param2"}},
        {"\"a \"\"b\"\"\",x,", {"a \"b\"", "x", ""}},
        {" \" Param1 \" , x , ", {" Param1 ", "x", ""}},
        {"\"a\" b,c", {"a", "b", "c"}},
        // Text after a closing quote is a field of its own; a quote left open runs to the end.
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"a,b\"\"c\",\"\",d\"", {"a,b\"c", "", "d\""}},
        {"\"abc", {"abc"}},
    };
    // In the third row, "a ""b""" becomes a "b" and the comma after x opens one more, empty field.
    // A quote that does not begin a field, as in the closing d" of a later row, is kept as an
    // ordinary character.
    for (const auto& c : delimitedCases) EXPECT_EQ(Split_Delimited(c.text), c.fields) << c.text;
}

namespace {

// A device with identity 1/12/37/1.2 and three connections (one with too few fields). Values
// worked out by hand:
// Connection1: path 20 04 24 96 2C 64 2C 65 -> O>T 150/100, T>O 150/101; parameters 0x0405
//   -> bits 8-10 = 4, bits 12-14 = 0: "Default" twice; configuration Assem1 of size 6:
//   Param1 UINT 50 -> 0x32,0x00; Param2 USINT 1 -> 0x01; 8-bit padding -> 0x00;
//   Param3 REAL 0.5 (0x3F000000) -> 0x00,0x00,0x00,0x3F.
// Connection2: path 20 04 24 97 2C 96 24 98 2C 64 -> O>T 151/150, T>O 152/100; parameters
//   0x3405 -> 4 ("Default") and 3.
const char* const Device_EDS = R"($ A test device
[File]
        DescText = "Test device";
[Device]
        VendCode = 1;
        ProdType =12;
        ProdCode=37;
        MajRev = 1;
        MinRev = 2;
        ProdName = "Dev; with = and $ inside";
[Params]
        Param1 =
                0,                      $ reserved
                ,,                      $ link path size, link path
                0x0000,                 $ descriptor
                0xC7,                   $ UINT
                2,                      $ size
                "Speed",                $ name
                "[ms]",                 $ units
                "Help; with = sign",    $ help
                0,100,50;               $ min, max, default
        Param2 = 0,,,0x0000,0xC6,1,"Mode","","",,,1;
        Enum2 = 0,"Off",1,"On";
        Param3 = 0,,,0x0000,0xCA,4,"Gain","","",-1.5,1.5,0.5;
[Assembly]
        Assem100 = "Config big",,32,0x0000,,,16,Param1,8,Param2;
        Assem1 = "Config",,64,0x0000,,,16,Param1,8,Param2,8,,32,Param3;
[Connection Manager]
        Object_Name = "Connection Manager Object";
        Connection1 =
                0x04010002,             $ trigger and transport
                0x44640405,             $ connection parameters
                ,                       $ O>T RPI
                2,                      $ O>T size
                ,                       $ O>T format
                ,                       $ T>O RPI
                3,                      $ T>O size
                ,                       $ T>O format
                ,,                      $ proxy configuration size, format
                6,Assem1,               $ target configuration size, format
                "Exclusive Owner "
                "Connection",           $ name
                "Help with ; and = $ kept", $ help
                "20 04 24 96 2C 64 2C 65";  $ path
        Connection2 = 0x04010002,0x44643405,,2,,,3,,,,,,"Listen Only","","20 04 24 97 2C 96 24 98 2C 64";
        Connection3 = 0x04010002,0x44640405,,2,,,3;
)";

// The fixtures are written with \n alone; each one is replaced by the given end, which may be one
// character or two. The rest of the text is copied as it stands.
std::string with_line_ends(const std::string& text, const char* end) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += end;
        else out += c;
    }
    return out;
}

// The cells in column order: entry, name, help, instance and connection point for O>T, the same
// for T>O, and the two columns read from the parameter bits. The name is written as two quoted
// pieces in the file and must arrive as one text, its blank before "Connection" kept. Name and
// help keep their quotes in the cells.
const std::vector<std::string> Connection1_Cells = {"Connection1", "\"Exclusive Owner Connection\"",
                                                    "\"Help with ; and = $ kept\"", "150", "100", "150", "101",
                                                    "Default", "Default"};
// An empty help text shows as a pair of quotes, not as an empty cell. This path has an instance of
// its own for each direction, so 151 and 152 differ.
const std::vector<std::string> Connection2_Cells = {"Connection2", "\"Listen Only\"", "\"\"", "151", "150",
                                                    "152", "100", "Default", "3"};

// A quote left open in [File], in Param1 and in Connection1; Connection2 holds a quoted text
// over two lines, one of which begins with "[". Connection2 names Assem1: Param2, USINT 7.
const char* const Open_Quote_EDS = R"([File]
DescText = "Broken;
[Device]
VendCode = 1;
[Params]
Param1 = 0,,,0x0000,0xC7,2,"Speed,"","",0,100,50;
Param2 = 0,,,0x0000,0xC6,1,"Mode","","",,,7;
[Assembly]
Assem1 = "Cfg",,8,,,,8,Param2;
[Connection Manager]
Connection1 = 0,0x0405,,,,,,,,,,,"Broken,"","20 04 24 96 2C 64 2C 65";
Connection2 = 0,0x0405,,,,,,,,,1,Assem1,"Two
[ms] lines","","20 04 24 97 2C 64 2C 65";
)";

// Written with blanks after the commas (and around some): the same as without them.
// Param1 UINT 50 -> 0x32,0x00; Param2 USINT 1 ("On") -> 0x01; parameters 0x3405 -> "Default", 3.
const char* const Blanks_EDS = R"([Device]
VendCode = 1 ;
[Params]
Param1 = 0, , , 0x0000, 0xC7, 2, "Speed", "", "", 0, 100, 50;
Param2 = 0 , , , 0x0000 , 0xC6 , 1 , "Mode" , "" , "" , , , 1 ;
Enum2 = 0, "Off", 1, "On";
[Assembly]
Assem1 = "Config", "", 24, 0x0000, , , 16, Param1, 8, Param2;
[Connection Manager]
Connection1 = 0x04010002, 0x44643405, , 2, , , 3, , , , 3, Assem1, "Name", "Help", "20 04 24 96 2C 64 2C 65";
)";

// Configurations beyond the data segment: 600 bytes by Size, one parameter of 100000 bytes,
// more members than a data segment holds, one parameter of 2^32 + 2 bytes (not 2) and one of
// more bytes than 64 bits count (not 0).
std::string oversized_eds() {
    // Five commas after the name and the first one of the loop close the fields before the
    // members, so the members begin at field 6 as pairs of bit size and parameter. Each pair here
    // is a size of 0 and no parameter: the assembly goes over the limit by the number of its
    // members, not by their bytes.
    std::string many = "Assem3 = \"m\",,,,,";
    for (int i = 0; i < Max_Config_Members + 5; ++i) many += ",0,";
    many += ";\n";
    // Connection k uses Assem k. Connection1 alone asks for too much through its own size field of
    // 600; the others ask for 2 bytes, so their refusal has to come from the members. 4294967298
    // is the value that would turn into a harmless looking 2 if it were cut to 32 bits.
    return "[Params]\nParam1 = 0,,,0,0xC7,100000,\"Big\",\"\",\"\",0,1,0;\n"
           "Param2 = 0,,,0,0xC7,4294967298,\"Wide\",\"\",\"\",0,1,0;\n"
           "Param3 = 0,,,0,0xC7,99999999999999999999,\"Wider\",\"\",\"\",0,1,0;\n"
           "[Assembly]\nAssem1 = \"a\",,,,,,16,;\nAssem2 = \"b\",,,,,,16,Param1;\n"
           "Assem4 = \"d\",,,,,,16,Param2;\nAssem5 = \"e\",,,,,,16,Param3;\n" +
           many +
           "[Connection Manager]\n"
           "Connection1 = 0,0,,,,,,,,,600,Assem1,\"Big size\",\"\",\"20 04 24 01 2C 64 2C 65\";\n"
           "Connection2 = 0,0,,,,,,,,,2,Assem2,\"Big member\",\"\",\"20 04 24 01 2C 64 2C 65\";\n"
           "Connection3 = 0,0,,,,,,,,,2,Assem3,\"Many\",\"\",\"20 04 24 01 2C 64 2C 65\";\n"
           "Connection4 = 0,0,,,,,,,,,2,Assem4,\"Wide\",\"\",\"20 04 24 01 2C 64 2C 65\";\n"
           "Connection5 = 0,0,,,,,,,,,2,Assem5,\"Wider\",\"\",\"20 04 24 01 2C 64 2C 65\";\n";
}

// First line of the message. The refused values follow it, one to a line in Identity_Error and set
// apart by tabs in the lines of Import_EDS_Lines.
const char* const Identity_Refused =
    "Error!! The Electronic Key of the EDS file was not imported, a [Device] value is out of range:";

// The text with blanks on both sides of every comma outside quotes (quotes counted per line,
// so a comma of a string that runs over a line end gets none).
std::string with_blanks_around_commas(const std::string& text) {
    // A doubled quote flips the state twice and so leaves it as it was, which makes counting
    // quotes enough. The blanks carry no meaning to the reader, so a fixture sent through here has
    // to give the same result as before.
    std::string out;
    bool quoted = false;
    for (char c : text) {
        if (c == '\n') quoted = false;
        if (c == '"') quoted = !quoted;
        out += c == ',' && !quoted ? std::string(" , ") : std::string(1, c);
    }
    return out;
}

// Gathers a row from left to right for comparison in one step. The table is asked for the column
// first and the row second.
std::vector<std::string> row_cells(const CellTable& t, int r) {
    std::vector<std::string> v;
    for (int c = 0; c < t.TotalColumns(); ++c) v.push_back(t.cell(c, r));
    return v;
}

}  // namespace

// The tests on this fixture write their EDS files through dir and look up the messages shown to
// the user through ui.
struct EtherNetIPEdsTest : EditorFixture {};

TEST_F(EtherNetIPEdsTest, PickerListsConnectionsUnderEveryLineEnd) {
    // All three line ends have to give the same rows and the same key. The lone \r matters most
    // for comments: a $ comment runs to the end of its line, so a missed line end would swallow
    // the values after it.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        EDS_Picker p;
        p.EDS_FileName = dir.write("dev.eds", with_line_ends(Device_EDS, end)).string();
        ASSERT_TRUE(p.Read());
        // Connection3 has too few fields and is dropped without spoiling the two before it. The
        // table has three rows because row 0 is the header.
        ASSERT_EQ(p.List_Conn.size(), 2u);
        ASSERT_EQ(p.ACG.RowCount(), 3);
        EXPECT_EQ(row_cells(p.ACG, 1), Connection1_Cells);
        EXPECT_EQ(row_cells(p.ACG, 2), Connection2_Cells);
        EXPECT_EQ(p.List_Conn[0].TargetConfSize, "6");
        EXPECT_EQ(p.List_Conn[0].TargetConfFormat, "Assem1");
        EXPECT_EQ(p.List_Conn[1].ConnIndex, 2);
        EXPECT_EQ(p.VendCode, 1);
        EXPECT_EQ(p.ProdType, 12);
        EXPECT_EQ(p.ProdCode, 37);
        // Each 16-bit value stands low byte first: 1 gives 01 00, 12 gives 0C 00, 37 gives 25 00.
        // The major revision shares its byte with bit 7, which is set: 0x80 + 1 = 0x81. The minor
        // revision closes the key.
        EXPECT_EQ(p.Electronic_Key(), "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02");
    }
}

TEST_F(EtherNetIPEdsTest, TargetConfigurationOfTheExactAssembly) {
    EDS_Picker p;
    p.EDS_FileName = dir.write("dev.eds", Device_EDS).string();
    ASSERT_TRUE(p.Read());
    TTargetConfig tc;
    // Here the configuration gets a file name and DecodeTargetConf reads the file itself; other
    // tests hand it the file the picker has already read. Size and Format must be set before the
    // call either way, as Format names the assembly.
    tc.FileName = p.EDS_FileName;
    tc.Size = "6";
    tc.Format = "Assem1";
    tc.DecodeTargetConf();
    // Assem100 stands before Assem1 in the file and is called "Config big". Getting "Config" shows
    // that the whole entry name is compared and not just its beginning.
    EXPECT_EQ(tc.AO_Name, "Config");
    EXPECT_EQ(tc.AO_SizeBit, "64");
    // Three parameters and the 8-bit padding, which has no parameter but is a member all the same.
    // Leaving it out would move Param3 one byte forward in the data.
    ASSERT_EQ(tc.ListParamObject.size(), 4u);
    const TTC_ParamObj& speed = tc.ListParamObject[0];
    EXPECT_EQ(speed.Name, "Speed");
    EXPECT_EQ(speed.DataType, 0xC7);
    EXPECT_EQ(speed.DataSizeByte, 2);
    EXPECT_EQ(speed.Min, 0);
    EXPECT_EQ(speed.Max, 100);
    EXPECT_EQ(speed.Value, 50);
    const TTC_ParamObj& mode = tc.ListParamObject[1];
    EXPECT_EQ(mode.Max, 255);  // no limits: the USINT range
    ASSERT_TRUE(mode.Enum);
    EXPECT_EQ(mode.EnumString, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(mode.GetEnumString(), "On");
    // The number returned is the one paired with the text in Enum2, "Off" with 0. Upper and lower
    // case count, so "off" matches nothing and the default 1 comes back. The data checked below
    // still holds 0x01 for this member.
    EXPECT_EQ(mode.SetValueFromEnum("Off"), 0);
    EXPECT_EQ(mode.SetValueFromEnum("off"), mode.Default);
    EXPECT_TRUE(tc.ListParamObject[2].Empty);
    EXPECT_EQ(tc.ListParamObject[2].DataSizeByte, 1);
    EXPECT_DOUBLE_EQ(tc.ListParamObject[3].MinReal, -1.5);
    EXPECT_DOUBLE_EQ(tc.ListParamObject[3].ValueReal, 0.5);
    // The members take 2 + 1 + 1 + 4 = 8 bytes although Size says 6: a smaller Size does not cut
    // the data.
    EXPECT_EQ(tc.GetConfigStrData(), "0x32,0x00,0x01,0x00,0x00,0x00,0x00,0x3F");

    // The import lines: what columns 15 and 17 would get.
    const auto lines = Import_EDS_Lines(p.EDS_FileName);
    // Three lines for each connection, CONN, KEY and DATA in this order, so the second connection
    // begins at index 3.
    ASSERT_EQ(lines.size(), 6u);
    // The first 17 characters are CONN, a tab, the eleven characters of Connection1 and another
    // tab.
    EXPECT_EQ(lines[0].substr(0, 17), "CONN\tConnection1\t");
    EXPECT_EQ(lines[1], "KEY\t0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02");
    EXPECT_EQ(lines[2], "DATA\t0x32,0x00,0x01,0x00,0x00,0x00,0x00,0x3F");
    // Connection2 names no configuration. Its DATA line is still written, with nothing after the
    // tab, so the count of three holds.
    EXPECT_EQ(lines[5], "DATA\t");
}

TEST_F(EtherNetIPEdsTest, DeviceValuesReadOrRefused) {
    // With ProdType 12 beside the value of the case. A value that is no number counts as 0; one
    // that the electronic key cannot carry is refused, named, and no key is made.
    struct Case {
        const char* line;
        const char* key;      // the electronic key, empty when refused
        const char* refused;  // the line of the message naming the value
    };
    // The ranges come from the room in the key: 16 bits for VendCode and ProdCode, 7 bits for
    // MajRev beside the bit that is set, 8 bits for MinRev. 127 therefore gives 0x80 + 127 = 0xFF
    // and 128 is refused. Entry names match in any case, hexadecimal is read, and an entry without
    // its semicolon counts as 0 while the ProdType after it is still found. The message repeats
    // the value as written, 0x10000 and not 65536.
    const Case cases[] = {
        {"VendCode = 1;", "0x01, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode=1;", "0x01, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode =1 ;", "0x01, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"vendcode = 0x1A;", "0x1A, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode = 1", "0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode = abc;", "0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode = 65535;", "0xFF, 0xFF, 0x0C, 0x00, 0x00, 0x00, 0x80, 0x00", ""},
        {"VendCode = 65536;", "", "VendCode = 65536 must be between 0 and 65535"},
        {"VendCode = 99999999999999;", "", "VendCode = 99999999999999 must be between 0 and 65535"},
        {"VendCode = 99999999999999999999999;", "", "VendCode = 99999999999999999999999 must be between 0 and 65535"},
        {"VendCode = -1;", "", "VendCode = -1 must be between 0 and 65535"},
        {"ProdCode = 0x10000;", "", "ProdCode = 0x10000 must be between 0 and 65535"},
        {"MajRev = 127;", "0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0xFF, 0x00", ""},
        {"MajRev = 128;", "", "MajRev = 128 must be between 0 and 127"},
        {"MajRev = 300;", "", "MajRev = 300 must be between 0 and 127"},
        {"MinRev = 255;", "0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x80, 0xFF", ""},
        {"MinRev = 256;", "", "MinRev = 256 must be between 0 and 255"},
    };
    for (const auto& c : cases) {
        EDS_Picker p;
        p.EDS_FileName = dir.write("d.eds", std::string("[Device]\n") + c.line + "\nProdType = 12;\n").string();
        // These files hold no connections, so the result of Read says nothing here; the identity
        // has to be read all the same.
        p.Read();
        EXPECT_EQ(p.ProdType, 12) << c.line;
        EXPECT_EQ(p.Electronic_Key(), c.key) << c.line;
        // An empty text in refused means that no message may appear at all.
        const std::string message = *c.refused ? std::string(Identity_Refused) + "\n" + c.refused : "";
        EXPECT_EQ(p.Identity_Error(), message) << c.line;
        if (*c.refused) {
            // A refused value leaves its field at 0 instead of a shortened number: 65536 cut to 16
            // bits would be 0 as well, but 300 cut to 8 bits would be 44. ProdType stays out of
            // the sum because it is 12 in each case.
            EXPECT_EQ(p.VendCode + p.ProdCode + p.MajRev + p.MinRev, 0) << c.line;
        }
    }
}

TEST_F(EtherNetIPEdsTest, ImportOfRefusedIdentityLeavesNoKey) {
    const std::string eds = "[Device]\nVendCode = 99999999999999;\nProdType = 12;\nMajRev = 300;\n"
                            "[Connection Manager]\nConnection1 = 0,0x0405,,,,,,,,,,,\"A\",\"\",\"20 04 24 96 2C 64 2C 65\";\n";
    EDS_Picker p;
    p.EDS_FileName = dir.write("key.eds", eds).string();
    ASSERT_TRUE(p.Read());
    const std::string message = std::string(Identity_Refused) +
                                "\nVendCode = 99999999999999 must be between 0 and 65535"
                                "\nMajRev = 300 must be between 0 and 127";
    EtherNetIP_Master_Access ed;
    ed.Show();
    // An older key is put in the row first. Without it, the empty cell below could not tell a key
    // that was removed from one that was never written.
    ed.table().set(EtherNetIP_Master_Access::C_Electronic_Key, 1, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02");
    // A refused identity does not stop the import: the connection arrives with its instance 150,
    // and only the key is left empty.
    ASSERT_TRUE(ed.Import_Connection(p, 1));
    EXPECT_EQ(ed.table().cell(EtherNetIP_Master_Access::C_Instance_T_O, 1), "150");
    EXPECT_EQ(ed.table().cell(EtherNetIP_Master_Access::C_Electronic_Key, 1), "");
    // Both refused values are told in a single message, in the order VendCode, MajRev.
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ui.errors()[0], message);
    const auto lines = Import_EDS_Lines(p.EDS_FileName);
    // The ERROR line comes before the three lines of the connection, which moves KEY to index 2.
    // Tabs take the place of the line ends so that the message stays one line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ERROR\t" + std::string(Identity_Refused) +
                            "\tVendCode = 99999999999999 must be between 0 and 65535\tMajRev = 300 must be between 0 and 127");
    EXPECT_EQ(lines[2], "KEY\t");
}

TEST_F(EtherNetIPEdsTest, AQuoteLeftOpenEndsAtTheNextEntryOrSection) {
    EDS_Picker p;
    p.EDS_FileName = dir.write("open.eds", Open_Quote_EDS).string();
    ASSERT_TRUE(p.Read()) << p.No_Connection_Text();
    // The quote left open in [File] must end at the [Device] line; otherwise this value would be
    // lost inside the text.
    EXPECT_EQ(p.VendCode, 1);
    // The broken Connection1 ends at Connection2 and yields nothing; Connection2 is read, and
    // its quoted text over a line that begins with "[" stays one text.
    ASSERT_EQ(p.List_Conn.size(), 1u);
    // The line end inside the quotes vanishes without a blank in its place, which joins "Two" and
    // "[ms]".
    EXPECT_EQ(p.List_Conn[0].ConnName, "\"Two[ms] lines\"");
    EXPECT_EQ(p.List_Conn[0].InstanceOT, 151u);
    // The broken Param1 does not swallow Param2.
    TTargetConfig tc;
    tc.Size = p.List_Conn[0].TargetConfSize;
    tc.Format = p.List_Conn[0].TargetConfFormat;
    // Decodes from the file already read, so no file name is needed. Size and Format come from the
    // connection entry, 1 and Assem1.
    tc.DecodeTargetConf(p.File());
    ASSERT_EQ(tc.ListParamObject.size(), 1u);
    EXPECT_EQ(tc.ListParamObject[0].Name, "Mode");
    EXPECT_EQ(tc.GetConfigStrData(), "0x07");
}

TEST_F(EtherNetIPEdsTest, BlanksAfterCommasMeanNothing) {
    EDS_Picker p;
    p.EDS_FileName = dir.write("blanks.eds", Blanks_EDS).string();
    ASSERT_TRUE(p.Read());
    ASSERT_EQ(p.List_Conn.size(), 1u);
    // Compared with the full rows of the other fixture, this also shows that a blank after the
    // comma does not end up in the name, the help or the numbers.
    EXPECT_EQ(row_cells(p.ACG, 1), (std::vector<std::string>{"Connection1", "\"Name\"", "\"Help\"", "150", "100", "150",
                                                             "101", "Default", "3"}));
    EXPECT_EQ(p.List_Conn[0].TargetConfSize, "3");
    EXPECT_EQ(p.List_Conn[0].TargetConfFormat, "Assem1");
    TTargetConfig tc;
    tc.Size = "3";
    tc.Format = "Assem1";
    tc.DecodeTargetConf(p.File());
    EXPECT_EQ(tc.AO_Name, "Config");
    EXPECT_EQ(tc.AO_SizeBit, "24");
    ASSERT_EQ(tc.ListParamObject.size(), 2u);
    // The parameter name has to arrive without its leading blank, since it is the key by which the
    // entry in [Params] is looked up. With " Param1" no name, type or value would be found.
    EXPECT_EQ(tc.ListParamObject[0].ParamName, "Param1");
    EXPECT_EQ(tc.ListParamObject[0].BitSize, "16");
    EXPECT_EQ(tc.ListParamObject[0].Name, "Speed");
    EXPECT_EQ(tc.ListParamObject[1].Name, "Mode");
    EXPECT_EQ(tc.ListParamObject[1].EnumString, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(tc.ListParamObject[1].GetEnumString(), "On");
    // 50 in two bytes, low byte first, then 1 in one byte. That is 3 bytes, the same as Size, so
    // nothing is filled up.
    EXPECT_EQ(tc.GetConfigStrData(), "0x32,0x00,0x01");
}

TEST_F(EtherNetIPEdsTest, TextsInUtf8WithoutMarkOrInWindows1252) {
    // "Gerät" as UTF-8 with and without a byte order mark, in Windows-1252, and in a file that
    // is not UTF-8 as a whole (a Windows-1252 byte elsewhere): then every byte is Windows-1252.
    const struct {
        std::string head, name;
        const char* shown;
    } cases[] = {
        {"", "Ger\xC3\xA4t", "Ger\xC3\xA4t"},
        {"\xEF\xBB\xBF", "Ger\xC3\xA4t", "Ger\xC3\xA4t"},
        {"", "Ger\xE4t", "Ger\xC3\xA4t"},
        {"$ \xB0\n", "Ger\xC3\xA4t", "Ger\xC3\x83\xC2\xA4t"},
    };
    for (const auto& c : cases) {
        const std::string eds = c.head + "[Params]\nParam1 = 0,,,0x0000,0xC6,1,\"" + c.name + "\",\"\",\"\",0,9,1;\n"
                                "[Assembly]\nAssem1 = \"Cfg\",,8,,,,8,Param1;\n[Connection Manager]\n"
                                "Connection1 = 0,0x0405,,,,,,,,,1,Assem1,\"" + c.name + "\",\"\",\"20 04 24 96 2C 64 2C 65\";\n";
        EDS_Picker p;
        p.EDS_FileName = dir.write("utf8.eds", eds).string();
        ASSERT_TRUE(p.Read()) << c.shown;
        // Connection names keep their quotes, parameter names further down do not.
        EXPECT_EQ(p.List_Conn.at(0).ConnName, "\"" + std::string(c.shown) + "\"");
        TTargetConfig tc;
        // The configuration reads the file by name here, so that this way of reading is held to
        // the same conversion as the picker.
        tc.FileName = p.EDS_FileName;
        tc.Size = "1";
        tc.Format = "Assem1";
        tc.DecodeTargetConf();
        ASSERT_EQ(tc.ListParamObject.size(), 1u);
        EXPECT_EQ(tc.ListParamObject[0].Name, c.shown);
    }
}

TEST_F(EtherNetIPEdsTest, ConnectionEntriesYieldOneOrSayWhy) {
    struct Case {
        std::string file;                  // empty: no file
        std::string reason;                // empty: the file yields a connection
        std::vector<std::string> headers;  // then the texts of the two header columns
    };
    const std::string cm = "[Connection Manager]\nConnection1 = ";
    // Builds an entry with exactly 15 fields: 0, the parameters, ten empty ones, name, help and
    // path. Taking away or adding a comma shifts the path out of the last place.
    auto entry = [&](const char* params, const char* path) {
        return cm + "0," + params + ",,,,,,,,,,,\"a\",\"\",\"" + path + "\";\n";
    };
    // With several bad entries the reason names the first. In the rows that succeed, each header
    // column has its own default: 4 in bits 8 to 10 and 0 in bits 12 to 14. Parameters of 0 thus
    // show "0" and "Default", 0x3405 shows "Default" and "3", and a text that is no number shows 7
    // in both.
    const Case cases[] = {
        {"", "The EDS file does not exist: ", {}},
        {"[Device]\nVendCode = 1;\n", "The EDS file has no [Connection Manager] section", {}},
        {"[Connection Manager]\nObject_Name = \"x\";\n", "The [Connection Manager] section holds no connection entry", {}},
        {cm + "1,2,3;\nConnection2 = 1,2,3;\n", "Connection1 has fewer than 15 fields", {}},
        // 14 fields fail, 15 fields are enough.
        {cm + "0,0,,,,,,,,,,\"a\",\"\",\"20 04 24 96 2C 64 2C 65\";\n", "Connection1 has fewer than 15 fields", {}},
        {entry("0", "20 04 24 96 2C 64 2C 65"), "", {"0", "Default"}},
        {entry("0x0405", "20 04 24 96 2C 64 2C 65"), "", {"Default", "Default"}},
        {entry("0x3405", "20 04 24 96 2C 64 2C 65"), "", {"Default", "3"}},
        {entry("x", "20 04 24 96 2C 64 2C 65"), "", {"7", "7"}},
        {entry("0", "20 04 24 96 2C"), "Connection1 has a connection path of fewer than 6 bytes", {}},
        {entry("0", "24 01 2C 64 2C 65"), "Connection1 has a connection path that does not begin with a class segment", {}},
        {entry("0", "20 04 24 96 2C 64"), "Connection1 has a connection path without a connection point", {}},
    };
    for (const auto& c : cases)
        for (const std::string& file : {c.file, with_blanks_around_commas(c.file)}) {
            EDS_Picker p;
            // An empty text stays empty with blanks added, so both rounds of that case use a name
            // under which nothing was written.
            p.EDS_FileName = file.empty() ? (dir / "none.eds").string() : dir.write("x.eds", file).string();
            const auto lines = Import_EDS_Lines(p.EDS_FileName);
            if (c.reason.empty()) {
                EXPECT_TRUE(p.Read()) << file;
                EXPECT_EQ(row_cells(p.ACG, 1), (std::vector<std::string>{"Connection1", "\"a\"", "\"\"", "150", "100", "150",
                                                                         "101", c.headers[0], c.headers[1]}))
                    << file;
                // CONN, KEY and DATA, with no ERROR line: a file without a [Device] section has no
                // value to refuse.
                EXPECT_EQ(lines.size(), 3u);
                continue;
            }
            EXPECT_FALSE(p.Read()) << file;
            // The header and one more row, the same count as with one connection. The row count
            // therefore cannot tell success from failure; the result of Read does.
            EXPECT_EQ(p.ACG.RowCount(), 2);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the beginning of the text. The rest is left open, such as the file name
            // after the first reason.
            EXPECT_EQ(p.No_Connection_Text().rfind("Error!! No Valid Connection found\n" + c.reason, 0), 0u)
                << p.No_Connection_Text();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind("NONE\t", 0), 0u);
        }
}

TEST_F(EtherNetIPEdsTest, OversizedConfigurationsAreRefused) {
    const std::string eds = oversized_eds();
    EDS_Picker p;
    p.EDS_FileName = dir.write("big.eds", eds).string();
    ASSERT_TRUE(p.Read());
    ASSERT_EQ(p.List_Conn.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        TTargetConfig tc;
        tc.Size = p.List_Conn[k].TargetConfSize;
        tc.Format = p.List_Conn[k].TargetConfFormat;
        tc.DecodeTargetConf(p.File());
        // Decoding accepts the oversized entries and marks them; it is up to the caller to ask
        // Within_Bounds before using the data.
        EXPECT_FALSE(tc.Within_Bounds()) << k;
        // One member over the limit is allowed, enough to notice the excess. Reading on to the end
        // would let the file decide how many members are stored.
        EXPECT_LE(tc.ListParamObject.size(), static_cast<size_t>(Max_Config_Members + 1));
    }
    // The import takes the connection and refuses its configuration, naming it.
    EtherNetIP_Master_Access ed;
    ed.Show();
    // The 2 chooses Connection2 from the picker, while the values go to row 1 of the editor's
    // table, as the cells below show.
    ASSERT_TRUE(ed.Import_Connection(p, 2));
    EXPECT_EQ(ed.table().cell(EtherNetIP_Master_Access::C_Instance_T_O, 1), "1");
    EXPECT_EQ(ed.table().cell(EtherNetIP_Master_Access::C_Data_Segment, 1), "");
    // Neither the cell nor the configuration kept for the row may hold anything of the refused
    // data.
    EXPECT_EQ(ed.Config(1), nullptr);
    EXPECT_EQ(ui.last(), "Error!! The Target Configuration of the Connection \"Big member\" is larger than 510 bytes and was not imported");
}

TEST_F(EtherNetIPEdsTest, EveryFixtureReadsTheSameWithBlanksAroundCommas) {
    // What the import shows (rows, keys, data segments) and the members of each configuration.
    auto read = [&](const std::string& eds) {
        const auto path = dir.write("b.eds", eds);
        std::vector<std::string> seen = Import_EDS_Lines(path);
        EDS_Picker p;
        p.EDS_FileName = path.string();
        p.Read();
        for (const TConnData& c : p.List_Conn) {
            TTargetConfig tc;
            tc.Size = c.TargetConfSize;
            tc.Format = c.TargetConfFormat;
            tc.DecodeTargetConf(p.File());
            seen.push_back(c.TargetConfSize + "|" + c.TargetConfFormat + "|" + tc.AO_Name + "|" + tc.AO_SizeBit);
            for (const TTC_ParamObj& m : tc.ListParamObject) {
                // The enumeration texts are added to the same string; a blank left on one of them
                // would show up as a difference.
                std::string member = m.BitSize + "|" + m.ParamName + "|" + m.Name;
                for (const std::string& e : m.EnumString) member += "|" + e;
                seen.push_back(member);
            }
        }
        return seen;
    };
    const std::string fixtures[] = {Device_EDS, Open_Quote_EDS, Blanks_EDS, oversized_eds(),
                                    read_file(std::filesystem::path(TVK_SOURCE_DIR) / "fuzz/seeds/fuzz_eds/device.eds")};
    for (const std::string& eds : fixtures) {
        const auto plain = read(eds);
        // One connection gives at least three lines, a file without one gives a single NONE line.
        // Without this check two failed readings would count as equal.
        ASSERT_GE(plain.size(), 3u);
        // Only the beginning of the text is shown on failure, since some of the fixtures are very
        // long.
        EXPECT_EQ(read(with_blanks_around_commas(eds)), plain) << eds.substr(0, 200);
    }
}

TEST(EtherNetIPConfig, DataSegmentBytes) {
    // Makes a member directly, without a file. The real value is used for the two floating-point
    // types, the whole number for the others.
    auto member = [](std::int32_t type, std::int32_t bytes, std::int64_t value, double real = 0) {
        TTC_ParamObj m;
        m.DataType = type;
        m.DataSizeByte = bytes;
        m.Value = value;
        m.ValueReal = real;
        return m;
    };
    struct Case {
        std::vector<TTC_ParamObj> members;
        const char* size;
        const char* data;
    };
    // Size only fills up with zeros: 3 bytes of members and a size of 4 add one 0x00, while 4
    // bytes and a size of 2 stay 4. A size that is no number adds nothing. Values stand low byte
    // first, 1.5 as REAL is 0x3FC00000. Past 8 bytes the value has no more bits, so -1 in 10 bytes
    // ends in two zeros rather than FF. Members of zero or negative length give no bytes.
    const Case cases[] = {
        {{member(0xC7, 2, 10), member(0xC6, 1, 255)}, "4", "0x0A,0x00,0xFF,0x00"},
        {{member(CIP_REAL, 4, 0, 1.5)}, "", "0x00,0x00,0xC0,0x3F"},
        {{member(CIP_LREAL, 8, 0, 1.5)}, "", "0x00,0x00,0x00,0x00,0x00,0x00,0xF8,0x3F"},
        {{member(CIP_REAL, 4, 0, 1.5)}, "6", "0x00,0x00,0xC0,0x3F,0x00,0x00"},
        {{}, "3", "0x00,0x00,0x00"},
        {{}, "abc", ""},
        {{member(0xC8, 4, 0x11223344)}, "2", "0x44,0x33,0x22,0x11"},
        {{member(0xC4, 4, -2)}, "", "0xFE,0xFF,0xFF,0xFF"},
        {{member(0xC5, 10, -1)}, "", "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0x00,0x00"},
        {{member(0xC7, 0, 5), member(0xC7, -3, 5)}, "", ""},
    };
    for (const auto& c : cases) {
        TTargetConfig tc;
        tc.Size = c.size;
        tc.ListParamObject = c.members;
        EXPECT_EQ(tc.GetConfigStrData(), c.data) << c.data;
        // The copy has to carry both the members and Size; without Size the zeros at the end would
        // be missing.
        const TTargetConfig copy = CopyTargetConf(tc);
        EXPECT_EQ(copy.GetConfigStrData(), c.data);
    }
}

TEST(EtherNetIPConfig, MissingLimitsTakeTheTypeRange) {
    std::int64_t lo, hi;
    // The type decides the sign: 0xC2 and 0xC6 both have one byte but range from -128 to 127 and
    // from 0 to 255. A type that is not known, 0x99, takes the unsigned range of its length, for 3
    // bytes 2^24 - 1 = 0xFFFFFF.
    const struct {
        std::int32_t type, bytes;
        std::int64_t lo, hi;
    } cases[] = {{0xC1, 1, 0, 1},          {0xC2, 1, -128, 127},       {0xC3, 2, -32768, 32767},
                 {0xC6, 1, 0, 255},        {0xC7, 2, 0, 65535},        {0xC8, 4, 0, 4294967295LL},
                 {0xC4, 4, INT32_MIN, INT32_MAX}, {0xC5, 8, INT64_MIN, INT64_MAX}, {0x99, 3, 0, 0xFFFFFF}};
    for (const auto& c : cases) {
        Data_Type_Range(c.type, c.bytes, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.type;
        EXPECT_EQ(hi, c.hi) << c.type;
    }
}

TEST(EtherNetIPText, RealPlaceholder) {
    // A real is written with two decimals and grouped thousands: 1234567.891 becomes 1,234,567.89.
    // The last argument is the decimal sign, and the grouping sign changes with it, as the comma
    // in the next line shows.
    EXPECT_EQ(Format_Numbers("P %d: %n and %n", {1, -1.5, 1234567.891}, '.'), "P 1: -1.50 and 1,234,567.89");
    EXPECT_EQ(Format_Numbers("%n|%n", {1.5, 1000.0}, ','), "1,50|1.000,00");
    // The placeholder that does not fit stays in the text and does not use up its argument, so the
    // 8 goes to the second %d.
    EXPECT_EQ(Format_Numbers("%d %n %d", {7, 8}, '.'), "7 %n 8");  // a whole number is no real
}

// Each value reads as the rules make it, whether it is one piece of the file's text or has to be
// put together (lines joined, quoted pieces run together, a comment cut out), also a value
// longer than the room kept for such values at a time and thousands of them in one file.
TEST(EtherNetIPText, ValuesReadTheSameWhetherOnePieceOrPutTogether) {
    // Long enough to fill a value of its own; the case H breaks it over two lines within the
    // quotes so that it also has to be joined.
    const std::string big(70000, 'x');
    struct Case {
        std::string text;   // the entry as it stands in the file
        const char* key;
        std::string value;
        bool terminated;
    } cases[] = {
        {"A = 1;", "A", "1", true},
        {"B = \"x y\" , 2 ;", "B", "\"x y\" , 2", true},
        {"C = \"abc\" \"def\";", "C", "\"abcdef\"", true},
        {"D = 1,\r\n  2,\r\n 3;", "D", "1,2,3", true},
        {"E = 7 $ comment\r\n ;", "E", "7", true},
        {"F = \"a;b$c\";", "F", "\"a;b$c\"", true},
        {"G = \"abc\"   x;", "G", "\"abc\"   x", true},
        {"H = \"" + big.substr(0, 40000) + "\r\n" + big.substr(40000) + "\";", "H", "\"" + big + "\"", true},
        {"I = 9; J = \"q\"\r\n\"r\" ;", "J", "\"qr\"", true},
        {"K = open", "K", "open", false},
    };
    std::string text = "[S]\r\n";
    for (const Case& c : cases) text += c.text + "\r\n";
    // Each of these values spans two lines and must be put together, which gives 3000 joined
    // values in a single file.
    for (int i = 0; i < 3000; ++i) text += "M" + std::to_string(i) + " = " + std::to_string(i) + ",\r\n  \"v" + std::to_string(i) + "\";\r\n";
    enip::EdsFile file;
    file.parse(text);
    const enip::EdsSection* s = file.section("S");
    ASSERT_NE(s, nullptr);
    // Lookups start only after the whole file is parsed. A value whose storage was moved or reused
    // by a later entry would therefore show up here.
    for (const Case& c : cases) {
        const enip::EdsEntry* e = s->find(c.key);
        ASSERT_NE(e, nullptr) << c.key;
        EXPECT_EQ(e->value, c.value) << c.key;
        EXPECT_EQ(e->terminated, c.terminated) << c.key;
    }
    EXPECT_EQ(s->find("I")->value, "9");
    // Every seventh entry is enough to reach from the first to near the last, 429 of the 3000.
    for (int i = 0; i < 3000; i += 7) {
        const enip::EdsEntry* e = s->find("M" + std::to_string(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->value, std::to_string(i) + ",\"v" + std::to_string(i) + "\"") << i;
    }
}

}  // namespace tvk::test
