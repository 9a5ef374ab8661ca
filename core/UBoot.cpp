/*
 * Runs a device update over Ethernet and defines the job file that carries it. Boot_Update holds
 * the dialog's state: Restore fills it from the remembered Last_ values, and Btn_UpdateClick pings
 * the device, remembers the input, writes the job and runs the update program, in that order.
 * Write_Update_Job and Read_Update_Job are the two sides of one format, tied together by the
 * element order and the start addresses, so a change to one needs the same change in the other.
 */
#include "core/UBoot.h"

#include "platform/Error.h"
#include "platform/Ping.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/StartProgram.h"
#include "shell/ULanguage.h"

#include <chrono>
#include <vector>

#include <arpa/inet.h>
#include <thread>

#include <pugixml.hpp>

namespace tvk {

namespace {

void add_text(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

enum class Operation { Firmware, Bank1, Bank2 };

// The element names in the order read_operation demands. add_operation writes the same sequence by
// hand, so an element added, dropped or moved here must change there too.
const std::array<const char*, 20> Operation_Elements = {
    "Ope_Protection_Enabled", "Ope_GoToBoot_Before", "Ope_GoToApp_Before", "Ope_IP_Address",
    "Ope_Port",               "Ope_Port_Sec",        "Ope_Erase_Memory",   "Ope_FileName",
    "Ope_Start_Address",      "Ope_Memory_Type",     "Ope_Bank_Type",      "Ope_Read_Back",
    "Ope_Write_CSS",          "Ope_Address_CSS",     "Ope_Command_CSS",    "Ope_Write_Internal_Data",
    "Ope_WID_Address",        "Ope_WID_Command",     "Ope_WID_Data",       "Ope_GoToApp_After"};

// Appends one operation with its 20 elements. Firmware and banks differ in file, start address,
// bank type and the CSS flag; the other values are fixed or come from the job.
void add_operation(pugi::xml_node operations, const Update_Job& job, Operation op) {
    pugi::xml_node o = operations.append_child("Operation");
    const bool fw = op == Operation::Firmware;
    const Path& file = fw ? job.firmware : op == Operation::Bank1 ? job.bank1 : job.bank2;
    // The job names the file as text: a name that XML cannot carry would name another file.
    if (xml::needs_xml_safe(file.string()))
        throw Error("The update job cannot name the file " + xml::xml_safe(file.string()) +
                    ": its path holds bytes that are not text");
    const char* start = fw ? Firmware_Start_Address : op == Operation::Bank1 ? Bank1_Start_Address : Bank2_Start_Address;
    // The device returns to its application after the last operation of the job.
    bool lastOfJob = op == Operation::Bank2 || (fw && job.option == Update_Firmware);
    // From here the calls must keep the order of Operation_Elements, since the reader compares
    // names by position.
    add_text(o, "Ope_Protection_Enabled", "");
    add_text(o, "Ope_GoToBoot_Before", "0");
    add_text(o, "Ope_GoToApp_Before", "0");
    add_text(o, "Ope_IP_Address", "");
    add_text(o, "Ope_Port", "2008");
    add_text(o, "Ope_Port_Sec", "2007");
    add_text(o, "Ope_Erase_Memory", "0");
    add_text(o, "Ope_FileName", file.string());
    add_text(o, "Ope_Start_Address", start);
    add_text(o, "Ope_Memory_Type", "0");
    add_text(o, "Ope_Bank_Type", fw ? "1" : "2");
    add_text(o, "Ope_Read_Back", job.readBack ? "1" : "0");
    add_text(o, "Ope_Write_CSS", fw ? "1" : "0");
    add_text(o, "Ope_Address_CSS", "0x07A00");
    add_text(o, "Ope_Command_CSS", "0x02");
    add_text(o, "Ope_Write_Internal_Data", "0");
    add_text(o, "Ope_WID_Address", "0x07810");
    add_text(o, "Ope_WID_Command", "0x02");
    add_text(o, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    // With all three operations the flags are 0, 0, 1; a job of firmware alone has 1 on its single
    // operation.
    add_text(o, "Ope_GoToApp_After", lastOfJob ? "1" : "0");
}

// One octet box: blanks around it ignored, then an address part (digits alone, 0 to 255).
std::optional<int> octet(const std::string& text) {
    const int v = IP_Part_Value(Trim(text));
    if (v < 0) return std::nullopt;
    return v;
}

// A steady clock, so setting the system time cannot stretch or cut the ping limits.
std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Write_Update_Job(const Update_Job& job, const Path& path) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    add_text(root, "Version", "1000");
    add_text(root, "Title", "Tavrik - " + std::string(SW_Code_Update) + " Ethernet Update");
    add_text(root, "IP_Address_Dev", job.ip);
    add_text(root, "Application_Port", "10000");
    add_text(root, "Boot_Port", "2008");
    add_text(root, "Boot_Port_Sec", "2007");
    add_text(root, "Address_Protection", Boot_Address_Protection);
    add_text(root.append_child("Protections"), "Protection", Boot_Protection_Word);
    pugi::xml_node ops = root.append_child("Operations");
    // Update_Firmware_And_Configuration passes both tests and gives firmware, bank1, bank2;
    // Update_Firmware gives the first alone, Update_Configuration the two banks. Read_Update_Job
    // recognises the option by exactly this order.
    if (job.option != Update_Configuration) add_operation(ops, job, Operation::Firmware);
    if (job.option != Update_Firmware) {
        add_operation(ops, job, Operation::Bank1);
        add_operation(ops, job, Operation::Bank2);
    }
    xml::save(doc, path);
}

namespace {

// A missing element throws, an empty one gives an empty text. pugixml lets a null node be
// searched, so an absent parent ends in the same error instead of a crash.
std::string job_text(pugi::xml_node parent, const char* name) {
    pugi::xml_node n = parent.child(name);
    if (!n) throw Error(std::string("the job has no element ") + name);
    return n.child_value();
}

void job_port(pugi::xml_node parent, const char* name) {
    const std::string t = job_text(parent, name);
    // The length and digit tests come before stoi, which therefore cannot throw: five digits are
    // at most 99999. "2008" passes; "0", "65536" and "+80" do not.
    int v = 0;
    if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos || (v = std::stoi(t)) < 1 ||
        v > 65535)
        throw Error(std::string(name) + " is not a port number: \"" + t + "\"");
}

// The parts of an operation that Read_Update_Job needs after the layout has been checked.
struct Job_Operation {
    std::string start;
    Path file;
    bool readBack = false;
};

// Walks the child elements beside Operation_Elements and demands the same names in the same order;
// n is the operation's number, counted from 1, for the messages.
Job_Operation read_operation(pugi::xml_node op, int n) {
    size_t i = 0;
    for (pugi::xml_node c : op.children()) {
        // Comments and white space between the elements do not count as positions.
        if (c.type() != pugi::node_element) continue;
        // The index is tested before the array is read, so a 21st element is reported as one that
        // should be absent.
        if (i >= Operation_Elements.size() || std::string(c.name()) != Operation_Elements[i])
            throw Error("operation " + std::to_string(n) + ": element " + std::to_string(i + 1) + " should be " +
                        (i < Operation_Elements.size() ? Operation_Elements[i] : "absent") + ", not " + c.name());
        ++i;
    }
    // Reached with i below 20 when the operation stops early, for example after 19 correct
    // elements.
    if (i != Operation_Elements.size()) throw Error("operation " + std::to_string(n) + " is incomplete");
    job_port(op, "Ope_Port");
    const std::string readBack = job_text(op, "Ope_Read_Back");
    if (readBack != "0" && readBack != "1")
        throw Error("operation " + std::to_string(n) + ": Ope_Read_Back is \"" + readBack + "\", not 0 or 1");
    return {job_text(op, "Ope_Start_Address"), Path(job_text(op, "Ope_FileName")), readBack == "1"};
}

}  // namespace

// Checks the header first, then the operations, and finally derives the option from their start
// addresses, because the file does not store the option itself.
Update_Job Read_Update_Job(const Path& path) {
    pugi::xml_document doc;
    xml::load(doc, path);
    pugi::xml_node root = xml::first_node(doc);
    if (std::string(root.name()) != "Ethernet_Update") throw Error("the job's root is not Ethernet_Update");
    if (job_text(root, "Version") != "1000") throw Error("unknown job version " + job_text(root, "Version"));
    Update_Job job;
    job.ip = job_text(root, "IP_Address_Dev");
    in_addr addr{};
    if (inet_pton(AF_INET, job.ip.c_str(), &addr) != 1)
        throw Error("the device address \"" + job.ip + "\" is not an IPv4 address");
    for (const char* p : {"Application_Port", "Boot_Port", "Boot_Port_Sec"}) job_port(root, p);
    // These two calls serve as presence tests: job_text throws when the element is missing, and
    // its text is not used.
    job_text(root, "Address_Protection");
    job_text(root.child("Protections"), "Protection");
    std::vector<Job_Operation> ops;
    for (pugi::xml_node op : root.child("Operations").children("Operation")) {
        // Tested before the push, so a fourth operation is refused without being read.
        if (ops.size() == 3) throw Error("the job has more than three operations");
        ops.push_back(read_operation(op, static_cast<int>(ops.size()) + 1));
    }
    if (ops.empty()) throw Error("the job has no operation");
    std::string layout;
    // Joins the start addresses, each followed by a blank, so that a full job gives "0x8000
    // 0x07000 0x80000 ". The comparison is by text: the same address spelled "0x08000" matches no
    // option.
    for (const auto& o : ops) layout += o.start + " ";
    const std::string fw = Firmware_Start_Address, b1 = Bank1_Start_Address, b2 = Bank2_Start_Address;
    if (layout == fw + " " + b1 + " " + b2 + " ") job.option = Update_Firmware_And_Configuration;
    else if (layout == fw + " ") job.option = Update_Firmware;
    else if (layout == b1 + " " + b2 + " ") job.option = Update_Configuration;
    else throw Error("the job's operations (start addresses " + layout + ") are no update option");
    // The first operation sets the value and the loop holds the others to it; ops is known not to
    // be empty here.
    job.readBack = ops[0].readBack;
    for (const auto& o : ops) {
        if (o.readBack != job.readBack) throw Error("the job's operations differ in Ope_Read_Back");
        if (o.file.empty()) throw Error("an operation of the job names no file");
        (o.start == fw ? job.firmware : o.start == b1 ? job.bank1 : job.bank2) = o.file;
    }
    return job;
}

std::optional<std::string> IPv4_From_Octets(const std::array<std::string, 4>& octets) {
    std::string ip;
    for (size_t i = 0; i < octets.size(); ++i) {
        auto v = octet(octets[i]);
        if (!v) return std::nullopt;
        ip += (i ? "." : "") + std::to_string(*v);
    }
    return ip;
}

// The clock and the pause are replaceable members with real defaults, while pump and busy stay
// empty and are tested before use.
Boot_Update::Boot_Update()
    : now_ms(steady_ms), sleep_ms([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

std::string Boot_Update::IP_Text() const { return E_IP[0] + "." + E_IP[1] + "." + E_IP[2] + "." + E_IP[3]; }

void Boot_Update::Restore() {
    std::array<std::string, 4> parts;
    // The split goes into a local array, so a remembered address that does not parse leaves E_IP
    // as it was.
    if (!Last_IP_Address.empty() && Split_IP_Address(Last_IP_Address, parts[0], parts[1], parts[2], parts[3]))
        E_IP = parts;
    // A stored option outside 0 to 2 falls back to 0, firmware and configuration.
    Update_Option = Last_Update_Option >= 0 && Last_Update_Option <= 2 ? Last_Update_Option : 0;
    Read_Back = Last_Read_Back;
}

bool Boot_Update::Send_Ping() {
    // Reset first, so an invalid address returns with 0, which Btn_UpdateClick tells apart from a
    // device that stayed silent (2).
    ping_res = 0;
    auto ip = IPv4_From_Octets(E_IP);
    if (!ip) return false;
    try {
        const std::int64_t start = now_ms();
        int successes = 0;
        std::uint16_t sequence = 0;
        for (;;) {
            const std::int64_t tryStart = now_ms();
            EchoResult r = icmp_echo().echo(*ip, ++sequence, Ping_Data, Ping_Timeout_Ms);
            ping_res = r.replied && r.bytes > 0 ? 1 : 2;
            // The body runs before its test, so a try gets a pause and a pump even when its reply
            // is already in, and the window stays alive between tries.
            do {
                sleep_ms(Ping_Pump_Ms);
                if (pump) pump();
            } while (ping_res == 0 && now_ms() - tryStart <= Ping_Timeout_Ms);
            // Answers are counted over the whole loop; a missed try in between does not set the
            // count back.
            if (ping_res == 1 && ++successes >= Ping_Replies_Needed) break;
            // The limit is tested after a try, so a try begun at 4900 ms still runs to its end.
            if (now_ms() - start > Ping_Total_Ms) break;
        }
    } catch (const std::exception&) {
        return false;
    }
    return ping_res == 1;
}

void Boot_Update::Compile_XML_Parameter_New_Boot() {
    Update_Job job;
    // Prefers the cleaned address and falls back to the text as typed when the octets are not
    // valid.
    job.ip = IPv4_From_Octets(E_IP).value_or(IP_Text());
    job.option = Update_Option;
    job.readBack = Read_Back;
    job.firmware = Master_Dir / Firmware_File_Name;
    job.bank1 = Conf_Dir / "bin" / "bank1.bin";
    job.bank2 = Conf_Dir / "bin" / "bank2.bin";
    Write_Update_Job(job, Exe_Dir / Update_Job_Name);
}

Update_Outcome Boot_Update::Btn_UpdateClick() {
    // Any form type but 1 stores the options and stops here: no ping, no job, no program.
    if (Form_Type != 1) {
        Last_Update_Option = Update_Option;
        Last_Read_Back = Read_Back;
        return Update_Outcome::Stored;
    }
    if (busy) busy(true);
    bool found = Send_Ping();
    // The busy state ends before a message can open.
    if (busy) busy(false);
    if (!found) {
        if (ping_res == 2) {
            ui().message(T(1636), MsgIcon::Warning, Buttons::Ok);
            return Update_Outcome::Device_Not_Found;
        }
        show_error(T(1637));
        return Update_Outcome::Bad_Address;
    }
    // Remembered as soon as the device has answered, so the input survives a later failure to
    // write the job or run the program.
    Last_IP_Address = IPv4_From_Octets(E_IP).value_or(IP_Text());
    Last_Update_Option = Update_Option;
    Last_Read_Back = Read_Back;
    try {
        // The job has to be on disk before the program starts, as the program takes its work from
        // that file.
        Compile_XML_Parameter_New_Boot();
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return Update_Outcome::Job_Not_Written;
    }
    RunResult run = Start_Program(std::filesystem::absolute(Exe_Dir / Update_Program_Name).string(), "", 0, Run_Limit_Ms);
    // The tests follow the life of the process: an exit code has a meaning once the program has
    // started and finished.
    if (!run.started) {
        show_error(T(1639) + run.error);
        return Update_Outcome::Not_Started;
    }
    if (!run.finished) {
        ui().message(T(1641), MsgIcon::Warning, Buttons::Ok);
        return Update_Outcome::Timed_Out;
    }
    if (run.exitCode != 0) {
        ui().message(T(1640) + std::to_string(run.exitCode), MsgIcon::Warning, Buttons::Ok);
        return Update_Outcome::Failed;
    }
    return Update_Outcome::Done;
}

}  // namespace tvk
