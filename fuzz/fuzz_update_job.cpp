// The update program's job reader: any bytes as Ethernet_Update.xml. A job it takes is written
// again and read back: the same job. One naming a file that XML cannot carry is refused.
#include "FuzzSupport.h"

#include "core/UBoot.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tvk::fuzz::setup();
    const tvk::Path path = tvk::Exe_Dir / tvk::Update_Job_Name;
    tvk::write_file_atomic(path, tvk::fuzz::bytes_of(data, size));
    tvk::Update_Job job;
    try {
        job = tvk::Read_Update_Job(path);
    } catch (const tvk::Error&) {
        return 0;
    }
    try {
        tvk::Write_Update_Job(job, path);
    } catch (const tvk::Error&) {
        // Only a file name that XML cannot carry is refused.
        const bool text = !tvk::xml::needs_xml_safe(job.firmware.string()) &&
                          !tvk::xml::needs_xml_safe(job.bank1.string()) && !tvk::xml::needs_xml_safe(job.bank2.string());
        if (text) tvk::fuzz::finding("a job the program read cannot be written");
        return 0;
    }
    tvk::Update_Job again;
    try {
        again = tvk::Read_Update_Job(path);
    } catch (const tvk::Error&) {
        tvk::fuzz::finding("a job the program wrote is refused");
    }
    if (again.ip != job.ip || again.option != job.option || again.readBack != job.readBack ||
        again.firmware != job.firmware || again.bank1 != job.bank1 || again.bank2 != job.bank2)
        tvk::fuzz::finding("the job changed after a reload");
    return 0;
}
