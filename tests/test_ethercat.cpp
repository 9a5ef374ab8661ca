// The EtherCAT slave variables (positions, file, row commands), the ESI file and the PROFINET
// GSDML file.
#include "editors/fieldbus/FieldbusGenerators.h"
#include "editors/fieldbus/UEtherCATSlave.h"
#include "editors/fieldbus/UEtherCAT_ESI_File.h"
#include "editors/fieldbus/UProfinetXML.h"
#include "platform/Xml.h"
#include "shell/ULanguage.h"
#include "support/EditorFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace tvk;
using namespace tvk::test;
using namespace tvk::ethercat;

namespace {

// Binary mode keeps the bytes exactly as given, so a test decides its own line ends. An existing
// file is replaced, and the temporary stream closes at the end of the statement, so the next line
// can already read the whole file.
void put(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// One row to type in. An empty length means "leave what VarSetLength put there"; a text such as
// "20" or "abc" replaces it.
struct Var {
    std::string type;
    std::string length = "";
    bool enabled = true;
};

// Enters the variables into grid g (Type chosen as the window does, so the length rule runs).
void enter(EtherCATSlaveEditor& ed, int g, const std::vector<Var>& vars) {
    CellTable& t = ed.grids[static_cast<size_t>(g)].table;
    for (size_t i = 0; i < vars.size(); ++i) {
        // Grid rows count from 1, the vector from 0.
        const int r = static_cast<int>(i) + 1;
        t.set(Type, r, vars[i].type);
        // The length rule runs before the explicit length is set, so that the test's own value is
        // the one that stays.
        ed.VarSetLength(g, vars[i].type, r);
        if (!vars[i].length.empty()) t.set(Length, r, vars[i].length);
        t.at(Enable, r).checked = vars[i].enabled;
    }
    // Setting cells directly moves no position, so the whole grid is computed once, after the last
    // row is in.
    ed.Calc_Position_Bit(g);
}

// "position.bit" of rows 1..n of grid g.
std::vector<std::string> places(const EtherCATSlaveEditor& ed, int g, int n) {
    const CellTable& t = ed.grids[static_cast<size_t>(g)].table;
    // The two grids keep position and start bit in different columns, so the column set must match
    // the grid. A row that was never computed has both cells empty and comes out as ".".
    const Columns& k = g == SlaveMaster ? StM_Columns : MtS_Columns;
    std::vector<std::string> v;
    for (int r = 1; r <= n; ++r) v.push_back(t.cell(k.position, r) + "." + t.cell(k.startBit, r));
    return v;
}

}  // namespace

TEST_F(EditorFixture, EtherCATPositionsAndStartBits) {
    const Var B{"Bool"};
    // Bools share a byte bit by bit, and any other type starts at the next whole byte. In the
    // second case two Bools take bits 0.0 and 0.1, Int16 goes to byte 1, Int32 to 3 and UInt8 to
    // 7. A disabled row takes no room and does not break a run: the Bool after it is still 0.1. A
    // String length that is negative or no number counts as 0 bytes, so the next row gets the same
    // position.
    struct Case {
        const char* name;
        std::vector<Var> vars;
        std::vector<std::string> expect;
    } cases[] = {
        {"nine bools", {B, B, B, B, B, B, B, B, B}, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "1.0"}},
        {"bool bool int16 int32", {B, B, {"Int16"}, {"Int32"}, {"UInt8"}}, {"0.0", "0.1", "1.0", "3.0", "7.0"}},
        {"disabled row inside a run", {B, {"Int32", "", false}, B, {"UInt16"}}, {"0.0", "0.0", "0.1", "1.0"}},
        {"full run, then a byte", {B, B, B, B, B, B, B, B, {"UInt8"}}, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "1.0"}},
        {"string 20, float", {{"String", "20"}, {"Float32"}, B}, {"0.0", "20.0", "24.0"}},
        {"string not a number", {{"String", "abc"}, {"Int8"}, {"String", "-5"}, {"Int8"}}, {"0.0", "0.0", "1.0", "1.0"}},
    };
    for (const Case& c : cases) {
        // Both grids must give the same places, each from a fresh editor, so no row of an earlier
        // case is left over.
        for (int g : {SlaveMaster, MasterSlave}) {
            EtherCATSlaveEditor ed;
            ed.Show();
            enter(ed, g, c.vars);
            EXPECT_EQ(places(ed, g, static_cast<int>(c.expect.size())), c.expect) << c.name << " grid " << g;
        }
    }
    // A blank Type ends the list: the rows below keep what they had.
    EtherCATSlaveEditor ed;
    ed.Show();
    // A single space counts as a blank Type. Row 3 has a valid Int16 but lies below the end of the
    // list, so its cells stay empty.
    enter(ed, MasterSlave, {B, {" "}, {"Int16"}});
    EXPECT_EQ(places(ed, MasterSlave, 3), (std::vector<std::string>{"0.0", ".", "."}));
}

TEST_F(EditorFixture, EtherCATLengthRuleAndRowCommands) {
    EtherCATSlaveEditor ed;
    ed.Show();
    CellTable& t = ed.grids[SlaveMaster].table;
    t.set(Type, 1, "Int16");
    // Cell_Edited is what applies the length rule after a cell changes: a type of fixed size gets
    // its size and a locked Length cell, while a String gets 10 and an open one.
    ed.Cell_Edited(SlaveMaster, Type, 1);
    EXPECT_EQ(t.cell(Length, 1), "2");
    EXPECT_TRUE(t.at(Length, 1).readOnly);
    t.set(Type, 1, "String");
    ed.Cell_Edited(SlaveMaster, Type, 1);
    EXPECT_EQ(t.cell(Length, 1), "10");
    EXPECT_FALSE(t.at(Length, 1).readOnly);
    t.set(Length, 1, "20");
    t.set(Type, 2, "Int8");
    // Length 20 was set without Cell_Edited. Editing row 2 computes the list from the top, so the
    // Int8 lands behind the 20 bytes of the String.
    ed.Cell_Edited(SlaveMaster, Type, 2);
    EXPECT_EQ(t.cell(StM_Columns.position, 2), "20");

    // Copy the String row, paste it into the other table: refused; into this one: editable Length 20.
    t.Row = 1;
    // The copied row remembers its table, because the two tables have different columns. The
    // refused paste does not lose the copy: the paste into row 3 below still works.
    ed.Copy_Row(SlaveMaster);
    ed.grids[MasterSlave].table.Row = 1;
    ed.Paste_Row(MasterSlave);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    t.Row = 3;
    ed.Paste_Row(SlaveMaster);
    EXPECT_EQ(t.cell(Length, 3), "20");
    EXPECT_FALSE(t.at(Length, 3).readOnly);
    // Row 3 follows 20 String bytes and one Int8 byte, so the paste must have computed the
    // positions as well.
    EXPECT_EQ(t.cell(StM_Columns.position, 3), "21");

    // No to Delete still recomputes.
    t.set(StM_Columns.position, 3, "999");
    t.Row = 1;
    ui.answers.push_back(Answer::No);
    ed.Delete_Row(SlaveMaster);
    EXPECT_EQ(t.cell(StM_Columns.position, 3), "21");
    // Yes deletes; the freed last row is locked until the next show gives every cell its column's state.
    ui.answers.push_back(Answer::Yes);
    ed.Delete_Row(SlaveMaster);
    // The rows below move up by one, so the Int8 of row 2 now stands in row 1.
    EXPECT_EQ(t.cell(Type, 1), "Int8");
    EXPECT_TRUE(t.at(Name, Variable_Rows).readOnly);
    ed.Show();
    EXPECT_FALSE(t.at(Name, Variable_Rows).readOnly);
    EXPECT_FALSE(t.at(Length, 1).readOnly);
}

TEST_F(EditorFixture, EtherCATFileRoundTrip) {
    EtherCATSlaveEditor ed;
    ed.Show();
    // The String is disabled on purpose: it must be saved with Enable "N" and its length, and
    // still get position 0.
    enter(ed, SlaveMaster, {{"Bool"}, {"String", "12", false}});
    ed.grids[SlaveMaster].table.set(Name, 1, "Run & <go>");
    ed.grids[SlaveMaster].table.set(StM_Columns.initValue, 1, "1");
    enter(ed, MasterSlave, {{"UInt16"}});
    ASSERT_TRUE(ed.OK());
    const std::string xml = read_file(File_EtherCAT_Slave);
    // The full text is compared, so attribute order, the escaping of "&" and "<" but not ">", and
    // the closing version comment are all fixed here. InitValue appears only in the rows from
    // slave to master.
    EXPECT_EQ(xml,
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
              "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"Run &amp; &lt;go>\" InitValue=\"1\" Position=\"0\" BitStart=\"0\" Mnemonic=\"\"/>"
              "<row Enable=\"N\" Type=\"String\" Length=\"12\" Name=\"\" InitValue=\"\" Position=\"0\" BitStart=\"0\" Mnemonic=\"\"/>"
              "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
              "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"\" Position=\"0\" BitStart=\"0\" Mnemonic=\"\"/>"
              "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.000-->");

    // Only exactly "N" unticks; positions are computed again, not read.
    put(File_EtherCAT_Slave,
        "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
        "<row Enable=\"n\" Type=\"Int32\" Length=\"4\" Position=\"77\"/><row Enable=\"N\" Type=\"Int8\"/>"
        "<row Type=\"String\" Length=\"20\"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
        "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // Loading computes the places afresh: the Int32 goes to 0 in spite of the stored 77, the
    // disabled Int8 takes nothing, and the String follows at 4. A row without an Enable attribute
    // counts as ticked.
    ed.Show();
    const CellTable& t = ed.grids[SlaveMaster].table;
    EXPECT_TRUE(t.is_checked(Enable, 1));
    EXPECT_FALSE(t.is_checked(Enable, 2));
    EXPECT_TRUE(t.is_checked(Enable, 3));
    EXPECT_EQ(t.cell(StM_Columns.position, 1), "0");
    EXPECT_EQ(t.cell(StM_Columns.position, 3), "4");
    EXPECT_EQ(t.cell(Length, 3), "20");
    // The lock on Length is not stored in the file; it has to follow from the type again after
    // loading.
    EXPECT_FALSE(t.at(Length, 3).readOnly);
    EXPECT_TRUE(t.at(Length, 1).readOnly);

    // A missing section ends the load with the framework's box.
    put(File_EtherCAT_Slave, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/>"
                             "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // Cleared first, so that the count below covers this load alone.
    ui.messages.clear();
    ed.Show();
    EXPECT_EQ(ui.messages.size(), 1u);
}

namespace {

// Each test writes the slave file, calls generate() and then looks at the result through doc and
// device. Loading a new document destroys the old tree, so a node taken before one generate() must
// not be used after the next.
struct EsiTest : EditorFixture {
    std::filesystem::path out() const { return dir.path() / "slave.xml"; }
    // Both arguments are ready-made row elements, pasted in as they are; an empty string gives an
    // empty section, not a missing one.
    void slave_file(const std::string& in, const std::string& outRows) {
        put(File_EtherCAT_Slave, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + in +
                                     "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + outRows +
                                     "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    }
    pugi::xml_document doc;
    pugi::xml_node device;
    void generate() {
        // The overwrite question comes only when the file exists. Queueing a Yes without need
        // would leave an answer behind for a later question.
        if (std::filesystem::exists(out())) ui.answers.push_back(Answer::Yes);
        ui.files.push_back(out().string());
        Save_ESI_File();
        // A failed ASSERT leaves only this helper, not the calling test. The file's text is
        // printed so that a parse error can be traced.
        ASSERT_TRUE(doc.load_file(out().c_str())) << read_file(out());
        device = doc.child("EtherCATInfo").child("Descriptions").child("Devices").child("Device");
    }
    std::string sm(int i) {
        // Counts the Sm elements from 0 in document order. The index must exist, since the
        // iterator is moved without a check for the end.
        auto n = device.children("Sm").begin();
        std::advance(n, i);
        return n->attribute("StartAddress").value();
    }
};

// The name goes in unescaped, so it must already be valid inside an XML attribute.
std::string row(const char* type, const char* name, const char* length = "", const char* enable = "Y") {
    return std::string("<row Enable=\"") + enable + "\" Type=\"" + type + "\" Length=\"" + length + "\" Name=\"" + name + "\"/>";
}

// "index bitlen datatype" of each entry of a PDO ("pad n" for padding).
std::vector<std::string> entries(pugi::xml_node pdo) {
    std::vector<std::string> v;
    for (pugi::xml_node e : pdo.children("Entry")) {
        // Padding is told apart by its missing DataType element.
        if (!e.child("DataType")) v.push_back(std::string("pad ") + e.child_value("BitLen"));
        else v.push_back(std::string(e.child_value("Index")) + " " + e.child_value("BitLen") + " " + e.child_value("DataType"));
    }
    return v;
}

}  // namespace

TEST_F(EsiTest, OutputsWithPaddingAndTheSyncManagers) {
    slave_file(row("Int16", "a", "2") + row("Int16", "b", "2") + row("Bool", "c") + row("Bool", "d") + row("Bool", "e"),
               row("Bool", "x") + row("Bool", "y") + row("Bool", "z") + row("Int16", "w", "2"));
    generate();
    const pugi::xml_node rx = device.child("RxPdo");
    EXPECT_STREQ(rx.child_value("Index"), "#x1600");
    EXPECT_STREQ(rx.child_value("Name"), "Outputs_000");
    EXPECT_STREQ(rx.attribute("Sm").value(), "2");
    // Three Bools leave 5 bits of their byte, which are filled before the Int16 may start. The
    // padding uses up no index: #x7002 is followed by #x7003. On the input side the run ends the
    // list, and it is padded there too.
    EXPECT_EQ(entries(rx), (std::vector<std::string>{"#x7000 1 BIT", "#x7001 1 BIT", "#x7002 1 BIT", "pad 5", "#x7003 16 INT"}));
    EXPECT_EQ(entries(device.child("TxPdo")),
              (std::vector<std::string>{"#x6000 16 INT", "#x6001 16 INT", "#x6002 1 BIT", "#x6003 1 BIT", "#x6004 1 BIT", "pad 5"}));
    // 5 input bytes: the outputs start at #x1010.
    EXPECT_EQ(sm(2), "#x1010");
    EXPECT_EQ(sm(3), "#x1000");

    slave_file(row("UInt8", "a", "1"), "");
    generate();
    EXPECT_EQ(sm(2), "#x1004");
    // Without output variables the RxPdo element is left out altogether, not written empty.
    EXPECT_FALSE(device.child("RxPdo"));
}

TEST_F(EsiTest, SixteenEntriesAPdoAndRunsAcrossTheBoundary) {
    std::string rows;
    // Fourteen bytes fill entries 0 to 13, so that the run of three Bools is cut by the limit of
    // sixteen: two in the first PDO, one in the second.
    for (int i = 0; i < 14; ++i) rows += row("Int8", "v", "1");
    rows += row("Bool", "a") + row("Bool", "b") + row("Bool", "c");  // entries 14, 15 | 16
    slave_file("", rows);
    generate();
    auto pdos = device.children("RxPdo");
    std::vector<pugi::xml_node> v(pdos.begin(), pdos.end());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[1].child_value("Index"), "#x1601");
    EXPECT_STREQ(v[1].child_value("Name"), "Outputs_001");
    EXPECT_EQ(entries(v[0]).size(), 16u);
    // The index runs on across PDOs: the sixteenth entry is #x700F and the next PDO begins with
    // #x7010. Its padding of 5 counts all three Bools of the run, not just the one that stands
    // there.
    EXPECT_EQ(entries(v[0]).back(), "#x700F 1 BIT");
    // The run's padding comes at its end, in the next PDO.
    EXPECT_EQ(entries(v[1]), (std::vector<std::string>{"#x7010 1 BIT", "pad 5"}));

    // Eight bools fill their byte: no padding.
    rows.clear();
    for (int i = 0; i < 8; ++i) rows += row("Bool", "b");
    slave_file(rows, "");
    generate();
    // The last entry is the eighth Bool itself, which shows that no padding of 0 bits is written.
    EXPECT_EQ(entries(device.child("TxPdo")).back(), "#x6007 1 BIT");
}

TEST_F(EsiTest, IdentityTypesAndSkippedRows) {
    // The literal is split after \xBC because "c" is a hex digit and would otherwise be read as
    // part of the escape.
    put(File_ParGen, "<Par_Gen><EtherCAT_Slave_Revision_Number>300</EtherCAT_Slave_Revision_Number>"
                     "<EtherCAT_Slave_Name>Dr\xC3\xBC" "ck &amp; \"Co\" &lt;1&gt;</EtherCAT_Slave_Name>"
                     "<EtherCAT_Slave_Node_Address>70000</EtherCAT_Slave_Node_Address></Par_Gen>");
    slave_file(row("String", "s", "10") + row("ByteString", "b", "4") + row("Int8", "off", "1", "N") +
                   "<row Type=\"Int8\" Name=\"none\"/>" + row("String", "neg", "-5"),
               "");
    generate();
    // The setting is decimal and the attribute hexadecimal: 300 is #x12C.
    EXPECT_STREQ(device.child("Type").attribute("RevisionNo").value(), "#x12C");
    EXPECT_STREQ(device.child("Type").child_value(), "Dr\xC3\xBC" "ck & \"Co\" <1>");
    EXPECT_STREQ(device.child("Eeprom").child_value("ConfigData"), "800F00CC8813ff00701100800000");
    // Only rows with Enable "Y" give entries, so "off" and the row without the attribute are both
    // absent. The String of 10 takes 80 bits; the one with length -5 stays in the list with 0
    // bits.
    EXPECT_EQ(entries(device.child("TxPdo")),
              (std::vector<std::string>{"#x6000 80 STRING(10)", "#x6001 1 BIT", "pad 7", "#x6002 0 STRING(0)"}));
    // 10 + 1 + 0 input bytes.
    EXPECT_EQ(sm(2), "#x1024");
    // Parsing hides line ends and indentation, so these are checked on the raw text. The first 23
    // characters are the declaration with its CR LF.
    const std::string text = read_file(out());
    EXPECT_EQ(text.compare(0, 23, "<?xml version=\"1.0\"?>\r\n"), 0);
    EXPECT_NE(text.find("\r\n\t\t\t\t\t<Entry>\r\n\t\t\t\t\t\t<Index>#x0</Index>"), std::string::npos);
}

TEST_F(EsiTest, DefaultsRefusalsAndOverwrite) {
    // On this first call the output does not exist yet, so no overwrite answer is queued.
    generate();  // neither file
    EXPECT_STREQ(device.child("Type").child_value(), "EtherCAT Slave");
    EXPECT_STREQ(device.child("Type").attribute("RevisionNo").value(), "#x00");
    EXPECT_STREQ(device.child("Eeprom").child_value("ConfigData"), "800F00CC8813ff00010000800000");
    EXPECT_EQ(sm(2), "#x1000");

    // The good file from above is the yardstick: a refused export must leave it unchanged, byte
    // for byte.
    const std::string before = read_file(out());
    std::string many;
    for (int i = 0; i < 257; ++i) many += row("Int8", "v", "1");
    const std::string refused = "Error!! The ESI file is not written. Section EtherCAT_Slave_To_Master";
    // Each case lies just past a limit. 257 rows is one over 256. 268435456 bytes are 2147483648
    // bits, one more than a signed 32-bit number holds. 21846 bytes times three are 65538, beyond
    // a 16-bit address.
    struct Case {
        const char* name;
        std::string in;
        std::string message;
    } cases[] = {
        {"257 rows", many, refused + " holds more than 256 variables"},
        {"bit length", row("String", "big", "268435456"), refused + ": a variable is too long for its bit length, name big"},
        {"outputs start", row("String", "s", "21846"),
         refused + ": the variables need more room than the sync managers can address"},
    };
    for (const Case& c : cases) {
        slave_file(c.in, "");
        ui.messages.clear();
        // The overwrite is allowed here, so it is the refusal and not a No that keeps the old
        // file.
        ui.answers.push_back(Answer::Yes);
        ui.files.push_back(out().string());
        Save_ESI_File();
        EXPECT_EQ(ui.last(), c.message) << c.name;
        EXPECT_EQ(read_file(out()), before) << c.name;
    }
    // This time the variables are valid, and the No alone must stop the export.
    slave_file(row("Int8", "v", "1"), "");
    ui.answers.push_back(Answer::No);
    ui.files.push_back(out().string());
    Save_ESI_File();
    EXPECT_EQ(read_file(out()), before);
    // With the sections missing the export fails after the Yes, so the old file must not be opened
    // for writing before the variables have been read.
    put(File_EtherCAT_Slave, "<EtherCAT_Slave/>");
    ui.messages.clear();
    ui.answers.push_back(Answer::Yes);
    ui.files.push_back(out().string());
    Save_ESI_File();
    EXPECT_EQ(ui.messages.size(), 2u);  // the overwrite question, then the framework's box
    EXPECT_EQ(read_file(out()), before);
}

TEST(GsdmlName, TheDialogsRules) {
    const std::string date = GSDML_Date_Part({2024, 3, 5});
    // Month and day are padded to two digits.
    EXPECT_EQ(date, "-20240305.xml");
    EXPECT_EQ(GSDML_File_Name("MyGateway", date), "GSDML-V2.25-Tavrik-_MyGateway-20240305.xml");
    // A leading "_" is not doubled. A name of blanks adds nothing at all, while blanks around a
    // real name are kept.
    EXPECT_EQ(GSDML_File_Name("_MyGateway", date), "GSDML-V2.25-Tavrik-_MyGateway-20240305.xml");
    EXPECT_EQ(GSDML_File_Name("  ", date), "GSDML-V2.25-Tavrik--20240305.xml");
    EXPECT_EQ(GSDML_File_Name(" a ", date), "GSDML-V2.25-Tavrik-_ a -20240305.xml");
}

TEST_F(EditorFixture, GsdmlNameThatIsNoFileNameIsRefused) {
    // The "/" would be a folder separator. An empty result tells the caller that the name was
    // refused.
    EXPECT_EQ(Profinet_Name_OK("a/b", "-20240305.xml"), "");
    ASSERT_EQ(ui.messages.size(), 1u);
    // A search backwards from position 0 can match only at the start, so this checks the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(ui.last().rfind("Error!! The file name cannot be used: ", 0), 0u);
    EXPECT_EQ(Profinet_Name_OK("ok", "-20240305.xml"), "GSDML-V2.25-Tavrik-_ok-20240305.xml");
}

namespace {

struct GsdmlTest : EditorFixture {
    const std::string name = "GSDML-V2.25-Tavrik-_gw-20240305.xml";
    std::filesystem::path target() const { return dir.path() / name; }
    // The step with the save dialog answering a file of another name in the folder.
    void save() {
        // Only the folder of this answer counts: the document must appear under the fixed name, as
        // target() expects.
        ui.files.push_back((dir.path() / "other.xml").string());
        Save_GSDML_File(name);
    }
    pugi::xml_node data_item(pugi::xml_document& doc, const char* dir) {
        // The first match is returned. If there is none, the node is null and its attributes read
        // as empty text, so the comparison fails without a crash.
        return doc.select_node((std::string("//IOData/") + dir + "/DataItem").c_str()).node();
    }
};

}  // namespace

TEST_F(GsdmlTest, DocumentFromTheSettings) {
    save();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].filter, "PROFINET XML (*.xml)|" + name);
    EXPECT_EQ(ui.fileRequests[0].fileName, name);
    const std::string text = read_file(target());
    // The file begins with the three-byte UTF-8 mark, which the parse further down skips with + 3.
    ASSERT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
    // A "\n" counts as bare when no "\r" stands before it; the test for i == 0 keeps the look back
    // inside the text.
    size_t lines = 0, bare = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') ++lines, bare += (i == 0 || text[i - 1] != '\r');
    // This number is tied to the generated document: adding or removing a line there means
    // changing it here.
    EXPECT_EQ(lines, 167u);
    EXPECT_EQ(bare, 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str() + 3));
    const pugi::xml_node root = doc.child("ISO15745Profile");
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.profibus.com/GSDML/2003/11/DeviceProfile");
    const pugi::xml_node dap = doc.select_node("//DeviceAccessPointItem").node();
    EXPECT_STREQ(dap.attribute("ImplementationType").value(), "SERIAL");
    EXPECT_STREQ(dap.attribute("DNS_CompatibleName").value(), "SERIAL");
    EXPECT_STREQ(data_item(doc, "Input").attribute("Length").value(), "1438");

    // Every TextId and target resolves; IDs are unique per element kind.
    std::set<std::string> texts;
    for (auto t : doc.select_nodes("//ExternalTextList//Text")) texts.insert(t.node().attribute("TextId").value());
    // Kept per element name, because the same ID may stand on elements of different kinds.
    // insert() reports false for a repeat, which fails the check. The targets are looked up in the
    // set of all IDs.
    std::map<std::string, std::set<std::string>> ids;
    std::set<std::string> allIds;
    for (auto n : doc.select_nodes("//*[@ID]")) {
        EXPECT_TRUE(ids[n.node().name()].insert(n.node().attribute("ID").value()).second) << n.node().name();
        allIds.insert(n.node().attribute("ID").value());
    }
    for (auto n : doc.select_nodes("//*[@TextId]")) EXPECT_TRUE(texts.count(n.node().attribute("TextId").value())) << n.node().attribute("TextId").value();
    // XPath 1.0 has no test for the end of a name, so the last six characters are cut out and
    // compared with "Target".
    for (auto a : doc.select_nodes("//@*[substring(name(), string-length(name()) - 5) = 'Target']"))
        EXPECT_TRUE(allIds.count(a.attribute().value())) << a.attribute().name();

    // The interface and the two ports stand in the subslots the access point lists.
    std::vector<std::string> listed, used;
    for (auto n : dap.child("SubslotList").children("SubslotItem")) listed.push_back(n.attribute("SubslotNumber").value());
    for (auto n : dap.child("SystemDefinedSubmoduleList").children()) used.push_back(n.attribute("SubslotNumber").value());
    // Subslot 0 is listed too, though none of the submodules below stands in it.
    EXPECT_EQ(listed, (std::vector<std::string>{"0", "32768", "32769", "32770"}));
    EXPECT_EQ(used, (std::vector<std::string>{"32768", "32769", "32770"}));
}

TEST_F(GsdmlTest, LengthsCrossAndAreChecked) {
    put(File_ParGen, "<Par_Gen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>200</PROFINET_NB_OUT>"
                     "<PROFINET_NAME_STA>a\"&amp;&lt;b</PROFINET_NAME_STA></Par_Gen>");
    save();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(target().c_str()));
    // The directions cross: the 200 bytes of PROFINET_NB_OUT become the Input length and the 100
    // of PROFINET_NB_IN the Output length.
    EXPECT_STREQ(data_item(doc, "Input").attribute("Length").value(), "200");
    EXPECT_STREQ(data_item(doc, "Output").attribute("Length").value(), "100");
    EXPECT_STREQ(doc.select_node("//DeviceAccessPointItem").node().attribute("ImplementationType").value(), "a\"&<b");

    // A length that is no number falls back to 1438 and a name of blanks to SERIAL, both without a
    // refusal.
    put(File_ParGen, "<Par_Gen><PROFINET_NB_IN>x</PROFINET_NB_IN><PROFINET_NAME_STA>  </PROFINET_NAME_STA></Par_Gen>");
    ui.answers.push_back(Answer::Yes);
    save();
    ASSERT_TRUE(doc.load_file(target().c_str()));
    EXPECT_STREQ(data_item(doc, "Output").attribute("Length").value(), "1438");
    EXPECT_STREQ(doc.select_node("//DeviceAccessPointItem").node().attribute("DNS_CompatibleName").value(), "SERIAL");

    const std::string before = read_file(target());
    for (const char* key : {"PROFINET_NB_IN", "PROFINET_NB_OUT"})
        for (const char* v : {"0", "1439"}) {
            // 0 and 1439 are the nearest values outside the range. The other length is left out
            // each time and takes its default, so the message must name the key under test.
            put(File_ParGen, std::string("<Par_Gen><") + key + ">" + v + "</" + key + "></Par_Gen>");
            ui.messages.clear();
            ui.answers.push_back(Answer::Yes);
            save();
            EXPECT_EQ(ui.last(), "Error!! The GSDML file is not written: " + std::string(key) + " must be between 1 and 1438 bytes")
                << key << " " << v;
            EXPECT_EQ(read_file(target()), before);
        }
    // Empty settings are valid, so here only the No can keep the file as it was.
    put(File_ParGen, "<Par_Gen/>");
    ui.messages.clear();
    ui.answers.push_back(Answer::No);
    save();
    EXPECT_EQ(ui.messages.front().text, "File already exists! Do you want to overwrite the file?");
    EXPECT_EQ(read_file(target()), before);
}
