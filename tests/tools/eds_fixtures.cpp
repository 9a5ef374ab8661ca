// Writes the EDS file of a few fixture configurations into a folder, one "<name>.eds" each, and
// prints their paths. Each configuration is entered through the PDO and SDO server editors,
// checked and saved by them as a user would, and then given to the EDS generator.
//   eds_fixtures OUT_DIR
#include "editors/can/UCANopenEDS.h"
#include "editors/can/USet_PDO_Access.h"
#include "editors/can/USet_SDO_Server_Access.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using namespace tvk;

namespace {

using Row = std::vector<std::string>;   // the cells of columns 1, 2, ...

void fill(CellTable& t, const std::vector<Row>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) t.set(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
}

// Enters the rows into an editor and confirms it; false when the editor refuses them.
bool confirm(RuleEditor& editor, const std::vector<Row>& first, const std::vector<Row>& second) {
    editor.Show();
    fill(editor.grids[0].table, first);
    fill(editor.grids[1].table, second);
    return editor.OK();
}

Row pdo(const std::string& cob, int dim, int firstPos) {
    Row row = {cob, std::to_string(dim)};
    for (int k = 0; k < 8; ++k) row.push_back(k < dim ? std::to_string(firstPos + k) : "");
    row.push_back("100");  // time-out or send time
    return row;
}

struct Fixture {
    const char* name;
    std::vector<Row> receive, transmit;   // PDO rows (cells from COB-ID on), none: no PDO file
    std::vector<Row> read, write;         // SDO server rows (cells from Index on), none: no SDO file
    bool pdoFile = true;
    bool sdoFile = true;
};

std::vector<Fixture> fixtures() {
    std::vector<Fixture> list;
    list.push_back({"no_files", {}, {}, {}, {}, false, false});
    list.push_back({"empty_files", {}, {}, {}, {}});
    list.push_back({"typical",
                    {pdo("0x201", 2, 0), pdo("$202", 8, 10)},
                    {pdo("385", 1, 0)},
                    {{"0x2000", "3", "1", "0"}, {"0x2000", "1", "2", "4", "5"}, {"0x2100", "10", "4", "8", "9", "10", "11"}},
                    {{"0x2000", "2", "4", "0", "1", "2", "3"}, {"0x3000", "0", "2", "20", "21"}}});
    // Rows that the editors accept but that name the same object twice, or sub-index 0 (alone, or
    // beside other sub-indexes, where it stands for their count).
    list.push_back({"duplicates",
                    {pdo("0x181", 4, 0), pdo("0x181", 4, 0)},
                    {},
                    {{"0x2000", "1", "1", "0"}, {"0x2000", "1", "1", "0"}, {"0x2001", "0", "1", "0"},
                     {"0x2001", "5", "1", "0"}, {"0x2002", "0", "4", "0", "1", "2", "3"}},
                    {{"0x2000", "1", "4", "0", "1", "2", "3"}, {"0x2002", "0", "1", "5"}, {"0x5FFF", "255", "1", "0"}}});
    // Every table filled to the editors' limits.
    Fixture full{"full", {}, {}, {}, {}};
    for (int i = 0; i < Set_PDO_Access::PDO_Rows; ++i) {
        full.receive.push_back(pdo(std::to_string(0x200 + i), 1 + i % 8, 0));
        full.transmit.push_back(pdo(std::to_string(0x180 + i), 8 - i % 8, 100));
    }
    for (int i = 0; i < Set_SDO_Server_Access::SDO_Server_Rows; ++i) {
        full.read.push_back({std::to_string(0x2000 + i / 50), std::to_string(i % 50 * 5), "1", "0"});
        full.write.push_back({std::to_string(0x4000 + i % 7), std::to_string(1 + i / 7), "2", "0", "1"});
    }
    list.push_back(full);
    return list;
}

bool write_fixture(const Fixture& f, const std::filesystem::path& out) {
    const std::filesystem::path conf = out / "conf" / f.name;
    std::filesystem::remove_all(conf);
    std::filesystem::create_directories(conf);
    Conf_Dir = conf;
    Set_Files();
    Set_PDO_Access pdoEditor;
    Set_SDO_Server_Access sdoEditor;
    if (f.pdoFile && !confirm(pdoEditor, f.receive, f.transmit)) return false;
    if (f.sdoFile && !confirm(sdoEditor, f.read, f.write)) return false;
    const std::filesystem::path eds = out / (std::string(f.name) + ".eds");
    Create_EDS_File(eds.string(), [] { return EDS_Stamp{2025, 3, 5, 0, 15}; });
    std::cout << eds.string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: eds_fixtures OUT_DIR\n";
        return 2;
    }
    Load_Default_Texts();
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    int failed = 0;
    for (const Fixture& f : fixtures()) {
        try {
            if (!write_fixture(f, out)) {
                std::cerr << f.name << ": the editors refused the fixture\n";
                ++failed;
            }
        } catch (const std::exception& e) {
            std::cerr << f.name << ": " << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
