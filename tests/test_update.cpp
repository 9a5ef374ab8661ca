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

#include <algorithm>
#include <deque>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The device's answers as the echo double scripts them, and what the dialog makes of them.
TEST_F(UpdateFixture, ScriptedPingResults) {
    struct Case {
        const char* what;
        std::deque<int> script;    // bytes of each answer, 0: none, -1: the request fails
        Update_Outcome outcome;
        const char* text;
        MsgIcon icon;
        int ping_res;
        size_t tries;
    } cases[] = {
        // Tries every 410 ms until more than 5000 ms have passed.
        {"silent", {}, Update_Outcome::Device_Not_Found, "Device Not Found!", MsgIcon::Warning, 2, 13},
        {"one answer, then silence", {24}, Update_Outcome::Device_Not_Found, "Device Not Found!", MsgIcon::Warning, 2, 13},
        {"request that cannot go out", {24, -1}, Update_Outcome::Bad_Address, "Error!!! Check the Ip Address", MsgIcon::Error, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Last_IP_Address = "192.168.2.205";
        echo.script = c.script;
        echo.calls.clear();
        ui.messages.clear();
        pumps = 0;
        busy.clear();
        EXPECT_EQ(boot.Btn_UpdateClick(), c.outcome);
        EXPECT_EQ(echo.calls.size(), c.tries);
        EXPECT_EQ(boot.ping_res, c.ping_res);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].icon, c.icon);
        EXPECT_EQ(busy, (std::vector<bool>{true, false}));
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        EXPECT_FALSE(std::filesystem::exists(job()));
        EXPECT_TRUE(ui.runs.empty());
    }
    EXPECT_EQ(pumps, 1);   // the last case: after its answered try; the failed one ends at once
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

// Every end of the update program's run has its message. The program is a script in its place;
// the time limit is a short one.
TEST_F(UpdateFixture, EveryOutcomeOfTheUpdateRun) {
    struct Case {
        const char* script;   // the update program's body; nullptr: there is none
        Update_Outcome outcome;
        const char* text;     // the message shown ("" none), or the start of an error text
        MsgIcon icon;
    } cases[] = {
        {"exit 0", Update_Outcome::Done, "", MsgIcon::Information},
        {"exit 1", Update_Outcome::Failed, "The update program reported an error, exit code 1", MsgIcon::Warning},
        {"exit 7", Update_Outcome::Failed, "The update program reported an error, exit code 7", MsgIcon::Warning},
        {nullptr, Update_Outcome::Not_Started, "Error!!! The update program could not be started: ", MsgIcon::Error},
        {"echo $$ > \"$0.pid\"; exec sleep 30", Update_Outcome::Timed_Out,
         "The update program is still running after the time limit", MsgIcon::Warning},
    };
    echo.fallback = 24;
    ui.reallyRun = true;
    boot.Run_Limit_Ms = 300;
    const Path program = dir / "Ethernet_Update";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no program");
        std::filesystem::remove(program);
        if (c.script) {
            dir.write("Ethernet_Update", std::string("#!/bin/sh\n") + c.script + "\n");
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        ui.messages.clear();
        EXPECT_EQ(boot.Btn_UpdateClick(), c.outcome);
        EXPECT_TRUE(std::filesystem::exists(job()));
        if (!*c.text) {
            EXPECT_TRUE(ui.messages.empty()) << ui.last();
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.rfind(c.text, 0), 0u) << ui.messages[0].text;
        EXPECT_EQ(ui.messages[0].icon, c.icon);
    }
    // The program left at the limit runs on.
    std::string pid = read_file(dir / "Ethernet_Update.pid");
    ASSERT_FALSE(pid.empty());
    const pid_t running = static_cast<pid_t>(std::stoi(pid));
    EXPECT_EQ(::kill(running, 0), 0);
    ::kill(running, SIGKILL);
    ASSERT_EQ(ui.runs.size(), 5u);
    EXPECT_EQ(ui.runs[4].timeoutMs, 300);
}

TEST_F(UpdateFixture, JobThatCannotBeWrittenStartsNothing) {
    echo.fallback = 24;
    const struct {
        const char* what;
        std::function<void()> make;
        const char* named;
    } cases[] = {
        {"a folder where the job should go", [&] { std::filesystem::create_directories(job()); }, "Ethernet_Update.xml"},
        // XML cannot carry the name as it is, and a replaced one would name another file.
        {"a configuration folder whose name is not text",
         [&] { Conf_Dir = dir / "PROJECTS" / "Line\xD0" / "\x01"; },
         "Line\xEF\xBF\xBD/\xEF\xBF\xBD/bin/bank1.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        c.make();
        EXPECT_EQ(boot.Btn_UpdateClick(), Update_Outcome::Job_Not_Written);
        ASSERT_EQ(ui.errors().size(), 1u);
        EXPECT_NE(ui.errors()[0].find(c.named), std::string::npos) << ui.errors()[0];
        EXPECT_TRUE(ui.runs.empty());
        std::filesystem::remove_all(job());
    }
    EXPECT_FALSE(std::filesystem::exists(job()));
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

// The poll and the limit of the wait, on a clock of the test: each pause moves it on by its length.
struct TestClock {
    std::int64_t now = 5000;
    std::vector<int> pauses;
    bool realPause = false;   // also pause for a moment, so a started program can end meanwhile
    WaitClock clock() {
        return {[this] { return now; },
                [this](int ms) {
                    pauses.push_back(ms);
                    now += ms;
                    if (realPause) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }};
    }
};

TEST(StartProgram, ProgramThatDoesNotEndIsLeftRunningAtTheLimit) {
    TestClock t;
    RunResult r = run_and_wait("/bin/sleep", {"30"}, Start_Program_Timeout_Ms, Start_Program_Poll_Ms, t.clock());
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(t.now - 5000, 150000);   // the tick difference reached 150000 ms
    EXPECT_EQ(t.pauses.size(), 15000u);
    EXPECT_TRUE(std::all_of(t.pauses.begin(), t.pauses.end(), [](int ms) { return ms == 10; }));
    ASSERT_GT(r.pid, 0);
    EXPECT_EQ(::kill(r.pid, 0), 0);    // still running
    ::kill(r.pid, SIGKILL);
}

TEST(StartProgram, ProgramThatEndsGivesItsExitCodeAfterOneMorePause) {
    const std::pair<std::vector<std::string>, int> runs[] = {{{"-c", "exit 0"}, 0}, {{"-c", "exit 1"}, 1}, {{"-c", "exit 42"}, 42}};
    for (const auto& [args, code] : runs) {
        TestClock t;
        t.realPause = true;
        RunResult r = run_and_wait("/bin/sh", args, Start_Program_Timeout_Ms, Start_Program_Poll_Ms, t.clock());
        EXPECT_TRUE(r.started);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, code);
        ASSERT_FALSE(t.pauses.empty());
        EXPECT_EQ(t.pauses.back(), 10);
        EXPECT_LT(t.now - 5000, 150000);
    }
    TestClock t;
    RunResult missing = run_and_wait("/no/such/program", {}, Start_Program_Timeout_Ms, Start_Program_Poll_Ms, t.clock());
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(t.pauses.empty());     // returns at once
}

TEST(StartProgram, LimitAndPollReachTheRun) {
    FakeUi ui;
    Start_Program("/opt/tool", "", 0, 250);
    Start_Program("/opt/tool", "", 0);
    ASSERT_EQ(ui.runs.size(), 2u);
    EXPECT_EQ(ui.runs[0].timeoutMs, 250);
    EXPECT_EQ(ui.runs[1].timeoutMs, 150000);
    EXPECT_EQ(ui.runs[1].pollMs, 10);
}

// A ping of 127.0.0.1 through the system's ICMP sockets. Only a system that refuses ICMP sockets
// to this process (a setting of the machine, not a tool the build installs) excuses it; any other
// error fails.
TEST(Ping, LoopbackAnswers) {
    SocketIcmpEcho sock;
    EchoResult r;
    try {
        r = sock.echo("127.0.0.1", 7, Ping_Data, 1000);
    } catch (const IcmpRefused& e) {
        GTEST_SKIP() << "the system refuses ICMP sockets here (EPERM/EACCES): " << e.what();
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

// The echo's own send and receive, over UDP sockets on 127.0.0.1 that stand in for the ICMP
// socket, so they run where ICMP sockets are not allowed. The peer answers as the system would:
// a datagram socket's reply carries the socket's port as identifier; a raw socket gets the IPv4
// header in front of the reply and its own identifier back.
struct EchoPeer {
    int fd = -1;
    std::uint16_t port = 0;
    EchoPeer() {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~EchoPeer() { ::close(fd); }
    // Waits for one request; answers it (first with a reply of another sequence number) unless
    // silent. Returns the request, empty when none came.
    std::vector<std::uint8_t> serve(bool raw, bool silent) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) != 1) return {};
        std::vector<std::uint8_t> req(2048);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(fd, req.data(), req.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 8) return {};
        req.resize(static_cast<size_t>(n));
        if (silent) return req;
        std::vector<std::uint8_t> reply = req;
        reply[0] = 0;
        if (!raw) {
            reply[4] = static_cast<std::uint8_t>(ntohs(from.sin_port) >> 8);
            reply[5] = static_cast<std::uint8_t>(ntohs(from.sin_port));
        }
        auto send = [&](std::vector<std::uint8_t> m) {
            m[2] = m[3] = 0;
            std::uint16_t sum = Icmp_Checksum(m.data(), m.size());
            m[2] = static_cast<std::uint8_t>(sum >> 8);
            m[3] = static_cast<std::uint8_t>(sum);
            if (raw) {
                std::vector<std::uint8_t> ip(20, 0);
                ip[0] = 0x45;
                m.insert(m.begin(), ip.begin(), ip.end());
            }
            ::sendto(fd, m.data(), m.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        };
        std::vector<std::uint8_t> other = reply;
        other[7] ^= 0x5A;
        send(other);
        send(reply);
        return req;
    }
};

TEST(Ping, EchoRequestGoesOutAndItsReplyIsTaken) {
    struct Case {
        bool raw;
        bool silent;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.raw ? "raw" : "datagram") + (c.silent ? ", silent peer" : ""));
        EchoPeer peer;
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        std::vector<std::uint8_t> request;
        std::thread t([&] { request = peer.serve(c.raw, c.silent); });
        EchoResult r = Echo_On_Socket(fd, c.raw, "127.0.0.1", peer.port, 0x0102, Ping_Data, c.silent ? 200 : 2000);
        t.join();
        ::close(fd);
        ASSERT_EQ(request.size(), 32u) << "no echo request went out";
        EXPECT_EQ(request[0], 8);   // echo request
        EXPECT_EQ(request[1], 0);
        EXPECT_EQ(Icmp_Checksum(request.data(), request.size()), 0) << "the checksum does not sum to zero";
        EXPECT_EQ(request[6] << 8 | request[7], 0x0102);
        EXPECT_EQ(std::string(request.begin() + 8, request.end()), "abcdefghijklmnopqrstuvwa");
        EXPECT_EQ(r.replied, !c.silent);
        EXPECT_EQ(r.bytes, c.silent ? 0 : 24);
    }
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
