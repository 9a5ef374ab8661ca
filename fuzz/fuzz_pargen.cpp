// The communication settings reader: any bytes as ParGen.xml. What it read is written and read
// again: every control holds the same value, its text as written. A file it refused is saved over
// as the OK after the error box does: the damaged bytes are kept as .bak and what was saved reads.
#include "FuzzSupport.h"

#include "core/UParGen.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tvk::fuzz::setup();
    const std::string input = tvk::fuzz::bytes_of(data, size);
    tvk::write_file_atomic(tvk::File_ParGen, input);
    tvk::pargen::Control_Values first;
    try {
        tvk::pargen::Read_ParGen(tvk::File_ParGen, first);
    } catch (const tvk::Error&) {
        tvk::fuzz::save_over_damaged(tvk::File_ParGen, input, [&] { tvk::pargen::Write_ParGen(tvk::File_ParGen, first); });
        tvk::pargen::Control_Values saved;
        try {
            tvk::pargen::Read_ParGen(tvk::File_ParGen, saved);
        } catch (const tvk::Error&) {
            tvk::fuzz::finding("what was saved over a damaged file does not read");
        }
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
