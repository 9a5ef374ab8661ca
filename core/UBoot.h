#pragma once
// The device update: the device is pinged at the typed IPv4 address; when it answers, the address
// and options are remembered, the job Ethernet_Update.xml is written beside the program and the
// update program Ethernet_Update is run, which transfers the firmware and the two bank images.
// The dialog (core/ui/UBoot.h) shows this core and moves the user's input into it.
#include "shell/StartProgram.h"
#include "shell/UComon.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tvk {

inline constexpr const char* Update_Program_Name = "Ethernet_Update";
inline constexpr const char* Update_Job_Name = "Ethernet_Update.xml";
inline constexpr const char* Firmware_File_Name = "Sim24124.sim";
inline constexpr const char* Ping_Data = "abcdefghijklmnopqrstuvwa";
inline constexpr int Ping_Timeout_Ms = 400;     // each echo waits this long for its reply
inline constexpr int Ping_Total_Ms = 5000;      // the device is tried this long
inline constexpr int Ping_Pump_Ms = 10;         // pause between tries, with the window kept alive
inline constexpr int Ping_Replies_Needed = 2;

// The fixed values of the device's protection area that every job carries.
inline constexpr const char* Boot_Address_Protection = "0x07C00";
inline constexpr const char* Boot_Protection_Word = "0x5A5";

enum Update_Options { Update_Firmware_And_Configuration = 0, Update_Firmware = 1, Update_Configuration = 2 };

// What one update job names.
struct Update_Job {
    std::string ip;
    int option = Update_Firmware_And_Configuration;
    bool readBack = true;
    Path firmware, bank1, bank2;
};

// Writes the job through the atomic writer. Throws FileError.
void Write_Update_Job(const Update_Job& job, const Path& path);

// Reads a job as the update program takes it: the root, version, device address and ports, and
// one to three operations of 20 elements each in the order and layout that an update option
// writes, all with one read-back setting. Throws Error with the reason when the job is wrong.
Update_Job Read_Update_Job(const Path& path);

// The start address of the firmware, bank1 and bank2 operations.
inline constexpr const char* Firmware_Start_Address = "0x8000";
inline constexpr const char* Bank1_Start_Address = "0x07000";
inline constexpr const char* Bank2_Start_Address = "0x80000";

// The dotted address of four octet texts (blanks around each ignored), each decimal 0 to 255;
// nothing when one is not.
std::optional<std::string> IPv4_From_Octets(const std::array<std::string, 4>& octets);

enum class Update_Outcome {
    Stored,            // serial variant: only the options were stored
    Device_Not_Found,  // no answer
    Bad_Address,       // the address is not valid or the echo could not go out
    Job_Not_Written,
    Not_Started,       // the update program could not be started
    Timed_Out,         // still running at the time limit
    Failed,            // it ended with an error code
    Done
};

class Boot_Update {
public:
    Boot_Update();

    int Form_Type = 0;   // 1 network update, 0 serial variant, 2 USB titles
    int ping_res = 0;    // 0 no reply handled, 1 the last reply carried data, 2 it carried none
    std::array<std::string, 4> E_IP{"0", "0", "0", "0"};
    int Update_Option = Update_Firmware_And_Configuration;
    bool Read_Back = true;

    std::function<void()> pump;                // processes pending window messages
    std::function<void(bool)> busy;            // true while the ping runs
    std::function<std::int64_t()> now_ms;      // a monotonic millisecond clock
    std::function<void(int)> sleep_ms;
    int Run_Limit_Ms = Start_Program_Timeout_Ms;   // how long the update program may run

    // On show: the remembered address (when it is a valid one) and options.
    void Restore();
    // Pings the typed address: true after two answered tries, false when the last try within
    // 5 s had no answer (ping_res 2) or the echo could not be sent (ping_res 0).
    bool Send_Ping();
    // Writes Exe_Dir/Ethernet_Update.xml for the typed address and options. Throws FileError.
    void Compile_XML_Parameter_New_Boot();
    // "Execute Update Firmware".
    Update_Outcome Btn_UpdateClick();

    // The address as typed, octets joined by ".".
    std::string IP_Text() const;
};

}  // namespace tvk
