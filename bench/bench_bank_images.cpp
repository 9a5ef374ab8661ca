// The compile of a full configuration (512 receive and 512 send frames, 512 IO-Link variables)
// beside the bare reading of the same four project files, and the ratio of the two; then the
// compile with the save of both images beside that reading plus a durable bare write of the images.
#include "BenchTiming.h"
#include "core/USaveBincc.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace tvk;

namespace {

// Builds one table: n rows that differ only in COBID, counted from 0, and Index, counted from 60,
// so 512 rows run from COBID 0 and Index 60 to COBID 511 and Index 571. attrs goes into each row
// unescaped, so it must already be well-formed attribute text with its own quotes.
std::string rows(const char* root, int n, const std::string& attrs) {
    std::string x = std::string("<") + root + ">";
    for (int i = 0; i < n; ++i) x += "<row COBID=\"" + std::to_string(i) + "\" Index=\"" + std::to_string(60 + i) + "\" " + attrs + "/>";
    return x + "</" + root + ">";
}

// The file names are spelled out here, while the timed readings go through the File_ paths that
// Set_Files prepares, so the two must name the same files. Every row has Enable="Y".
void write_configuration(const Path& dir) {
    write_file_atomic(dir / "ParGen.xml",
                      "<Par_Gen><Eth_Conn_Device_Name>bench</Eth_Conn_Device_Name><CAN_BAUDRATE>6</CAN_BAUDRATE>"
                      "<IOLink_Slave_Baudrate>COM3</IOLink_Slave_Baudrate><Ethernet_EN_GAT>1</Ethernet_EN_GAT></Par_Gen>");
    const std::string bytes = "Byte1=\"1\" Byte2=\"2\" Byte3=\"3\" Byte4=\"4\" Byte5=\"5\" Byte6=\"6\" Byte7=\"7\" Byte8=\"8\"";
    write_file_atomic(dir / "CAN_Rec_Frames.xml",
                      rows("Receive_Frames", 512, "Enable=\"Y\" CAN_Type=\"2.0A (11 bits)\" Dim=\"8\" TimeOut=\"100\" " + bytes));
    write_file_atomic(dir / "CAN_Send_Frames.xml",
                      rows("Transmit_Frames", 512,
                           "Enable=\"Y\" CAN_Type=\"2.0B (29 bits)\" Dim=\"8\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"50\" " + bytes));
    // The variables and the process data are separate tables under one root, so rows is called
    // three times and its results are nested by hand; the row numbering starts again at 0 in each.
    write_file_atomic(dir / "IOLink_Slave.xml",
                      "<IOLinkSlave>" +
                          rows("Variables", 512,
                               "Enable=\"Y\" Access=\"Read Write\" Length=\"16\" DefaultValue=\"0\" PositionRead=\"10\" "
                               "StartBitRead=\"0\" PositionWrite=\"10\" StartBitWrite=\"0\"") +
                          "<Process_Data>" + rows("Process_Data_Input", 16, "Enable=\"Y\" Length=\"8\"") +
                          rows("Process_Data_Output", 16, "Enable=\"Y\" Length=\"8\"") + "</Process_Data></IOLinkSlave>");
}

// Cuts the image to its used part: the vector may be longer than the length the compile reports.
// length must lie between 0 and the size of the vector, as nothing here checks it.
std::string image_bytes(const std::vector<std::uint8_t>& image, int length) {
    return std::string(reinterpret_cast<const char*>(image.data()), static_cast<size_t>(length));
}

}  // namespace

int main(int argc, char** argv) {
    // An argument that is no number gives 0 from atoi and is raised to 1, because a median needs
    // at least one run.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // The process id keeps runs started side by side in folders of their own, so that one does not
    // remove the other's files at its end.
    Path dir = std::filesystem::temp_directory_path() / ("tvk-bench-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Set_Files takes no argument, so the folder has to be in Conf_Dir before the call.
    Conf_Dir = dir;
    Set_Files();
    write_configuration(dir);

    double compile = bench::median_ms(runs, [] { Compile_Bin(); });
    double read = bench::median_ms(runs, [] {
        for (const Path* p : {&File_ParGen, &File_CAN_Rec_Frames, &File_CAN_Send_Frames, &File_IOLink_Slave}) {
            pugi::xml_document doc;
            xml::load(doc, *p);
        }
    });
    // The compile with the save of both images, in turn with the bare reading of the four files
    // and a durable bare write of the two images.
    const Bin_Module& m = Bin_State();
    // The compile and save go first in each turn, so the bare write that follows takes its bytes
    // from images just compiled.
    auto [compileSave, durable] = bench::paired_median_ms(
        runs,
        [] {
            Compile_Bin();
            Save_Bin();
        },
        [&] {
            for (const Path* p : {&File_ParGen, &File_CAN_Rec_Frames, &File_CAN_Send_Frames, &File_IOLink_Slave}) {
                pugi::xml_document doc;
                xml::load(doc, *p);
            }
            // Only dir itself is created in main, so its bin folder must exist by this point;
            // bare_durable_write aborts the program if it cannot open its temporary file.
            bench::bare_durable_write(dir / "bin" / "bare1.bin", image_bytes(m.Bank1_Image, m.Bank1_Length));
            bench::bare_durable_write(dir / "bin" / "bare2.bin", image_bytes(m.Bank2_Image, m.Bank2_Length));
        });
    std::printf("full configuration, median of %d runs\n", runs);
    std::printf("  compile of both images : %8.3f ms\n", compile);
    std::printf("  reading the four files : %8.3f ms\n", read);
    std::printf("  ratio compile / read   : %8.2f\n", read > 0 ? compile / read : 0.0);
    std::printf("  compile and save       : %8.3f ms\n", compileSave);
    std::printf("  reading + durable write: %8.3f ms (the four files read bare, both images written durably)\n", durable);
    std::printf("  ratio, timed in turn   : %8.2f (aim: at most 1.5)\n", compileSave / durable);
    // The count is stored in two bytes, the low one first: 0x00 at 0x070 and 0x04 at 0x071 would
    // print 1024. The shift binds tighter than the or, so no brackets are needed.
    std::printf("  bank2 length           : %d bytes, CAN entries %u\n", Bin_State().Bank2_Length,
                static_cast<unsigned>(Bin_State().Par_Gen_Block[0x070] | Bin_State().Par_Gen_Block[0x071] << 8));
    std::filesystem::remove_all(dir);
    return 0;
}
