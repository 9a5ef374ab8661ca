// Every writer of an XML file, over texts that XML 1.0 cannot carry: a file written by hand holds
// one in each of its text fields; opened and OK'd (or generated from), the file written passes
// xmllint, holds U+FFFD in place of each, and reads back to the same bytes.
#include "core/UIOLinkSlaveIODD.h"
#include "editors/fieldbus/UEtherCAT_ESI_File.h"
#include "editors/fieldbus/UProfinetXML.h"
#include "shell/Headless.h"
#include "shell/Settings.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"
#include "support/WellFormed.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

// A text field of a hand-made file: "%B%" stands for "x" followed by one of these, as the file
// holds it.
constexpr const char* Mark = "%B%";

// One kind of text that XML 1.0 cannot carry, in the form it has inside a file, with the number of
// replacement characters expected for it.
struct Bad_Text {
    const char* what;
    const char* in_file;
    int replaced;   // U+FFFD characters in its place
};
// The first two are character references, which the parser has to resolve before the bad character
// appears; the others are raw bytes that break UTF-8. In the last, both bytes of the cut character
// are replaced one by one, hence 2.
const Bad_Text Bad_Texts[] = {
    {"control character", "&#x1;", 1},
    {"escape character", "&#x1B;", 1},
    {"lone continuation byte", "\x80", 1},
    {"cut two-byte character", "\xD0", 1},
    {"cut three-byte character", "\xE2\x82", 2},
};

// Builds the text expected in the written file: the leading "x" kept, then U+FFFD in its UTF-8
// form of three bytes. For the cut three-byte character that makes 1 + 2 * 3 = 7 bytes.
std::string replaced(const Bad_Text& b) {
    std::string s = "x";
    for (int i = 0; i < b.replaced; ++i) s += "\xEF\xBF\xBD";
    return s;
}

// The search goes on one byte after each hit, so overlapping hits would count separately. The
// texts counted here do not overlap: a replaced text begins with "x" and holds no other, and the
// marks in the files stand apart.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Works on its own copy, so the same case can be filled with the next bad text. With the control
// character, Name="%B%" becomes Name="x&#x1;".
std::string with_bad(std::string text, const Bad_Text& b) {
    const std::string bad = std::string("x") + b.in_file;
    // The search resumes behind the inserted bytes, so they are not scanned again.
    for (size_t at = text.find(Mark); at != std::string::npos; at = text.find(Mark, at + bad.size()))
        text.replace(at, std::string(Mark).size(), bad);
    return text;
}

struct Hand_File {
    // May climb out with "../", as the settings file does, since that one lies in the program
    // folder above "conf".
    std::string name;    // below the configuration folder
    std::string bytes;   // with Mark in each text field
};

// One writer together with the input it needs and the result expected of it. The test takes one of
// three paths: a refusal is checked first, then a generated file, and otherwise the file is
// written, counted and read back.
struct Writer_Case {
    const char* writer;
    // The order matters: the marks in the first file are counted against the file written, and
    // further files only supply input.
    std::vector<Hand_File> files;        // the first is the one the writer writes again
    // Kept as a function because it has to start after the files are in place, and runs a second
    // time for the read-back.
    std::function<bool()> run;           // opens and OKs, or generates; true when a file was written
    std::string written;                 // the file written, below the configuration folder
    // Such an output is not the writer's own input, so it is not read back.
    bool generated = false;              // an output file: well-formed and holding the texts
    // When this is not empty, run must return false, show exactly this message and leave no file
    // behind.
    std::string refusal;                 // the writer's check refuses such texts with this message
};

// Fixed, because the package is made with it and the expected file name is derived from it; the
// two must agree.
const IODD_Date Iodd_Date{2026, 12, 20};

// Finds the check registered under a window's name and runs it. An unknown name gives false, so a
// misspelt one fails as "not written" instead of crashing on an empty function.
bool check(const char* window) {
    const auto fn = headless::Find_Check(window);
    return fn && fn();
}

// The program folder (with the settings file and the IODD folder) and the configuration folder
// "conf" below it.
struct XmlSafeWriters : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    // Shared state is reset first, since the folders set afterwards are globals too. Set_Files
    // comes last, when both folders are known, and the test calls it again after it sets Conf_Dir
    // anew.
    void SetUp() override {
        Reset_Shared_State();
        Load_Default_Texts();
        Exe_Dir = dir.path();
        Conf_Dir = dir.path() / "conf";
        Set_Files();
    }
};

// Gives one case for each writer under test, and a new writer needs its own entry here. The marks
// stand in the free text fields, while numbers, addresses and choices hold ordinary values, so
// that the marked texts are what a check meets as unusual.
std::vector<Writer_Case> writer_cases() {
    // Holds three marks and goes into both the read list and the write list. With the six marks of
    // the server element itself, the client file saved must hold 6 + 2 * 3 = 12 replaced texts.
    const std::string opc_var = "<Variable Enable=\"1\" DisplayName=\"%B%\" NodeType=\"String\" NodeID=\"%B%\" "
                                "VarType=\"Byte\" NameSpaceIndex=\"1\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"1\" "
                                "Time=\"100\" Position=\"0\" Mnemonic=\"%B%\"/>";
    return {
        {"communication settings (element text)",
         {{"ParGen.xml", "<Par_Gen><Eth_Conn_Device_Name>%B%</Eth_Conn_Device_Name></Par_Gen><!--SW_VERSION = 1.000-->"}},
         [] { return check("TFParGen"); },
         "ParGen.xml"},
        {"settings file (element text)",
         {{"../Tarvolin.xml", "<Conf_Settings><lastproj><projectname>%B%</projectname></lastproj><lastipadd>"
                              "<ipaddress>%B%</ipaddress></lastipadd><lastlang><language>English</language></lastlang>"
                              "</Conf_Settings>"}},
         [] {
             // No window check is involved here, so the case returns true whatever happens. A
             // write that failed still shows: the hand-made file would be left in place, and that
             // one is not well-formed.
             Read_Settings();
             Write_Settings();
             return true;
         },
         "../Tarvolin.xml"},
        {"column grid rows (CAN receive frames)",
         {{"CAN_Rec_Frames.xml", "<Receive_Frames><row Enable=\"Y\" COBID=\"256\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" "
                                 "TimeOut=\"0\" Byte1=\"0\" Mnemonic=\"%B%\"/></Receive_Frames><!--SW_VERSION = 1.000-->"}},
         [] { return check("TFReceiveCAN"); },
         "CAN_Rec_Frames.xml"},
        {"string grid rows with check boxes (known TLS certificates)",
         {{"TLS_Known_Cert.xml", "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"%B%\" Mnemonic=\"%B%\"/>"
                                 "</TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->"}},
         [] { return check("TFTLS_Server_Known_Cert"); },
         "TLS_Known_Cert.xml"},
        {"DeviceNet offsets",
         {{"DNETM_DefOff.xml", "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"10\" Mnemonic=\"%B%\"/></ByteIN>"
                               "<ByteOUT><row Offset=\"100\" Mnemonic=\"%B%\"/></ByteOUT></Nodo_DNET></Define_Offset>"
                               "<!--SW_VERSION = 1.000-->"},
          {"DNETM_Net.xml", "<DNET_Net><row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"m\"/></DNET_Net>"
                            "<!--SW_VERSION = 1.000-->"}},
         [] { return check("TFDefOffset"); },
         "DNETM_DefOff.xml"},
        {"OPC UA client servers and variables",
         {{"OPC_UA_Client.xml",
           "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://h%B%\" "
           "Authorization=\"Anonymous\" UserName=\"%B%\" Password=\"%B%\" Certificate=\"%B%\" PrivateKey=\"%B%\" "
           "SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"%B%\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
               opc_var + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + opc_var +
               "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>"}},
         [] { return check("TFOPC_UA_Client_Access"); },
         "OPC_UA_Client.xml"},
        {"OPC UA server variables",
         {{"OPC_UA_Server.xml", "<OPC_UA_Server><OPC_UA_Server_Variables><row Enable=\"Y\" Type=\"Byte\" Position=\"0\" "
                                "Length=\"1\" Name=\"%B%\" ReadWrite=\"Read/Write\" Mnemonic=\"%B%\"/>"
                                "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"}},
         [] { return check("TFOPC_UA_Server_Access"); },
         "OPC_UA_Server.xml"},
        {"IEC 61850 client devices, variables, data sets and members",
         {{"IEC_61850_Client.xml",
           "<IEC_68850_Client><List_ICD_Files><ICD_File Name=\"%B%\" FileName=\"gone.icd\"/></List_ICD_Files>"
           "<List_DA_Selected><DA_Item Index=\"0\" bType=\"INT8\" fc=\"MX\" Reference=\"%B%\" StartByte=\"0\" "
           "NumByte=\"1\" IPAddress=\"10.0.0.1\" Port=\"102\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" "
           "Position=\"30\" StartBit=\"\" ReadWrite=\"\" Convertion=\"\" MoltFact=\"NONE\" Mnemonic=\"%B%\"/>"
           "</List_DA_Selected><List_DataSet_Selected><DataSet_Item Index=\"0\" Reference=\"%B%\" GooseName=\"%B%\" "
           "EnGoose=\"N\" IPAddress=\"\" Port=\"\" Time=\"\" Mnemonic=\"%B%\"><DataSet_List_DAs><DataSet_DA_Item "
           "bType=\"INT32\" Reference=\"%B%\" Position=\"50\" StartBit=\"\" Convertion=\"\" MoltFact=\"2\" "
           "Mnemonic=\"%B%\"/></DataSet_List_DAs></DataSet_Item></List_DataSet_Selected></IEC_68850_Client>"
           "<!--SW_VERSION = 1.000-->"}},
         [] { return check("TFIEC_61850_Access"); },
         "IEC_61850_Client.xml"},
        {"Modbus TCP master rules and their topics",
         {{"ModbusTCPM_SetAccess.xml",
           "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable=\"Y\" IP_Address=\"1.1.1.1\" Port=\"502\" "
           "Slave_ID=\"1\" Type=\"Coil Status\" Address=\"1\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" "
           "Position=\"0\" Bit=\"0\" Index_Topic=\"\" Mnemonic=\"%B%\"/></Modbus_Read><Modbus_Write/>"
           "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.000-->"}},
         [] { return check("TFModbus_TCP_Master_Set_Access"); },
         "ModbusTCPM_SetAccess.xml"},
        {"EtherNet/IP scanner rules and target configurations",
         {{"EtherNetIP_Master_Rules.xml",
           "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Start_Input=\"0\" Num_Input=\"4\" "
           "Start_Output=\"0\" Num_Output=\"4\" Time_Poll=\"100\" Instance_T_O=\"100\" Connection_Point_T_O=\"100\" "
           "Instance_O_T=\"150\" Connection_Point_O_T=\"150\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
           "EnableElectronicKey=\"N\" ElectronicKey=\"\" EnableDataSegment=\"N\" DataSegment=\"\" ResetData=\"N\" "
           "Mnemonic=\"%B%\"><TargetCong FileName=\"%B%\" Size=\"4\" Format=\"%B%\" AO_Name=\"%B%\" AO_SizeBit=\"32\">"
           "<ParamObjects><ParamObject BitSize=\"32\" ParamName=\"%B%\" Name=\"%B%\" DataSizeByte=\"4\" DataType=\"199\" "
           "Min=\"0\" Max=\"0\" Default=\"0\" Value=\"0\" MinReal=\"0\" MaxReal=\"0\" DefaultReal=\"0\" "
           "ValueReal=\"0\" Enum=\"1\"><EnumList><Enum Value=\"1\" Description=\"%B%\"/></EnumList></ParamObject>"
           "</ParamObjects></TargetCong></row></EtherNetIP_Master_Access><!--SW_VERSION = 1.001-->"}},
         [] { return check("TFEtherNetIP_Master_Access"); },
         "EtherNetIP_Master_Rules.xml"},
        {"IODD (variables and process data)",
         {{"IOLink_Slave.xml",
           "<IOLinkSlave><Variables><row Enable=\"Y\" Index=\"100\" Name=\"%B%\" Access=\"Read Write\" Length=\"16\" "
           "Gradient=\"1\" Offset=\"0\" UnitCode=\"1010\" DefaultValue=\"7\" Description=\"%B%\"/></Variables>"
           "<Process_Data><Process_Data_Input><row Enable=\"Y\" Name=\"%B%\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
           "UnitCode=\"1000\" Description=\"%B%\"/></Process_Data_Input><Process_Data_Output/></Process_Data>"
           "</IOLinkSlave>"}},
         [] {
             // This folder lies beside "conf" and is not emptied between the bad texts. The
             // pictures are therefore already there from the second round on, and copy_file would
             // throw without overwrite_existing.
             IODD_Dir = Exe_Dir / "IODD";
             fs::create_directories(IODD_Dir);
             for (const char* p : IODD_Pictures)
                 fs::copy_file(fs::path(TVK_SOURCE_DIR) / "resources/IODD" / p, IODD_Dir / p,
                               fs::copy_options::overwrite_existing);
             return Make_IODD_Package(Conf_Dir, Iodd_Date);
         },
         "../IODD/" + IODD_Base_Name(Iodd_Date) + ".xml", true,
         "Error row 1!! [Process Data Input] Name and Description may hold printable characters only"},
        {"ESI (device name and variables)",
         {{"EtherCAT_Slave.xml",
           "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable=\"Y\" Type=\"UINT8\" "
           "Length=\"\" Name=\"%B%\"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave><row Enable=\"Y\" "
           "Type=\"UINT8\" Length=\"\" Name=\"%B%]]&gt;\"/></EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables>"
           "</EtherCAT_Slave>"},
          {"ParGen.xml", "<Par_Gen><EtherCAT_Slave_Name>%B%</EtherCAT_Slave_Name></Par_Gen>"}},
         [] { return Create_ESI_File((Conf_Dir / "esi.xml").string()).empty(); },
         "esi.xml", true},
        {"GSDML (station name)",
         {{"ParGen.xml", "<Par_Gen><PROFINET_NAME_STA>%B%</PROFINET_NAME_STA></Par_Gen>"}},
         [] { return Write_GSDML_File((Conf_Dir / "gsdml.xml").string()).empty(); },
         "gsdml.xml", true},
    };
}

// Runs each writer with each bad text, from an empty configuration folder every time. Failures are
// recorded without ending the test, and the trace names the writer and the text, so one run shows
// all the pairs that fail.
TEST_F(XmlSafeWriters, EveryWriterReplacesWhatXmlCannotCarry) {
    const fs::path conf = dir / "conf";
    for (const Writer_Case& w : writer_cases()) {
        for (const Bad_Text& b : Bad_Texts) {
            SCOPED_TRACE(std::string(w.writer) + ", " + b.what);
            // Emptied so that a file left by the round before cannot pass for this round's output.
            fs::remove_all(conf);
            fs::create_directories(conf);
            Conf_Dir = conf;   // the settings file names another one
            Set_Files();
            // Written after the folder exists and before run, which reads them.
            for (const Hand_File& f : w.files) dir.write("conf/" + f.name, with_bad(f.bytes, b));
            // Cleared so that the message looked at below comes from this run.
            ui.messages.clear();
            const fs::path file = conf / w.written;
            if (!w.refusal.empty()) {
                EXPECT_FALSE(w.run());
                // The whole message has to match. In the IODD case both tables hold bad texts, yet
                // the row named is the one in the process data.
                EXPECT_EQ(ui.last(), w.refusal);
                EXPECT_FALSE(fs::exists(file));
                continue;
            }
            // Going on would examine a file that this run did not write, so the message shown is
            // reported and the next text is tried.
            if (!w.run()) {
                ADD_FAILURE() << "not written: " << ui.last();
                continue;
            }
            expect_well_formed(file);
            const std::string saved = read_file(file);
            // One replaced text is enough for a generated file, since its layout is its own and
            // the number of marks in the input does not tell how often a text appears in it.
            if (w.generated) {
                EXPECT_NE(saved.find(replaced(b)), std::string::npos) << saved;
                continue;
            }
            // Equal counts mean that no marked field was dropped, cut short or written twice. The
            // DeviceNet offsets have two marks, one for each direction, so two replaced texts must
            // be found.
            EXPECT_EQ(count(saved, replaced(b)), count(w.files.front().bytes, Mark)) << saved;
            // The replaced texts read back as they were written.
            EXPECT_TRUE(w.run()) << ui.last();
            // The second run starts from the file just saved. U+FFFD is itself allowed in XML, so
            // it must pass through unchanged, and identical bytes show that nothing is replaced or
            // escaped a second time.
            EXPECT_EQ(read_file(file), saved);
        }
    }
}

}  // namespace
