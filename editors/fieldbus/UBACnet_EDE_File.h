#pragma once
// The EDE file (engineering data exchange) of the BACnet server: a semicolon-separated list of
// every object the device serves, with its type, instance, name and unit, read from
// BACnet_Slave.xml and the device keys of ParGen.xml. Written in Windows-1252 with CR LF.
#include <ctime>
#include <filesystem>
#include <functional>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace tvk {

// The object type number of a data type text (trimmed, upper-cased); 0 for any other text.
int Get_EDE_Object_Type(std::string_view dataType);

// The time stamp of a run: hh:mm:ss dd/mm/yyyy, whatever the regional settings.
std::string Get_EDE_Time_Stamp(const std::tm& local);
std::string Get_EDE_Project_Tag();

// A text field of the file: ";" becomes ",", '"' becomes "'" and control characters a blank,
// so every reader splits the line into the same columns.
std::string EDE_Field(std::string_view text);

// The first n characters (not bytes) of a UTF-8 text.
std::string_view EDE_First_Chars(std::string_view text, size_t n);

// One run of the generator; nothing outlives it.
class BACnet_EDE_Run {
public:
    static constexpr int Max_Section_Rows = 2000;

    std::string EDE_Device_Instance;
    bool EDE_Long_Names = false;

    void Reset_EDE_Instance_Counters();
    // The counter of the type before counting; 0 without counting for a type without one.
    int Next_EDE_Object_Instance(int objectType);
    // Reads the device keys of ParGen.xml. Throws Error when the file exists but cannot be read.
    void Load_BACnet_Device_Settings(const std::filesystem::path& parGen);
    // Reads the objects of BACnet_Slave.xml into their lines; a missing file leaves none. Throws
    // Error when a section or a needed attribute is missing, a unit is not 0..65535 or a section
    // holds more than Max_Section_Rows rows.
    void Load_BACnet_Slave_Objects(const std::filesystem::path& slaveFile);
    // The lines of the objects read, in their order.
    size_t Object_Count() const { return objects_; }
    // The file's text, each line ended by CR LF (UTF-8); the object lines go into it, so it is
    // taken once.
    std::string EDE_Text(const std::string& confName, const std::tm& now);
    // Writes the text in Windows-1252 through the atomic writer. Throws FileError.
    void Write_EDE_Lines(const std::filesystem::path& path, const std::string& confName, const std::tm& now);

private:
    std::array<int, 64> counters_{};   // by object type; -1: the type has no counter
    // One line per object, each ended by CR LF. The sixteen columns of EDE layout 2, of which
    // the object lines fill: key name (device instance "_" whole mnemonic "_" object instance),
    // device instance, object name (the mnemonic cut to 16 characters, 32 with long names),
    // object type, object instance, description (the name again) and the unit code (15).
    std::string lines_;
    size_t objects_ = 0;
    void load_section(pugi::xml_node section);
};

// The clock of the time stamp (local time); tests put in their own.
using EDE_Clock = std::function<std::tm()>;
void Set_EDE_Clock(EDE_Clock clock);   // nullptr: the system's local time

// One run from the open configuration's files (File_ParGen, File_BACnet_Slave, Conf_Name).
void Generate_EDE_File(const std::filesystem::path& path);
void Create_EDE_File(const std::string& path);

// The EDE file name for a name chosen in the save dialog: ".csv" is appended unless the name
// already ends in ".csv" in any letter case.
std::string EDE_File_Name(const std::string& chosen);

// The main window's step: the save dialog, the overwrite question, then the run; a failure
// goes to the framework's error box.
void BACnet_EDE_File();

}  // namespace tvk
