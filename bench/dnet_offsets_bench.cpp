// The DeviceNet offsets of the longest slave list (64 slaves of 1440 input and 1440 output bytes,
// every byte placed and described): the save on OK and the load on show. Target: a full list
// saves in under 2 s.
#include "editors/can/UDNet.h"
#include "editors/can/UDefOffset.h"
#include "platform/AtomicFile.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace tvk;

namespace {

// Uses the steady clock, so a change of the system time during a run cannot distort the figure.
double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
    Load_Default_Texts();
    Path dir = std::filesystem::temp_directory_path() / ("tvk-bench-dnet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();
    // The slave list must be on disk before the editor is shown, since the loops below fill the
    // slaves that the editor holds after Show.
    std::string list = "<DNET_Net>";
    for (int i = 0; i < DNet_Max_Slaves; ++i)
        list += "<row ID=\"" + std::to_string(i) + "\" NB_IN=\"1440\" NB_OUT=\"1440\" Mnemonic=\"slave " + std::to_string(i) + "\"/>";
    write_file_atomic(File_DNETM_Net, list + "</DNET_Net><!--SW_VERSION = 1.000-->");

    DefOffsetEditor ed;
    ed.Show();
    for (size_t i = 0; i < ed.List_Slaves_DN.size(); ++i) {
        TSlave_DN& s = ed.List_Slaves_DN[i];
        // One index serves the input offsets and both description lists, which therefore must be
        // at least as long as SL_ByteIN.
        for (size_t k = 0; k < s.SL_ByteIN.size(); ++k) {
            // Turns the offsets by one place per slave: byte 0 of slave 1 gets 1 and its byte 1439
            // gets 0. Within a slave of 1440 bytes no offset repeats, though different slaves
            // share them.
            s.SL_ByteIN[k] = std::to_string((k + i) % 1440);
            s.SL_ByteIN_M[k] = "input byte " + std::to_string(k) + " of slave " + std::to_string(i);
            s.SL_ByteOUT_M[k] = "output byte " + std::to_string(k) + " of slave " + std::to_string(i);
        }
    }
    // Deals each output offset to exactly one slave, round robin: slave 0 gets 0, 64, 128 and so
    // on. As 1440 / 64 is 22.5, slaves 0 to 31 get 23 offsets and the others 22.
    for (size_t k = 0; k < 1440; ++k) ed.List_Slaves_DN[k % 64].SL_ByteOUT[k] = std::to_string(k);
    // Follows the direct changes to the lists and stays outside the timed save.
    ed.Update_Slave_DN();

    auto t0 = std::chrono::steady_clock::now();
    const bool saved = ed.OK();
    const double saveMs = ms_since(t0);
    const auto size = std::filesystem::file_size(File_DNETM_DefOff);
    // A second editor starts without the first one's data, and the clock is restarted after its
    // construction, so only Show is timed.
    DefOffsetEditor again;
    t0 = std::chrono::steady_clock::now();
    again.Show();
    const double loadMs = ms_since(t0);
    std::printf("DeviceNet offsets, 64 slaves x (1440 + 1440) bytes: saved %s, %.1f MB\n", saved ? "yes" : "NO",
                static_cast<double>(size) / 1e6);
    std::printf("  save on OK:   %8.1f ms (target < 2000 ms)\n", saveMs);
    std::printf("  load on show: %8.1f ms\n", loadMs);
    std::filesystem::remove_all(dir);
    // The exit code is 0 only for a successful save below the target; the load time is printed but
    // does not count.
    return saved && saveMs < 2000 ? 0 : 1;
}
