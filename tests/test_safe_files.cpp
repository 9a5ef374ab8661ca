// The safe-file layer on its own: the atomic writer, the bounded reader, and element text that
// reads back as it was written.
#include "core/UParGen.h"
#include "core/USaveBincc.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/Settings.h"
#include "shell/UComon.h"
#include "support/FailingWrites.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

// The mask keeps the permission bits with the set-id and sticky bits, and drops the file type. If
// stat() fails the test is marked as failed and the result is 0, because the structure starts
// zeroed.
unsigned mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777u;
}

// Sorted, because a directory is listed in no fixed order. Every entry is included, so a temporary
// file left behind by the writer shows up in the comparison.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SafeFiles : ::testing::Test {
    TempDir dir;
    fs::path folder;
    fs::path file;
    void SetUp() override {
        // Both folders get mode 0755 explicitly, since the mode a new folder receives depends on
        // the umask of the process.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        folder = dir / "conf";
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        // The length must be given, because the zero byte would otherwise end the text after "old
        // ": 4 + 1 + 5 + 2 = 12 bytes. The file then gets mode 0640, which differs from the 0644
        // expected of a new file, so a mode that was not kept is noticed.
        file = dir.write("conf/Project.xml", std::string("old \0bytes\r\n", 12));
        ::chmod(file.c_str(), 0640);
    }
};

TEST_F(SafeFiles, FailedWriteLeavesTheOldFileItsModeAndNoTemporaryFile) {
    // Each case receives the write as a function and runs it while its own kind of failure is in
    // force.
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>&)> failing;
    } cases[] = {
        {"full disk", [](const std::function<void()>& f) {
             FullDisk full;
             f();
         }},
        {"read-only folder", [this](const std::function<void()>& f) { with_read_only_folder(folder, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        bool threw = false;
        c.failing([&] {
            // Caught inside the callback, so the exception does not pass through the helper that
            // set up the failure.
            try {
                write_file_atomic(file, std::string(100000, 'n'));
            } catch (const FileError& e) {
                threw = true;
                message = e.what();
            }
        });
        EXPECT_TRUE(threw);
        // Searching backwards from position 0 tests for a prefix. What follows is the reason for
        // the failure, which differs between the two cases.
        EXPECT_EQ(message.rfind("Cannot write the file " + file.string() + ": ", 0), 0u) << message;
        EXPECT_EQ(read_file(file), std::string("old \0bytes\r\n", 12));
        EXPECT_EQ(mode_of(file), 0640u);
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"Project.xml"});
    }
}

TEST_F(SafeFiles, GoodWriteKeepsTheModeOrMakesItOwnerOnly) {
    write_file_atomic(file, "new");
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(mode_of(file), 0640u);
    // The third argument narrows the mode to the owner even though the existing file had 0640.
    write_file_atomic(file, "secret", true);
    EXPECT_EQ(read_file(file), "secret");
    EXPECT_EQ(mode_of(file), 0600u);
    const fs::path fresh = folder / "New.xml";
    // Empty content is valid and still creates the file.
    write_file_atomic(fresh, "");
    EXPECT_EQ(read_file(fresh), "");
    EXPECT_EQ(mode_of(fresh), 0644u);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"New.xml", "Project.xml"}));
}

TEST_F(SafeFiles, ReadOverTheBoundIsRefusedWithItsMessage) {
    // The bound is inclusive: the 12 bytes pass with a bound of 12 and are refused with 11.
    EXPECT_EQ(read_file_bounded(file, 12).size(), 12u);
    try {
        read_file_bounded(file, 11);
        ADD_FAILURE() << "a file over the bound was read";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read the file " + file.string() + ": it is larger than 11 bytes");
    }
}

// What is not a regular file is refused by name before it is opened, by the readers and the
// writer alike; outside input may come through a link, the program's own files may not.
TEST_F(SafeFiles, WhatIsNotARegularFileIsRefusedByReadersAndTheWriter) {
    const fs::path pipe = folder / "pipe.xml", link = folder / "link.xml";
    // Opening a pipe for reading waits until someone writes to it, so a reader that opened first
    // and examined the file later would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink(file, link);
    struct Case {
        fs::path path;
        Links links;
        std::string why;   // empty: read
    } cases[] = {
        {folder / "missing.xml", Links::Follow, "it does not exist"},
        {folder, Links::Follow, "it is a folder, not a regular file"},
        {pipe, Links::Follow, "it is a named pipe, not a regular file"},
        {"/dev/null", Links::Follow, "it is a device, not a regular file"},
        {link, Links::Follow, ""},
        {link, Links::Refuse, "it is a symbolic link, which the program does not follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            // The cases with a reason should throw before this comparison counts. If one is read
            // after all, the next line reports it.
            EXPECT_EQ(read_file_bounded(c.path, 100, c.links), std::string("old \0bytes\r\n", 12));
            EXPECT_TRUE(c.why.empty()) << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read the file " + c.path.string() + ": " + c.why);
        }
    }
    // The writer is given no choice about links: it refuses even the link that the reader followed
    // above.
    for (const fs::path& p : {pipe, link, folder}) {
        SCOPED_TRACE(p.string());
        const std::string why = p == link ? "it is a symbolic link, which the program does not follow"
                                : p == pipe ? "it is a named pipe, not a regular file"
                                            : "it is a folder, not a regular file";
        try {
            write_file_atomic(p, "new");
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write the file " + p.string() + ": " + why);
        }
    }
    EXPECT_EQ(read_file(file), std::string("old \0bytes\r\n", 12));
    // The link must still be a link, and the file it points to must keep its bytes; a write
    // through the link or in its place would break one of the two.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"Project.xml", "link.xml", "pipe.xml"}));
}

// A carriage return in element text is written as a character reference, so the text reads back
// unchanged (a raw one would come back as a line feed).
TEST(ElementText, CarriageReturnReadsBackUnchanged) {
    // Each text is tried in an element and in an attribute, because an XML parser treats them
    // differently: a raw tab or line feed in an attribute is read as a blank.
    const std::string texts[] = {"a\rb", "a\r\nb", "\r", "line\nfeed", "tab\there", "\r\r\n\n"};
    for (const auto& t : texts) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Root");
        root.append_child("E").text().set(t.c_str());
        root.append_attribute("A").set_value(t.c_str());
        doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
        const std::string raw = xml::to_string(doc);
        EXPECT_EQ(raw.find('\r'), std::string::npos) << raw;
        pugi::xml_document back;
        xml::load_text(back, raw, "text");
        EXPECT_EQ(std::string(xml::first_node(back).child_value("E")), t);
        EXPECT_EQ(std::string(xml::first_node(back).attribute("A").value()), t);
    }
}

TEST(ElementText, DeviceNameWithACarriageReturnReachesBankOneAsWritten) {
    TempDir dir;
    FakeUi ui;
    Reset_Shared_State();
    // The folder is set before Set_Files(), so that File_ParGen lies in the temporary folder.
    Conf_Dir = dir.path();
    Set_Files();
    pargen::Control_Values v = pargen::ParGen_Defaults();
    v.text["E_EthConn_Device_Name"] = "Line\r7";
    pargen::Write_ParGen(File_ParGen, v);
    // Starts empty instead of with the defaults, so the name can only come from the file.
    pargen::Control_Values again;
    pargen::Read_ParGen(File_ParGen, again);
    EXPECT_EQ(again.Text("E_EthConn_Device_Name"), "Line\r7");
    // Writing what was just read shows that the reference is not escaped a second time.
    pargen::Write_ParGen(File_ParGen, again);   // a second OK
    pargen::Read_ParGen(File_ParGen, again);
    EXPECT_EQ(again.Text("E_EthConn_Device_Name"), "Line\r7");

    ASSERT_TRUE(Update_Device_Images()) << ui.last();
    const std::string bank1 = read_file(Conf_Dir / "bin/bank1.bin");
    // "Line" fills offsets 0 to 3 of the name, so the carriage return is the byte at offset 4.
    EXPECT_EQ(bank1[pgb::Device_Name + 4], '\x0D');
}

TEST(ElementText, SettingsValueWithACarriageReturnReadsBack) {
    TempDir dir;
    FakeUi ui;
    Reset_Shared_State();
    Exe_Dir = dir.path();
    Last_IP_Address = "10.0.0.1\r\n";
    Write_Settings();
    // Cleared first, so that the value compared below must have come from the stored settings.
    Last_IP_Address.clear();
    Read_Settings();
    EXPECT_EQ(Last_IP_Address, "10.0.0.1\r\n");
}

}  // namespace
