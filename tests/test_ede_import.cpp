// The EDE file reader and the import dialog's core: where the objects begin, how lines split
// into columns, encodings, the bound on the objects, and the dialog's choices and checks.
#include "editors/fieldbus/UImportEDEFile.h"
#include "platform/Error.h"
#include "support/EditorFixture.h"

#include <set>

using namespace tvk;
using namespace tvk::test;

namespace {

// The six header lines of a usual EDE file, the "mandatory" line sixth (index 5) or seventh.
std::string header(bool mandatorySeventh = true) {
    std::string h = "#Engineering-Data-Exchange - B.I.G.-EU\n"
                    "PROJECT_NAME;Plant\n"
                    "VERSION_OF_REFERENCEFILE;1\n"
                    "TIMESTAMP_OF_LAST_CHANGE;2026-01-01\n"
                    "AUTHOR_OF_LAST_CHANGE;me\n";
    if (mandatorySeventh) h += "VERSION_OF_LAYOUT;2\n";
    return h + "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;"
               "optional;optional;optional;optional;optional;optional;\n"
               "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
               "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;"
               "low-limit;state-text-reference;unit-code;vendor-specific-address;\n";
}

const char* AI1 = "AI1;1000;Temp;0;3;Room;;;;N;;;;;62;;\n";

EDE_Contents parse(const std::string& text) { return Parse_EDE_Text(text); }

struct EdeDialogTest : EditorFixture {};

// The reader's messages are built-in texts.
struct EdeReader : ::testing::Test {
    void SetUp() override { Load_Default_Texts(); }
};

}  // namespace

TEST_F(EdeReader, RecordsSplitAsSpreadsheetsWriteThem) {
    using R = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        R records;
    } cases[] = {
        {"a;b;c", {{"a", "b", "c"}}},
        {"a;b;\r\nc\rd\n\ne", {{"a", "b", ""}, {"c"}, {"d"}, {}, {"e"}}},
        {"\"a;b\";\"\";c", {{"a;b", "", "c"}}},
        {"\"say \"\"hi\"\"\";x", {{"say \"hi\"", "x"}}},
        {"\"two\nlines\";x\ny", {{"two\nlines", "x"}, {"y"}}},
        {"ab\"c;\"d\"e;", {{"ab\"c", "de", ""}}},
        {" \"a\";b", {{" \"a\"", "b"}}},
        {"\"open;to the end\n", {{"open;to the end\n"}}},
        {"", {}},
        // The sixteenth field keeps the rest of the record, quotes taken off as in any field.
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;\"17;x\";18;\nz",
         {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16;17;x;18;"}, {"z"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split_EDE_Records(c.text), c.records) << c.text;
    // A line of nothing but separators is one record of sixteen fields, not a field per ";".
    const auto flood = Split_EDE_Records(std::string(1000000, ';'));
    ASSERT_EQ(flood.size(), 1u);
    ASSERT_EQ(flood[0].size(), 16u);
    EXPECT_EQ(flood[0][15], std::string(1000000 - 15, ';'));
}

TEST_F(EdeReader, WhereTheObjectsBegin) {
    // The usual file: "mandatory" on the seventh line, objects from the ninth.
    EDE_Contents c = parse(header() + AI1);
    ASSERT_EQ(c.objects.size(), 1u);
    EXPECT_EQ(c.message, "");
    const TBACnet_Var& v = c.objects[0];
    EXPECT_EQ(v.keyname, "AI1");
    EXPECT_EQ(v.device_obj_instance, 1000);
    EXPECT_EQ(v.object_name, "Temp");
    EXPECT_EQ(v.object_type, 0);
    EXPECT_EQ(v.object_instance, 3);
    EXPECT_EQ(v.description, "Room");
    EXPECT_FALSE(v.commandable);
    EXPECT_EQ(v.unit_code, "62");
    EXPECT_EQ(v.vendor_specific_address, "");
    EXPECT_TRUE(v.import);
    EXPECT_TRUE(v.read);
    EXPECT_FALSE(v.write);

    // "mandatory" sixth: objects from the eighth line; one more line on top: from the ninth.
    EXPECT_EQ(parse(header(false) + AI1).objects.size(), 1u);
    EXPECT_EQ(parse("extra\n" + header(false) + AI1).objects.size(), 1u);
    // The line right after "mandatory" holds titles, never an object.
    EXPECT_EQ(parse("#mandatory\n" + std::string(AI1) + AI1).objects.size(), 1u);
    // "#Mandatory" in any letter case.
    EXPECT_EQ(parse("# Mandatory;MANDATORY;\n#titles\n" + std::string(AI1)).objects.size(), 1u);
    // Without a "mandatory" line, the "# keyname" line marks the titles.
    EXPECT_EQ(parse("PROJECT_NAME;x\n#keyname;device;name;type;instance;\n" + std::string(AI1) + AI1).objects.size(), 2u);
    // Neither: a message, no objects.
    c = parse(std::string(AI1) + AI1);
    EXPECT_TRUE(c.objects.empty());
    EXPECT_NE(c.message.find("Not an EDE file"), std::string::npos);
    // Only unknown types: a message too.
    c = parse(header() + "DEV;1000;Dev;8;1000;;\nX;1;x;7;1;\nY;1;y;abc;1;\n");
    EXPECT_TRUE(c.objects.empty());
    EXPECT_NE(c.message.find("no object"), std::string::npos);
}

TEST_F(EdeReader, ColumnsOfAnObjectLine) {
    // The sixteen columns of the object read, in file order, joined by "|"; the two flags as Y or N.
    const auto columns = [](const TBACnet_Var& v) {
        const std::vector<std::string> c = {v.keyname, std::to_string(v.device_obj_instance), v.object_name,
                                            std::to_string(v.object_type), std::to_string(v.object_instance),
                                            v.description, v.present_value_default, v.min_present_value,
                                            v.max_present_value, v.commandable ? "Y" : "N", v.support_COV ? "Y" : "N",
                                            v.hi_limit, v.low_limit, v.stete_text_reference, v.unit_code,
                                            v.vendor_specific_address};
        std::string joined;
        for (size_t i = 0; i < c.size(); ++i) joined += (i ? "|" : "") + c[i];
        return joined;
    };
    struct Case {
        const char* line;
        const char* columns;
    } cases[] = {
        // Every column different, so that a column read from its neighbour shows.
        {"AO9;1001;Flow;1;8;Hall;21.5;-10;50;y;Y;45;5;7;62;vsa;", "AO9|1001|Flow|1|8|Hall|21.5|-10|50|Y|Y|45|5|7|62|vsa"},
        {"BV2;2;b;5;1;d;on;off;on;Y;n;x;y;12;95;v;", "BV2|2|b|5|1|d|on|off|on|Y|N|x|y|12|95|v"},
        {"AI1;1000;Temp;0;3;Room;;;;N;;;;;62;;", "AI1|1000|Temp|0|3|Room||||N|N||||62|"},
        // Five mandatory columns without a trailing ";": the instance is kept.
        {"AV1;1000;Set;2;7", "AV1|1000|Set|2|7|||||N|N|||||"},
        {"BV1;1000; Pump ;5; 12 ; On/off ;;;;y;", "BV1|1000|Pump|5|12|On/off||||Y|N|||||"},
        // Quoted fields with ";" and doubled quotes keep the columns in place.
        {"BO1;1000;\"Valve; main\";4;1;\"the \"\"big\"\" one\";;;;Y;;;;;95;",
         "BO1|1000|Valve; main|4|1|the \"big\" one||||Y|N||||95|"},
        {"MV1;1;m;19;2;d;;;;N;N;;;;;vsa;", "MV1|1|m|19|2|d||||N|N|||||vsa"},
        {"MV2;1;m;19;2;d;;;;N;N;;;;;v;s;a;", "MV2|1|m|19|2|d||||N|N|||||v;s;a"},
        {"MV3;1;m;19;2;d;;;;N;N;;;;;v;\"s;t\";a;;", "MV3|1|m|19|2|d||||N|N|||||v;s;t;a;"},
        // Control characters (a line break or tab inside quotes) become blanks.
        {"AI2;1;\"two\nlines\";0;4;\"tab\there\";", "AI2|1|two lines|0|4|tab here||||N|N|||||"},
        {"AI3;x;x;0;4194303;", "AI3|-1|x|0|4194303|||||N|N|||||"},
        {"AI4;1;x;0;;", "AI4|1|x|0|-1|||||N|N|||||"},
    };
    for (const auto& c : cases) {
        EDE_Contents e = parse(header() + c.line + "\n");
        ASSERT_EQ(e.objects.size(), 1u) << c.line;
        const TBACnet_Var& v = e.objects[0];
        EXPECT_EQ(columns(v), c.columns) << c.line;
        EXPECT_EQ(v.write, v.commandable) << c.line;
    }
    // Blank lines and unknown types between objects are skipped.
    EXPECT_EQ(parse(header() + AI1 + "\n   \nDEV;1;d;8;1;\n" + AI1).objects.size(), 2u);
    // The object types kept; every other number is dropped.
    const std::set<int> kept = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48};
    for (int type = -1; type <= 64; ++type) {
        const std::string line = "X;1;x;" + std::to_string(type) + ";1;\n";
        EXPECT_EQ(parse(header() + line + AI1).objects.size(), kept.count(type) ? 2u : 1u) << type;
    }
}

TEST_F(EdeReader, Encodings) {
    const std::string body = header() + "AI1;1;T\xC2\xB0" "C;0;1;Raum \xC3\xBC" "ber;\n";
    // UTF-8 without a mark, with a mark, UTF-16 LE with a mark.
    EXPECT_EQ(Parse_EDE_Text(Decode_EDE_Text(body)).objects.at(0).object_name, "T\xC2\xB0" "C");
    EXPECT_EQ(Parse_EDE_Text(Decode_EDE_Text("\xEF\xBB\xBF" + body)).objects.at(0).description, "Raum \xC3\xBC" "ber");
    std::string utf16 = "\xFF\xFE";
    {
        // Encode the UTF-8 text (only one- and two-byte characters) as UTF-16 LE.
        const std::string text = header() + "AI1;1;T;0;1;x\xC2\xB0;\n";
        for (size_t i = 0; i < text.size(); ++i) {
            unsigned cp = static_cast<unsigned char>(text[i]);
            if (cp >= 0xC0) {
                cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
                ++i;
            }
            utf16 += static_cast<char>(cp & 0xFF);
            utf16 += static_cast<char>(cp >> 8);
        }
    }
    EXPECT_EQ(Parse_EDE_Text(Decode_EDE_Text(utf16)).objects.at(0).description, "x\xC2\xB0");
    // Windows-1252 "°" (0xB0 alone is not UTF-8).
    EXPECT_EQ(Parse_EDE_Text(Decode_EDE_Text(header() + "AI1;1;T\xB0;0;1;\x80;\n")).objects.at(0).object_name,
              "T\xC2\xB0");
    // C1 control characters of a UTF-8 file become blanks too.
    EXPECT_EQ(Parse_EDE_Text(Decode_EDE_Text(header() + "AI1;1;a\xC2\x85" "b;0;1;\n")).objects.at(0).object_name, "a b");
}

TEST_F(EdeReader, BoundOnTheObjects) {
    std::string text = header();
    for (int i = 0; i < EDE_Max_Objects + 3; ++i) text += "AI;1;n;0;" + std::to_string(i) + ";\n";
    const EDE_Contents c = parse(text);
    EXPECT_EQ(c.objects.size(), static_cast<size_t>(EDE_Max_Objects));
    EXPECT_EQ(c.leftOut, 3);
    EXPECT_EQ(c.objects.back().object_instance, EDE_Max_Objects - 1);
    EXPECT_EQ(c.message, "");
}

TEST_F(EdeDialogTest, ShowChooseAndConfirm) {
    ImportEDEFile d;
    d.Set_Lang();
    std::vector<std::string> headers;
    std::vector<int> widths;
    for (int c = 0; c < ImportEDEFile::Columns; ++c) {
        headers.push_back(d.ACG.column(c).header);
        widths.push_back(d.ACG.column(c).width);
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"N", "Import", "Read", "Write", "Name", "Object Type", "Instance",
                                                 "Description", "Commandable"}));
    EXPECT_EQ(widths, (std::vector<int>{32, 50, 40, 40, 150, 85, 60, 150, 90}));
    EXPECT_EQ(d.texts.caption, "Import BACnet EDE File");
    EXPECT_EQ(d.texts.desc, "Import EDE File of a BACnet Slave");
    EXPECT_EQ(d.texts.ok, "OK");
    EXPECT_EQ(d.texts.cancel, "Cancel");
    EXPECT_EQ(d.texts.selectAll, "Select All");
    EXPECT_EQ(d.texts.unselectAll, "Unselect All");
    EXPECT_EQ(d.texts.idLabel, "ID or IP address of the BACnet device");
    d.EDE_File = dir.write("a.csv", header() + AI1 + "BV1;1000;Pump;5;7;Run;;;;Y;\n").string();
    ASSERT_TRUE(d.FormShow());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(d.Grid_Lines(), (std::vector<std::string>{"Y\tY\tN\tTemp\t0\t3\tRoom\tN", "Y\tY\tY\tPump\t5\t7\tRun\tY"}));

    // Write on a non-commandable object: the message, the box stays clear.
    d.ACG.set(ImportEDEFile::C_Write, 1, "Y");
    d.ACGCheckBoxClick(ImportEDEFile::C_Write, 1);
    EXPECT_EQ(ui.errors(), std::vector<std::string>{"Error line 1!! The Variable is only in read"});
    EXPECT_EQ(d.ACG.cell(ImportEDEFile::C_Write, 1), "N");
    EXPECT_FALSE(d.List_EDE_Var[0].write);
    d.ACG.set(ImportEDEFile::C_Read, 2, "N");
    d.ACGCheckBoxClick(ImportEDEFile::C_Read, 2);
    EXPECT_FALSE(d.List_EDE_Var[1].read);

    d.Btn_Unselect_AllClick();
    EXPECT_FALSE(d.List_EDE_Var[0].import);
    EXPECT_EQ(d.ACG.cell(ImportEDEFile::C_Import, 2), "N");
    d.Btn_Select_AllClick();
    EXPECT_TRUE(d.List_EDE_Var[1].import);
    EXPECT_FALSE(d.List_EDE_Var[1].read);   // Read and Write are not touched

    // The device field by network type.
    ui.messages.clear();
    d.App_BACnet_Type = 0;
    d.E_ID_IP = "192.168.0.300";
    EXPECT_FALSE(d.Btn_OKClick());
    EXPECT_EQ(ui.last(), "Error!! IP Address is not correct");
    d.E_ID_IP = "192.168.0.30";
    EXPECT_TRUE(d.Btn_OKClick());
    d.App_BACnet_Type = 1;
    d.E_ID_IP = "300";
    EXPECT_FALSE(d.Btn_OKClick());
    EXPECT_EQ(ui.last(), "Error!! Slave ID must be between 0 and 254");
    d.App_BACnet_Type = 2;
    d.E_ID_IP = "";
    EXPECT_TRUE(d.Btn_OKClick());

    // Not enough room left in the editor: OK refuses and says what remains.
    d.Room = EDE_Room{.readRow = 512, .readPos = 1436, .writeRow = 1, .writePos = 0};
    ui.messages.clear();
    EXPECT_TRUE(d.Btn_OKClick());   // one read object of 4 bytes fits
    d.ACG.set(ImportEDEFile::C_Read, 2, "Y");
    d.ACGCheckBoxClick(ImportEDEFile::C_Read, 2);
    EXPECT_FALSE(d.Btn_OKClick());
    EXPECT_EQ(ui.last(), "Error!! The chosen objects do not fit. Still free: 1 read rules with 4 bytes, 512 write "
                         "rules with 1440 bytes");
    // Read values that already reach past the data refuse read rules only: write rules still fit.
    d.Room = EDE_Room{.readRow = 3, .readPos = 1441, .writeRow = 1, .writePos = 0};
    for (int r : {1, 2}) {
        d.ACG.set(ImportEDEFile::C_Read, r, "N");
        d.ACGCheckBoxClick(ImportEDEFile::C_Read, r);
    }
    ui.messages.clear();
    EXPECT_TRUE(d.Btn_OKClick()) << ui.last();
    d.ACG.set(ImportEDEFile::C_Read, 1, "Y");
    d.ACGCheckBoxClick(ImportEDEFile::C_Read, 1);
    EXPECT_FALSE(d.Btn_OKClick());
    EXPECT_EQ(ui.last(), "Error!! The chosen objects do not fit. Still free: 510 read rules with 0 bytes, 512 write "
                         "rules with 1440 bytes");

    // A file without objects: the message and the dialog does not stay.
    d.EDE_File = dir.write("b.csv", "just;text\n").string();
    ui.messages.clear();
    EXPECT_FALSE(d.FormShow());
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_TRUE(d.List_EDE_Var.empty());
    // A file that cannot be read: the framework's box.
    d.EDE_File = (dir / "missing.csv").string();
    ui.messages.clear();
    EXPECT_FALSE(d.FormShow());
    EXPECT_EQ(ui.errors().size(), 1u);
}

TEST_F(EdeDialogTest, HeadlessLines) {
    const auto path = dir.write("c.csv", header() + AI1 + "X;1;\"a\tb\";2;5;\"c;d\";;;;y;\n");
    EXPECT_EQ(Import_EDE_Lines(path), (std::vector<std::string>{"Y\tY\tN\tTemp\t0\t3\tRoom\tN", "Y\tY\tY\ta b\t2\t5\tc;d\tY"}));
    EXPECT_THROW(Import_EDE_Lines(dir.write("d.csv", "nothing\n")), Error);
}
