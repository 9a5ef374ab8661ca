// The EDE file of 2000 BACnet server objects (1000 read, 1000 write, 32-character names) beside
// a bare pugixml parse of the same BACnet_Slave.xml plus a bare durable write of as many bytes.
//   ede_bench [repeats]
#include "BenchTiming.h"

#include "editors/fieldbus/UBACnet_EDE_File.h"
#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tvk;

namespace {

// Each row takes its number from i, which makes the names distinct: row 7 is "Room 0007 supply air
// temperature". The four-digit padding keeps them at 32 characters up to row 9999.
std::string section(const char* name, const char* type, int count) {
    std::string s = std::string("<") + name + ">";
    for (int i = 0; i < count; ++i) {
        char mnemonic[64];
        std::snprintf(mnemonic, sizeof mnemonic, "Room %04d supply air temperature", i);   // 32 characters
        // Positions run from 0 to 1496 and then start again; with 1000 rows they stop at 999, so
        // no position repeats within a section. type and name are inserted unescaped and must be
        // valid XML as they stand.
        s += std::string("<row Data_Type=\"") + type + "\" Eng_Unit=\"62\" Position=\"" + std::to_string(i % 1497) +
             "\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
    }
    return s + "</" + name + ">";
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    Load_Default_Texts();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-ede-bench";
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    // Passed to EDE_Text in the run without the disk.
    Conf_Name = "Bench";
    Set_Files();
    write_file_atomic(File_ParGen, "<Par_Gen><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                                   "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    write_file_atomic(File_BACnet_Slave, "<BACnet_to_Modbus>" + section("BACnet_in_Read", "Analog Input", 1000) +
                                             section("BACnet_in_Write", "Analog Out", 1000) +
                                             "</BACnet_to_Modbus><!--SW_VERSION = 1.000-->");
    const std::filesystem::path ede = dir / "bench.csv", bare = dir / "bare.csv";
    // A first, untimed creation yields the size of the file. The bare write then gets a filler of
    // that many bytes, since only their number matters to the comparison.
    Create_EDE_File(ede.string());
    const std::string bytes(std::filesystem::file_size(ede), 'x');

    // By turns, so that a busy disk slows both sides alike and the ratio stays meaningful.
    const auto [edeMs, bareMs] = bench::paired_median_ms(
        repeats, [&] { Create_EDE_File(ede.string()); },
        [&] {
            // A new document in each run, so that the cost of building and freeing the tree is
            // counted every time.
            pugi::xml_document d;
            d.load_file(File_BACnet_Slave.c_str());
            bench::bare_durable_write(bare, bytes);
        });
    // The same without the disk: the run up to the bytes of the file beside the bare parse.
    const auto [memoryMs, parseMs] = bench::paired_median_ms(
        repeats,
        [&] {
            // A new run object for each repeat keeps objects loaded by one repeat out of the next.
            // The counters are reset first, then the device settings and the objects are loaded,
            // and the text is made last from what was loaded.
            BACnet_EDE_Run run;
            run.Reset_EDE_Instance_Counters();
            run.Load_BACnet_Device_Settings(File_ParGen);
            run.Load_BACnet_Slave_Objects(File_BACnet_Slave);
            // A zeroed time replaces the current one, so every repeat formats the same date. The
            // conversion to code page 1252 is part of the measured work, but the result is dropped
            // unwritten.
            const std::string text = cp1252_text(run.EDE_Text(Conf_Name, std::tm{}));
        },
        [&] {
            pugi::xml_document d;
            d.load_file(File_BACnet_Slave.c_str());
        });
    // Both sides of this ratio include a write to disk; the line after it shows how much of the
    // time is left without one.
    std::printf("EDE of 2000 objects (%zu bytes, median of %d): %.2f ms; bare parse + durable write %.2f ms; "
                "ratio %.2f (aim: at most 1.5)\n",
                bytes.size(), repeats, edeMs, bareMs, edeMs / bareMs);
    std::printf("without the disk: %.2f ms; bare parse %.2f ms\n", memoryMs, parseMs);
    std::filesystem::remove_all(dir);
    return 0;
}
