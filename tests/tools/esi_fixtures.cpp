// Writes a few fixture configurations of the EtherCAT slave into a folder, one sub-folder each,
// and prints their paths: none (no EtherCAT_Slave.xml), names (variables whose names and device
// name hold characters that XML reserves, and letters beyond ASCII) and full (256 + 256 variables
// of every type, runs of bits crossing PDO boundaries). Each is entered through the EtherCAT slave
// editor and saved by its OK, as a user would.
//   esi_fixtures OUT_DIR
#include "editors/fieldbus/UEtherCATSlave.h"
#include "platform/AtomicFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace tvk;
using namespace tvk::ethercat;

namespace {

struct Var {
    std::string type, length, name;
};

bool enter(const std::filesystem::path& dir, const std::vector<Var>& in, const std::vector<Var>& out) {
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();
    EtherCATSlaveEditor ed;
    ed.Show();
    for (int g : {SlaveMaster, MasterSlave}) {
        const auto& vars = g == SlaveMaster ? in : out;
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        for (size_t i = 0; i < vars.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            t.set(Type, r, vars[i].type);
            ed.Cell_Edited(g, Type, r);
            if (!vars[i].length.empty()) t.set(Length, r, vars[i].length);
            t.set(Name, r, vars[i].name);
        }
        ed.Calc_Position_Bit(g);
    }
    return ed.OK();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: esi_fixtures OUT_DIR\n";
        return 2;
    }
    Load_Default_Texts();
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "none");
    std::cout << (out / "none").string() << "\n";

    if (!enter(out / "names", {{"Bool", "", "Start & <Stop>"}, {"String", "12", "Label \"\xC3\xBC\""}, {"Float32", "", "T'emp"}},
               {{"Int16", "", "Set <point>"}, {"Bool", "", "\xC3\x9C" "berlauf"}}))
        return 1;
    write_file_atomic(File_ParGen, "<Par_Gen><EtherCAT_Slave_Name>Gateway &amp; &lt;Dr\xC3\xBC" "ck&gt;</EtherCAT_Slave_Name>"
                                   "<EtherCAT_Slave_Revision_Number>300</EtherCAT_Slave_Revision_Number>"
                                   "<EtherCAT_Slave_Node_Address>4660</EtherCAT_Slave_Node_Address></Par_Gen>");
    std::cout << (out / "names").string() << "\n";

    std::vector<Var> all;
    const char* types[] = {"Bool", "Bool", "Bool", "Int8", "Int16", "Int32", "UInt8", "UInt16", "UInt32", "Float32", "String"};
    for (int i = 0; i < Variable_Rows; ++i) {
        const std::string type = types[i % std::size(types)];
        all.push_back({type, type == "String" ? "4" : "", "v" + std::to_string(i)});
    }
    if (!enter(out / "full", all, all)) return 1;
    std::cout << (out / "full").string() << "\n";
    return 0;
}
