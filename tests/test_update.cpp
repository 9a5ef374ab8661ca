// The device update: the ping, the job file, the start of the update program and the stand-in.
// Network traffic goes to 127.0.0.1 only; every other address meets a test double.
#include "core/UBoot.h"
#include "core/USaveBincc.h"
#include "platform/Error.h"
#include "platform/Ping.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "shell/StartProgram.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace tvk;
using namespace tvk::test;

namespace {

// Answers echoes from a script; each echo takes `cost` ms of the fake clock.
struct FakeEcho : IcmpEcho {
    std::int64_t* clock = nullptr;
    int cost = Ping_Timeout_Ms;
    std::deque<int> script;           // bytes of each answer, 0: no answer, -1: the request fails
    int fallback = 0;                 // when the script is used up
    std::vector<std::pair<std::string, std::uint16_t>> calls;
    EchoResult echo(const std::string& ip, std::uint16_t seq, std::string_view data, int timeoutMs) override {
        calls.push_back({ip, seq});
        EXPECT_EQ(data, "abcdefghijklmnopqrstuvwa");
        EXPECT_EQ(timeoutMs, 400);
        int r = fallback;
        if (!script.empty()) {
            r = script.front();
            script.pop_front();
        }
        *clock += cost;
        if (r < 0) throw Error("cannot send");
        return {r > 0, r};
    }
};

struct UpdateFixture : EditorFixture {
    FakeEcho echo;
    std::int64_t clock = 1000;
    Boot_Update boot;
    int pumps = 0;
    std::vector<bool> busy;

    void SetUp() override {
        EditorFixture::SetUp();
        Exe_Dir = dir.path();
        Master_Dir = dir / "MASTER";
        Conf_Dir = dir / "PROJECTS" / "Line7";
        Set_Files();
        echo.clock = &clock;
        set_icmp_echo(&echo);
        boot.now_ms = [this] { return clock; };
        boot.sleep_ms = [this](int ms) { clock += ms; };
        boot.pump = [this] { ++pumps; };
        boot.busy = [this](bool b) { busy.push_back(b); };
        boot.Form_Type = 1;
        boot.E_IP = {"10", "0", "0", "7"};
    }
    void TearDown() override { set_icmp_echo(nullptr); }
    Path job() const { return dir / "Ethernet_Update.xml"; }
};

}  // namespace

TEST_F(UpdateFixture, InvalidAddressIsNeverPinged) {
    const std::array<std::string, 4> bad[] = {
        {"300", "0", "0", "1"}, {"a", "0", "0", "1"}, {"", "0", "0", "1"}, {"1.2", "0", "0", "1"}, {"-1", "0", "0", "1"}, {"0x1", "0", "0", "1"}};
    for (const auto& ip : bad) {
        ui.messages.clear();
        boot.E_IP = ip;
        EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Bad_Address) << ip[0];
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Error!!! Check the Ip Address");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(echo.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(job()));
    EXPECT_TRUE(ui.runs.empty());
}

TEST_F(UpdateFixture, SilentDeviceIsNotFoundAfterFiveSeconds) {
    Last_IP_Address = "192.168.2.205";
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Device_Not_Found);
    EXPECT_EQ(boot.ping_res, 2);
    // Tries every 410 ms until more than 5000 ms have passed.
    EXPECT_EQ(echo.calls.size(), 13u);
    EXPECT_EQ(pumps, 13);
    EXPECT_EQ(ui.last(), "Device Not Found!");
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Warning);
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(std::filesystem::exists(job()));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(UpdateFixture, OneAnswerThenSilenceIsNotFound) {
    echo.script = {24};
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Device_Not_Found);
    EXPECT_EQ(ui.last(), "Device Not Found!");
}

TEST_F(UpdateFixture, RequestThatCannotGoOut) {
    echo.script = {24, -1};
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Bad_Address);
    EXPECT_EQ(ui.last(), "Error!!! Check the Ip Address");
    EXPECT_FALSE(std::filesystem::exists(job()));
}

TEST_F(UpdateFixture, TwoAnswersRememberWriteTheJobAndRun) {
    echo.fallback = 24;
    boot.E_IP = {" 10", "0", "00", "7"};
    boot.Update_Option = Update_Configuration;
    boot.Read_Back = false;
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Done);
    ASSERT_EQ(echo.calls.size(), 2u);
    EXPECT_EQ(echo.calls[0].first, "10.0.0.7");
    EXPECT_NE(echo.calls[0].second, echo.calls[1].second);
    EXPECT_EQ(Last_IP_Address, "10.0.0.7");
    EXPECT_EQ(Last_Update_Option, 2);
    EXPECT_FALSE(Last_Read_Back);
    EXPECT_TRUE(std::filesystem::exists(job()));
    ASSERT_EQ(ui.runs.size(), 1u);
    EXPECT_EQ(ui.runs[0].path, (dir / "Ethernet_Update").string());
    EXPECT_TRUE(ui.runs[0].args.empty());
    EXPECT_FALSE(ui.runs[0].hidden);
    EXPECT_EQ(ui.runs[0].timeoutMs, 150000);
    EXPECT_EQ(ui.runs[0].pollMs, 10);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(UpdateFixture, JobLayoutByOption) {
    struct Case {
        int option;
        bool readBack;
        std::vector<std::string> files;
        std::vector<std::string> goToApp;
    } cases[] = {
        {0, true, {"MASTER/Sim24124.sim", "bin/bank1.bin", "bin/bank2.bin"}, {"0", "0", "1"}},
        {1, true, {"MASTER/Sim24124.sim"}, {"1"}},
        {2, false, {"bin/bank1.bin", "bin/bank2.bin"}, {"0", "1"}},
    };
    for (const auto& c : cases) {
        boot.Update_Option = c.option;
        boot.Read_Back = c.readBack;
        boot.Compile_XML_Parameter_New_Boot();
        std::string raw = read_file(job());
        EXPECT_EQ(raw.rfind("<Ethernet_Update><Version>1000</Version><Title>Tavrik - QX24124 Ethernet Update</Title>"
                            "<IP_Address_Dev>10.0.0.7</IP_Address_Dev><Application_Port>10000</Application_Port>"
                            "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec><Address_Protection>0x",
                            0),
                  0u);
        EXPECT_EQ(raw.find("<!--"), std::string::npos);
        pugi::xml_document doc;
        xml::load(doc, job());
        pugi::xml_node root = xml::first_node(doc);
        std::string top;
        for (auto n : root.children()) top += std::string(n.name()) + " ";
        EXPECT_EQ(top, "Version Title IP_Address_Dev Application_Port Boot_Port Boot_Port_Sec Address_Protection Protections Operations ");
        std::string protect = root.child_value("Address_Protection");
        std::string word = root.child("Protections").child_value("Protection");
        EXPECT_EQ(protect.size(), 7u);
        EXPECT_EQ(word.size(), 5u);
        EXPECT_EQ(word.substr(0, 2), "0x");
        size_t i = 0;
        for (auto op : root.child("Operations").children("Operation")) {
            ASSERT_LT(i, c.files.size());
            bool fw = i == 0 && c.option != 2;
            const std::pair<const char*, std::string> want[] = {
                {"Ope_Protection_Enabled", ""}, {"Ope_GoToBoot_Before", "0"}, {"Ope_GoToApp_Before", "0"},
                {"Ope_IP_Address", ""}, {"Ope_Port", "2008"}, {"Ope_Port_Sec", "2007"}, {"Ope_Erase_Memory", "0"},
                {"Ope_FileName", ((c.files[i][0] == 'M' ? dir.path() : Conf_Dir) / c.files[i]).string()},
                {"Ope_Start_Address", fw ? "0x8000" : c.files[i] == "bin/bank1.bin" ? "0x07000" : "0x80000"},
                {"Ope_Memory_Type", "0"}, {"Ope_Bank_Type", fw ? "1" : "2"}, {"Ope_Read_Back", c.readBack ? "1" : "0"},
                {"Ope_Write_CSS", fw ? "1" : "0"}, {"Ope_Address_CSS", "0x07A00"}, {"Ope_Command_CSS", "0x02"},
                {"Ope_Write_Internal_Data", "0"}, {"Ope_WID_Address", "0x07810"}, {"Ope_WID_Command", "0x02"},
                {"Ope_WID_Data", "0x00, 0x00, 0x00, 0x01"}, {"Ope_GoToApp_After", c.goToApp[i]}};
            size_t k = 0;
            for (auto e : op.children()) {
                ASSERT_LT(k, 20u);
                EXPECT_STREQ(e.name(), want[k].first);
                EXPECT_EQ(e.child_value(), want[k].second) << c.option << " " << want[k].first;
                ++k;
            }
            EXPECT_EQ(k, 20u);
            ++i;
        }
        EXPECT_EQ(i, c.files.size()) << c.option;
    }
}

TEST_F(UpdateFixture, RestoreAndSerialVariant) {
    Last_IP_Address = "192.168.2.205";
    Last_Update_Option = 1;
    Last_Read_Back = false;
    boot.Restore();
    EXPECT_EQ(boot.E_IP, (std::array<std::string, 4>{"192", "168", "2", "205"}));
    EXPECT_EQ(boot.Update_Option, 1);
    EXPECT_FALSE(boot.Read_Back);
    Last_IP_Address = "1.2";
    boot.Restore();
    EXPECT_EQ(boot.E_IP[0], "192");

    boot.Form_Type = 0;
    boot.Update_Option = 2;
    boot.Read_Back = true;
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Stored);
    EXPECT_EQ(Last_Update_Option, 2);
    EXPECT_TRUE(Last_Read_Back);
    EXPECT_TRUE(echo.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(job()));
}

TEST_F(UpdateFixture, UpdateProgramThatCannotStartIsReported) {
    echo.fallback = 24;
    ui.reallyRun = true;
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Not_Started);
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ui.errors()[0].rfind("Error!!! The update program could not be started: ", 0), 0u) << ui.errors()[0];
    EXPECT_TRUE(std::filesystem::exists(job()));
}

TEST_F(UpdateFixture, JobThatCannotBeWrittenStartsNothing) {
    echo.fallback = 24;
    std::filesystem::create_directories(job());   // a folder where the job should go
    EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Job_Not_Written);
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_TRUE(ui.runs.empty());
}

TEST(StartProgram, ArgumentVectorAndWait) {
    FakeUi ui;
    Start_Program("/opt/tool", " -a  b ", 1);
    ASSERT_EQ(ui.runs.size(), 1u);
    EXPECT_EQ(ui.runs[0].args, (std::vector<std::string>{"-a", "b"}));
    EXPECT_TRUE(ui.runs[0].hidden);
    ui.reallyRun = true;
    RunResult r = Start_Program("/bin/false", "", 0);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    r = Start_Program("relative/tool", "", 0);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
}

TEST(Ping, LoopbackAnswers) {
    SocketIcmpEcho sock;
    EchoResult r;
    try {
        r = sock.echo("127.0.0.1", 7, Ping_Data, 1000);
    } catch (const Error& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_TRUE(r.replied);
    EXPECT_EQ(r.bytes, 24);
    EXPECT_THROW(sock.echo("127.0.0.300", 1, Ping_Data, 100), Error);
    EXPECT_THROW(sock.echo("localhost", 1, Ping_Data, 100), Error);

    FakeUi ui;
    Load_Default_Texts();
    Boot_Update boot;
    boot.E_IP = {"127", "0", "0", "1"};
    EXPECT_TRUE(boot.Send_Ping());
    EXPECT_EQ(boot.ping_res, 1);
}

TEST(Ping, ChecksumOfAnEchoRequest) {
    // Type 8, code 0, id 0x1234, sequence 1, data "ab": the sum of the words is complemented.
    const std::uint8_t msg[] = {8, 0, 0, 0, 0x12, 0x34, 0, 1, 'a', 'b'};
    std::uint32_t sum = 0x0800 + 0x1234 + 0x0001 + 0x6162;
    EXPECT_EQ(Icmp_Checksum(msg, sizeof msg), static_cast<std::uint16_t>(~sum));
    const std::uint8_t odd[] = {0xFF, 0xFF, 0x01};
    // 0xFFFF + 0x0100 carries into 0x0100 once folded; its complement is 0xFEFF.
    EXPECT_EQ(Icmp_Checksum(odd, sizeof odd), 0xFEFF);
}

TEST(Ping, OnlyOurEchoReplyCounts) {
    std::vector<std::uint8_t> reply = {0, 0, 0, 0, 0x12, 0x34, 0, 9, 'a', 'b', 'c'};
    EXPECT_EQ(Match_Echo_Reply(reply.data(), reply.size(), false, 0x1234, 9), 3);
    EXPECT_EQ(Match_Echo_Reply(reply.data(), reply.size(), false, 0x1235, 9), -1);
    EXPECT_EQ(Match_Echo_Reply(reply.data(), reply.size(), false, 0x1234, 8), -1);
    EXPECT_EQ(Match_Echo_Reply(reply.data(), 7, false, 0x1234, 9), -1);
    auto request = reply;
    request[0] = 8;   // our own request, seen on the loopback by a raw socket
    EXPECT_EQ(Match_Echo_Reply(request.data(), request.size(), false, 0x1234, 9), -1);
    std::vector<std::uint8_t> ip(24, 0);
    ip[0] = 0x46;     // IPv4 header with options: 24 bytes
    ip.insert(ip.end(), reply.begin(), reply.end());
    EXPECT_EQ(Match_Echo_Reply(ip.data(), ip.size(), true, 0x1234, 9), 3);
    ip[0] = 0x4F;     // a header longer than the message
    EXPECT_EQ(Match_Echo_Reply(ip.data(), 40, true, 0x1234, 9), -1);
    EXPECT_EQ(Match_Echo_Reply(ip.data(), 12, true, 0x1234, 9), -1);
}

// The stand-in update program checks the job and the files it names.
struct StandIn : EditorFixture {
    Update_Job job;
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(Update_Device_Images());
        dir.write("MASTER/Sim24124.sim", std::string(4096, '\x5A'));
        job.ip = "127.0.0.1";
        job.firmware = dir / "MASTER/Sim24124.sim";
        job.bank1 = dir / "bin/bank1.bin";
        job.bank2 = dir / "bin/bank2.bin";
    }
    int run() {
        Write_Update_Job(job, dir / "job.xml");
        RunResult r = run_and_wait(TVK_BUILD_DIR "/Ethernet_Update", {(dir / "job.xml").string()}, 20000, 10);
        EXPECT_TRUE(r.started) << r.error;
        EXPECT_TRUE(r.finished);
        return r.exitCode;
    }
};

TEST_F(StandIn, AcceptsASoundJobAndRefusesWrongFiles) {
    EXPECT_EQ(run(), 0);
    job.option = Update_Configuration;
    EXPECT_EQ(run(), 0);
    std::string b2 = read_file(job.bank2);
    dir.write("bin/bank2.bin", b2 + std::string(20, '\0'));   // a record more than its header names
    EXPECT_EQ(run(), 1);
    dir.write("bin/bank2.bin", b2);
    std::string b1 = read_file(job.bank1);
    b1[0x28] = 10;   // changed after its checksum was computed
    dir.write("bin/bank1.bin", b1);
    EXPECT_EQ(run(), 1);
    job.option = Update_Firmware;
    std::filesystem::remove(job.firmware);
    EXPECT_EQ(run(), 1);
    job.ip = "999.1.1.1";
    dir.write("MASTER/Sim24124.sim", "x");
    EXPECT_EQ(run(), 1);
}
