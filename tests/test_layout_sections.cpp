// A project file of several sections is read section by section: one that does not fit its grid
// leaves the others as they stand in the file.
#include "core/UIOLinkSlave.h"
#include "editors/network/OPC_UA_Model.h"
#include "editors/network/UIEC_61850_Access.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvk;
using namespace tvk::test;

namespace {

using LayoutSectionsTest = EditorFixture;
using Editor = IOLinkSlaveEditor;

// Index rises by one per row from 60, so row r carries 60 + r - 1: the 512th row has 571 and the
// 513th has 572. These two numbers tell the last row a grid kept from the first one it left out.
std::string disabled_variables(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += "<row Enable=\"N\" Index=\"" + std::to_string(60 + i) + "\" Name=\"V\"/>";
    return rows;
}

// 600 variables, more than the grid's 512, then one process data input item.
std::string overfull_iolink_file() {
    // The Speed row stands behind the over-full block, so it reaches its grid only if reading goes
    // on past that block. Process_Data_Output stays a self-closed element, which the driver test
    // finds by its exact text and replaces.
    return "<IOLinkSlave><Variables>" + disabled_variables(600) +
           "</Variables><Process_Data><Process_Data_Input><row Enable=\"Y\" Name=\"Speed\" Length=\"8\" "
           "Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/></Process_Data_Input><Process_Data_Output/>"
           "</Process_Data></IOLinkSlave><!--SW_VERSION = 1.000-->";
}

// Unlike the rows of disabled_variables these copies are identical, so they suit cases where just
// the number of rows matters. An n of zero gives an empty string.
std::string times(int n, const std::string& row) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += row;
    return rows;
}

// Version comments that are put behind the root element of a file. The table below is built inside
// a function at its first call from a test, so these strings are already initialised when it uses
// them.
const std::string V1000 = "<!--SW_VERSION = 1.000-->", V1001 = "<!--SW_VERSION = 1.001-->",
                  V1003 = "<!--SW_VERSION = 1.003-->";

// An OPC UA client server element with its two variable lists.
std::string opc_server(const std::string& address, const std::string& reads, const std::string& writes) {
    // Address and rows go in unescaped, so callers pass text that is already valid XML. The read
    // list comes before the write list, which lets the table over-fill the first list of a server
    // and mark the second.
    return "<OPC_UA_Server Enable=\"1\" ServerAddress=\"" + address + "\"><OPC_UA_Variables><OPC_UA_Read_Var>" + reads +
           "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + writes + "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>";
}
// The name is pasted in without escaping, so it has to be free of double quotes, ampersands and
// opening angle brackets.
std::string opc_var(const std::string& name) { return R"(<Variable Enable="0" DisplayName=")" + name + R"("/>)"; }

// The project files of a window as a user may have them, its own file first. A window whose file
// holds two or more sections or lists has its first one over-full or broken and one marked row in
// every later one; a window of one section has a sound file with a marked row.
struct WindowFiles {
    // Serves both as the key for headless::Find_Check and as the name of the window's folder in
    // the temporary directory, so it must be spelt exactly as the driver lists it.
    const char* window;
    // The order matters: check_window takes the first entry as the file to read back, and its text
    // is what the .bak copy is compared with. Further entries are just put in place beside it, as
    // DNETM_Net.xml is for TFDefOffset.
    std::vector<std::pair<std::string, std::string>> files;
    // They are searched as plain substrings of the saved file. Where a window has several, each
    // needs its own spelling, such as MARK_W1, MARK_R2 and MARK_W2, or one surviving row could
    // stand in for a lost one.
    std::vector<std::string> marks;   // texts of the marked rows, each kept by an OK
    // False keeps the entry out of the test of later sections, but the byte-for-byte test still
    // runs it.
    bool sections = true;             // two or more sections or lists
};

// Both tests that walk all windows share this table. It is built once and handed out by reference,
// so the iterators taken from it stay valid for the whole run. A new window in the headless driver
// needs an entry here, or the byte-for-byte test stops at its name.
const std::vector<WindowFiles>& Window_Files() {
    // A section is over-filled by one row more than fits, as with 513, 257 or IEC_Max_Rows + 1
    // rows, or broken by a row that lacks attributes: the Modbus_Read row has just Enable and
    // IP_Address where the marked Modbus_Write row has the full set. In TFIEC_61850_Access the
    // over-full list is the second one, and the mark in the list before it must survive as well.
    // Line breaks inside attribute values are written as character references, because an XML
    // parser may turn raw ones into blanks.
    static const std::vector<WindowFiles> files = {
        {"TFBACnetAccess",
         {{"BACnet_Master_Access.xml", "<BACnet_Master_Access><BACnet_Read>" +
                                           times(513, R"(<row Enable="N" IP_Address_Slave_ID="1.2.3.4"/>)") +
                                           R"(</BACnet_Read><BACnet_Write><row Enable="N" IP_Address_Slave_ID="1.2.3.4" )"
                                           R"(Mnemonic="MARK_W"/></BACnet_Write></BACnet_Master_Access>)" + V1000}},
         {"MARK_W"}},
        {"TFBACnetSlaveSetAccess",
         {{"BACnet_Slave.xml", R"(<BACnet_to_Modbus><BACnet_in_Read><row Eng_Unit="95"/></BACnet_in_Read>)"
                               R"(<BACnet_in_Write><row Data_Type="Analog Value" Eng_Unit="95" Position="0" Bit="0" )"
                               R"(Length="4" Swap="N" Mnemonic="MARK_W"/></BACnet_in_Write></BACnet_to_Modbus>)" + V1000}},
         {"MARK_W"}},
        {"TFDNet", {{"DNETM_Net.xml", R"(<DNET_Net><row ID="1" NB_IN="1" NB_OUT="1" Mnemonic="MARK &amp; &lt;1&gt;"/></DNET_Net>)" + V1000}},
         {"MARK"}, false},
        {"TFDefOffset",
         {{"DNETM_DefOff.xml", R"(<Define_Offset><Nodo_DNET><ByteIN><row Offset="1"/></ByteIN><ByteOUT><row Offset="2" )"
                               R"(Mnemonic="MARK_OUT1"/></ByteOUT></Nodo_DNET><Nodo_DNET><ByteIN><row Offset="3" )"
                               R"(Mnemonic="MARK_IN2"/></ByteIN><ByteOUT><row Offset="4" Mnemonic="MARK_OUT2"/></ByteOUT>)"
                               R"(</Nodo_DNET></Define_Offset>)" + V1000},
          {"DNETM_Net.xml", R"(<DNET_Net><row ID="1" NB_IN="1" NB_OUT="1" Mnemonic=""/><row ID="2" NB_IN="1" NB_OUT="1" )"
                            R"(Mnemonic=""/></DNET_Net>)" + V1000}},
         {"MARK_OUT1", "MARK_IN2", "MARK_OUT2"}},
        {"TFEtherCATSlave",
         {{"EtherCAT_Slave.xml", "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" +
                                     times(257, R"(<row Enable="N" Type="INT" Length="2" Name="v"/>)") +
                                     R"(</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave><row Enable="N" Type="INT" )"
                                     R"(Length="2" Name="MARK_W" Position="0" BitStart="0" Mnemonic=""/>)"
                                     R"(</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>)" + V1000}},
         {"MARK_W"}},
        {"TFEtherNetIP_Master_Access",
         {{"EtherNetIP_Master_Rules.xml",
           R"(<EtherNetIP_Master_Access><row Enable="N" IP_Address="10.0.0.1"><TargetCong Size="1"/></row>)"
           R"(<row Enable="N" IP_Address="10.0.0.2"><TargetCong FileName="MARK_CONF.eds" Size="0" Format="" AO_Name="" )"
           R"(AO_SizeBit=""><ParamObjects/></TargetCong></row></EtherNetIP_Master_Access>)" + V1001}},
         {"MARK_CONF"}},
        {"TFIEC61850_Variables", {{"IEC61850_Variables.xml", R"(<IEC61850_Variables><row Enable="N" Name="MARK"/></IEC61850_Variables>)" + V1000}},
         {"MARK"}, false},
        {"TFIEC_61850_Access",
         {{"IEC_61850_Client.xml",
           R"(<IEC_68850_Client><List_ICD_Files><ICD_File Name="IED1" FileName="MARK_ICD.scd"/></List_ICD_Files>)"
           "<List_DA_Selected>" + times(IEC_Max_Rows + 1, R"(<DA_Item Index="0"/>)") +
           R"(</List_DA_Selected><List_DataSet_Selected><DataSet_Item Index="0" Reference="MARK_DS"><DataSet_List_DAs>)"
           R"(<DataSet_DA_Item bType="INT8" Reference="MARK_MEMBER"/></DataSet_List_DAs></DataSet_Item>)"
           R"(</List_DataSet_Selected></IEC_68850_Client>)" + V1000}},
         {"MARK_ICD", "MARK_DS", "MARK_MEMBER"}},
        {"TFIOLinkSlave",
         {{"IOLink_Slave.xml", "<IOLinkSlave><Variables>" + times(513, R"(<row Enable="N" Index="60"/>)") +
                                   R"(</Variables><Process_Data><Process_Data_Input><row Enable="N" Name="MARK_IN" )"
                                   R"(Length="8"/></Process_Data_Input><Process_Data_Output><row Enable="N" )"
                                   R"(Name="MARK_OUT" Length="8"/></Process_Data_Output></Process_Data></IOLinkSlave>)" + V1000}},
         {"MARK_IN", "MARK_OUT"}},
        {"TFMQTT_Set_Topic",
         {{"MQTT_Set_Topic.xml", R"(<MQTT_Set_Topic><MQTT_Publish><row Retained="N" QoS="0" DataType="Int" Dimension="1" )"
                                 R"(Position="0" Mnemonic=""/></MQTT_Publish><MQTT_Subscribe><row Topic="MARK_SUB" )"
                                 R"(Retained="N" QoS="0" DataType="Int" Dimension="1" Position="0" )"
                                 R"(Template="$VALUE$&#13;&#10;" Mnemonic=""/></MQTT_Subscribe></MQTT_Set_Topic>)" + V1000}},
         {"MARK_SUB"}},
        {"TFModbus_TCP_Master_Set_Access",
         {{"ModbusTCPM_SetAccess.xml",
           R"(<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable="N" IP_Address="1.2.3.4"/></Modbus_Read>)"
           R"(<Modbus_Write><row Enable="N" IP_Address="1.2.3.4" Port="502" Slave_ID="1" Type="Coil Status" Address="0" )"
           R"(NPoint="1" PollTime="1" OnChange="N" MaxError="0" Position="0" Bit="0" Mnemonic="MARK_W"/></Modbus_Write>)"
           R"(</PROFINET_Master_to_Modbus_TCP_Master>)" + V1000}},
         {"MARK_W"}},
        {"TFOPC_UA_Client_Access",
         {{"OPC_UA_Client.xml", "<OPC_UA_Client><OPC_UA_Server_List>" +
                                    opc_server("opc.tcp://one", times(OPC_UA_Max_Vars + 1, opc_var("r")), opc_var("MARK_W1")) +
                                    opc_server("opc.tcp://two", opc_var("MARK_R2"), opc_var("MARK_W2")) +
                                    "</OPC_UA_Server_List></OPC_UA_Client>"}},
         {"MARK_W1", "MARK_R2", "MARK_W2"}},
        {"TFOPC_UA_Server_Access",
         {{"OPC_UA_Server.xml", R"(<OPC_UA_Server><OPC_UA_Server_Variables><row Enable="N" Type="Int32" Position="0" )"
                                R"(Length="4" Name="MARK" ReadWrite="Read" Mnemonic=""/></OPC_UA_Server_Variables></OPC_UA_Server>)" + V1000}},
         {"MARK"}, false},
        {"TFParGen", {{"ParGen.xml", "<Par_Gen><Eth_Conn_Device_Name>MARK</Eth_Conn_Device_Name></Par_Gen>" + V1000}}, {"MARK"}, false},
        {"TFReceiveCAN", {{"CAN_Rec_Frames.xml", R"(<Receive_Frames><row Enable="N" COBID="1" Mnemonic="MARK"/></Receive_Frames>)" + V1000}},
         {"MARK"}, false},
        {"TFReceiveJ1939", {{"J1939_Rec_Frames.xml", R"(<Receive_J1939><row DP="0" PGN="1" SA="2" Mnemonic="MARK"/></Receive_J1939>)" + V1000}},
         {"MARK"}, false},
        {"TFReceiveNMEA",
         {{"NMEA_Rec_Frames.xml", R"(<Receive_NMEA_2000><row PGN="127250" SA="2" Mnemonic="MARK"/></Receive_NMEA_2000>)" + V1000}},
         {"MARK"}, false},
        {"TFS7_Protocol_Set_Access",
         {{"S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read>" + times(513, R"(<row Enable="N" PLC_Address="1.2.3.4"/>)") +
                                  R"(</S7_Protocol_Read><S7_Protocol_Write><row Enable="N" PLC_Address="1.2.3.4" )"
                                  R"(Mnemonic="MARK_W"/></S7_Protocol_Write></S7_Protocol>)" + V1000}},
         {"MARK_W"}},
        {"TFSNMPManagerAccess",
         {{"SNMP_Manager.xml", R"(<SNMP_Agent_Access><row Enable="N" IP_Address="1.2.3.4" Mnemonic="MARK"/></SNMP_Agent_Access>)" + V1000}},
         {"MARK"}, false},
        {"TFSNMP_Trap_Access",
         {{"SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + times(257, R"(<row Enable="N" Community_Name="x"/>)") +
                                R"(</SNMP_Trap_Read><SNMP_Trap_Write><row Enable="N" Community_Name="x" )"
                                R"(Description="MARK_W"/></SNMP_Trap_Write></SNMP_Trap>)" + V1000}},
         {"MARK_W"}},
        {"TFSetAccess",
         {{"ModbusM_SetAccess.xml",
           R"(<EtherNetIP_to_Modbus><Modbus_Read><row Enable="N" Slave_ID="1"/></Modbus_Read><Modbus_Write><row Enable="N" )"
           R"(Slave_ID="1" Type="Coil Status" Address="0" NPoint="1" PollTime="1" OnChange="N" MaxError="0" Position="0" )"
           R"(Bit="0" Mnemonic="MARK_W"/></Modbus_Write></EtherNetIP_to_Modbus>)" + V1001}},
         {"MARK_W"}},
        {"TFSet_PDO_Access",
         {{"PDO_CANopen.xml", R"(<PDO_CANopen><Receive_PDO><row Dimension="1"/></Receive_PDO><Transmit_PDO><row COB-ID="0x181" )"
                              R"(Dimension="1" Address_B1="0" Address_B2="None" Address_B3="None" Address_B4="None" )"
                              R"(Address_B5="None" Address_B6="None" Address_B7="None" Address_B8="None" Send_Time="100" )"
                              R"(On_Change="N" Mnemonic="MARK_W"/></Transmit_PDO></PDO_CANopen>)" + V1003}},
         {"MARK_W"}},
        {"TFSet_SDO_Client_Access",
         {{"SDO_Client_CANopen.xml",
           R"(<SDO_Client_CANopen><SDO_Read><row Index="4096"/></SDO_Read><SDO_Write><row Device_ID="1" Index="4096" )"
           R"(SubIndex="1" NByte="1" Poll_Time="100" On_Change="N" Address_B1="0" Address_B2="None" Address_B3="None" )"
           R"(Address_B4="None" Mnemonic="MARK_W"/></SDO_Write></SDO_Client_CANopen>)" + V1003}},
         {"MARK_W"}},
        {"TFSet_SDO_Server_Access",
         {{"SDO_Server_CANopen.xml",
           R"(<SDO_Server_CANopen><SDO_Read><row SubIndex="1"/></SDO_Read><SDO_Write><row Index="8192" SubIndex="1" )"
           R"(NByte="1" Address_B1="0" Address_B2="None" Address_B3="None" Address_B4="None" Mnemonic="MARK_W"/>)"
           R"(</SDO_Write></SDO_Server_CANopen>)" + V1003}},
         {"MARK_W"}},
        {"TFTLS_Server_Known_Cert",
         {{"TLS_Known_Cert.xml", R"(<TLS_Server_Known_Cert><row Enable="N" Certificate="c&#13;&#10;" Mnemonic="MARK"/>)"
                                 R"(</TLS_Server_Known_Cert>)" + V1000}},
         {"MARK"}, false},
        {"TFTransmitCAN", {{"CAN_Send_Frames.xml", R"(<Transmit_Frames><row Enable="N" COBID="1" Mnemonic="MARK"/></Transmit_Frames>)" + V1000}},
         {"MARK"}, false},
        {"TFTransmitJ1939",
         {{"J1939_Send_Frames.xml", R"(<Transmit_J1939><row Priority="3" DP="0" PGN="1" SA="2" Mnemonic="MARK"/></Transmit_J1939>)" + V1000}},
         {"MARK"}, false},
        {"TFTransmitNMEA",
         {{"NMEA_Send_Frames.xml",
           R"(<Receive_NMEA_2000><row Priority="3" PGN="127250" SA="2" TP_NByte="8" Mnemonic="MARK"/></Receive_NMEA_2000>)" + V1000}},
         {"MARK"}, false},
    };
    return files;
}

// Opens the window's core on its own configuration folder with the files in place, as the
// headless driver does, and presses OK; true when the file was saved.
struct WindowRun {
    // Full path including the window's folder, so callers can read the file and append ".bak"
    // without knowing Conf_Dir.
    std::filesystem::path own;   // the window's own file
    // Also false when the driver has no check under the window's name.
    bool saved = false;
};

// Each window gets a folder of its own below dir, so files of different windows cannot mix. With
// writeFiles false the folder is used as the previous run left it, which is how a test reopens
// what the window itself saved.
WindowRun check_window(const TempDir& dir, const WindowFiles& w, bool writeFiles) {
    Conf_Dir = dir / w.window;
    // Runs after Conf_Dir has changed, so that the file paths follow the new folder; in the other
    // order the window would still work on the previous one.
    Set_Files();
    if (writeFiles)
        for (const auto& [name, text] : w.files) dir.write(std::string(w.window) + "/" + name, text);
    // The lookup may yield nothing, so the result is tested before the call in the return below.
    const headless::Check_Fn check = headless::Find_Check(w.window);
    return {Conf_Dir / w.files.front().first, check && check()};
}

// The closing quote is part of the search: a message counts when it names the copy in quotes, as
// in "IOLink_Slave.xml.bak". An empty list gives false.
bool names_bak(const std::vector<std::string>& errors) {
    return std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find(".bak\"") != std::string::npos; });
}

}  // namespace

// Every window whose file holds several sections or lists reads each of them whatever an earlier
// one held: after OK the marked rows of the later ones are all saved, one message names what was
// left out with the copy that keeps it, and that copy holds the file as it was.
TEST_F(LayoutSectionsTest, EveryLaterSectionIsReadAndSavedAfterOneThatDidNotFit) {
    for (const WindowFiles& w : Window_Files()) {
        if (!w.sections) continue;
        SCOPED_TRACE(w.window);
        // All windows share one FakeUi, so without this a message from an earlier window could
        // satisfy the check for the .bak name.
        ui.messages.clear();
        const WindowRun run = check_window(dir, w, true);
        // Stops the test here, since without a save the file still holds the input text and the
        // marks would be found in it anyway.
        ASSERT_TRUE(run.saved);
        EXPECT_TRUE(names_bak(ui.errors()));
        const std::string saved = read_file(run.own);
        for (const std::string& mark : w.marks) EXPECT_NE(saved.find(mark), std::string::npos) << mark;
        // The suffix is appended to the whole name, giving X.xml.bak, and the copy is compared
        // with the text from the table, including the rows that did not fit.
        EXPECT_EQ(read_file(run.own.string() + ".bak"), w.files.front().second);
    }
}

// Every window the headless driver names: a file the window wrote itself, opened and OK'd again,
// gives the same bytes, with nothing to report and no further copy.
TEST_F(LayoutSectionsTest, AFileTheWindowWroteComesBackByteForByte) {
    // Three runs per window. The first opens the table's file, which may be over-full or laid out
    // differently from the window's own output; the second opens what the first saved; the third
    // must reproduce the bytes of the second. Messages from the first two runs do not count.
    const auto& table = Window_Files();
    for (const std::string& name : headless::Check_Names()) {
        SCOPED_TRACE(name);
        // The entry holds a C string, but the other side is a std::string, so the texts are
        // compared and not the pointers.
        const auto w = std::find_if(table.begin(), table.end(), [&](const WindowFiles& f) { return f.window == name; });
        // Has to be fatal, because the iterator is dereferenced in the next step.
        ASSERT_NE(w, table.end()) << "every window has its files in the table";
        ASSERT_TRUE(check_window(dir, *w, true).saved);
        const WindowRun first = check_window(dir, *w, false);
        // A copy left by the earlier runs must go, or the last check could not tell it from a new
        // one. Removing a file that does not exist is no error here.
        std::filesystem::remove(first.own.string() + ".bak");
        const std::string written = read_file(first.own);
        // Guards against a hollow success: a window that dropped its rows and saved an empty list
        // would also give the same bytes twice.
        for (const std::string& mark : w->marks) EXPECT_NE(written.find(mark), std::string::npos) << mark;
        ui.messages.clear();
        ASSERT_TRUE(check_window(dir, *w, false).saved);
        EXPECT_EQ(read_file(first.own), written);
        EXPECT_FALSE(names_bak(ui.errors()));
        EXPECT_FALSE(std::filesystem::exists(first.own.string() + ".bak"));
    }
    // The loop shows that each name of the driver has an entry; with equal counts, and no name
    // listed twice, no entry is left over.
    EXPECT_EQ(table.size(), headless::Check_Names().size()) << "no window in the table that the driver does not name";
}

// Uses the editor directly instead of the driver, so the grids can be inspected between loading
// and saving.
TEST_F(LayoutSectionsTest, SectionsAfterAnOverfullOneAreStillShownAndTheSaveKeepsTheBak) {
    const std::string file = overfull_iolink_file();
    dir.write("IOLink_Slave.xml", file);
    Editor ed;
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("\"Variables\""), std::string::npos) << ui.errors()[0];
    // The last row of the grid is filled from the file's row of the same number. With 512 rows
    // that is Index 60 + 512 - 1 = 571, so the grid is full to its end and the surplus was cut
    // from the tail.
    EXPECT_EQ(ed.ACG_Variable().cell(Editor::V_Index, Editor::Rule_Rows), std::to_string(60 + Editor::Rule_Rows - 1));
    EXPECT_EQ(ed.ACG_ProcessData_In().cell(Editor::PD_Name, 1), "Speed");
    EXPECT_EQ(ed.ACG_ProcessData_In().cell(Editor::PD_Length, 1), "8");

    ASSERT_TRUE(ed.OK());
    // The copy must hold all 600 variables, since the saved file has lost those beyond the grid.
    EXPECT_EQ(read_file(dir / "IOLink_Slave.xml.bak"), file);
    const std::string saved = read_file(File_IOLink_Slave);
    // The tag and the row are searched as one string, which shows that Speed was saved as the
    // first row of its own section and not merely somewhere in the file.
    EXPECT_NE(saved.find("<Process_Data_Input><row Enable=\"Y\" Name=\"Speed\" Length=\"8\""), std::string::npos);
    EXPECT_EQ(saved.find("Index=\"572\""), std::string::npos);   // the 513th variable was not shown, so not kept

    // The saved file loads whole: no message, no further copy.
    ui.messages.clear();
    // The copy from the first save is removed so that the last line of the test can show that the
    // second save made none.
    std::filesystem::remove(dir / "IOLink_Slave.xml.bak");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(ed.OK());
    EXPECT_FALSE(std::filesystem::exists(dir / "IOLink_Slave.xml.bak"));
}

// Every kind of section that does not fit, before and between sections that do: one message
// names each failing section, and every other section is read.
TEST_F(LayoutSectionsTest, OneMessageNamesEachSectionThatDidNotFit) {
    // A minimal editor with three grids and one section for each, so that failures can be combined
    // freely without the rules of a real window.
    struct Three : RuleEditor {
        Three() {
            // Three table rows include row 0, which takes no data, so each grid has room for rows
            // 1 and 2 and a third row in the file is already too many.
            for (const char* n : {"A", "B", "C"}) grids.push_back({n, CellTable(3, std::vector<ColumnSpec>(2)), -1, 1});
        }
        void Set_Lang() override {}
        // Accepts whatever the grids hold, so OK depends on loading and saving alone.
        bool Controllo_dati() override { return true; }
        // Borrows the path of an existing window; the cases therefore have to write
        // CAN_Rec_Frames.xml.
        std::filesystem::path File() const override { return File_CAN_Rec_Frames; }
        const FileLayout* Layout() const override {
            // Static, because the caller gets a pointer to it that must outlive this call. The
            // sections First, Second and Third go to grids 0, 1 and 2, each with attribute V in
            // column 1.
            static const FileLayout l{"Root", "", {{{"First"}, 0, 1, {{1, "V", false}}, true},
                                                   {{"Second"}, 1, 1, {{1, "V", false}}, true},
                                                   {{"Third"}, 2, 1, {{1, "V", false}}, true}}};
            return &l;
        }
    };
    const std::string ok = "<row V=\"x\"/>";
    struct Case {
        const char* what;
        // An empty string leaves the element out of the file altogether, which is how the case of
        // the missing section is made.
        std::string first, second, third;   // the sections' elements
        // Fragments that must all occur in the single message. An empty list means that no message
        // may appear, and such a case ends before the save.
        std::vector<const char*> named;     // what the one message names
        // Counts what is shown, not what the file holds: three rows in First give 2. A section
        // that breaks off at a bad row keeps the rows before it, so Second with a good row and an
        // empty one gives 1.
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
        // A new editor for each case, so no row of the previous case can remain in its grids.
        Three ed;
        ed.Show();
        // Both data rows of each grid are checked, the empty ones too. For counts {2, 1, 2} row 2
        // of grid B has to be blank while A and C hold "x" in both rows.
        for (int g = 0; g < 3; ++g)
            for (int r = 1; r <= 2; ++r) EXPECT_EQ(ed.grids[g].table.cell(1, r), r <= c.rows[g] ? "x" : "") << g << r;
        if (c.named.empty()) {
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        // One error even when two sections fail; the fragments are then looked for in that same
        // text.
        ASSERT_EQ(ui.errors().size(), 1u);
        for (const char* n : c.named) EXPECT_NE(ui.errors()[0].find(n), std::string::npos) << ui.errors()[0];
        ASSERT_TRUE(ed.OK());
        EXPECT_TRUE(std::filesystem::exists(dir / "CAN_Rec_Frames.xml.bak"));
        // Clears the copy for the next case, whose own save has to create it again.
        std::filesystem::remove(dir / "CAN_Rec_Frames.xml.bak");
    }
}

// The same file through the headless driver: the message, then the save. Two sections that do not
// fit make one message of two lines, printed on one line.
TEST_F(LayoutSectionsTest, TheDriverShowsTheMessageAndSaves) {
    dir.write("IOLink_Slave.xml", overfull_iolink_file());
    HeadlessResult r = run_headless({"check", "TFIOLinkSlave", dir.path().string()}, dir / "exe");
    // A section that did not fit is reported but does not make the run fail, as long as the file
    // could be saved.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    // The doubled backslash in the expected text stands for a backslash and the letter n as
    // printed: the driver writes a line break inside a message in this form, so that one message
    // stays one output line.
    EXPECT_EQ(r.lines[0], "message: \"Variables\" holds more rows than the 512 the window can show: the rows beyond "
                          "are not shown and will not be saved\\nSaving first copies the file as it stands to "
                          "\"IOLink_Slave.xml.bak\", which keeps what is not shown.");
    EXPECT_EQ(r.lines[1], "saved");
    EXPECT_EQ(read_file(dir / "IOLink_Slave.xml.bak"), overfull_iolink_file());
    EXPECT_NE(read_file(dir / "IOLink_Slave.xml").find("Name=\"Speed\""), std::string::npos);

    std::string outputs;
    // One row more than the 512 the grid can show, so the last section now fails along with the
    // first.
    for (int i = 0; i < 513; ++i) outputs += "<row Enable=\"N\" Name=\"O\" Length=\"1\"/>";
    std::string file = overfull_iolink_file();
    // 22 is the length of the self-closed tag that is searched for, so exactly this tag gives way
    // to the filled element. The number has to change along with the tag text.
    file.replace(file.find("<Process_Data_Output/>"), 22, "<Process_Data_Output>" + outputs + "</Process_Data_Output>");
    // The run above has saved a shortened file under this name, so the over-full one has to be
    // written again.
    dir.write("IOLink_Slave.xml", file);
    r = run_headless({"check", "TFIOLinkSlave", dir.path().string()}, dir / "exe");
    ASSERT_EQ(r.lines.size(), 2u);
    // The fragment spans the join of the two lines: the end of the report on Variables, the
    // printed line break, then the start of the report on Process_Data_Output. This fixes their
    // order as that of the file.
    EXPECT_NE(r.lines[0].find("be saved\\n\"Process_Data_Output\" holds more rows"), std::string::npos) << r.lines[0];
    EXPECT_EQ(r.lines[1], "saved");
}

// A writer streams each block of rows into its place: the file holds exactly the bytes of the
// same rows added to the document one by one (write_rows), for rows under the root, nested
// sections that share a parent, empty sections, check boxes, texts to escape and control
// characters (every byte value once), attributes made from their cell, and around other
// content of the document.
TEST_F(LayoutSectionsTest, StreamedRowsGiveTheBytesOfTheDocumentForm) {
    // Column 0 is bound to no attribute, column 1 is the check box, column 2 the key and column 3
    // free text.
    std::vector<ColumnSpec> cols(4);
    cols[1].kind = CellKind::Check;
    // Both tables have the same shape. The empty one has a blank key already in row 1, so it
    // covers a section that gets no rows.
    CellTable full(6, cols), empty(6, cols);
    full.set(1, 1, "Y");
    full.set(2, 1, "a&b <c> \"d\" 'e'");
    // The literal is split after the control character because the b of "bell" would otherwise be
    // read as another hexadecimal digit.
    full.set(3, 1, std::string("tab\there\x01" "bell\r\nline"));
    full.set(1, 2, "N");
    full.set(2, 2, "two");
    full.set(2, 3, "three");
    std::string every;
    // Starts at 1, as a zero byte would end a C string. Bytes from 128 up are not valid UTF-8 in
    // this sequence, so both writers must treat malformed text alike; two well-formed characters
    // follow them.
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    full.set(3, 3, every + "\xC3\xA9\xE2\x82\xAC");
    full.set(2, 4, " ");   // a key of blanks ends the list here
    full.set(2, 5, "beyond");
    // Shares column 2 with Key but passes the cell through a function first. The key "two" becomes
    // <two&>, which still has to be escaped when it is written.
    AttrBinding made{2, "Made"};
    made.written = [](const std::string& key) { return "<" + key + "&>"; };
    const std::vector<AttrBinding> attrs = {{1, "Enable"}, {2, "Key"}, {3, "Text"}, made};
    using Place = std::vector<std::string>;   // the element path below the root; empty: the root
    // The order inside a layout is part of the test. The third has two sections under one parent
    // P; the fourth puts rows into P, then more into a child of P, and then comes back to P with
    // the empty table.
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
        // Both forms run through the same steps and differ in one call, so any difference in the
        // bytes comes from how the rows were written.
        auto build = [&](bool streamed) {
            ProjectWriter w("Root", "SW_VERSION = 1.000");
            // Content before and after the rows, with characters to escape, shows that streamed
            // blocks land in the right place and leave the rest of the document as it was.
            w.root().append_attribute("Kind").set_value("x&y");
            w.root().append_child("Before").append_attribute("v").set_value("<1>");
            for (const auto& [place, table] : layout) {
                pugi::xml_node node = w.root();
                // Takes an existing child before it appends one, so In and Out share a single P
                // instead of getting one each.
                for (const auto& name : place) node = node.child(name.c_str()) ? node.child(name.c_str()) : node.append_child(name.c_str());
                // The key is in column 2 and reading starts at row 1; with KeyEnd::Blank the blank
                // key in row 4 ends the list, so rows 1 to 3 are written.
                if (streamed) w.add_rows(node, *table, 2, attrs, KeyEnd::Blank, 1);
                else write_rows(node, *table, 2, attrs, KeyEnd::Blank, 1);
            }
            w.root().append_child("After").text().set("t");
            // The two forms go to separate files, such as f0d.xml and f0s.xml, so the second read
            // cannot pick up the result of the first.
            const auto file = dir / ("f" + std::to_string(n) + (streamed ? "s" : "d") + ".xml");
            w.save(file);
            return read_file(file);
        };
        const std::string document = build(false);
        EXPECT_EQ(build(true), document);
        // Equal bytes alone would also come out if both forms ran past the end of the list, so the
        // row behind the blank key is checked for by itself.
        EXPECT_EQ(document.find("beyond"), std::string::npos);
        // Compares addresses, not contents: the literal texts below are expected where the first
        // block is the full table, which leaves out the layout that has just the empty one.
        if (layout.front().second == &full) {
            // Fixes the escaping itself: the tab, CR and LF become character references, the
            // control character 1 becomes the replacement character, and a closing angle bracket
            // and single quotes stay as they are.
            EXPECT_NE(document.find("Key=\"a&amp;b &lt;c> &quot;d&quot; 'e'\" Text=\"tab&#09;here\xEF\xBF\xBD" "bell&#13;&#10;line\""),
                      std::string::npos)
                << document;
            EXPECT_NE(document.find("Made=\"&lt;two&amp;>\""), std::string::npos) << document;
        }
        ++n;
    }
}
