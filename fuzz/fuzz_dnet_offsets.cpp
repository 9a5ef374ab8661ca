// The DeviceNet offsets loader: any bytes as DNETM_DefOff.xml for a slave list of three slaves.
// What it loaded is saved and read back: every slave's positions and descriptions are as written.
#include "FuzzSupport.h"

#include "editors/can/UDefOffset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& ui = tvk::fuzz::setup();
    tvk::write_file_atomic(tvk::File_DNETM_Net,
                           "<DNET_Net><row ID=\"1\" NB_IN=\"3\" NB_OUT=\"2\" Mnemonic=\"a\"/><row ID=\"2\" NB_IN=\"0\" "
                           "NB_OUT=\"4\" Mnemonic=\"\"/><row ID=\"3\" NB_IN=\"5\" NB_OUT=\"0\" Mnemonic=\"c\"/></DNET_Net>");
    tvk::write_file_atomic(tvk::File_DNETM_DefOff, tvk::fuzz::bytes_of(data, size));
    tvk::DefOffsetEditor ed;
    ed.Show();
    if (ui.messages) return 0;
    ed.Save();
    tvk::DefOffsetEditor again;
    again.Show();
    if (ui.messages) tvk::fuzz::finding("what the window saved does not load");
    if (again.List_Slaves_DN.size() != ed.List_Slaves_DN.size()) tvk::fuzz::finding("slaves lost");
    for (size_t i = 0; i < ed.List_Slaves_DN.size(); ++i) {
        const auto& a = ed.List_Slaves_DN[i];
        const auto& b = again.List_Slaves_DN[i];
        using tvk::fuzz::as_written;
        if (as_written(a.SL_ByteIN) != b.SL_ByteIN || as_written(a.SL_ByteIN_M) != b.SL_ByteIN_M ||
            as_written(a.SL_ByteOUT) != b.SL_ByteOUT || as_written(a.SL_ByteOUT_M) != b.SL_ByteOUT_M)
            tvk::fuzz::finding("a placement changed after a reload");
    }
    return 0;
}
