// The PLC software download, against HTTPS servers that the tests start on 127.0.0.1.
#include "editors/network/UMIBFile.h"
#include "platform/Error.h"
#include "platform/Http.h"
#include "shell/PLCDownload.h"
#include "shell/WebLinks.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace tvk;
using namespace tvk::test;

namespace {

// The progress window as the tests see it.
struct Progress_Recorder : Download_Progress {
    int started = 0, ended = 0;
    std::vector<int> steps;
    std::function<void()> once;   // runs at the first step
    void Download_Started() override { ++started; }
    bool Download_Step(int percent) override {
        steps.push_back(percent);
        // The hook is taken out of the member before it is called, so later steps, or a step that
        // comes while it runs, find it empty. Calling it first and clearing it afterwards would
        // allow it to run again.
        if (once) std::exchange(once, nullptr)();
        // True lets the transfer go on; no test here stops one from the progress window.
        return true;
    }
    void Download_Ended() override { ++ended; }
};

// Gives each test its own directory, scripted answers and progress recorder, and points the global
// settings at the test CA. The recorded messages, files and steps are then compared with the
// expected flow.
struct PLCDownload : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    Progress_Recorder progress;
    // Member initialisers run before SetUp, so these hold the settings as they were before the
    // test changed them.
    std::string savedHost = PLC_Download_Host, savedCA = Network_CA_File;

    void SetUp() override {
        Reset_Shared_State();
        Load_Default_Texts();
        // The local servers present certificates from the test's own CA, which the program has to
        // know for the good transfers to succeed.
        Network_CA_File = Test_CA_File().string();
        PLC_Download_Host = "https://127.0.0.1:1";   // a test that downloads points it at its server
    }
    void TearDown() override {
        Reset_Shared_State();
        // The settings go back after the reset, so the saved values are the ones that remain.
        PLC_Download_Host = savedHost;
        Network_CA_File = savedCA;
    }

    std::filesystem::path target() const { return dir / "Setup_TVK_PLC.zip"; }
    // Yes to the question, the target in the save dialog, then the given answers.
    Download_Outcome download(std::vector<Answer> more = {}) {
        // Answers are used up in order, the question first. Assigning a new list drops what an
        // earlier call in the same test has left over.
        ui.answers = {Answer::Yes};
        for (Answer a : more) ui.answers.push_back(a);
        ui.files = {target().string()};
        return Download_PLC_Software(progress);
    }
    std::vector<std::string> files_in_dir() const {
        std::vector<std::string> v;
        // The directory is listed in no particular order. The tests expect one name or none, so
        // nothing is sorted; a partial file left behind would show up as an extra name.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) v.push_back(e.path().filename().string());
        return v;
    }
};

TEST_F(PLCDownload, GoodServerDeliversTheWholeFileWithProgressTo100) {
    Tls_Test_Server server("length", 250000);
    PLC_Download_Host = server.host();
    ASSERT_EQ(download(), Download_Outcome::Done);
    EXPECT_EQ(read_file(target()), Tls_Test_Server::body(250000));
    // The target is the only file, so no intermediate file remains after success.
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"Setup_TVK_PLC.zip"});
    ASSERT_FALSE(progress.steps.empty());
    // Percentages may repeat but must not fall, and the last one is 100.
    EXPECT_TRUE(std::is_sorted(progress.steps.begin(), progress.steps.end()));
    EXPECT_EQ(progress.steps.back(), 100);
    EXPECT_EQ(progress.started, 1);
    EXPECT_EQ(progress.ended, 1);
    // Just the question and the closing message: with no file at the target there is nothing to
    // ask about overwriting.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Do you really want to download the PLC Software?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[1].text, "Download Terminated!");
    EXPECT_EQ(ui.messages[1].icon, MsgIcon::Information);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /download/Setup_TVK_PLC.zip HTTP/1.1"});
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].fileName, "Setup_TVK_PLC.zip");
}

TEST_F(PLCDownload, UnknownLengthStillCompletes) {
    for (const char* mode : {"nolength", "chunked"}) {
        SCOPED_TRACE(mode);
        // The file of the first mode would bring up the overwrite question in the second, for
        // which download() has no answer prepared.
        std::filesystem::remove(target());
        progress.steps.clear();
        Tls_Test_Server server(mode, 100000);
        PLC_Download_Host = server.host();
        ASSERT_EQ(download(), Download_Outcome::Done);
        EXPECT_EQ(read_file(target()), Tls_Test_Server::body(100000));
        EXPECT_FALSE(progress.steps.empty());
        // Without a length there is no share to compute, so each step reports -1, as
        // Download_Percent does for a total of 0.
        EXPECT_TRUE(std::all_of(progress.steps.begin(), progress.steps.end(), [](int p) { return p == -1; }));
        EXPECT_EQ(ui.last(), "Download Terminated!");
    }
}

// A server the program must not trust: the certificate names another host, or it comes from a
// CA that only the test knows while the program uses the system's certificates.
TEST_F(PLCDownload, UntrustedServersAreRefused) {
    // One thing is wrong in each case: first the name in the certificate, with the CA known, then
    // the CA, with the right name.
    struct Case {
        const char* san;
        bool testCA;
    };
    for (const Case c : {Case{"DNS:other.invalid", true}, Case{"IP:127.0.0.1", false}}) {
        SCOPED_TRACE(c.san);
        Network_CA_File = c.testCA ? Test_CA_File().string() : "";
        Tls_Test_Server server("length", 1000, c.san);
        PLC_Download_Host = server.host();
        ui.messages.clear();
        progress.ended = 0;
        EXPECT_EQ(download(), Download_Outcome::Failed);
        EXPECT_TRUE(files_in_dir().empty());
        ASSERT_EQ(ui.errors().size(), 1u);
        EXPECT_NE(ui.errors()[0].find("could not be downloaded"), std::string::npos);
        EXPECT_NE(ui.last(), "Download Terminated!");
        // The progress window has to be closed after a failure too, otherwise it would stay open.
        EXPECT_EQ(progress.ended, 1);
        // The connection is given up during the TLS handshake, before an HTTP request is sent.
        EXPECT_TRUE(server.requests().empty());
    }
}

TEST_F(PLCDownload, CutTransferLeavesTheOldFileAndNoPart) {
    dir.write("Setup_TVK_PLC.zip", "OLD");
    for (const char* mode : {"cut", "missing"}) {
        SCOPED_TRACE(mode);
        Tls_Test_Server server(mode, 200000);
        PLC_Download_Host = server.host();
        ui.messages.clear();
        // The extra Yes answers the overwrite question, since the target already exists.
        EXPECT_EQ(download({Answer::Yes}), Download_Outcome::Failed);
        // Agreeing to overwrite does not destroy the old file at once: it is still whole after a
        // failed transfer, so the new content must not be written straight into it.
        EXPECT_EQ(read_file(target()), "OLD");
        EXPECT_EQ(files_in_dir(), std::vector<std::string>{"Setup_TVK_PLC.zip"});
        EXPECT_EQ(ui.messages[1].text, "The File already exists, do you want to overwritten?");
        EXPECT_EQ(ui.errors().size(), 1u);
    }
    // The counters run on over both modes, one start and one end for each.
    EXPECT_EQ(progress.started, 2);
    EXPECT_EQ(progress.ended, 2);
}

TEST_F(PLCDownload, AnswersThatStopBeforeTheTransfer) {
    dir.write("old.zip", "OLD");
    // A directory under the chosen name: it exists, so the overwrite question comes, but it cannot
    // be replaced by the file. That leads to Not_Replaced.
    std::filesystem::create_directory(dir / "folder.zip");
    struct Case {
        std::vector<Answer> answers;
        // nullopt stands for a save dialog that was left without choosing a file.
        std::optional<std::string> file;
        Download_Outcome outcome;
        std::vector<std::string> texts;
    };
    const std::string sure = "Do you really want to download the PLC Software?",
                      overwrite = "The File already exists, do you want to overwritten?",
                      notDeleted = "Error! Not able to delete the file";
    // The rows stop one step later each time: at the question, at the save dialog, at the
    // overwrite question, and at removing the old entry. The texts list the messages shown up to
    // that point, in order.
    const Case cases[] = {
        {{Answer::No}, std::nullopt, Download_Outcome::Declined, {sure}},
        {{Answer::Cancel}, std::nullopt, Download_Outcome::Declined, {sure}},
        {{Answer::Yes}, std::nullopt, Download_Outcome::No_File, {sure}},
        {{Answer::Yes, Answer::No}, (dir / "old.zip").string(), Download_Outcome::Kept_Old, {sure, overwrite}},
        {{Answer::Yes, Answer::Cancel}, (dir / "old.zip").string(), Download_Outcome::Kept_Old, {sure, overwrite}},
        {{Answer::Yes, Answer::Yes}, (dir / "folder.zip").string(), Download_Outcome::Not_Replaced,
         {sure, overwrite, notDeleted}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        ui.messages.clear();
        ui.answers = {cases[i].answers.begin(), cases[i].answers.end()};
        ui.files = {cases[i].file};
        EXPECT_EQ(Download_PLC_Software(progress), cases[i].outcome);
        std::vector<std::string> shown;
        for (const auto& m : ui.messages) shown.push_back(m.text);
        EXPECT_EQ(shown, cases[i].texts);
    }
    // Checked after the loop, so it covers all the cases: the progress window does not open before
    // the questions are settled.
    EXPECT_EQ(progress.started, 0);
    EXPECT_EQ(read_file(dir / "old.zip"), "OLD");
}

TEST_F(PLCDownload, SecondStartDuringATransferDoesNothing) {
    Tls_Test_Server server("length", 50000);
    PLC_Download_Host = server.host();
    // Starts as Done so that the check for Busy fails if the hook has not run.
    Download_Outcome inner = Download_Outcome::Done;
    size_t shownBefore = 0;
    // Runs inside the first progress step, while the outer call is still on the stack, and so
    // starts the second download at a moment when the first is surely active.
    progress.once = [&] {
        shownBefore = ui.messages.size();
        EXPECT_TRUE(PLC_Download_Running());
        Progress_Recorder other;
        inner = Download_PLC_Software(other);
        EXPECT_EQ(other.started, 0);
    };
    EXPECT_EQ(download(), Download_Outcome::Done);
    EXPECT_EQ(inner, Download_Outcome::Busy);
    EXPECT_EQ(shownBefore, 1u);
    // One message before the nested start and one at the end: the refused start asked nothing and
    // showed nothing, and used up no answer.
    EXPECT_EQ(ui.messages.size(), 2u);
    // The running state must be cleared at the end, or later downloads would be refused as Busy.
    EXPECT_FALSE(PLC_Download_Running());
}

TEST_F(PLCDownload, SaveDialogProposesTheDownloadFolder) {
    // Copied into a string before setenv, because the pointer from getenv need not stay valid once
    // the variable changes.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", dir.path().c_str(), 1);
    // With this variable unset, the folder is derived from HOME, which now points into the test's
    // directory.
    unsetenv("XDG_DOWNLOAD_DIR");
    // The folder has to exist to be proposed; until it is created the result is empty.
    EXPECT_EQ(User_Download_Folder(), "");
    std::filesystem::create_directory(dir / "Downloads");
    EXPECT_EQ(User_Download_Folder(), (dir / "Downloads").string());
    ui.answers = {Answer::Yes};
    Download_PLC_Software(progress);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].initialDir, (dir / "Downloads").string());
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(PLCDownloadPercent, BarPositions) {
    EXPECT_EQ(Download_Percent(0, 0), -1);
    EXPECT_EQ(Download_Percent(500, 0), -1);
    EXPECT_EQ(Download_Percent(0, 250000), 0);
    EXPECT_EQ(Download_Percent(125000, 250000), 50);
    EXPECT_EQ(Download_Percent(250000, 250000), 100);
    // Both sizes exceed 32 bits, so the calculation has to be done in 64 bits to arrive at 50.
    EXPECT_EQ(Download_Percent(5000000000ull, 10000000000ull), 50);
}

// Only the host and the port are settings; the scheme is https whatever the setting says.
TEST(PLCDownloadAddress, HostSettingAndPath) {
    // This test has no fixture to restore the setting, so it saves the host and puts it back
    // itself.
    const std::string saved = PLC_Download_Host;
    EXPECT_EQ(PLC_Download_URL(), saved + "/download/Setup_TVK_PLC.zip");
    const struct {
        const char* host;
        const char* url;   // nullptr: refused
    } cases[] = {
        {"https://downloads.example.test/", "https://downloads.example.test/download/Setup_TVK_PLC.zip"},
        {"HTTPS://127.0.0.1:8443", "https://127.0.0.1:8443/download/Setup_TVK_PLC.zip"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/download/Setup_TVK_PLC.zip"},
        {"https://[::1]:8443", "https://[::1]:8443/download/Setup_TVK_PLC.zip"},
        {"http://127.0.0.1:18100", nullptr},
        {"ftp://downloads.example.test", nullptr},
        {"file:///etc/passwd", nullptr},
        {"https://downloads.example.test/other/path", nullptr},
        {"https://user@downloads.example.test", nullptr},
        {"https://downloads.example.test?x=1", nullptr},
        {"https://downloads.example.test:0", nullptr},
        {"https://downloads.example.test:65536", nullptr},
        {"https://downloads.example.test:", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    // A trailing slash is not doubled, an upper-case scheme is written in lower case, and a host
    // without a scheme gets https. Another scheme, a path, a user, a query or a port that is
    // empty, 0 or above 65535 throws.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        PLC_Download_Host = c.host;
        if (c.url) EXPECT_EQ(PLC_Download_URL(), c.url);
        else EXPECT_THROW(PLC_Download_URL(), Error);
    }
    PLC_Download_Host = saved;
}

// The stand-ins of the maker's hosts and addresses are names set aside for documentation.
TEST(PLCDownloadAddress, BuiltInHostsAreSetAsideForDocumentation) {
    for (const std::string& s : {Web_Site_Host, Version_Check_Host, PLC_Download_Host, std::string(MIB_Contact_Line_3),
                                 std::string(MIB_Contact_Email)}) {
        SCOPED_TRACE(s);
        EXPECT_NE(s.find("tavrik.example"), std::string::npos);
    }
}

// A download host setting that is not an https host is refused before anything is asked, and
// nothing reaches a plain HTTP server at that address.
TEST_F(PLCDownload, PlainHttpHostIsRefusedWithAMessage) {
    LocalHttpServer plain({.status = 200, .body = "PLAIN"});
    std::string base = plain.base_url();
    // base_url() ends in a slash, which is dropped so that the host has the form of the setting.
    base.pop_back();
    // substr(4) cuts off "http" and leaves "://" with the address, so the three hosts differ in
    // their scheme alone.
    for (const std::string& host : {base, "HTTP" + base.substr(4), "ftp" + base.substr(4)}) {
        SCOPED_TRACE(host);
        PLC_Download_Host = host;
        ui.messages.clear();
        EXPECT_EQ(download(), Download_Outcome::Bad_Address);
        // The one message is the error: the address is checked before the question is asked, so
        // the prepared Yes is not used.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
        EXPECT_NE(ui.messages[0].text.find("HTTPS only"), std::string::npos) << ui.messages[0].text;
        EXPECT_NE(ui.messages[0].text.find(host), std::string::npos);
    }
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(files_in_dir().empty());
    EXPECT_EQ(progress.started, 0);
    EXPECT_TRUE(plain.requests().empty());
}

// The transfer itself speaks HTTPS only: a plain address is not fetched, and a redirect from the
// HTTPS server to plain HTTP is neither followed nor stored.
TEST_F(PLCDownload, TransferAndRedirectsSpeakHttpsOnly) {
    LocalHttpServer plain({.status = 200, .body = "PLAIN"});
    http::Options opt;
    opt.caFile = Network_CA_File;
    opt.httpsOnly = true;
    // Calls the transfer directly, past the check of the host setting, so that httpsOnly alone has
    // to refuse the address.
    http::DownloadResult r = http::download(plain.base_url() + "download/Setup_TVK_PLC.zip", target(), {}, opt);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    Tls_Test_Server server("redirect " + plain.base_url() + "download/Setup_TVK_PLC.zip", 0);
    PLC_Download_Host = server.host();
    EXPECT_EQ(download(), Download_Outcome::Failed);
    ASSERT_EQ(ui.errors().size(), 1u);
    // The redirect is reported as a failure with its own status, because it is not followed.
    EXPECT_NE(ui.errors()[0].find("status 302"), std::string::npos) << ui.errors()[0];
    // The HTTPS server was asked once, so the redirect did arrive; that the plain server has no
    // request covers both this transfer and the direct one above.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_TRUE(files_in_dir().empty());
}

}  // namespace
