// Writes a few fixture configurations of the SNMP agent into a folder, one sub-folder each, and
// prints their paths: none (no SNMP_Trap.xml), small (named objects of both types in both
// directions, a disabled row among them) and full (256 + 256 rows with empty Descriptions).
// Each is entered through the agent editor, checked and saved by it as a user would.
//   mib_fixtures OUT_DIR
#include "editors/network/USNMP_Trap_Access.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace tvk;
using namespace tvk::snmp_trap;

namespace {

using Row = std::vector<std::string>;  // the cells of columns 1, 2, ...

Row read_row(const std::string& desc, const std::string& type) {
    return {"Y", "public", type, "Y", "N", "N", "", "0", "0", type == "Int" ? "16" : "8", desc, "192.168.1.20", "None", ""};
}
Row write_row(const std::string& desc, const std::string& type) {
    return {"Y", "private", type, "100", "0", type == "Int" ? "32" : "4", desc, "None", ""};
}

// Opens the agent editor on the configuration folder dir and enters the rows.
void enter(SNMPTrapEditor& ed, const std::filesystem::path& dir, const std::vector<Row>& reads,
           const std::vector<Row>& writes) {
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();
    ed.Show();
    for (int g : {Read, Write}) {
        const auto& rows = g == Read ? reads : writes;
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) t.set(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mib_fixtures OUT_DIR\n";
        return 2;
    }
    Load_Default_Texts();
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "none");
    std::cout << (out / "none").string() << "\n";

    std::vector<Row> reads = {read_row("temperature", "Int"), read_row("label", "String"), read_row("off", "Int")};
    reads[2][0] = "N";
    const std::vector<Row> writes = {write_row("setpoint", "Int"), write_row("", "String"), write_row("mode", "String")};
    SNMPTrapEditor small;
    enter(small, out / "small", reads, writes);
    if (!small.OK()) return 1;
    std::cout << (out / "small").string() << "\n";

    std::vector<Row> fullReads(256, read_row("", "Int")), fullWrites(256, write_row("", "String"));
    // Empty Descriptions are all alike, so the editor refuses them: the file is written as it would be
    // by hand, through the editor's own saving without its check.
    SNMPTrapEditor full;
    enter(full, out / "full", fullReads, fullWrites);
    full.Save();
    std::cout << (out / "full").string() << "\n";
    return 0;
}
