// EDE file reader: any bytes, decoded and split as an EDE file. The objects it keeps are of known
// types, within the bound, and carry no control character.
#include "editors/fieldbus/UBACnetAccess.h"
#include "editors/fieldbus/UImportEDEFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void no_controls(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = tvk::Decode_EDE_Text(std::string_view(reinterpret_cast<const char*>(data), size));
    const tvk::EDE_Contents c = tvk::Parse_EDE_Text(text);
    if (c.objects.size() > static_cast<size_t>(tvk::EDE_Max_Objects)) std::abort();
    for (const auto& v : c.objects) {
        if (tvk::Get_ObjType_EDE(v.object_type).empty()) std::abort();
        if (v.write != v.commandable || !v.import || !v.read) std::abort();
        for (const std::string* f : {&v.keyname, &v.object_name, &v.description, &v.unit_code, &v.vendor_specific_address})
            no_controls(*f);
    }
    return 0;
}
