/*
 * Checks the version check piece by piece: reading a number out of a reply, deciding whether it is
 * newer, fetching the reply over HTTP, and timing the repeated checks. The server tests point the
 * global Version_Check_Host at a local server, run the fetch or the whole check, and then look at
 * the requests that server recorded. Host and limits are globals shared by the whole process, so
 * tests that change them put them back. The timer tests wait for no real time: they move a fake
 * millisecond clock by hand and ask the timer whether it is due.
 */
#include "shell/UComon.h"
#include "shell/VersionCheck.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace tvk;
using tvk::test::LocalHttpServer;

TEST(ConvVersion, ReadsTheFirstDigitAndTheThreeAfterThePoint) {
    const struct {
        const char* text;
        int version;
    } cases[] = {
        {"VER. 1.001", 1001}, {"VER. 0.000", 0},    {"1.000", 1000},      {"1.001", 1001},
        {"VER. 12.000", -1},  {"VER. 2.5", -1},     {"VER. 1x001", 1001}, {"VER.  0.999 ", 999},
        {"", -1},             {"VER.", -1},         {"VER. abcde", -1},   {"<html><body>", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Conv_Version(c.text), c.version) << '"' << c.text << '"';
}

TEST(ConvVersion, OnlyALaterVersionIsNewer) {
    const struct {
        const char* reply;
        bool newer;
    } cases[] = {
        {"VER. 1.001", true},   {"1.001", true},       {"VER. 1x001", true},   {" VER. 2.000\r\n", true},
        {"VER. 1.000", false},  {"VER. 0.999", false}, {"VER. 0.000", false},  {"  ver. 0.000  ", false},
        {"VER. 2.5", false},    {"VER. 10.000", false}, {"", false},           {"Not Found", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_Newer_Version(c.reply), c.newer) << '"' << c.reply << '"';
}

// GoogleTest builds a new fixture for each test, so the two members copy the globals before the
// test body can change them.
struct VersionServer : ::testing::Test {
    std::string savedHost = Version_Check_Host;
    Version_Check_Limits savedLimits = Version_Check_Limit;
    void point_at(const LocalHttpServer& s) { Version_Check_Host = s.base_url(); }
    // Runs even when an ASSERT ends the test body early, so a dead server's address cannot leak
    // into the next test.
    void TearDown() override {
        Version_Check_Host = savedHost;
        Version_Check_Limit = savedLimits;
    }
};

TEST_F(VersionServer, AsksForThisProgramsCodeWithTheHeadersOfTheVersionClient) {
    LocalHttpServer server({200, "VER. 1.001"});
    point_at(server);
    EXPECT_TRUE(Check_Version());
    const auto requests = server.requests();
    // Must be an ASSERT, as requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    // The added line end lets the searches below match a header that is the last text recorded.
    const std::string head = requests[0] + "\r\n";
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET /home/download/GetversionSW.asp?nomesw=QX24124 HTTP/1.0");
    // The line ends on both sides pin the whole header; the User-Agent search below pins only its
    // start.
    EXPECT_NE(head.find("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
              std::string::npos);
    EXPECT_NE(head.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)"), std::string::npos);
}

// A reply padded with blanks and a line end is read whole and trimmed before the comparison.
TEST_F(VersionServer, APaddedReplyIsTrimmedThenCompared) {
    for (const std::string& body : {"VER. 1.001" + std::string(300, ' ') + "\r\n", "\r\n\tVER. 1.001" + std::string(4000, ' ')}) {
        LocalHttpServer server({200, body});
        point_at(server);
        // The fetch hands the padding back untouched, so the trimming belongs to the comparison.
        EXPECT_EQ(Fetch_Version_Reply(), body);
        EXPECT_TRUE(Check_Version());
    }
    LocalHttpServer older({200, "VER. 1.000" + std::string(300, ' ') + "\r\n"});
    point_at(older);
    EXPECT_FALSE(Check_Version());
}

TEST_F(VersionServer, SameOlderOrNoVersionIsNotNewer) {
    for (const char* body : {"VER. 1.000", "VER. 0.999", "VER. 0.000", ""}) {
        LocalHttpServer server({200, body});
        point_at(server);
        EXPECT_FALSE(Check_Version()) << body;
        // A reply that is not newer does not cause a second request.
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

// Replies that carry no version, whatever their body names: an error status, an overlong reply,
// a server that never answers (given up after the time-out), no server at all.
TEST_F(VersionServer, RepliesThatCountAsNoNewerVersion) {
    struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
        bool listening;
        int timeoutMs;   // the whole exchange's limit; 0: as set
    } cases[] = {
        {"status 404", {404, "VER. 9.999"}, true, 0},
        {"status 500", {500, "VER. 9.999"}, true, 0},
        {"overlong reply", {200, "VER. 1.001" + std::string(100000, ' ')}, true, 0},
        {"silent server", {200, "VER. 1.001", true}, true, 500},
        {"no server listening", {200, "VER. 1.001"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the short limit of the silent case would carry over to the case after
        // it.
        Version_Check_Limit = savedLimits;
        if (c.timeoutMs) Version_Check_Limit.totalTimeoutMs = c.timeoutMs;
        // Held by pointer so that the last case can stop the server after point_at has taken its
        // address.
        auto server = std::make_unique<LocalHttpServer>(c.reply);
        point_at(*server);
        if (!c.listening) server.reset();   // its port is free again: nobody answers there
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch_Version_Reply(), "");
        EXPECT_FALSE(Check_Version());
        const auto waited = std::chrono::steady_clock::now() - start;
        if (c.timeoutMs) {
            // Two exchanges ran, one by the fetch and one by the check, so a 500 ms limit gives at
            // least 2 * (500 - 100) = 800 ms.
            EXPECT_GE(waited, 2 * std::chrono::milliseconds(c.timeoutMs - 100));
            EXPECT_LT(waited, std::chrono::seconds(10));
        }
        if (server) EXPECT_EQ(server->requests().size(), 2u);
    }
}

TEST_F(VersionServer, TheServerIsAskedDirectlyEvenWhenTheEnvironmentNamesAProxy) {
    int deadPort;
    {
        // Lives just long enough to obtain a port number; after the inner scope ends nobody
        // listens there.
        LocalHttpServer gone({200, ""});
        deadPort = gone.port();
    }
    const char* saved = std::getenv("http_proxy");
    // Copied because setenv may invalidate the pointer from getenv; later that pointer is only
    // tested for null.
    const std::string savedProxy = saved ? saved : "";
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(deadPort)).c_str(), 1);
    LocalHttpServer server({200, "VER. 1.001"});
    point_at(server);
    const bool newer = Check_Version();
    if (saved) ::setenv("http_proxy", savedProxy.c_str(), 1);
    else ::unsetenv("http_proxy");
    EXPECT_TRUE(newer);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(VersionLinks, DownloadPageAndLinkCaption) {
    const std::string saved = Version_Check_Host;
    Version_Check_Host = "http://example.test/";
    EXPECT_EQ(Version_Query_Url(), "http://example.test/home/download/GetversionSW.asp?nomesw=QX24124");
    EXPECT_EQ(Download_Page_Url(), "http://example.test/Home/download/download.asp#QM24124");
    Version_Check_Host = saved;
    // The caption is text, so its angle brackets must come out escaped.
    EXPECT_EQ(Link_Caption("http://h/p#Q", "New <b>"), "<a href=\"http://h/p#Q\">New &lt;b&gt;</a>");
}

// The clock is declared before the timer that reads it. It starts at 1000, not 0, so that a timer
// counting from zero would show.
struct FakeClockTimer : ::testing::Test {
    std::int64_t now = 1000;
    Version_Check_Timer timer{[this] { return now; }};
    int ticks = 0;
    bool fire() {
        return timer.Fire_When_Due([this] { ++ticks; });
    }
};

TEST_F(FakeClockTimer, FirstTickAfterAMinuteThenEveryTwoHours) {
    EXPECT_EQ(timer.Remaining_Ms(), -1);
    timer.Set_Enabled(true);
    now += 59999;
    EXPECT_FALSE(fire());
    EXPECT_EQ(timer.Remaining_Ms(), 1);
    now += 1;
    EXPECT_TRUE(fire());
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), Version_Check_Timer::Repeat_Interval_Ms);
    now += 7200000 - 1;
    EXPECT_FALSE(fire());
    now += 1;
    EXPECT_TRUE(fire());
    EXPECT_EQ(ticks, 2);
}

// The timer is off while the tick runs. The tick moves the clock from 61000 to 64000, and the two
// hours count from 64000.
TEST_F(FakeClockTimer, TheNextIntervalStartsAfterTheCheck) {
    timer.Set_Enabled(true);
    now += 60000;
    EXPECT_TRUE(timer.Fire_When_Due([this] {
        EXPECT_FALSE(timer.Enabled());
        now += 3000;   // the request took its time
    }));
    EXPECT_EQ(timer.Remaining_Ms(), 7200000);
}

TEST_F(FakeClockTimer, EnablingARunningTimerKeepsItsPhase) {
    timer.Set_Enabled(true);
    now += 40000;
    timer.Set_Enabled(true);
    EXPECT_EQ(timer.Remaining_Ms(), 20000);
    now += 20000;
    EXPECT_TRUE(fire());
}

TEST_F(FakeClockTimer, DisabledTimerNeverTicksAndReenablingStartsAFullInterval) {
    timer.Set_Enabled(true);
    now += 30000;
    timer.Set_Enabled(false);
    // Longer than the 30 seconds that were left, so a stopped timer that kept counting would tick
    // here.
    now += 100000;
    EXPECT_FALSE(fire());
    EXPECT_EQ(ticks, 0);
    timer.Set_Enabled(true);
    EXPECT_EQ(timer.Remaining_Ms(), 60000);
    now += 60000;
    EXPECT_TRUE(fire());
    // After the first tick the interval stays two hours, also across a stop.
    timer.Set_Enabled(false);
    timer.Set_Enabled(true);
    EXPECT_EQ(timer.Remaining_Ms(), 7200000);
}

TEST_F(FakeClockTimer, EveryChangeOfTheEnabledStateIsAnnounced) {
    std::vector<std::int64_t> seen;
    timer.Changed = [&] { seen.push_back(timer.Remaining_Ms()); };
    timer.Set_Enabled(true);
    now += 60000;
    fire();
    timer.Set_Enabled(false);
    // Enabling, the tick switching the timer off, the tick switching it on again, and the final
    // stop. The callback already sees the new state.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{60000, -1, 7200000, -1}));
}
