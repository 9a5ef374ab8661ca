// Ethernet_Update: the update program beside the configurator. It reads the job Ethernet_Update.xml
// (beside the program, or the file named as its argument), checks that every file the job names
// exists and has the size its kind needs, and prints what it would transfer to the device.
// Exit code 0 when the job is sound, 1 with the reason on standard error when it is not.
#include "core/UBoot.h"
#include "core/USaveBincc.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tvk::Error;

// 64 MiB, that is 67108864 bytes; a file of exactly this size still passes.
constexpr std::uintmax_t Max_Firmware_Size = 64u * 1024u * 1024u;

// The link /proc/self/exe names the running program however it was started. When it can't be read,
// the current folder is used instead.
fs::path program_dir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// Goes from the highest byte down, so the bytes 78 56 34 12 give 0x12345678. The cast keeps bytes
// above 0x7F from being sign-extended. The caller must make sure that four bytes exist at off.
std::uint32_t le32(const std::string& b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return v;
}

void check_bank1(const fs::path& file) {
    // One byte of room above the block size keeps a longer file from being taken for an exact one.
    std::string b = tvk::read_file_bounded(file, tvk::Par_Gen_Block_Size + 1);
    if (b.size() != tvk::Par_Gen_Block_Size)
        throw Error(file.string() + " has " + std::to_string(b.size()) + " bytes, a parameter block has 2048");
    // The checksum function gets no length, so the size must have been checked before this call.
    auto sum = tvk::Par_Gen_Checksum(reinterpret_cast<const std::uint8_t*>(b.data()));
    if (sum != le32(b, tvk::pgb::Checksum)) throw Error(file.string() + " has a wrong checksum");
}

void check_bank2(const fs::path& file) {
    const std::size_t max = tvk::Bank2_Base_Size + tvk::IOLink_Par_Size * tvk::Max_IOLink_Rows;
    std::string b = tvk::read_file_bounded(file, max);
    // The first comparison must stay first: below the base size the unsigned subtraction would
    // wrap around. A file with two records has 32796 + 2 * 20 = 32836 bytes.
    if (b.size() < tvk::Bank2_Base_Size || (b.size() - tvk::Bank2_Base_Size) % tvk::IOLink_Par_Size != 0)
        throw Error(file.string() + " has " + std::to_string(b.size()) + " bytes, not 32796 + 20 per IO-Link record");
    // The count stored in the file must agree with its length: a count of 2 passes only with 32836
    // bytes.
    std::uint32_t records = le32(b, tvk::CAN_Table_Size + 4);
    if (tvk::Bank2_Base_Size + tvk::IOLink_Par_Size * records != b.size())
        throw Error(file.string() + " names " + std::to_string(records) + " IO-Link records but holds another number");
}

void check_firmware(const fs::path& file) {
    std::uintmax_t size = fs::file_size(file);
    if (size == 0 || size > Max_Firmware_Size) throw Error(file.string() + " is not a firmware file (" + std::to_string(size) + " bytes)");
}

// Sends nothing. A check reports a bad file by throwing, so the line is printed only for a file
// that passed.
void transfer(const tvk::Update_Job& job, const fs::path& file, const char* start, void (*check)(const fs::path&)) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw Error("the file " + file.string() + " does not exist");
    check(file);
    std::cout << "Would transfer " << file.string() << " (" << fs::file_size(file) << " bytes) to " << job.ip << " at "
              << start << (job.readBack ? ", read back" : "") << '\n';
}

// Each test excludes just the one option that leaves its part out, so an option that is neither of
// the two goes through both and counts three operations: the firmware and the two banks.
int run(const fs::path& jobPath) {
    const tvk::Update_Job job = tvk::Read_Update_Job(jobPath);
    int n = 0;
    if (job.option != tvk::Update_Configuration) {
        transfer(job, job.firmware, tvk::Firmware_Start_Address, check_firmware);
        ++n;
    }
    if (job.option != tvk::Update_Firmware) {
        transfer(job, job.bank1, tvk::Bank1_Start_Address, check_bank1);
        transfer(job, job.bank2, tvk::Bank2_Start_Address, check_bank2);
        n += 2;
    }
    std::cout << "Update of " << job.ip << ": " << n << " operation(s) checked\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path job = argc > 1 ? fs::path(argv[1]) : program_dir() / "Ethernet_Update.xml";
    try {
        return run(job);
    } catch (const std::exception& e) {
        std::cerr << "Ethernet_Update: " << e.what() << '\n';
        return 1;
    }
}
