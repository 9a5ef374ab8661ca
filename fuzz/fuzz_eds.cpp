// EDS reader: any bytes through the connection picker's reading, then every connection's
// target configuration and its data segment text.
#include "editors/fieldbus/TargetConfig.h"
#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "platform/Encoding.h"
#include "shell/ULanguage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool texts = (tvk::Load_Default_Texts(), true);
    (void)texts;
    tvk::EDS_Picker picker;
    picker.Read_Text(tvk::decode_outside_text(std::string(reinterpret_cast<const char*>(data), size)));
    (void)picker.Identity_Error();
    (void)picker.Electronic_Key();
    for (const auto& c : picker.List_Conn) {
        tvk::TTargetConfig tc;
        tc.Size = c.TargetConfSize;
        tc.Format = c.TargetConfFormat;
        tc.DecodeTargetConf(picker.File());
        (void)tc.Within_Bounds();
        // "0xNN" and a comma per byte, never more bytes than a data segment holds.
        if (tc.GetConfigStrData().size() > static_cast<size_t>(tvk::Max_Data_Segment_Bytes) * 5) __builtin_trap();
    }
    return 0;
}
