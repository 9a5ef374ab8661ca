// Ethernet_Update: the update program beside the configurator. It reads the job Ethernet_Update.xml
// (beside the program, or the file named as its argument), checks that every file the job names
// exists and has the size its kind needs, and prints what it would transfer to the device.
// Exit code 0 when the job is sound, 1 with the reason on standard error when it is not.
#include "core/USaveBincc.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Xml.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tvk::Error;

constexpr std::uintmax_t Max_Firmware_Size = 64u * 1024u * 1024u;

const std::array<const char*, 20> Operation_Elements = {
    "Ope_Protection_Enabled", "Ope_GoToBoot_Before", "Ope_GoToApp_Before", "Ope_IP_Address",
    "Ope_Port",               "Ope_Port_Sec",        "Ope_Erase_Memory",   "Ope_FileName",
    "Ope_Start_Address",      "Ope_Memory_Type",     "Ope_Bank_Type",      "Ope_Read_Back",
    "Ope_Write_CSS",          "Ope_Address_CSS",     "Ope_Command_CSS",    "Ope_Write_Internal_Data",
    "Ope_WID_Address",        "Ope_WID_Command",     "Ope_WID_Data",       "Ope_GoToApp_After"};

fs::path program_dir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

std::string text(pugi::xml_node parent, const char* name) {
    pugi::xml_node n = parent.child(name);
    if (!n) throw Error(std::string("the job has no element ") + name);
    return n.child_value();
}

int port(pugi::xml_node parent, const char* name) {
    std::string t = text(parent, name);
    int v = 0;
    if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos || (v = std::stoi(t)) < 1 ||
        v > 65535)
        throw Error(std::string(name) + " is not a port number: \"" + t + "\"");
    return v;
}

std::uint32_t le32(const std::string& b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return v;
}

void check_bank1(const fs::path& file) {
    std::string b = tvk::read_file_bounded(file, tvk::Par_Gen_Block_Size + 1);
    if (b.size() != tvk::Par_Gen_Block_Size)
        throw Error(file.string() + " has " + std::to_string(b.size()) + " bytes, a parameter block has 2048");
    auto sum = tvk::Par_Gen_Checksum(reinterpret_cast<const std::uint8_t*>(b.data()));
    if (sum != le32(b, tvk::pgb::Checksum)) throw Error(file.string() + " has a wrong checksum");
}

void check_bank2(const fs::path& file) {
    const std::size_t max = tvk::Bank2_Base_Size + tvk::IOLink_Par_Size * tvk::Max_IOLink_Rows;
    std::string b = tvk::read_file_bounded(file, max);
    if (b.size() < tvk::Bank2_Base_Size || (b.size() - tvk::Bank2_Base_Size) % tvk::IOLink_Par_Size != 0)
        throw Error(file.string() + " has " + std::to_string(b.size()) + " bytes, not 32796 + 20 per IO-Link record");
    std::uint32_t records = le32(b, tvk::CAN_Table_Size + 4);
    if (tvk::Bank2_Base_Size + tvk::IOLink_Par_Size * records != b.size())
        throw Error(file.string() + " names " + std::to_string(records) + " IO-Link records but holds another number");
}

void check_firmware(const fs::path& file) {
    std::uintmax_t size = fs::file_size(file);
    if (size == 0 || size > Max_Firmware_Size) throw Error(file.string() + " is not a firmware file (" + std::to_string(size) + " bytes)");
}

void check_operation(pugi::xml_node op, const std::string& ip, int n) {
    size_t i = 0;
    for (pugi::xml_node c : op.children()) {
        if (c.type() != pugi::node_element) continue;
        if (i >= Operation_Elements.size() || std::string(c.name()) != Operation_Elements[i])
            throw Error("operation " + std::to_string(n) + ": element " + std::to_string(i + 1) + " should be " +
                        (i < Operation_Elements.size() ? Operation_Elements[i] : "absent") + ", not " + c.name());
        ++i;
    }
    if (i != Operation_Elements.size()) throw Error("operation " + std::to_string(n) + " is incomplete");
    fs::path file = text(op, "Ope_FileName");
    std::string start = text(op, "Ope_Start_Address");
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) throw Error("the file " + file.string() + " does not exist");
    if (start == "0x07000") check_bank1(file);
    else if (start == "0x80000") check_bank2(file);
    else if (start == "0x8000") check_firmware(file);
    else throw Error("operation " + std::to_string(n) + " has an unknown start address " + start);
    port(op, "Ope_Port");
    std::cout << "Would transfer " << file.string() << " (" << fs::file_size(file) << " bytes) to " << ip << " port "
              << text(op, "Ope_Port") << " at " << start << (text(op, "Ope_Read_Back") == "1" ? ", read back" : "")
              << '\n';
}

int run(const fs::path& jobPath) {
    pugi::xml_document doc;
    tvk::xml::load(doc, jobPath);
    pugi::xml_node root = tvk::xml::first_node(doc);
    if (std::string(root.name()) != "Ethernet_Update") throw Error("the job's root is not Ethernet_Update");
    if (text(root, "Version") != "1000") throw Error("unknown job version " + text(root, "Version"));
    std::string ip = text(root, "IP_Address_Dev");
    in_addr addr{};
    if (inet_pton(AF_INET, ip.c_str(), &addr) != 1) throw Error("the device address \"" + ip + "\" is not an IPv4 address");
    port(root, "Application_Port");
    port(root, "Boot_Port");
    port(root, "Boot_Port_Sec");
    text(root, "Address_Protection");
    text(root.child("Protections"), "Protection");
    pugi::xml_node ops = root.child("Operations");
    int n = 0;
    for (pugi::xml_node op : ops.children("Operation")) {
        if (++n > 3) throw Error("the job has more than three operations");
        check_operation(op, ip, n);
    }
    if (n == 0) throw Error("the job has no operation");
    std::cout << "Update of " << ip << ": " << n << " operation(s) checked\n";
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
