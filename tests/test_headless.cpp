// The headless driver run as a process on configuration folders, as a script runs it.
#include "core/UIOLinkSlaveIODD.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Each test gets its own temporary folder with three parts: exe is handed to run_headless along
// with the arguments, conf holds the project files a test writes, and out receives generated
// results. Tests share nothing on disk, so what a test finds in conf or out comes from its own
// steps and runs.
struct HeadlessTest : ::testing::Test {
    TempDir dir;
    fs::path exe, conf, out;
    void SetUp() override {
        exe = dir / "exe";
        conf = dir / "conf";
        out = dir / "out";
        fs::create_directories(exe / "IODD");
        fs::create_directories(conf);
        fs::create_directories(out);
        // copy_file creates no parent folder, so exe/IODD has to exist by now. It throws when a
        // picture is missing from the source tree, which fails the test before any process is
        // started.
        for (const char* p : IODD_Pictures) fs::copy_file(fs::path(TVK_SOURCE_DIR) / "resources/IODD" / p, exe / "IODD" / p);
    }
    HeadlessResult run(const std::vector<std::string>& args) { return run_headless(args, exe); }
    HeadlessResult check(const std::string& window) { return run({"check", window, conf.string()}); }
};

// Makes two EDS texts comparable by dropping the lines that change with file name and time, and by
// ending every kept line with a plain newline. Only text closed by a newline is kept:
// "FileName=a.eds\r\nX=1\r\n" becomes "X=1\n".
std::string eds_without_stamp(std::string text) {
    std::string kept, line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const bool stamp = line.rfind("FileName=", 0) == 0 || line.rfind("Creation", 0) == 0 ||
                           line.rfind("Modification", 0) == 0;
        // The stamp test above looks only at the start of the line, so the carriage return can be
        // removed after it. The empty check is needed because back() on an empty string is
        // undefined.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!stamp) kept += line + "\n";
        line.clear();
    }
    return kept;
}

}  // namespace

TEST_F(HeadlessTest, EveryLandedWindowCoreAndGeneratorIsReachable) {
    HeadlessResult r = run({"list"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Entries are searched one by one, so their order and additional lines in the list do not
    // matter. A new window or generator is covered only once its entry is added here.
    for (const char* entry :
         {"check TFIOLinkSlave", "check TFParGen", "check TFReceiveCAN", "check TFTransmitCAN", "check TFSet_PDO_Access",
          "check TFSet_SDO_Client_Access", "check TFSet_SDO_Server_Access", "check TFDNet", "check TFDefOffset",
          "check TFReceiveJ1939", "check TFTransmitJ1939", "check TFReceiveNMEA", "check TFTransmitNMEA",
          "check TFSetAccess", "check TFModbus_TCP_Master_Set_Access", "check TFBACnetAccess",
          "check TFBACnetSlaveSetAccess", "check TFEtherCATSlave", "check TFS7_Protocol_Set_Access",
          "check TFEtherNetIP_Master_Access", "check TFIEC_61850_Access", "check TFIEC61850_Variables",
          "check TFTLS_Server_Known_Cert", "check TFMQTT_Set_Topic", "check TFOPC_UA_Client_Access",
          "check TFOPC_UA_Server_Access", "check TFSNMPManagerAccess", "check TFSNMP_Trap_Access",
          "generate iodd", "generate eds", "generate ede", "generate esi", "generate gsdml", "generate mib",
          "import ede", "import eds", "import scl"})
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), entry), r.lines.end()) << entry;
}

TEST_F(HeadlessTest, UsageErrorsAndUnknownNamesExitTwo) {
    const std::string c = conf.string(), f = (dir / "x.csv").string();
    // The cases cover too few arguments, an unknown window, generator, import or command, a folder
    // that does not exist, and an argument too many.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"check"},
        {"check", "TFReceiveCAN"},
        {"check", "TFNoSuchWindow", c},
        {"check", "TFReceiveCAN", (dir / "no-such-folder").string()},
        {"generate", "iodd", c},
        {"generate", "nothing", c, out.string()},
        {"import", "nothing", f},
        {"list", "extra"},
        {"draw", "TFReceiveCAN", c},
    };
    for (const auto& args : cases) {
        HeadlessResult r = run(args);
        // The argument count in the failure text helps tell apart cases that share a command, such
        // as the "check" calls with one, two and three arguments.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]) << " " << args.size();
        EXPECT_TRUE(r.lines.empty());
        EXPECT_NE(r.err.find("usage: tvk_headless"), std::string::npos);
    }
    // Looked at once after all the runs: no rejected call may leave a file in the project folder.
    EXPECT_TRUE(fs::is_empty(conf));
}

TEST_F(HeadlessTest, CheckPrintsTheRefusalAndLeavesTheFile) {
    // 2048 is the first value past the 11-bit range, whose highest is 2^11 - 1 = 2047, so the row
    // fails by exactly one.
    const std::string file = "<Receive_Frames><row Enable=\"Y\" COBID=\"2048\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" "
                             "TimeOut=\"0\" Byte1=\"0\"/></Receive_Frames>";
    dir.write("conf/CAN_Rec_Frames.xml", file);
    HeadlessResult r = check("TFReceiveCAN");
    // A refused check still exits with 0, because the run itself worked. A script has to read the
    // last line, "refused" or "saved", to learn the result.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines, (Lines{"message: Error row 1!! CobID must be between 0 and 2047", "refused"}));
    EXPECT_EQ(read_file(conf / "CAN_Rec_Frames.xml"), file);
}

TEST_F(HeadlessTest, CheckSavesWhatTheWindowShowed) {
    dir.write("conf/CAN_Rec_Frames.xml", "<Receive_Frames><row Enable=\"Y\" COBID=\"0x100\" CAN_Type=\"2.0A (11 bits)\" "
                                         "Dim=\"1\" TimeOut=\"50\" Byte1=\"7\"/></Receive_Frames>");
    HeadlessResult r = check("TFReceiveCAN");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines, (Lines{"saved"}));
    const std::string saved = read_file(conf / "CAN_Rec_Frames.xml");
    // The COBID must come back as the typed text "0x100", not as 256. The input row stops at
    // Byte1, so the empty Byte2 shows that saving writes out columns the file did not have.
    EXPECT_NE(saved.find("<row Enable=\"Y\" COBID=\"0x100\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" TimeOut=\"50\" "
                         "Byte1=\"7\" Byte2=\"\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<!--SW_VERSION = 1.000-->"), std::string::npos);

    // A folder without files: the window opens empty and OK writes the empty list.
    fs::remove(conf / "CAN_Rec_Frames.xml");
    r = check("TFParGen");
    EXPECT_EQ(r.lines, (Lines{"saved"}));
    EXPECT_TRUE(fs::exists(conf / "ParGen.xml"));
}

TEST_F(HeadlessTest, IODDPackageAsTheMainWindowStepWritesIt) {
    dir.write("conf/ParGen.xml", "<Par_Gen><IOLink_Slave_Baudrate>COM3</IOLink_Slave_Baudrate></Par_Gen>");
    dir.write("conf/IOLink_Slave.xml",
              "<IOLinkSlave><Variables><row Enable=\"Y\" Index=\"100\" Name=\"Mode\" Access=\"Read Write\" Length=\"8\" "
              "Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" DefaultValue=\"3\"/></Variables><Process_Data>"
              "<Process_Data_Input><row Enable=\"Y\" Name=\"Speed\" Length=\"16\" Gradient=\"0.5\" Offset=\"-10\" "
              "UnitCode=\"1000\"/></Process_Data_Input><Process_Data_Output/></Process_Data></IOLinkSlave>");
    HeadlessResult r = run({"generate", "iodd", conf.string(), out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const IODD_Date today = Today();
    const std::string base = IODD_Base_Name(today);
    // The order of the lines is part of the expectation: first the document beside the pictures in
    // exe/IODD, then the package in out, both with the same dated base name.
    EXPECT_EQ(r.lines, (Lines{(exe / "IODD" / (base + ".xml")).string(), (out / (base + ".zip")).string()}));

    // The document is the one the generator builds from these files.
    Reset_Shared_State();
    // The run above was another process, so this one has to set up its own globals and point them
    // at the same conf folder before it can build the expected document.
    Load_Default_Texts();
    Conf_Dir = conf;
    Set_Files();
    EXPECT_EQ(read_file(exe / "IODD" / (base + ".xml")), Stamped_IODD_Document(Load_IODD_Data(), today));

    // Run again: the question about the existing package is printed and answered Yes.
    r = run({"generate", "iodd", conf.string(), out.string()});
    EXPECT_EQ(r.exitCode, 0);
    // The question comes in front of the two paths of the first run, which makes three lines. The
    // assert stops the test before an index into a shorter list.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], "question: File already exists. Do you want to overwrite?");
}

TEST_F(HeadlessTest, EDSFileAsTheMainWindowStepWritesItOrRefuses) {
    dir.write("conf/PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"2\"/></Receive_PDO>"
                                      "<Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"1\"/></Transmit_PDO></PDO_CANopen>");
    // Shared end of every SDO row. It begins with the quote that closes NByte, so "NByte=\"1" +
    // row gives NByte="1" Address_B1="0" and so on.
    const std::string row = "\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>";
    // Index 0x2000 is spread over both lists with subindexes 3 and 1 to read and 2 to write, and
    // one index is written with "$" instead of "0x". The golden file therefore also fixes how such
    // rows are merged and ordered.
    dir.write("conf/SDO_Server_CANopen.xml",
              "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"3\" NByte=\"1" + row +
                  "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2" + row + "<row Index=\"$2100\" SubIndex=\"10\" NByte=\"4" +
                  row + "</SDO_Read><SDO_Write><row Index=\"0x2000\" SubIndex=\"2\" NByte=\"4" + row +
                  "<row Index=\"0x3000\" SubIndex=\"0\" NByte=\"2" + row + "</SDO_Write></SDO_Server_CANopen>");
    const fs::path eds = out / "golden.eds";
    // Here the last argument names the file to write, while "generate iodd" takes a folder.
    HeadlessResult r = run({"generate", "eds", conf.string(), eds.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines, (Lines{eds.string()}));
    EXPECT_EQ(eds_without_stamp(read_file(eds)),
              eds_without_stamp(read_file(fs::path(TVK_SOURCE_DIR) / "tests/data/canopen/golden.eds")));

    // A damaged project file: the framework's error box, nothing written.
    dir.write("conf/PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>");
    // A new target name is used because golden.eds already exists from the first run and would
    // hide whether this one wrote anything.
    r = run({"generate", "eds", conf.string(), (out / "damaged.eds").string()});
    // Exit code 1 marks a run that was called correctly but failed, as distinct from 2 for a usage
    // error.
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    // Only the prefix is compared, which leaves the wording of the error free.
    EXPECT_EQ(r.lines[0].rfind("message: ", 0), 0u) << r.lines[0];
    EXPECT_FALSE(fs::exists(out / "damaged.eds"));
}
