// The communication settings reader: any bytes as ParGen.xml. What it read is written and read
// again: every control holds the same value, its text as written.
#include "FuzzSupport.h"

#include "core/UParGen.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tvk::fuzz::setup();
    tvk::write_file_atomic(tvk::File_ParGen, tvk::fuzz::bytes_of(data, size));
    tvk::pargen::Control_Values first;
    try {
        tvk::pargen::Read_ParGen(tvk::File_ParGen, first);
    } catch (const tvk::Error&) {
        return 0;
    }
    tvk::pargen::Write_ParGen(tvk::File_ParGen, first);
    tvk::pargen::Control_Values again;
    tvk::pargen::Read_ParGen(tvk::File_ParGen, again);
    for (const auto& e : tvk::pargen::ParGen_Elements())
        if (tvk::fuzz::as_written(first.Text(e.control)) != again.Text(e.control) || first.Checked(e.control) != again.Checked(e.control) ||
            first.Index(e.control) != again.Index(e.control))
            tvk::fuzz::finding(e.element);
    return 0;
}
