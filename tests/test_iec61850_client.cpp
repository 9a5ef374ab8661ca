// The IEC 61850 client rules: catalogue, project file, rules from the tree and the check.
#include "editors/network/UIEC_61850_Access.h"
#include "support/EditorFixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

fs::path data(const std::string& name) { return fs::path(TVK_SOURCE_DIR) / "tests/data/iec61850" / name; }

struct IecClientTest : EditorFixture {
    TIEC_61850_Access ed;
    fs::path catalog() const { return dir / "ICD_Catalog"; }
    void put_in_catalog(const std::string& name) {
        fs::create_directories(catalog());
        fs::copy_file(data(name), catalog() / name, fs::copy_options::overwrite_existing);
    }
    // Adds a catalogue device through the open dialog (no question expected).
    void add_device(const std::string& name) {
        ui.files.push_back(data(name).string());
        ASSERT_TRUE(ed.Btn_Add_IEC_DeviceClick());
    }
    // The tree node reached by texts from the root.
    IEC_Tree_Node* node(std::initializer_list<const char*> path) {
        IEC_Tree_Node* n = ed.Tree()->Root();
        for (const char* t : path) {
            IEC_Tree_Node* next = nullptr;
            for (const auto& c : ed.Tree()->Children(n))
                if (c->Text() == t) next = c.get();
            if (!next) return nullptr;
            n = next;
        }
        return n;
    }
    // Chooses a tree node and presses Add Var.
    int add(std::initializer_list<const char*> path) {
        ed.TV_IEC_DeviceClick(node(path));
        return ed.Btn_AddVarClick();
    }
};

}  // namespace

TEST_F(IecClientTest, ProjectFileLoadedAndSavedBackByteForByte) {
    put_in_catalog("feeder.scd");
    put_in_catalog("loops.icd");
    const std::string original = read_file(data("conf/IEC_61850_Client.xml"));
    dir.write("IEC_61850_Client.xml", original);
    ed.Show();
    // The missing copy keeps its place, so the device after it stays at position 2.
    ASSERT_EQ(ed.List_IEC_Dev.size(), 3u);
    EXPECT_EQ(ed.List_IEC_Dev[0]->Name, "IED1");
    EXPECT_EQ(ed.List_IEC_Dev[1]->Name, "Gone");
    EXPECT_FALSE(ed.List_IEC_Dev[1]->Decode_Error.empty());
    EXPECT_EQ(ed.List_IEC_Dev[2]->Name, "LoopIED");
    // Why a file is missing from the list, then which files are decoded in part.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].text.find("missing.icd"), std::string::npos);
    EXPECT_EQ(ui.messages[1].text, ed.List_IEC_Dev[2]->Decode_Warning);
    EXPECT_EQ(ui.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(ed.Show_IEC_Devices()[1], "Gone  [missing.icd: not decoded]");
    // Data set rows: the found one gets its decoded members with the saved settings, the other
    // keeps its saved members.
    ASSERT_EQ(ed.List_DataSet.size(), 2u);
    const TDataSet& found = *ed.List_DataSet[0];
    ASSERT_TRUE(found.Select_DataSet);
    ASSERT_EQ(found.List_DAs.size(), 1u);
    EXPECT_EQ(found.List_DAs[0].Select_DA, found.Select_DataSet->List_DA[0]);
    EXPECT_EQ(found.List_DAs[0].Position, "40");
    const TDataSet& kept = *ed.List_DataSet[1];
    EXPECT_FALSE(kept.Select_DataSet);
    ASSERT_EQ(kept.List_DAs.size(), 1u);
    EXPECT_EQ(kept.List_DAs[0].Reference(), "GoneLD/LLN0.A.b");
    EXPECT_TRUE(ed.ACG_DA().at(DA_NumByte, 1).readOnly);
    EXPECT_FALSE(ed.ACG_DA().at(DA_NumByte, 2).readOnly);
    EXPECT_TRUE(ed.Controllo_dati());
    ed.Save();
    EXPECT_EQ(read_file(dir / "IEC_61850_Client.xml"), original);
}

TEST_F(IecClientTest, SavedMembersMatchedByPositionAndOldReferences) {
    put_in_catalog("feeder.scd");
    // DS1 has six members; the saved second one differs, the seventh is beyond them. The second
    // row names its data set in the older form.
    dir.write("IEC_61850_Client.xml",
              "<IEC_68850_Client><List_ICD_Files><ICD_File Name='IED1' FileName='feeder.scd'/></List_ICD_Files>"
              "<List_DataSet_Selected>"
              "<DataSet_Item Index='0' Reference='IED1LD0/LLN0.DS1'><DataSet_List_DAs>"
              "<DataSet_DA_Item bType='FLOAT32' Reference='IED1LD0/MMXU2.TotW.mag.f' Position='1'/>"
              "<DataSet_DA_Item bType='FLOAT32' Reference='IED1LD0/MMXU9.TotW.mag.f' Position='2'/>"
              "<DataSet_DA_Item bType='FLOAT32' Reference='IED1LD0/MMXU1.TotW.mag.f' Position='3'/>"
              "<DataSet_DA_Item bType='' Reference='IED1LD0/MMXU1.Nope.stVal' Position='4'/>"
              "<DataSet_DA_Item bType='Enum' Reference='IED1LD0/LLN0.Beh.stVal' Position='5'/>"
              "<DataSet_DA_Item bType='FLOAT32' Reference='IED1LD0/MMXU2.TotW.mag.f' Position='6'/>"
              "<DataSet_DA_Item bType='FLOAT32' Reference='extra' Position='7'/>"
              "</DataSet_List_DAs></DataSet_Item>"
              "<DataSet_Item Index='0' Reference='IED1LD1/GGIO.DS3'/>"
              "</List_DataSet_Selected></IEC_68850_Client>");
    ed.Show();
    ASSERT_EQ(ed.List_DataSet.size(), 2u);
    const auto& m = ed.List_DataSet[0]->List_DAs;
    ASSERT_EQ(m.size(), 6u);
    const char* positions[] = {"1", "", "3", "4", "5", "6"};
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(m[k].Position, positions[k]) << k;
    EXPECT_EQ(ed.List_DataSet[1]->Select_DataSet, ed.Get_DataSet(0, "IED1LD1/GGIO1.DS3"));
    EXPECT_EQ(ed.ACG_DataSet().cell(DS_Reference, 2), "IED1LD1/GGIO1.DS3");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.last().find("rows 1"), std::string::npos);
    EXPECT_EQ(ed.Get_DataSet(1, "IED1LD1/GGIO1.DS3"), nullptr);
    // The settings of the members that changed are not saved; the file as it was stays in its copy.
    const std::string file = read_file(dir / "IEC_61850_Client.xml");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(dir / "IEC_61850_Client.xml.bak"), file);
}

TEST_F(IecClientTest, ChecksInOrderWithTheFirstMessageOfEachRow) {
    struct Case {
        std::vector<std::pair<int, const char*>> cells;   // changes to a valid row
        std::string text;                                // "": passes
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{DA_bType, "VisString255"}, {DA_StartByte, "0"}, {DA_NumByte, "255"}}, ""},
        {{{DA_bType, "VISSTRING255"}, {DA_StartByte, "1"}, {DA_NumByte, "255"}}, "!! Start Byte plus Num Byte must be minor of 255"},
        {{{DA_bType, "VISSTRING255"}, {DA_StartByte, "255"}, {DA_NumByte, "1"}}, "!! Start Byte must be between 0 and 254"},
        {{{DA_bType, "VISSTRING255"}, {DA_StartByte, "0"}, {DA_NumByte, "0"}}, "!! Num Byte must be between 1 and 255"},
        {{{DA_bType, "Octet64"}, {DA_StartByte, "64"}, {DA_IPAddress, ""}}, "!! Start Byte must be between 0 and 63"},
        {{{DA_bType, "OCTET64"}, {DA_StartByte, "0"}, {DA_NumByte, "65"}}, "!! Num Byte must be between 1 and 64"},
        {{{DA_bType, "OCTET64"}, {DA_StartByte, "1"}, {DA_NumByte, "64"}}, "!! Start Byte plus Num Byte must be minor of 64"},
        {{{DA_bType, "INT24U"}, {DA_StartByte, "x"}, {DA_NumByte, "-9"}}, ""},
        {{{DA_IPAddress, ""}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{{DA_IPAddress, "192.168.1.256"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{{DA_IPAddress, "0xC0.168.1.1"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{{DA_Port, "65536"}}, "!! Port must be between 0 and 65535"},
        {{{DA_OnTimer, "Y"}, {DA_Time, "0"}}, "!! Time must be between 1 and 100000000 ms"},
        {{{DA_OnTimer, " y"}, {DA_Time, "0"}}, "!! Time must be between 1 and 100000000 ms"},
        {{{DA_OnTimer, "N"}, {DA_Time, "0"}}, ""},
        {{{DA_Position, "1400"}}, "!! Position must be between 0 and 1399"},
        {{{DA_MoltFact, ""}}, "!! Mult. Factor must be a valid Float"},
        {{{DA_MoltFact, "none "}}, ""},
        {{{DA_MoltFact, "2.5"}}, ""},
    };
    CellTable& t = ed.ACG_DA();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ui.messages.clear();
        t.SetRowCount(4);
        // Row 2 has no bType: it is passed over, whatever it holds.
        const std::pair<int, const char*> valid[] = {{DA_Index, "0"}, {DA_bType, "FLOAT32"}, {DA_IPAddress, "192.168.1.1"},
                                                     {DA_Port, "102"}, {DA_OnTimer, "N"}, {DA_Position, "0"},
                                                     {DA_MoltFact, "NONE"}};
        for (int r : {1, 3})
            for (int c = 1; c < DA_Columns; ++c) t.set(c, r, "");
        for (int c = 1; c < DA_Columns; ++c) t.set(c, 2, "junk");
        t.set(DA_bType, 2, "");
        for (int r : {1, 3})
            for (auto [c, v] : valid) t.set(c, r, v);
        for (auto [c, v] : cases[i].cells) t.set(c, 3, v);
        EXPECT_EQ(ed.Controllo_dati(), cases[i].text.empty());
        if (!cases[i].text.empty()) EXPECT_EQ(ui.last(), "Error row 3" + cases[i].text);
        else EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(IecClientTest, RulesFromTheTree) {
    ed.Show();
    add_device("feeder.scd");
    EXPECT_TRUE(fs::exists(catalog() / "feeder.scd"));
    ed.LB_IEC_DevicesClick(0);
    // Neither a data object, nor a structured attribute, nor a logical node can be added.
    EXPECT_EQ(add({"LD0", "MMXU1", "TotW"}), -1);
    EXPECT_EQ(add({"LD0", "MMXU1", "TotW", "mag"}), -1);
    EXPECT_EQ(add({"LD0", "MMXU1"}), -1);
    EXPECT_EQ(add({"LD0", "MMXU1", "TotW", "mag", "f"}), Grid_DA);
    EXPECT_EQ(add({"LD0", "LLN0", "Beh", "d"}), Grid_DA);
    const CellTable& v = ed.ACG_DA();
    ASSERT_EQ(v.RowCount(), 3);
    const char* row1[] = {"1", "0", "FLOAT32", "MX", "IED1LD0/MMXU1.TotW.mag.f", "0", "4", "", "", "N", "N", "N"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(v.cell(c, 1), row1[c]) << c;
    EXPECT_TRUE(v.at(DA_StartByte, 1).readOnly);
    EXPECT_FALSE(v.at(DA_StartByte, 2).readOnly);   // VisString255 keeps editable bytes
    EXPECT_EQ(add({"LD0", "LLN0", "DS1"}), Grid_DataSet);
    EXPECT_EQ(add({"LD0", "LLN0", "DS2"}), Grid_DataSet);
    const CellTable& s = ed.ACG_DataSet();
    EXPECT_EQ(s.cell(DS_GooseName, 1), "gcb2");
    EXPECT_EQ(s.cell(DS_EnGoose, 1), "Y");
    EXPECT_EQ(s.cell(DS_EnGoose, 2), "N");
    ASSERT_EQ(ed.List_DataSet.size(), 2u);
    ed.Show_DataSet_DAs(1);
    const CellTable& m = ed.ACG_DS_Vars();
    ASSERT_EQ(m.RowCount(), 7);
    EXPECT_EQ(m.cell(MB_Reference, 2), "IED1LD0/Q1MMXU1.PhV.phsA.cVal.mag.f");
    EXPECT_EQ(m.cell(MB_bType, 4), "");
    EXPECT_EQ(m.cell(MB_Position, 1), "");
    // Removing a variable row moves the rows up; removing the single row clears it.
    ed.ACG_DA().Row = 1;
    ed.Btn_RemoveVarClick(Grid_DA);
    EXPECT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.cell(DA_Reference, 1), "IED1LD0/LLN0.Beh.d");
    ed.Btn_RemoveVarClick(Grid_DA);
    EXPECT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.cell(DA_Index, 1), "");
    // The reused single row gets the next rule.
    EXPECT_EQ(add({"LD1", "GGIO1", "Ind1", "t"}), Grid_DA);
    EXPECT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.cell(DA_NumByte, 1), "1");   // a Timestamp takes one byte
}

TEST_F(IecClientTest, MemberEditsGoToTheDataSetShown) {
    ed.Show();
    add_device("feeder.scd");
    ed.LB_IEC_DevicesClick(0);
    add({"LD0", "LLN0", "DS1"});
    add({"LD1", "GGIO1", "DS3"});
    ed.Show_DataSet_DAs(2);
    ed.ACG_DataSet().Row = 1;
    ed.Btn_RemoveVarClick(Grid_DataSet);
    ASSERT_EQ(ed.List_DataSet.size(), 1u);
    EXPECT_EQ(ed.ACG_DS_Vars().RowCount(), 2);
    EXPECT_EQ(ed.ACG_DS_Vars().cell(MB_Reference, 1), "");
    // An edit in the emptied member grid goes nowhere.
    ed.ACG_DS_Vars().set(MB_Position, 1, "99");
    ed.ACG_DS_VarsEditCellDone(MB_Position, 1);
    EXPECT_EQ(ed.List_DataSet[0]->List_DAs[0].Position, "");
    ed.Show_DataSet_DAs(1);
    ed.ACG_DS_Vars().set(MB_Mnemonic, 1, "ind");
    ed.ACG_DS_VarsEditCellDone(MB_Mnemonic, 1);
    EXPECT_EQ(ed.List_DataSet[0]->List_DAs[0].Mnemonic, "ind");
    // The last data set row removed: the single row is cleared.
    ed.ACG_DataSet().Row = 1;
    ed.Btn_RemoveVarClick(Grid_DataSet);
    EXPECT_TRUE(ed.List_DataSet.empty());
    EXPECT_EQ(ed.ACG_DataSet().cell(DS_Reference, 1), "");
}

TEST_F(IecClientTest, DeviceRemovalGuardAndPositions) {
    ed.Show();
    add_device("feeder.scd");
    add_device("loops.icd");
    ui.answers.push_back(Answer::No);   // the copy is there already: No adds a device decoded from it
    add_device("loops.icd");
    ASSERT_EQ(ed.List_IEC_Dev.size(), 3u);
    ed.LB_IEC_DevicesClick(1);
    add({"CTRL", "LLN0", "Val", "v", "x"});
    ed.LB_IEC_DevicesClick(2);
    add({"CTRL", "LLN0", "Self", "stVal"});
    EXPECT_EQ(ed.ACG_DA().cell(DA_Index, 2), "2");
    // Device 2 is used by a variable row: refused.
    ed.LB_Selected = 2;
    EXPECT_FALSE(ed.Btn_Remove_IEC_DeviceClick());
    EXPECT_EQ(ed.List_IEC_Dev.size(), 3u);
    // Device 0 is free: removed; the rows of the devices after it come one lower.
    ed.LB_Selected = 0;
    EXPECT_TRUE(ed.Btn_Remove_IEC_DeviceClick());
    EXPECT_EQ(ed.LB_Selected, -1);
    EXPECT_EQ(ed.ACG_DA().cell(DA_Index, 1), "0");
    EXPECT_EQ(ed.ACG_DA().cell(DA_Index, 2), "1");
    // The tree still shows its device, now at position 1; a new rule carries that position.
    EXPECT_EQ(ed.Shown_Device(), 1);
    EXPECT_EQ(add({"CTRL", "LLN0", "Val", "v", "x"}), Grid_DA);
    EXPECT_EQ(ed.ACG_DA().cell(DA_Index, 3), "1");
    // Once unused, the shown device is removed and the tree is emptied.
    for (int r : {3, 2}) {
        ed.ACG_DA().Row = r;
        ed.Btn_RemoveVarClick(Grid_DA);
    }
    ed.LB_Selected = 1;
    EXPECT_TRUE(ed.Btn_Remove_IEC_DeviceClick());
    EXPECT_EQ(ed.Tree(), nullptr);
    EXPECT_EQ(ed.Btn_AddVarClick(), -1);
    ASSERT_EQ(ed.List_IEC_Dev.size(), 1u);
    EXPECT_EQ(ed.ACG_DA().cell(DA_Index, 1), "0");
}

TEST_F(IecClientTest, DataSetRowHoldsItsDevice) {
    ed.Show();
    add_device("loops.icd");
    add_device("feeder.scd");
    ed.LB_IEC_DevicesClick(1);
    ASSERT_EQ(add({"LD1", "GGIO1", "DS3"}), Grid_DataSet);
    ed.ACG_DataSet().set(DS_Index, 1, "0");
    ed.LB_Selected = 1;
    EXPECT_FALSE(ed.Btn_Remove_IEC_DeviceClick());
    ASSERT_EQ(ed.List_IEC_Dev.size(), 2u);
}

TEST_F(IecClientTest, AddingToTheCatalogue) {
    ed.Show();
    fs::create_directories(catalog());
    // Cancel adds nothing; No takes the copy already there; Yes replaces it with the chosen file.
    dir.write("src/dev.icd", read_file(data("feeder.scd")));
    put_in_catalog("loops.icd");
    fs::rename(catalog() / "loops.icd", catalog() / "dev.icd");
    const fs::path chosen = dir / "src/dev.icd";
    ui.files = {chosen.string(), chosen.string(), chosen.string()};
    ui.answers = {Answer::Cancel, Answer::No, Answer::Yes};
    EXPECT_FALSE(ed.Btn_Add_IEC_DeviceClick());
    EXPECT_TRUE(ed.Btn_Add_IEC_DeviceClick());
    EXPECT_TRUE(ed.Btn_Add_IEC_DeviceClick());
    ASSERT_EQ(ed.List_IEC_Dev.size(), 2u);
    EXPECT_EQ(ed.List_IEC_Dev[0]->Name, "LoopIED");
    EXPECT_EQ(ed.List_IEC_Dev[1]->Name, "IED1");
    EXPECT_EQ(ed.List_IEC_Dev[1]->FileName, "dev.icd");
    EXPECT_EQ(read_file(catalog() / "dev.icd"), read_file(chosen));
    // The copy taken on No is decoded in part: it says so when it is added.
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[0].text, IEC_Overwrite_Question);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[2].text, ed.List_IEC_Dev[0]->Decode_Warning);
    EXPECT_NE(ui.messages[2].text.find("dev.icd is decoded in part"), std::string::npos);
    EXPECT_EQ(ui.messages[3].text, IEC_Overwrite_Question);
    // The catalogue copy itself: no question, nothing copied.
    ui.files = {(catalog() / "dev.icd").string()};
    EXPECT_TRUE(ed.Btn_Add_IEC_DeviceClick());
    EXPECT_EQ(ui.messages.size(), 4u);
    // A file that does not decode, over an existing copy: why is shown, the copy stays.
    dir.write("src/dev2.icd", read_file(data("broken.icd")));
    fs::rename(dir / "src/dev2.icd", dir / "src/dev.icd");
    ui.files = {chosen.string()};
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(ed.Btn_Add_IEC_DeviceClick());
    EXPECT_NE(ui.last().find("not valid XML"), std::string::npos);
    EXPECT_EQ(read_file(catalog() / "dev.icd"), read_file(data("feeder.scd")));
    EXPECT_FALSE(fs::exists(catalog() / "dev.icd.part"));
    EXPECT_EQ(ed.List_IEC_Dev.size(), 3u);
}

TEST_F(IecClientTest, CatalogueThatCannotBeWritten) {
    ed.Show();
    // Where permissions do not hold (the super-user), a plain file stands where the folder goes.
    const bool root = geteuid() == 0;
    if (root) {
        dir.write("ICD_Catalog", "not a folder");
    } else {
        fs::create_directories(catalog());
        chmod(catalog().c_str(), 0555);
    }
    ui.files = {data("feeder.scd").string()};
    EXPECT_FALSE(ed.Btn_Add_IEC_DeviceClick());
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_TRUE(ed.List_IEC_Dev.empty());
    if (!root) {
        EXPECT_FALSE(fs::exists(catalog() / "feeder.scd"));
        chmod(catalog().c_str(), 0755);
    }
}

TEST_F(IecClientTest, UnchangedCopyDecodedOnce) {
    put_in_catalog("feeder.scd");
    dir.write("IEC_61850_Client.xml",
              "<IEC_68850_Client><List_ICD_Files><ICD_File Name='IED1' FileName='feeder.scd'/>"
              "<ICD_File Name='IED1' FileName='feeder.scd'/><ICD_File Name='x' FileName='../feeder.scd'/>"
              "</List_ICD_Files></IEC_68850_Client>");
    ed.Show();
    ASSERT_EQ(ed.List_IEC_Dev.size(), 3u);
    EXPECT_NE(ed.List_IEC_Dev[0], ed.List_IEC_Dev[1]);   // one object per entry
    EXPECT_NE(ed.List_IEC_Dev[2]->Decode_Error.find("refused"), std::string::npos);
    const TIEC_Device* first = ed.List_IEC_Dev[0].get();
    ed.Show();
    EXPECT_EQ(ed.List_IEC_Dev[0].get(), first);
    std::string changed = read_file(data("feeder.scd"));
    changed.replace(changed.find("IED1\" manufacturer"), 4, "IEDZ");
    dir.write("ICD_Catalog/feeder.scd", changed + "\n");
    ed.Show();
    EXPECT_EQ(ed.List_IEC_Dev[0]->Name, "IEDZ");
}

TEST_F(IecClientTest, SavedMembersBeyondTheGridAreNotLostInSilence) {
    // A data set row that is not found again keeps its saved members; more than a grid takes
    // are named, and the save keeps the file as it was in its copy.
    std::string xml = "<IEC_68850_Client><List_ICD_Files/><List_DA_Selected/><List_DataSet_Selected>"
                      "<DataSet_Item Index='0' Reference='X/LLN0.DS'><DataSet_List_DAs>";
    for (int k = 0; k <= IEC_Max_Rows; ++k) xml += "<DataSet_DA_Item bType='INT8' Reference='m" + std::to_string(k) + "'/>";
    xml += "</DataSet_List_DAs></DataSet_Item><DataSet_Item Index='0' Reference='Y/LLN0.DS'/></List_DataSet_Selected>"
           "</IEC_68850_Client>";
    const auto file = dir.write("IEC_61850_Client.xml", xml);
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.last().find("row 1 holds more members than the " + std::to_string(IEC_Max_Rows)), std::string::npos)
        << ui.last();
    ASSERT_EQ(ed.List_DataSet.size(), 2u);   // the rows after it are loaded all the same
    EXPECT_EQ(ed.List_DataSet[0]->List_DAs.size(), static_cast<size_t>(IEC_Max_Rows));
    EXPECT_EQ(ed.ACG_DataSet().cell(DS_Reference, 2), "Y/LLN0.DS");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(file.string() + ".bak"), xml);
}
