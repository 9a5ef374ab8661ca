// The IO-Link slave editor's loader: any bytes as IOLink_Slave.xml, loaded, saved and loaded again
// as editor_round_trip says. The IODD generator reads it as well. One editor serves every input,
// so each input goes to the reader instead of building the grids anew.
#include "FuzzSupport.h"

#include "core/UIOLinkSlave.h"
#include "core/UIOLinkSlaveIODD.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& ui = tvk::fuzz::setup();
    static tvk::IOLinkSlaveEditor ed;
    const std::string input = tvk::fuzz::bytes_of(data, size);
    tvk::write_file_atomic(tvk::File_IOLink_Slave, input);
    try {
        tvk::Load_IODD_Data();
    } catch (const tvk::Error&) {
    }
    tvk::fuzz::editor_round_trip(ed, ui, tvk::File_IOLink_Slave, input);
    return 0;
}
