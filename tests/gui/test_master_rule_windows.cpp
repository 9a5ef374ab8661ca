// The Modbus serial, Modbus TCP and S7 master-rule windows offscreen: shown on a fixture file,
// edited, refused with the check's message while a cell is bad, then saved.
#include "AppFixture.h"
#include "GridInput.h"

#include "platform/AtomicFile.h"
#include "shell/ULanguage.h"
#include "shell/ui/FormsAll.h"
#include "support/WellFormed.h"

#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

namespace {

std::string header(GridView* v, int viewCol) {
    return v->cellModel()->headerData(viewCol, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

std::string hint(GridView* v, int viewCol) {
    return v->cellModel()->headerData(viewCol, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString();
}

// What a shown window is given to do, and what it then saw.
struct Road {
    std::string file;          // the fixture's bytes
    std::string errors;        // the error shown by the first OK
    bool stayedOpen = false;   // the first OK left the window open
    bool accepted = false;     // the second OK closed the window
};

}  // namespace

TEST_F(AppFixture, SerialModbusWindowShowsEditsRefusesAndSaves) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    const std::string fixture =
        "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"3\" Type=\"Holding Register\" Address=\"100\" "
        "NPoint=\"4\" PollTime=\"500\" MaxError=\"0\" Position=\"10\" Bit=\"\" Mnemonic=\"Tank\"/></Modbus_Read>"
        "</EtherNetIP_to_Modbus>";
    write_file_atomic(File_ModbusM_SetAccess, fixture);
    TFSetAccess* w = forms().FSetAccess;
    Road seen;
    onShow = [&](TVKForm*) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Set Modbus Access");
        EXPECT_EQ(w->size(), QSize(1040, 337));
        EXPECT_EQ(w->pages()->currentIndex(), 0);
        EXPECT_EQ(w->pages()->tabText(1).toStdString(), "Modbus Write");
        GridView* read = w->ACG_Modbus_Read();
        EXPECT_EQ(read->cellModel()->columnCount(), 13);   // the Topic column is hidden
        EXPECT_EQ(header(read, 12), "Mnemonic");
        EXPECT_EQ(hint(read, 12), "Insert the Description of Modbus Rule");
        EXPECT_EQ(w->core().grids[0].table.cell(13, 1), "Tank");
        EXPECT_EQ(w->core().grids[0].table.cell(10, 1), "N");   // absent Swap
        emit read->clicked(read->cellModel()->index(2, 0));   // a click on a row number selects its row
        EXPECT_EQ(read->selectionModel()->selectedIndexes().size(), 13);
        EXPECT_EQ(w->core().grids[0].table.Row, 3);
        type(read, 1, 5, "126");
        w->Btn_OKClick();
        seen.errors = ui.errors().empty() ? "" : ui.errors().back();
        seen.stayedOpen = w->result() != QDialog::Accepted;
        seen.file = read_file(File_ModbusM_SetAccess);
        type(read, 1, 5, "125");
        w->Btn_OKClick();
        seen.accepted = w->result() == QDialog::Accepted;
        return w->result();
    };
    EXPECT_EQ(w->ShowModal(), QDialog::Accepted);
    EXPECT_EQ(seen.errors, "Error row 1!! [Modbus Read] NPoint must be between 1 and 125");
    EXPECT_EQ(seen.file, fixture);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_TRUE(seen.accepted);
    EXPECT_EQ(read_file(File_ModbusM_SetAccess),
              "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"3\" Type=\"Holding Register\" "
              "Address=\"100\" NPoint=\"125\" PollTime=\"500\" MaxError=\"0\" Position=\"10\" Bit=\"\" Swap=\"N\" "
              "SwapWord=\"N\" Index_Topic=\"\" Mnemonic=\"Tank\"/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>"
              "<!--SW_VERSION = 1.001-->");
    expect_well_formed(File_ModbusM_SetAccess);
}

TEST_F(AppFixture, ModbusTcpWindowOpensFromItsButtonAndSaves) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    TFModbus_TCP_Master_Set_Access* w = forms().FModbus_TCP_Master_Set_Access;
    Road seen;
    onShow = [&](TVKForm*) {
        EXPECT_EQ(w->size(), QSize(1150, 337));
        EXPECT_EQ(w->Btn_CopyRow->text().toStdString(), "Copy Row");
        w->pages()->setCurrentIndex(1);
        GridView* write = w->ACG_Modbus_Write();
        EXPECT_EQ(header(write, 2), "Slave IP Address");
        const CellTable& t = w->core().grids[1].table;
        EXPECT_EQ(t.column(12).items->size(), 1500u);
        for (auto [c, v] : {std::pair{2, "192.168.1.256"}, {3, "502"}, {4, "1"}, {5, "Coil Status"}, {6, "0"}, {7, "8"},
                            {8, "0"}, {11, "0"}, {12, "0"}, {13, "0"}})
            type(write, 1, c, v);
        w->Btn_OKClick();
        seen.errors = ui.errors().empty() ? "" : ui.errors().back();
        seen.stayedOpen = w->result() != QDialog::Accepted;
        seen.file = std::filesystem::exists(File_ModbusTCPM_SetAccess) ? "written" : "";
        type(write, 1, 2, "192.168.1.25");
        w->Btn_OKClick();
        seen.accepted = w->result() == QDialog::Accepted;
        return w->result();
    };
    main().Btn_Click("Btn_Modbus_Set_Access");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], w);
    EXPECT_EQ(seen.errors, "Error row 1!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");
    EXPECT_EQ(seen.file, "");
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_TRUE(seen.accepted);
    EXPECT_EQ(read_file(File_ModbusTCPM_SetAccess),
              "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/><Modbus_Write><row Enable=\"Y\" "
              "IP_Address=\"192.168.1.25\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"8\" "
              "PollTime=\"0\" OnChange=\"\" OnCMD=\"\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Swap=\"\" SwapWord=\"\" "
              "Mnemonic=\"\"/></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.000-->");
    expect_well_formed(File_ModbusTCPM_SetAccess);
}

TEST_F(AppFixture, S7WindowOpensFromItsButtonRefusesTheEleventhPlcAndSaves) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    std::string rows;
    for (int i = 1; i <= 11; ++i)
        rows += "<row Enable=\"Y\" PLC_Address=\"10.0.0." + std::to_string(i) +
                "\" PLC_Port=\"102\" PLC_Type=\"S71500\" Rack=\"0\" Slot=\"1\" Data_Type=\"Real\" Data_Identifier=\"DB\" "
                "DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"100\" Position=\"" +
                std::to_string(4 * i) + "\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>";
    const std::string fixture = "<S7_Protocol><S7_Protocol_Read>" + rows + "</S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>";
    write_file_atomic(File_S7_Protocol, fixture);
    TFS7_Protocol_Set_Access* w = forms().FS7_Protocol_Set_Access;
    Road seen;
    onShow = [&](TVKForm*) {
        EXPECT_EQ(w->windowTitle().toStdString(), "S7comm Access");
        EXPECT_EQ(w->size(), QSize(1350, 337));
        GridView* read = w->ACG_S7_Read();
        EXPECT_EQ(read->cellModel()->columnCount(), 19);
        EXPECT_EQ(header(read, 5), "Rack");
        EXPECT_EQ(hint(read, 6), "Insert the Slot number (0..31)");
        w->Btn_OKClick();
        seen.errors = ui.errors().empty() ? "" : ui.errors().back();
        seen.stayedOpen = w->result() != QDialog::Accepted;
        seen.file = read_file(File_S7_Protocol);
        type(read, 11, 2, "10.0.0.1");   // the eleventh rule goes to the first PLC
        w->Btn_OKClick();
        seen.accepted = w->result() == QDialog::Accepted;
        return w->result();
    };
    main().Btn_Click("Btn_S7_Protocol_Access");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(seen.errors, "Error row 11!! [S7comm Read] Device support 10 connection");
    EXPECT_EQ(seen.file, fixture);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_TRUE(seen.accepted);
    const std::string saved = read_file(File_S7_Protocol);
    EXPECT_NE(saved.find("PLC_Address=\"10.0.0.1\" PLC_Port=\"102\" PLC_Type=\"S71500\" Rack=\"0\" Slot=\"1\" "
                         "Data_Type=\"Real\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" "
                         "PLC_Bit=\"0\" PollTime=\"100\" Position=\"44\""),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("10.0.0.11"), std::string::npos);
    expect_well_formed(File_S7_Protocol);
}
