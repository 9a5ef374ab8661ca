// The IEC 61850 client editor's loader: any bytes as IEC_61850_Client.xml, loaded, saved and
// loaded again as editor_round_trip says, with two devices in the catalogue (a substation file,
// and one whose types loop) for its references to meet. One editor serves every input, so a
// catalogue copy is decoded once.
#include "FuzzSupport.h"

#include "editors/network/UIEC_61850_Access.h"

namespace {

void put_catalogue() {
    const std::filesystem::path seeds = std::filesystem::path(TVK_SOURCE_DIR) / "fuzz/seeds/fuzz_scl_decoder";
    std::filesystem::create_directories(tvk::TIEC_61850_Access::Catalog_Dir());
    for (const char* name : {"feeder.scd", "loops.icd"})
        tvk::write_file_atomic(tvk::TIEC_61850_Access::Catalog_Dir() / name, tvk::fuzz::file_bytes(seeds / name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& ui = tvk::fuzz::setup();
    static const bool catalogue = (put_catalogue(), true);
    (void)catalogue;
    static tvk::TIEC_61850_Access ed;
    const std::string input = tvk::fuzz::bytes_of(data, size);
    tvk::write_file_atomic(tvk::File_IEC_61850_Client, input);
    tvk::fuzz::editor_round_trip(ed, ui, tvk::File_IEC_61850_Client, input);
    return 0;
}
