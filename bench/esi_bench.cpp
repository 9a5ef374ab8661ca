// The ESI file of a full EtherCAT configuration (256 + 256 variables of mixed types) beside a
// bare pugixml parse of the same two project files plus the durable bare write of the same
// bytes. Aim: at most 1.5 times.
//   esi_bench [repeats]
#include "BenchTiming.h"
#include "editors/fieldbus/UEtherCATSlave.h"
#include "editors/fieldbus/UEtherCAT_ESI_File.h"
#include "platform/AtomicFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace tvk;
using namespace tvk::ethercat;

namespace {

void fill(EtherCATSlaveEditor& ed) {
    const char* types[] = {"Bool", "Bool", "Int8", "Int16", "Int32", "UInt8", "UInt16", "UInt32", "Float32", "String"};
    for (int g : {SlaveMaster, MasterSlave}) {
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        for (int r = 1; r <= Variable_Rows; ++r) {
            t.set(Type, r, types[r % std::size(types)]);
            ed.VarSetLength(g, t.cell(Type, r), r);
            t.set(Name, r, "variable " + std::to_string(r));
        }
        ed.Calc_Position_Bit(g);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Load_Default_Texts();
    const auto dir = std::filesystem::temp_directory_path() / ("esi_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();
    write_file_atomic(File_ParGen, "<Par_Gen><EtherCAT_Slave_Name>Bench</EtherCAT_Slave_Name></Par_Gen>");
    EtherCATSlaveEditor ed;
    ed.Show();
    fill(ed);
    if (!ed.OK()) return 1;
    const auto out = dir / "esi.xml";
    std::string why;
    why = Create_ESI_File(out.string());
    const std::string bytes = read_file_bounded(out, std::size_t{1} << 26);
    // Run by turns, so both meet the same load of the machine.
    const auto [esiMs, bareMs] = bench::paired_median_ms(
        repeats, [&] { why = Create_ESI_File(out.string()); },
        [&] {
            pugi::xml_document a, b;
            a.load_file(File_ParGen.c_str());
            b.load_file(File_EtherCAT_Slave.c_str());
            bench::bare_durable_write(dir / "bare.xml", bytes);
        });
    std::printf("ESI of 256 + 256 variables: %.2f ms (%zu bytes)%s\n", esiMs, bytes.size(), why.empty() ? "" : "  [refused!]");
    std::printf("bare parse of the two files plus a durable write of the same bytes: %.2f ms\n", bareMs);
    std::printf("ratio: %.2f (aim: at most 1.5)\n", esiMs / bareMs);
    std::filesystem::remove_all(dir);
    return why.empty() ? 0 : 1;
}
