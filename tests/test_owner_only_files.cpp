// Project files with secrets written for their owner only (the .bak too), cells with control
// characters still giving well-formed files, and outside libraries loaded by absolute path.
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Library.h"
#include "shell/ProjectFile.h"
#include "support/CiRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

using namespace tvk;
using namespace tvk::test;

namespace {

unsigned mode_of(const std::filesystem::path& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

void write_one(const std::filesystem::path& path, bool ownerOnly, const std::string& text) {
    ProjectWriter w("Secrets", "SW_VERSION = 1.000");
    w.set_owner_only(ownerOnly);
    w.root().append_child("row").append_attribute("Password").set_value(text.c_str());
    w.save(path);
}

struct Grid : GridTables {
    CellTable t{3, std::vector<ColumnSpec>(3)};
    CellTable& table(int) override { return t; }
};

}  // namespace

TEST(OwnerOnlyFiles, TheFileAndItsBakAreForTheOwnerOnly) {
    TempDir dir;
    const auto file = dir / "OPC_UA_Client.xml";
    const auto bak = dir / "OPC_UA_Client.xml.bak";
    // A plain file keeps the usual mode.
    write_one(file, false, "a");
    EXPECT_EQ(mode_of(file), 0644u);
    // An owner-only save over it, after a failed load: both the file and its copy are 0600.
    dir.write("OPC_UA_Client.xml", "<Secrets><row Password=\"old\"");
    ::chmod(file.c_str(), 0644);
    mark_load_failed(file);
    write_one(file, true, "new");
    EXPECT_EQ(mode_of(file), 0600u);
    ASSERT_TRUE(std::filesystem::exists(bak));
    EXPECT_EQ(read_file(bak), "<Secrets><row Password=\"old\"");
    EXPECT_EQ(mode_of(bak), 0600u);
    // A copy is never more open than the file it keeps, owner-only or not.
    dir.write("OPC_UA_Client.xml", "<Secrets><row");
    ::chmod(file.c_str(), 0600);
    mark_load_failed(file);
    write_one(file, false, "plain");
    EXPECT_EQ(read_file(bak), "<Secrets><row");
    EXPECT_EQ(mode_of(bak), 0600u);
    // A layout that asks for it.
    Grid g;
    g.t.set(1, 1, "k");
    const auto other = dir / "SNMP_Manager.xml";
    write_layout(FileLayout{"SNMP", "", {{.keyCol = 1, .attrs = {{1, "Key"}}}}, true}, g, other);
    EXPECT_EQ(mode_of(other), 0600u);
    write_layout(FileLayout{"SNMP", "", {{.keyCol = 1, .attrs = {{1, "Key"}}}}}, g, dir / "plain.xml");
    EXPECT_EQ(mode_of(dir / "plain.xml"), 0644u);
}

TEST(OwnerOnlyFiles, ControlCharactersInCellsGiveAWellFormedFile) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) TVK_SKIP_OUTSIDE_CI("xmllint is not installed");
    TempDir dir;
    Grid g;
    g.t.set(1, 1, std::string("a\x01") + "b\x1F\tc\r\nd\x7F" + "\xEF\xBF\xBF" + "\xC3\xA9");
    g.t.set(2, 1, std::string("bad \xFF byte") + '\0' + "nul");
    const auto file = dir / "Cells.xml";
    write_layout(FileLayout{"Cells", "SW_VERSION = 1.000", {{.keyCol = 1, .attrs = {{1, "A"}, {2, "B"}}}}}, g, file);
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0) << read_file(file);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str()));
    pugi::xml_node row = doc.child("Cells").child("row");
    // Tab, CR and LF are kept; the others (a NUL byte and bytes that are not UTF-8 too) become U+FFFD.
    EXPECT_EQ(std::string(row.attribute("A").value()),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\tc\r\nd\x7F\xEF\xBF\xBD\xC3\xA9");
    EXPECT_EQ(std::string(row.attribute("B").value()), "bad \xEF\xBF\xBD byte\xEF\xBF\xBDnul");
}

TEST(LibraryLoader, OnlyByAbsolutePathBesideTheProgram) {
    // A real library copied beside a stand-in program folder.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    TempDir exe;
    std::filesystem::copy_file(info.dli_fname, exe / "libscan.so");
    auto lib = Load_Library_Beside(exe.path(), "libscan.so");
    ASSERT_NE(lib, nullptr);
    auto cosine = lib->function<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(lib->symbol("no_such_symbol_here"), nullptr);
    EXPECT_EQ(lib->path(), exe / "libscan.so");

    struct Case {
        std::filesystem::path dir;
        std::string name;
        std::string needle;   // part of the message
    } cases[] = {
        {exe.path(), "../libscan.so", "cannot be used"},
        {exe.path(), "sub/libscan.so", "cannot be used"},
        {exe.path(), "missing.so", "does not exist"},
        {"relative", "libscan.so", "not absolute"},
    };
    for (const auto& c : cases) {
        try {
            Load_Library_Beside(c.dir, c.name);
            ADD_FAILURE() << c.name << " was loaded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
    exe.write("broken.so", "not a library");
    EXPECT_THROW(Load_Library_Beside(exe.path(), "broken.so"), Error);
}

TEST(AtomicCopy, KeepsTheSourcesModeOrMakesItOwnerOnly) {
    TempDir dir;
    const auto src = dir.write("a.xml", std::string(200000, 'x'));
    ::chmod(src.c_str(), 0640);
    copy_file_atomic(src, dir / "b.xml", 200000);
    EXPECT_EQ(read_file(dir / "b.xml"), std::string(200000, 'x'));
    EXPECT_EQ(mode_of(dir / "b.xml"), 0640u);
    copy_file_atomic(src, dir / "c.xml", 200000, true);
    EXPECT_EQ(mode_of(dir / "c.xml"), 0600u);
    EXPECT_THROW(copy_file_atomic(src, dir / "d.xml", 199999), FileError);
    EXPECT_THROW(copy_file_atomic(dir / "none.xml", dir / "d.xml", 100), FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "d.xml"));
}
