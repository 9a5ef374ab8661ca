// Project files that are not what they seem: a pipe, a huge sparse file, links to a device, to a
// file or a folder elsewhere, what a killed save left behind. Each is opened and confirmed in
// every editor through the headless driver, as a user would (the load, then OK); every run is
// under a watchdog and a file-size limit, so a hang or a runaway copy fails instead of blocking
// the test or filling the disk.
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <set>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const HeadlessLimits Limits{.time = std::chrono::seconds(20), .fileBytes = 256u << 20};
constexpr std::uintmax_t Big = std::uintmax_t{1} << 30;
// What one load and OK may add to the folder's disk use: a saved empty grid, with room to spare.
constexpr std::uintmax_t Disk_Bound = 1u << 20;

struct Editor {
    const char* window;
    const char* file;
};

const Editor Editors[] = {
    {"TFIOLinkSlave", "IOLink_Slave.xml"},
    {"TFParGen", "ParGen.xml"},
    {"TFReceiveCAN", "CAN_Rec_Frames.xml"},
    {"TFTransmitCAN", "CAN_Send_Frames.xml"},
    {"TFSet_PDO_Access", "PDO_CANopen.xml"},
    {"TFSet_SDO_Client_Access", "SDO_Client_CANopen.xml"},
    {"TFSet_SDO_Server_Access", "SDO_Server_CANopen.xml"},
    {"TFDNet", "DNETM_Net.xml"},
    {"TFDefOffset", "DNETM_DefOff.xml"},
    {"TFReceiveJ1939", "J1939_Rec_Frames.xml"},
    {"TFTransmitJ1939", "J1939_Send_Frames.xml"},
    {"TFReceiveNMEA", "NMEA_Rec_Frames.xml"},
    {"TFTransmitNMEA", "NMEA_Send_Frames.xml"},
    {"TFSetAccess", "ModbusM_SetAccess.xml"},
    {"TFModbus_TCP_Master_Set_Access", "ModbusTCPM_SetAccess.xml"},
    {"TFBACnetAccess", "BACnet_Master_Access.xml"},
    {"TFBACnetSlaveSetAccess", "BACnet_Slave.xml"},
    {"TFEtherCATSlave", "EtherCAT_Slave.xml"},
    {"TFS7_Protocol_Set_Access", "S7_Protocol.xml"},
    {"TFEtherNetIP_Master_Access", "EtherNetIP_Master_Rules.xml"},
    {"TFIEC_61850_Access", "IEC_61850_Client.xml"},
    {"TFIEC61850_Variables", "IEC61850_Variables.xml"},
    {"TFTLS_Server_Known_Cert", "TLS_Known_Cert.xml"},
    {"TFMQTT_Set_Topic", "MQTT_Set_Topic.xml"},
    {"TFOPC_UA_Client_Access", "OPC_UA_Client.xml"},
    {"TFOPC_UA_Server_Access", "OPC_UA_Server.xml"},
    {"TFSNMPManagerAccess", "SNMP_Manager.xml"},
    {"TFSNMP_Trap_Access", "SNMP_Trap.xml"},
};

const std::string Link_Why = "it is a symbolic link, which the program does not follow";

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bytes the folder's entries take on disk, each file once whatever its names.
std::uintmax_t disk_bytes(const fs::path& folder) {
    std::set<std::pair<dev_t, ino_t>> seen;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) == 0 && seen.insert({st.st_dev, st.st_ino}).second)
            total += static_cast<std::uintmax_t>(st.st_blocks) * 512u;
    }
    return total;
}

struct stat look(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// What stands at the project file's path before the load.
enum class Put { Pipe, Sparse, Link };

struct Hostile {
    const char* what;
    Put put;
    fs::path target;   // the link's target (Link)
    std::string why;   // what the load's and (when refused) the save's message say of the file
    bool saved;        // OK saves: the old file is kept as .bak, else nothing is written
};

// Lays the case out at file; returns the bytes of the link's target when it is a file.
std::string put(const Hostile& h, const fs::path& file) {
    switch (h.put) {
    case Put::Pipe: EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
    case Put::Sparse:
        std::ofstream(file, std::ios::binary).close();
        EXPECT_EQ(::truncate(file.c_str(), static_cast<off_t>(Big)), 0);
        break;
    case Put::Link: fs::create_symlink(h.target, file); break;
    }
    std::error_code ec;
    return h.put == Put::Link && fs::is_regular_file(h.target, ec) ? read_file(h.target) : std::string();
}

}  // namespace

TEST(FileLayer, HostileProjectFilesInEveryEditorAnswerInTimeAndWriteNothingAstray) {
    TempDir dir;
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere / "folder");
    const fs::path other = dir.write("elsewhere/other.xml", "<Receive_Frames><row COBID=\"0x100\"/></Receive_Frames>");
    const Hostile cases[] = {
        {"a named pipe", Put::Pipe, {}, "it is a named pipe, not a regular file", false},
        {"a sparse file of 1 GiB", Put::Sparse, {}, "it is larger than 67108864 bytes", true},
        {"a link to /dev/zero", Put::Link, "/dev/zero", Link_Why, false},
        {"a link to a file elsewhere", Put::Link, other, Link_Why, false},
        {"a link to /etc/passwd", Put::Link, "/etc/passwd", Link_Why, false},
        {"a link to a folder", Put::Link, elsewhere / "folder", Link_Why, false},
        {"a link to nothing", Put::Link, elsewhere / "missing.xml", Link_Why, false},
    };
    int run = 0;
    for (const Hostile& h : cases) {
        for (const Editor& e : Editors) {
            SCOPED_TRACE(std::string(h.what) + " as " + e.file + " of " + e.window);
            const fs::path conf = dir / ("conf" + std::to_string(++run));
            fs::create_directories(conf);
            const fs::path file = conf / e.file, bak = conf / (std::string(e.file) + ".bak");
            const std::string targetBytes = put(h, file);
            const struct stat before = look(file);

            HeadlessResult r = run_headless({"check", e.window, conf.string()}, {}, Limits);
            ASSERT_FALSE(r.timedOut) << "no answer within the watchdog's limit";
            EXPECT_EQ(r.exitCode, 0) << r.err;
            // Only a plain file is kept as .bak, and only then does the message say so.
            const std::string kept = "\\nSaving first copies the file as it stands to \"" + std::string(e.file) +
                                     ".bak\", which keeps what is not shown.";
            EXPECT_TRUE(has(r.lines, "message: Cannot read the file " + file.string() + ": " + h.why + (h.saved ? kept : "")));
            if (h.saved) {
                EXPECT_EQ(r.lines.back(), "saved");
                EXPECT_EQ(names_in(conf), (Lines{e.file, std::string(e.file) + ".bak"}));
                // The old file itself under its second name: nothing of it was read or copied.
                EXPECT_EQ(look(bak).st_ino, before.st_ino);
                EXPECT_EQ(static_cast<std::uintmax_t>(look(bak).st_size), Big);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            } else {
                EXPECT_TRUE(has(r.lines, "message: Cannot write the file " + file.string() + ": " + h.why));
                EXPECT_EQ(r.lines.back(), "refused");
                EXPECT_EQ(names_in(conf), Lines{e.file});
                EXPECT_EQ(look(file).st_ino, before.st_ino);
                EXPECT_EQ(look(file).st_mode & S_IFMT, before.st_mode & S_IFMT);
            }
            if (h.put == Put::Link) {
                EXPECT_EQ(fs::read_symlink(file), h.target);
                std::error_code ec;
                if (fs::is_regular_file(h.target, ec)) {
                    EXPECT_EQ(read_file(h.target), targetBytes);
                }
            }
            EXPECT_LE(disk_bytes(conf), Disk_Bound);
            fs::remove_all(conf);
        }
    }
    EXPECT_EQ(names_in(elsewhere), (Lines{"folder", "other.xml"}));
    EXPECT_TRUE(fs::is_empty(elsewhere / "folder"));
}

// A save stopped by the file-size limit while it writes leaves its temporary file; the next save
// of that file removes it, and nothing else that only looks alike.
TEST(FileLayer, KilledSaveLeavesATemporaryFileThatTheNextSaveRemoves) {
    TempDir dir;
    const fs::path conf = dir / "conf";
    const std::string rows = "<Receive_Frames><row Enable=\"Y\" COBID=\"0x100\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" "
                             "TimeOut=\"50\" Byte1=\"7\"/></Receive_Frames>";
    dir.write("conf/CAN_Rec_Frames.xml", rows);
    dir.write("conf/.CAN_Rec_Frames.xml.backup", "the user's");
    dir.write("conf/.CAN_Send_Frames.xml.Ab3dEf", "another file's");
    HeadlessResult killed = run_headless({"check", "TFReceiveCAN", conf.string()}, {},
                                         HeadlessLimits{.time = Limits.time, .fileBytes = 64});
    ASSERT_FALSE(killed.timedOut);
    EXPECT_EQ(killed.signal, SIGXFSZ);
    EXPECT_EQ(read_file(conf / "CAN_Rec_Frames.xml"), rows);
    const Lines kept = {".CAN_Rec_Frames.xml.backup", ".CAN_Send_Frames.xml.Ab3dEf", "CAN_Rec_Frames.xml"};
    Lines left = names_in(conf);
    ASSERT_EQ(left.size(), 4u) << "the killed save left no temporary file";
    for (const auto& k : kept) left.erase(std::find(left.begin(), left.end(), k));
    EXPECT_EQ(left[0].rfind(".CAN_Rec_Frames.xml.", 0), 0u) << left[0];

    HeadlessResult again = run_headless({"check", "TFReceiveCAN", conf.string()}, {}, Limits);
    ASSERT_FALSE(again.timedOut);
    EXPECT_EQ(again.lines, Lines{"saved"});
    EXPECT_EQ(names_in(conf), kept);
}
