// The IO-Link slave editor's loader: any bytes as IOLink_Slave.xml. What it loaded is saved, read
// back and saved again: the two saves are the same bytes. The IODD generator reads it as well.
#include "FuzzSupport.h"

#include "core/UIOLinkSlave.h"
#include "core/UIOLinkSlaveIODD.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& ui = tvk::fuzz::setup();
    tvk::write_file_atomic(tvk::File_IOLink_Slave, tvk::fuzz::bytes_of(data, size));
    try {
        tvk::Load_IODD_Data();
    } catch (const tvk::Error&) {
    }
    tvk::IOLinkSlaveEditor ed;
    ed.Show();
    if (ui.messages) return 0;   // the load failed: nothing to compare
    ed.Save();
    const std::string first = tvk::fuzz::file_bytes(tvk::File_IOLink_Slave);
    tvk::IOLinkSlaveEditor again;
    again.Show();
    if (ui.messages) tvk::fuzz::finding("what the editor saved does not load");
    again.Save();
    if (tvk::fuzz::file_bytes(tvk::File_IOLink_Slave) != first) tvk::fuzz::finding("the reloaded file saves differently");
    return 0;
}
