/*
 * Follows an EtherNet/IP connection from an EDS text through import, editing of its configuration
 * data, saving and a second showing of the window. The access window is driven directly by
 * FormShow and its buttons, so the modal windows recorded are the connection picker and the data
 * segment editor. Each later step needs the one before it: the import fills row 2, the double
 * click edits that row's configuration, and OK saves it. A second test covers a picker that finds
 * no connection to offer.
 */
#include "AppFixture.h"

#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"
#include "editors/fieldbus/ui/UEtherNetIP_Master_Access.h"
#include "shell/ui/FormsAll.h"
#include "shell/ui/GridView.h"

#include <QLabel>
#include <QTimer>

using namespace tvk;
using namespace tvk::test;

namespace {

using M = EtherNetIP_Master_Access;

// Two connections, of which only the second refers to Assem1 and so to Param1, with range 0 to 100
// and default 10. In its path, hex 97, 96, 98 and 64 are the 151, 150, 152 and 100 expected in the
// row after the import.
const char* const Eds =
    "[Device]\r\nVendCode = 1;\r\nProdType = 12;\r\nProdCode = 37;\r\nMajRev = 1;\r\nMinRev = 2;\r\n"
    "[Params]\r\nParam1 = 0,,,0x0000,0xC7,2,\"Speed\",\"\",\"\",0,100,10;\r\n"
    "[Assembly]\r\nAssem1 = \"Cfg\",,16,,,,16,Param1;\r\n"
    "[Connection Manager]\r\n"
    "Connection1 = 0,0x0405,,,,,,,,,,,\"Plain\",\"\",\"20 04 24 64 2C 65 2C 66\";\r\n"
    "Connection2 = 0,0x3405,,,,,,,,,4,Assem1,\"With config\",\"\",\"20 04 24 97 2C 96 24 98 2C 64\";\r\n";

}  // namespace

TEST_F(AppFixture, EtherNetIPImportEditAndSave) {
    start();
    std::filesystem::create_directories(dir / "conf");
    Conf_Dir = dir / "conf";
    Set_Files();
    auto* w = forms().FEtherNetIP_Master_Access;
    EXPECT_EQ(w->windowTitle().toStdString(), "Set EtherNet/IP Slaves Access");
    EXPECT_EQ(w->Btn_Import_EDS->text().toStdString(), "Import EDS");
    EXPECT_EQ(w->L_SW_Code->text().toStdString(), "QX24124");
    // Called directly instead of ShowModal, so this window is not added to shown and the counts
    // below concern the windows it opens.
    w->FormShow();
    // Makes row 1 count as used, which sends the import to the next row.
    w->core().table().set(M::C_IP_Address, 1, "192.168.1.20");

    ui.files.push_back(dir.write("dev.eds", Eds).string());
    onShow = [](TVKForm* f) {
        // The import opens the picker and the later double click opens the data segment editor;
        // one callback answers both, by type.
        if (auto* picker = dynamic_cast<TFEtherNEtIP_EDS*>(f)) {
            EXPECT_EQ(picker->ACG->cellModel()->rowCount(), 2);
            picker->ACG->setCurrentIndex(picker->ACG->cellModel()->index(1, 0));  // the second connection
            return static_cast<int>(QDialog::Accepted);
        }
        auto* seg = dynamic_cast<TFEtherNetIP_Data_Seg*>(f);
        EXPECT_NE(seg, nullptr);
        if (!seg) return 0;
        EXPECT_EQ(seg->ASG_DataSeg->cellModel()->rowCount(), 1);
        // One above the maximum of 100, so OK must refuse it and leave the result at 0; 99 is then
        // accepted in the same showing.
        seg->core().ASG_DataSeg.set(DataSegEditor::C_Value, 1, "101");
        seg->Btn_OKClick();  // out of range: stays open
        EXPECT_EQ(seg->result(), 0);
        seg->core().ASG_DataSeg.set(DataSegEditor::C_Value, 1, "99");
        seg->Btn_OKClick();
        return seg->result();
    };
    w->Btn_Import_EDS->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(ui.fileRequests.back().filter, "EtherNet/IP EDS (*.eds)|*.eds");
    const CellTable& t = w->core().table();
    // Row 1 has an address: the connection goes into row 2.
    const std::vector<std::pair<int, std::string>> expected = {
        {M::C_Instance_T_O, "152"}, {M::C_Conn_Point_T_O, "100"}, {M::C_Instance_O_T, "151"},
        {M::C_Conn_Point_O_T, "150"}, {M::C_Dim_Header_T_O, "3"}, {M::C_Dim_Header_O_T, "Default"},
        {M::C_Electronic_Key, "0x01, 0x00, 0x0C, 0x00, 0x25, 0x00, 0x81, 0x02"},
        {M::C_Data_Segment, "0x0A,0x00,0x00,0x00"}};
    for (const auto& [c, v] : expected) EXPECT_EQ(t.cell(c, 2), v) << c;

    // The editor runs nested in this call, so the cell already has the new bytes afterwards: 99 is
    // 0x63.
    EXPECT_TRUE(w->grid(0)->onCellDoubleClick(M::C_Data_Segment, 2));
    ASSERT_EQ(shown.size(), 2u);
    // The last message is still the refusal of 101, since accepting 99 reported nothing.
    EXPECT_EQ(ui.last(), "Param Number 1. The Value must be between 0 and 100");
    EXPECT_EQ(t.cell(M::C_Data_Segment, 2), "0x63,0x00,0x00,0x00");
    EXPECT_FALSE(w->grid(0)->onCellDoubleClick(M::C_Data_Segment, 1));  // no configuration: nothing opens
    EXPECT_EQ(shown.size(), 2u);

    auto& tt = w->core().table();
    tt.set(M::C_IP_Address, 2, "192.168.1.21");
    // Completes both rows so that OK accepts them. Row 1 also needs the connection fields below,
    // which the import filled for row 2 only.
    for (int r : {1, 2})
        for (int c : {M::C_Start_Input, M::C_Num_Input, M::C_Start_Output, M::C_Num_Output}) tt.set(c, r, "0");
    tt.set(M::C_Time_Poll, 1, "10");
    tt.set(M::C_Time_Poll, 2, "10");
    for (int c : {M::C_Instance_T_O, M::C_Conn_Point_T_O, M::C_Instance_O_T, M::C_Conn_Point_O_T}) tt.set(c, 1, "1");
    tt.set(M::C_Dim_Header_T_O, 1, "Default");
    tt.set(M::C_Dim_Header_O_T, 1, "Default");
    // Drops the earlier range message, so the next check sees only what this OK reports.
    ui.messages.clear();
    w->Btn_OKClick();
    EXPECT_TRUE(ui.errors().empty()) << ui.last();
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // Shows the window again after saving: both the bytes and the decoded configuration behind
    // them must come back, the value as the number 99.
    w->FormShow();
    EXPECT_EQ(w->core().table().cell(M::C_Data_Segment, 2), "0x63,0x00,0x00,0x00");
    // Stops here on a null configuration, since the next line dereferences it.
    ASSERT_NE(w->core().Config(2), nullptr);
    EXPECT_EQ(w->core().Config(2)->ListParamObject[0].Value, 99);
}

TEST_F(AppFixture, EtherNetIPPickerWithoutConnectionClosesItself) {
    start();
    auto* picker = forms().FEtherNEtIP_EDS;
    EXPECT_EQ(picker->windowTitle().toStdString(), "EtherNet/IP EDS Decode - Select the Connection to use");
    // The file name has to be set before FormShow, which reads the file. This one has a device
    // section but no connections.
    picker->EDS_FileName = dir.write("none.eds", "[Device]\nVendCode = 1;\n").string();
    picker->FormShow();
    // The picker does not close within FormShow; it starts a timer that does. The test calls the
    // timer's handler itself, so it needs no event loop or waiting.
    EXPECT_TRUE(picker->TClose->isActive());
    picker->TCloseTimer();
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ui.errors()[0], "Error!! No Valid Connection found\nThe EDS file has no [Connection Manager] section");
}
