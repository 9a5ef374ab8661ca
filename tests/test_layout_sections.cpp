// A project file of several sections is read section by section: one that does not fit its grid
// leaves the others as they stand in the file.
#include "core/UIOLinkSlave.h"
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

using LayoutSectionsTest = EditorFixture;
using Editor = IOLinkSlaveEditor;

std::string disabled_variables(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += "<row Enable=\"N\" Index=\"" + std::to_string(60 + i) + "\" Name=\"V\"/>";
    return rows;
}

// 600 variables, more than the grid's 512, then one process data input item.
std::string overfull_iolink_file() {
    return "<IOLinkSlave><Variables>" + disabled_variables(600) +
           "</Variables><Process_Data><Process_Data_Input><row Enable=\"Y\" Name=\"Speed\" Length=\"8\" "
           "Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/></Process_Data_Input><Process_Data_Output/>"
           "</Process_Data></IOLinkSlave><!--SW_VERSION = 1.000-->";
}

}  // namespace

TEST_F(LayoutSectionsTest, SectionsAfterAnOverfullOneAreStillShownAndTheSaveKeepsTheBak) {
    const std::string file = overfull_iolink_file();
    dir.write("IOLink_Slave.xml", file);
    Editor ed;
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("\"Variables\""), std::string::npos) << ui.errors()[0];
    EXPECT_EQ(ed.ACG_Variable().cell(Editor::V_Index, Editor::Rule_Rows), std::to_string(60 + Editor::Rule_Rows - 1));
    EXPECT_EQ(ed.ACG_ProcessData_In().cell(Editor::PD_Name, 1), "Speed");
    EXPECT_EQ(ed.ACG_ProcessData_In().cell(Editor::PD_Length, 1), "8");

    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(dir / "IOLink_Slave.xml.bak"), file);
    const std::string saved = read_file(File_IOLink_Slave);
    EXPECT_NE(saved.find("<Process_Data_Input><row Enable=\"Y\" Name=\"Speed\" Length=\"8\""), std::string::npos);
    EXPECT_EQ(saved.find("Index=\"572\""), std::string::npos);   // the 513th variable was not shown, so not kept

    // The saved file loads whole: no message, no further copy.
    ui.messages.clear();
    std::filesystem::remove(dir / "IOLink_Slave.xml.bak");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(ed.OK());
    EXPECT_FALSE(std::filesystem::exists(dir / "IOLink_Slave.xml.bak"));
}

// Every kind of section that does not fit, before and between sections that do: one message
// names each failing section, and every other section is read.
TEST_F(LayoutSectionsTest, OneMessageNamesEachSectionThatDidNotFit) {
    struct Three : RuleEditor {
        Three() {
            for (const char* n : {"A", "B", "C"}) grids.push_back({n, CellTable(3, std::vector<ColumnSpec>(2)), -1, 1});
        }
        void Set_Lang() override {}
        bool Controllo_dati() override { return true; }
        std::filesystem::path File() const override { return File_CAN_Rec_Frames; }
        const FileLayout* Layout() const override {
            static const FileLayout l{"Root", "", {{{"First"}, 0, 1, {{1, "V", false}}, true},
                                                   {{"Second"}, 1, 1, {{1, "V", false}}, true},
                                                   {{"Third"}, 2, 1, {{1, "V", false}}, true}}};
            return &l;
        }
    };
    const std::string ok = "<row V=\"x\"/>";
    struct Case {
        const char* what;
        std::string first, second, third;   // the sections' elements
        std::vector<const char*> named;     // what the one message names
        std::vector<int> rows;              // rows read into A, B, C
    };
    const std::vector<Case> cases = {
        {"all fit", "<First>" + ok + "</First>", "<Second>" + ok + ok + "</Second>", "<Third>" + ok + "</Third>", {}, {1, 2, 1}},
        {"first overfull", "<First>" + ok + ok + ok + "</First>", "<Second>" + ok + "</Second>", "<Third>" + ok + "</Third>",
         {"\"First\" holds more rows"}, {2, 1, 1}},
        {"first overfull, second lacks an attribute", "<First>" + ok + ok + ok + "</First>",
         "<Second>" + ok + "<row/></Second>", "<Third>" + ok + ok + "</Third>",
         {"\"First\" holds more rows", "Row 2 of \"Second\" has no attribute \"V\""}, {2, 1, 2}},
        {"second missing", "<First>" + ok + "</First>", "", "<Third>" + ok + "</Third>", {"\"Second\" is missing"}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        dir.write("CAN_Rec_Frames.xml", "<Root>" + c.first + c.second + c.third + "</Root>");
        Three ed;
        ed.Show();
        for (int g = 0; g < 3; ++g)
            for (int r = 1; r <= 2; ++r) EXPECT_EQ(ed.grids[g].table.cell(1, r), r <= c.rows[g] ? "x" : "") << g << r;
        if (c.named.empty()) {
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        ASSERT_EQ(ui.errors().size(), 1u);
        for (const char* n : c.named) EXPECT_NE(ui.errors()[0].find(n), std::string::npos) << ui.errors()[0];
        ASSERT_TRUE(ed.OK());
        EXPECT_TRUE(std::filesystem::exists(dir / "CAN_Rec_Frames.xml.bak"));
        std::filesystem::remove(dir / "CAN_Rec_Frames.xml.bak");
    }
}

// The same file through the headless driver: the message, then the save. Two sections that do not
// fit make one message of two lines, printed on one line.
TEST_F(LayoutSectionsTest, TheDriverShowsTheMessageAndSaves) {
    dir.write("IOLink_Slave.xml", overfull_iolink_file());
    HeadlessResult r = run_headless({"check", "TFIOLinkSlave", dir.path().string()}, dir / "exe");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "message: \"Variables\" holds more rows than the 512 of the table: the rows beyond are not shown");
    EXPECT_EQ(r.lines[1], "saved");
    EXPECT_EQ(read_file(dir / "IOLink_Slave.xml.bak"), overfull_iolink_file());
    EXPECT_NE(read_file(dir / "IOLink_Slave.xml").find("Name=\"Speed\""), std::string::npos);

    std::string outputs;
    for (int i = 0; i < 513; ++i) outputs += "<row Enable=\"N\" Name=\"O\" Length=\"1\"/>";
    std::string file = overfull_iolink_file();
    file.replace(file.find("<Process_Data_Output/>"), 22, "<Process_Data_Output>" + outputs + "</Process_Data_Output>");
    dir.write("IOLink_Slave.xml", file);
    r = run_headless({"check", "TFIOLinkSlave", dir.path().string()}, dir / "exe");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[0].find("not shown\\n\"Process_Data_Output\" holds more rows"), std::string::npos) << r.lines[0];
    EXPECT_EQ(r.lines[1], "saved");
}

// A writer streams each block of rows into its place: the file holds exactly the bytes of the
// same rows added to the document one by one (write_rows), for rows under the root, nested
// sections that share a parent, empty sections, check boxes, texts to escape and control
// characters (every byte value once), attributes made from their cell, and around other
// content of the document.
TEST_F(LayoutSectionsTest, StreamedRowsGiveTheBytesOfTheDocumentForm) {
    std::vector<ColumnSpec> cols(4);
    cols[1].kind = CellKind::Check;
    CellTable full(6, cols), empty(6, cols);
    full.set(1, 1, "Y");
    full.set(2, 1, "a&b <c> \"d\" 'e'");
    full.set(3, 1, std::string("tab\there\x01" "bell\r\nline"));
    full.set(1, 2, "N");
    full.set(2, 2, "two");
    full.set(2, 3, "three");
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    full.set(3, 3, every + "\xC3\xA9\xE2\x82\xAC");
    full.set(2, 4, " ");   // a key of blanks ends the list here
    full.set(2, 5, "beyond");
    AttrBinding made{2, "Made"};
    made.written = [](const std::string& key) { return "<" + key + "&>"; };
    const std::vector<AttrBinding> attrs = {{1, "Enable"}, {2, "Key"}, {3, "Text"}, made};
    using Place = std::vector<std::string>;   // the element path below the root; empty: the root
    const std::vector<std::vector<std::pair<Place, const CellTable*>>> layouts = {
        {{{}, &full}},
        {{{"A"}, &full}, {{"B"}, &empty}},
        {{{"V"}, &full}, {{"P", "In"}, &empty}, {{"P", "Out"}, &full}},
        {{{"P"}, &full}, {{"P", "In"}, &full}, {{"P"}, &empty}},
        {{{"E"}, &empty}},
    };
    int n = 0;
    for (const auto& layout : layouts) {
        SCOPED_TRACE(n);
        auto build = [&](bool streamed) {
            ProjectWriter w("Root", "SW_VERSION = 1.000");
            w.root().append_attribute("Kind").set_value("x&y");
            w.root().append_child("Before").append_attribute("v").set_value("<1>");
            for (const auto& [place, table] : layout) {
                pugi::xml_node node = w.root();
                for (const auto& name : place) node = node.child(name.c_str()) ? node.child(name.c_str()) : node.append_child(name.c_str());
                if (streamed) w.add_rows(node, *table, 2, attrs, KeyEnd::Blank, 1);
                else write_rows(node, *table, 2, attrs, KeyEnd::Blank, 1);
            }
            w.root().append_child("After").text().set("t");
            const auto file = dir / ("f" + std::to_string(n) + (streamed ? "s" : "d") + ".xml");
            w.save(file);
            return read_file(file);
        };
        const std::string document = build(false);
        EXPECT_EQ(build(true), document);
        EXPECT_EQ(document.find("beyond"), std::string::npos);
        if (layout.front().second == &full) {
            EXPECT_NE(document.find("Key=\"a&amp;b &lt;c> &quot;d&quot; 'e'\" Text=\"tab&#09;here\xEF\xBF\xBD" "bell&#13;&#10;line\""),
                      std::string::npos)
                << document;
            EXPECT_NE(document.find("Made=\"&lt;two&amp;>\""), std::string::npos) << document;
        }
        ++n;
    }
}
