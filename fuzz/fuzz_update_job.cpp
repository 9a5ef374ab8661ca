// The update program's job reader: any bytes as Ethernet_Update.xml. A job it takes is written
// again and read back: the same job.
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
    tvk::Write_Update_Job(job, path);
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
