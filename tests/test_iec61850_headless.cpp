// The IEC 61850 client editor and the SCL import through the headless driver.
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

fs::path data(const std::string& name) { return fs::path(TVK_SOURCE_DIR) / "tests/data/iec61850" / name; }

}  // namespace

// The catalogue gets two of the files the project names, so missing.icd is reported first, then
// the partly decoded loops.icd. The good project must pass and be saved back unchanged before the
// same file is overwritten with a failing row, which keeps the two runs comparable.
TEST(IecHeadless, CheckAndImport) {
    TempDir dir;
    const fs::path conf = dir / "conf";
    fs::create_directories(conf / "ICD_Catalog");
    for (const char* f : {"feeder.scd", "loops.icd"}) fs::copy_file(data(f), conf / "ICD_Catalog" / f);
    const std::string project = read_file(data("conf/IEC_61850_Client.xml"));
    dir.write("conf/IEC_61850_Client.xml", project);
    HeadlessResult r = run_headless({"check", "TFIEC_61850_Access", conf.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_NE(r.lines[0].find("missing.icd"), std::string::npos);
    // rfind with start position 0 can match only at the very beginning, so comparing it with 0
    // tests for a prefix.
    EXPECT_EQ(r.lines[1].rfind("message: The SCL file loops.icd is decoded in part: 2 of its data objects", 0), 0u) << r.lines[1];
    EXPECT_EQ(r.lines[2], "saved");
    EXPECT_EQ(read_file(conf / "IEC_61850_Client.xml"), project);
    // A bad row: refused with its message.
    std::string bad = project;
    // The 10 is the length of Port="102", quotes included. Only the first occurrence changes, so a
    // single row goes out of range; if the text were absent, replace would throw on npos.
    bad.replace(bad.find("Port=\"102\""), 10, "Port=\"70000\"");
    dir.write("conf/IEC_61850_Client.xml", bad);
    r = run_headless({"check", "TFIEC_61850_Access", conf.string()});
    // The same two load messages come first, which puts the check's message at index 2 and the
    // verdict at index 3.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[2], "message: Error row 1!! Port must be between 0 and 65535");
    EXPECT_EQ(r.lines[3], "refused");

    r = run_headless({"import", "scl", data("feeder.scd").string()});
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_GE(r.lines.size(), 5u);
    EXPECT_EQ(r.lines[3], "DS\tIED1LD0/LLN0.DS1\tgcb2");
    EXPECT_EQ(r.lines[4], "M\t1\tIED1LD0/MMXU2.TotW.mag.f\tFLOAT32");
    // A file decoded in part: why, then its lines.
    r = run_headless({"import", "scl", data("loops.icd").string()});
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0], "message: The SCL file loops.icd is decoded in part: 2 of its data objects and attributes name a type that "
                          "is being expanded around them, and are left without those members; the first is "
                          "LoopIEDCTRL/LLN0.Self.again (type SelfDO)");
    EXPECT_EQ(r.lines[1], "LN\tLLN0");
    // Both an undecodable file and one that cannot be used end with exit code 1 and a single
    // message line, with no partial listing.
    for (const char* f : {"broken.icd", "none.icd"}) {
        r = run_headless({"import", "scl", data(f).string()});
        EXPECT_EQ(r.exitCode, 1) << f;
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].rfind("message: ", 0), 0u);
    }
}
