// The MQTT topics: the checks of both tables in their order, the file with its hidden columns,
// what is never stored, rows the file lacks, the row buttons and the template dialog's road.
#include "editors/network/UMQTT_Set_Topic.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"
#include "support/RuleCells.h"
#include "support/WellFormed.h"

#include <filesystem>
#include <sys/stat.h>

using namespace tvk;
using namespace tvk::test;

namespace {

// The base rows pass the checks as they stand, so a case breaks just what it changes. A blank Time
// is allowed because OnTimer is N.
const Cells Valid_Pub = {{"Topic", "plant/temp"}, {"Retained", "N"}, {"QoS", "0"},       {"DataType", "Int"},
                         {"Dimension", "4"},       {"Position", "0"}, {"Template", "$VALUE$"}, {"OnChange", "Y"},
                         {"OnTimer", "N"},         {"Time", ""},      {"Mnemonic", ""}};
const Cells Valid_Sub = {{"Topic", "plant/set"}, {"Retained", "N"}, {"QoS", "1"},        {"DataType", "Float"},
                         {"Dimension", "8"},      {"Position", "10"}, {"Template", "$VALUE$"}, {"Mnemonic", ""}};

// The topic goes into the attribute as it is, so callers pass names that need no XML escaping. The
// attributes follow the order in which the editor saves them, which the round trip test relies on.
std::string pub_row(const std::string& topic) {
    return "<row Topic=\"" + topic +
           "\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
           "InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"N\" Time=\"\" Mnemonic=\"\"/>";
}

// A new fixture object is built for each test, so the editor carries no rows from one test to the
// next. The override has to call the base SetUp itself, as the framework calls just the most
// derived one.
struct MQTTTopicsTest : EditorFixture {
    MQTT_Set_Topic ed;
    void SetUp() override {
        EditorFixture::SetUp();
        ed.Set_Lang();
    }
};

}  // namespace

// The allowed sizes depend on the data type: 1, 2, 4 or 8 for Int, 4 or 8 for Float, 1 to 1500 for
// String. The highest position is 1500 - Dimension, so an Int of 4 bytes may start at 1496 at the
// latest and a String of 500 at 1000. A size too large for 64 bits gets the message for values not
// above 0, while 100000 gets the range message.
TEST_F(MQTTTopicsTest, PublishAndSubscribeChecksInOrder) {
    const std::string pub = "!! [MQTT Publish] ", sub = "!! [MQTT Subscribe] ";
    // The rows are changes to Valid_Pub or Valid_Sub: {{}} is one unchanged row, {} no row at all.
    // expect holds the full message text and is empty when the rows pass.
    struct Case {
        const char* name;
        std::vector<Cells> pub, sub;
        std::string expect;
    } cases[] = {
        {"valid", {{}}, {{}}, ""},
        {"no data type", {{{"DataType", " "}}}, {}, "Error row 1" + pub + "Data Type must be selected"},
        {"int 3", {{}, {{"Dimension", "3"}}}, {}, "Error row 2" + pub + "Dimension must be equal to 1 or 2 or 4 or 8"},
        {"int 8", {{{"Dimension", "8"}}}, {}, ""},
        {"float 2", {{{"DataType", "float"}, {"Dimension", "2"}}}, {}, "Error row 1" + pub + "Dimension must be equal to 4 or 8"},
        {"string 0", {{{"DataType", "String"}, {"Dimension", "0"}}}, {}, "Error row 1" + pub + "Dimension must be major of 0"},
        {"base64 500", {{{"DataType", "Base64"}, {"Dimension", "500"}}}, {}, ""},
        {"string 1500 at 0", {{{"DataType", "String"}, {"Dimension", "1500"}}}, {}, ""},
        {"string 100000", {{{"DataType", "String"}, {"Dimension", "100000"}}}, {},
         "Error row 1" + pub + "Dimension must be between 1 and 1500"},
        {"string beyond 64 bits", {{{"DataType", "String"}, {"Dimension", "99999999999999999999"}}}, {},
         "Error row 1" + pub + "Dimension must be major of 0"},
        {"position 1499", {{{"Dimension", "1"}, {"Position", "1499"}}}, {}, ""},
        {"position 1500", {{{"Dimension", "1"}, {"Position", "1500"}}}, {}, "Error row 1" + pub + "Position must be beetween 0 and 1499"},
        {"position x", {{{"Dimension", "1"}, {"Position", "x"}}}, {}, "Error row 1" + pub + "Position must be beetween 0 and 1499"},
        {"int 4 at 1497 runs past the array", {{{"Position", "1497"}}}, {}, "Error row 1" + pub + "Position must be beetween 0 and 1496"},
        {"string 500 at 1001", {{{"DataType", "String"}, {"Dimension", "500"}, {"Position", "1001"}}}, {},
         "Error row 1" + pub + "Position must be beetween 0 and 1000"},
        {"one dollar", {{{"Template", "{\"v\":$VALUE}"}}}, {}, "Error row 1" + pub + "Template not Correct, Check the Keywords"},
        {"no dollar", {{{"Template", "plain"}}}, {}, ""},
        {"time 0", {{{"OnTimer", "Y"}, {"Time", "0"}}}, {}, "Error row 1" + pub + "Time(ms) must be between 1 and 1000000000"},
        {"time 1", {{{"OnTimer", " y "}, {"Time", "1"}}}, {}, ""},
        {"time 1000000000", {{{"OnTimer", "Y"}, {"Time", "1000000000"}}}, {}, ""},
        {"time 1000000001", {{{"OnTimer", "Y"}, {"Time", "1000000001"}}}, {},
         "Error row 1" + pub + "Time(ms) must be between 1 and 1000000000"},
        {"time unchecked without timer", {{{"Time", "0"}}}, {}, ""},
        {"blank topic ends the list", {{}, {{"Topic", " "}}, {{"DataType", ""}}}, {}, ""},
        {"same topic twice", {{}, {}}, {}, ""},
        {"publish first", {{{"DataType", ""}}}, {{{"DataType", ""}}}, "Error row 1" + pub + "Data Type must be selected"},
        {"sub no type", {}, {{}, {{"DataType", ""}}}, "Error row 2" + sub + "Data Type must be selected"},
        {"sub int 3", {}, {{{"DataType", "Int"}, {"Dimension", "3"}}}, "Error row 1" + sub + "Dimension must be equal to 1 or 2 or 4 or 8"},
        {"sub float 2", {}, {{{"Dimension", "2"}}}, "Error row 1" + sub + "Dimension must be equal to 4 or 8"},
        {"sub string 0", {}, {{{"DataType", "String"}, {"Dimension", "-1"}}}, "Error row 1" + sub + "Dimension must be major of 0"},
        {"sub string 1501", {}, {{{"DataType", "String"}, {"Dimension", "1501"}}}, "Error row 1" + sub + "Dimension must be between 1 and 1500"},
        {"sub position 1500", {}, {{{"Position", "1500"}}}, "Error row 1" + sub + "Position must be beetween 0 and 1492"},
        {"sub template", {}, {{{"Template", "$"}}}, "Error row 1" + sub + "Template not Correct, Check the Keywords"},
        {"sub has no timer", {}, {{{"Time", "0"}}}, ""},
    };
    for (const auto& c : cases) {
        // One editor serves the whole table of cases. Show clears the grids, as no file is in the
        // folder, so rows of the previous case cannot end up in this one.
        ed.Show();
        fill_rules_by_attr(ed, MQTT_Set_Topic::Pub, Valid_Pub, c.pub);
        fill_rules_by_attr(ed, MQTT_Set_Topic::Sub, Valid_Sub, c.sub);
        ui.messages.clear();
        EXPECT_EQ(ed.Controllo_dati(), c.expect.empty()) << c.name;
        EXPECT_EQ(ui.last(), c.expect) << c.name;
        // The check stops at its first error, so a case with faults in both tables still shows one
        // message.
        EXPECT_LE(ui.messages.size(), 1u) << c.name;
    }
    // Dollar signs must pair up: four pass, three fail. The keyword between them is not looked up,
    // since $A$ is accepted.
    EXPECT_FALSE(MQTT_Set_Topic::Error_In_Topic_Template("$A$ $B$"));
    EXPECT_TRUE(MQTT_Set_Topic::Error_In_Topic_Template("$A$ $"));
}

// Line breaks and tabs in the templates are character references, because an XML parser turns raw
// ones inside an attribute into spaces and the template would come back changed. The two publish
// rows share a topic and the hidden columns hold values; both have to survive the save.
TEST_F(MQTTTopicsTest, FileKeepsHiddenColumnsAndTemplatesByteForByte) {
    const std::string fixture =
        "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a/b\" Retained=\"Y\" QoS=\"2\" DataType=\"String\" Dimension=\"20\" "
        "Position=\"100\" IPAddress=\"10.0.0.9\" InputTemplate=\"in&#13;&#10;put\" "
        "Template=\"{&quot;v&quot;:&lt;&amp;&gt;&#09;$VALUE$&#13;&#10;$TS$}\" OnChange=\"N\" OnTimer=\"Y\" Time=\"250\" "
        "Mnemonic=\"m\"/>" +
        pub_row("a/b") +
        "</MQTT_Publish><MQTT_Subscribe><row Topic=\"c\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
        "Position=\"0\" IPAddress=\"192.168.1.2\" Port=\"502\" EthType=\"UDP\" InputTemplate=\"x&#10;y\" "
        "Template=\"&lt;p&gt;$VALUE$&lt;/p&gt;\" Mnemonic=\"\"/></MQTT_Subscribe></MQTT_Set_Topic>"
        "<!--SW_VERSION = 1.000-->";
    // pugixml writes ">" as it stands.
    std::string expected = fixture;
    // Each pass shortens the text and the replacement cannot contain what is searched for, so the
    // loop ends. The text with plain ">" then serves as both input and expected output.
    for (size_t p; (p = expected.find("&gt;")) != std::string::npos;) expected.replace(p, 4, ">");
    expect_round_trip(ed, expected, ui);
    const CellTable& pub = ed.grids[MQTT_Set_Topic::Pub].table;
    EXPECT_EQ(pub.cell(MQTT_Set_Topic::Pub_Template_Col, 1), "{\"v\":<&>\t$VALUE$\r\n$TS$}");
    EXPECT_EQ(pub.cell(ed.Col(0, "InputTemplate"), 1), "in\r\nput");
    EXPECT_TRUE(pub.column(ed.Col(0, "IPAddress")).hidden);
    EXPECT_FALSE(pub.column(ed.Col(0, "Template")).hidden);
    EXPECT_TRUE(ed.grids[MQTT_Set_Topic::Sub].table.column(ed.Col(1, "Retained")).hidden);
}

TEST_F(MQTTTopicsTest, ChannelAndSwapsAreResetOnReadAndNeverWritten) {
    // The root is named R and the load accepts it; the save writes the editor's own root name. The
    // stored Swap, SwapWord, Channel and OnCMD values are there to be ignored.
    dir.write("MQTT_Set_Topic.xml",
              "<R><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" Swap=\"Y\" Channel=\"5\" "
              "OnCMD=\"Y\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" "
              "SwapWord=\"Y\"/></MQTT_Subscribe></R>");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty()) << ui.last();
    CellTable& pub = ed.grids[MQTT_Set_Topic::Pub].table;
    CellTable& sub = ed.grids[MQTT_Set_Topic::Sub].table;
    EXPECT_EQ(pub.cell(ed.Col(0, "Swap"), 1), "N");
    EXPECT_EQ(pub.cell(ed.Col(0, "SwapWord"), 1), "N");
    EXPECT_EQ(pub.cell(ed.Col(0, "Channel"), 1), "");
    EXPECT_EQ(pub.cell(ed.Col(0, "OnCMD"), 1), "");
    EXPECT_EQ(pub.cell(ed.Col(0, "OnChange"), 1), "N");   // defaults of absent attributes
    EXPECT_EQ(pub.cell(ed.Col(0, "OnTimer"), 1), "N");
    EXPECT_EQ(sub.cell(ed.Col(1, "SwapWord"), 1), "N");
    EXPECT_EQ(pub.cell(ed.Col(0, "Swap"), 2), "");        // a row not read
    // The file gave these rows no data type, dimension or position, which the load allows but the
    // check before saving does not, so the smallest valid values go in: one byte at position 0.
    pub.set(ed.Col(0, "DataType"), 1, "Int");
    pub.set(ed.Col(0, "Dimension"), 1, "1");
    pub.set(ed.Col(0, "Position"), 1, "0");
    pub.set(ed.Col(0, "Channel"), 1, "All");
    sub.set(ed.Col(1, "DataType"), 1, "Int");
    sub.set(ed.Col(1, "Dimension"), 1, "1");
    sub.set(ed.Col(1, "Position"), 1, "0");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_MQTT_Set_Topic),
              "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"1\" "
              "Position=\"0\" IPAddress=\"\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" "
              "Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" "
              "Dimension=\"1\" Position=\"0\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"\" "
              "Mnemonic=\"\"/></MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.000-->");
    struct stat st {};
    ASSERT_EQ(stat(File_MQTT_Set_Topic.c_str(), &st), 0);
    // Masking with 0777 leaves the permission bits: the owner may read and write, nobody else has
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An empty editor still writes both sections.
    ed.Show();
    // Show has just loaded the saved row of each table. Blanking its Topic in column 1 ends the
    // list at row 1, so no rows are left to save.
    ed.grids[0].table.set(1, 1, "");
    ed.grids[1].table.set(1, 1, "");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_MQTT_Set_Topic),
              "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.000-->");
}

// The load stops at the faulty place or cuts the surplus, reports once and keeps what it read; the
// next save then copies the old file first.
TEST_F(MQTTTopicsTest, RowsTheEditorCannotHoldEndTheLoadAndKeepACopy) {
    struct Case {
        const char* name;
        std::string xml;
        const char* reason;
        int rowsRead;   // publish rows in the grid after the load
    };
    std::string many = "<MQTT_Set_Topic><MQTT_Publish>";
    for (int i = 1; i <= 1025; ++i) many += pub_row("t" + std::to_string(i));
    many += "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.000-->";
    // The row without QoS counts as read because Topic comes before QoS, and the publish rows read
    // before a missing subscribe section stay too.
    const Case cases[] = {
        {"1025 topics", many, "not shown", 1024},
        {"no Topic", "<R><MQTT_Publish>" + pub_row("a") + "<row Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/></MQTT_Publish>"
                     "<MQTT_Subscribe/></R>", "Topic", 1},
        {"no QoS", "<R><MQTT_Publish><row Topic=\"a\" Retained=\"N\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></R>",
         "QoS", 1},   // the attributes before the missing one stay
        {"no Mnemonic in subscribe", "<R><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" Retained=\"N\" QoS=\"0\"/>"
                                     "</MQTT_Subscribe></R>", "Mnemonic", 0},
        {"no subscribe section", "<R><MQTT_Publish>" + pub_row("a") + "</MQTT_Publish></R>", "MQTT_Subscribe", 1},
        {"not well-formed", "<R><MQTT_Publish>", "", 0},
    };
    for (const auto& c : cases) {
        const auto file = dir.write("MQTT_Set_Topic.xml", c.xml);
        ui.messages.clear();
        ed.Show();
        ASSERT_EQ(ui.errors().size(), 1u) << c.name;
        EXPECT_NE(ui.last().find(c.reason), std::string::npos) << c.name << ": " << ui.last();
        const CellTable& pub = ed.grids[0].table;
        // Counts the rows up to the first blank Topic. The bound on RowCount, which includes the
        // header row, ends the count when the grid is full with 1024 topics.
        int rows = 0;
        while (rows + 1 < pub.RowCount() && !pub.cell(1, rows + 1).empty()) ++rows;
        EXPECT_EQ(rows, c.rowsRead) << c.name;
        // Whatever was read is kept valid so the save goes through; the file as it was stays in the copy.
        ed.grids[1].table.set(1, 1, "");
        // A blank Topic cuts the list there: with 1024 rows, row 2 is blanked and the complete row
        // 1 is saved; with a single row, which may be incomplete, row 1 is blanked and no publish
        // row is saved.
        if (rows > 0) ed.grids[0].table.set(1, std::min(rows, 2), "");
        ASSERT_TRUE(ed.OK()) << c.name << ": " << ui.last();
        EXPECT_EQ(read_file(file.string() + ".bak"), c.xml) << c.name;
        expect_well_formed(file);
        std::filesystem::remove(file.string() + ".bak");
    }
}

TEST_F(MQTTTopicsTest, RowButtonsActOnTheirOwnGrid) {
    ed.Show();
    CellTable& pub = ed.grids[MQTT_Set_Topic::Pub].table;
    CellTable& sub = ed.grids[MQTT_Set_Topic::Sub].table;
    fill_rules_by_attr(ed, MQTT_Set_Topic::Pub, Valid_Pub, {{{"Topic", "a"}}, {{"Topic", "b"}}});
    fill_rules_by_attr(ed, MQTT_Set_Topic::Sub, Valid_Sub, {{{"Topic", "s"}}});
    // Row 1024 is filled so that the insert would push a rule off the end of the grid, which makes
    // the editor ask.
    pub.set(1, 1024, "last");
    pub.Row = 2;
    ui.answers.push_back(Answer::Yes);   // the last row is in use: overwrite it
    ASSERT_TRUE(ed.Insert_Row(MQTT_Set_Topic::Pub));
    EXPECT_TRUE(pub.row_blank(2));
    for (int c = 1; c < pub.TotalColumns(); ++c) EXPECT_EQ(pub.cell(c, 2), "") << c;
    EXPECT_EQ(pub.cell(1, 3), "b");
    EXPECT_EQ(pub.cell(1, 1024), "");
    EXPECT_EQ(sub.cell(1, 1), "s");
    EXPECT_EQ(sub.cell(1, 2), "");

    pub.Row = 1;
    ed.Copy_Row(MQTT_Set_Topic::Pub);
    EXPECT_TRUE(ed.Do_Copy_Pub());
    sub.Row = 2;
    ui.messages.clear();
    // The subscribe grid has its own columns and its own copied row, so a publish copy does not
    // count there and the target row stays blank.
    ed.Paste_Row(MQTT_Set_Topic::Sub);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(sub.cell(1, 2), "");
    // Show drops a copied row, so nothing from before the reload can be pasted.
    ed.Show();
    EXPECT_FALSE(ed.Do_Copy_Pub());
    EXPECT_FALSE(ed.Do_Copy_Sub());
}

TEST_F(MQTTTopicsTest, TemplateDialogRoad) {
    ed.Show();
    CellTable& pub = ed.grids[MQTT_Set_Topic::Pub].table;
    CellTable& sub = ed.grids[MQTT_Set_Topic::Sub].table;
    const std::string original = "{\"v\":$VALUE$,\r\n\"t\":\"<&>\"}";
    pub.set(MQTT_Set_Topic::Pub_Template_Col, 3, original);
    std::vector<TopicTemplate_Editor> seen;
    std::string typed;
    bool accept = true;
    // Stands in for the dialog: it records what the editor passed in before any edit, puts typed
    // in place of the text unless typed is empty, and returns accept as OK or Cancel. The captures
    // are by reference, so later steps steer it by changing those variables.
    ed.Template_Dialog = [&](TopicTemplate_Editor& r) {
        seen.push_back(r);
        if (!typed.empty()) r.Text = typed;
        return accept;
    };
    // Not a template cell: no dialog, the grid edits the cell itself.
    EXPECT_FALSE(ed.Cell_Double_Click(MQTT_Set_Topic::Pub, 1, 3));
    // The template column has a different number in each grid, so the publish number is an
    // ordinary cell in the subscribe grid.
    EXPECT_FALSE(ed.Cell_Double_Click(MQTT_Set_Topic::Sub, MQTT_Set_Topic::Pub_Template_Col, 3));
    EXPECT_TRUE(seen.empty());

    // OK on the unedited text gives the cell's bytes back.
    EXPECT_TRUE(ed.Cell_Double_Click(MQTT_Set_Topic::Pub, MQTT_Set_Topic::Pub_Template_Col, 3));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].TopicTemplate, 1);
    EXPECT_EQ(seen[0].Pub_Sub, 0);
    EXPECT_EQ(seen[0].Working_Mode, 1);
    // The dialog works with bare line feeds: the CRLF of the cell is turned into LF on the way in
    // and restored on the way back.
    EXPECT_EQ(seen[0].Text, "{\"v\":$VALUE$,\n\"t\":\"<&>\"}");
    EXPECT_EQ(pub.cell(MQTT_Set_Topic::Pub_Template_Col, 3), original);
    EXPECT_EQ(pub.Row, 3);

    // An edit takes the cell's line breaks; Cancel changes nothing.
    typed = "$A$\n$B$";
    EXPECT_TRUE(ed.Cell_Double_Click(MQTT_Set_Topic::Pub, MQTT_Set_Topic::Pub_Template_Col, 3));
    EXPECT_EQ(pub.cell(MQTT_Set_Topic::Pub_Template_Col, 3), "$A$\r\n$B$");
    accept = false;
    typed = "lost";
    // True means that the double click was handled, not that the text was accepted: Cancel returns
    // it too.
    EXPECT_TRUE(ed.Cell_Double_Click(MQTT_Set_Topic::Sub, MQTT_Set_Topic::Sub_Template_Col, 4));
    EXPECT_EQ(seen.back().Pub_Sub, 1);
    EXPECT_EQ(seen.back().TopicTemplate, 1);
    EXPECT_EQ(sub.cell(MQTT_Set_Topic::Sub_Template_Col, 4), "");

    // The dialog's own core: caption by TopicTemplate, one legend row.
    TopicTemplate_Editor dlg;
    dlg.Set_Lang();
    EXPECT_EQ(dlg.Caption, "Set Topic");
    dlg.TopicTemplate = 1;
    dlg.FormShow();
    EXPECT_EQ(dlg.Caption, "Set Template");
    EXPECT_EQ(dlg.Desc, "Set Template");
    EXPECT_EQ(dlg.ASG_Keywords.RowCount(), 2);
    EXPECT_EQ(dlg.ASG_Keywords.column(2).header, "Description of Keyword");
    EXPECT_TRUE(dlg.ASG_Keywords.column(2).readOnly);
    dlg.TopicTemplate = 0;
    dlg.FormShow();
    EXPECT_EQ(dlg.Caption, "Set Topic");
}

TEST_F(MQTTTopicsTest, HeadlessDriverReachesTheThreeEditors) {
    const auto conf = dir / "conf";
    // Each check names a form, its file, the file's content and the output expected. In the
    // second, a Length of 4 allows positions up to 1434, so 1437 is refused. In the third the root
    // element is not closed: the editor reports the damage and still saves. The \\n there is a
    // backslash and an n, so the message stays on one output line.
    const std::vector<HeadlessCheck> checks = {
        {"TFMQTT_Set_Topic", "MQTT_Set_Topic.xml",
         "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" DataType=\"String\" "
         "Dimension=\"100000\" Position=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>",
         {"message: Error row 1!! [MQTT Publish] Dimension must be between 1 and 1500", "refused"}},
        {"TFIEC61850_Variables", "IEC61850_Variables.xml",
         "<IEC61850_Variables><row Name=\"V\" Type=\"Int\" Length=\"4\" Position=\"1437\" Conversion=\"None\" "
         "MultiplicationFactor=\"None\"/></IEC61850_Variables>",
         {"message: Error row 1!! Position must be between 0 and 1434", "refused"}},
        {"TFTLS_Server_Known_Cert", "TLS_Known_Cert.xml",
         "<TLS_Server_Known_Cert><row Certificate=\"-----BEGIN CERTIFICATE-----&#10;MIIB&#10;\"/>",
         {"message: The file " + (dir / "conf" / "TLS_Known_Cert.xml").string() +
              " is not valid XML: Start-end tags mismatch (at byte 84)\\nSaving first copies the file as it stands to "
              "\"TLS_Known_Cert.xml.bak\", which keeps what is not shown.",
          "saved"}},
    };
    expect_headless_checks(conf, checks);
    EXPECT_TRUE(std::filesystem::exists(conf / "TLS_Known_Cert.xml.bak"));   // the damaged file is kept
    expect_well_formed(conf / "TLS_Known_Cert.xml");
}
