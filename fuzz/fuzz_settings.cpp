// The settings file reader: any bytes as Tarvolin.xml. What it read is written and read again:
// the same settings, their texts as written.
#include "FuzzSupport.h"

#include "shell/Settings.h"

#include <tuple>

namespace {

auto settings() {
    using namespace tvk;
    using fuzz::as_written;
    return std::make_tuple(as_written(Conf_Name), as_written(Last_IP_Address), as_written(Language_Name),
                           Enable_Internet, Enable_Update, Enable_Jump_Field_Tables, Double_Click_Auto_Size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tvk::fuzz::setup();
    tvk::write_file_atomic(tvk::Settings_File(), tvk::fuzz::bytes_of(data, size));
    tvk::Read_Settings();
    const auto first = settings();
    tvk::Write_Settings();
    tvk::Read_Settings();
    if (settings() != first) tvk::fuzz::finding("the settings changed after a reload");
    return 0;
}
