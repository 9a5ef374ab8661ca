#pragma once
// The EtherNet/IP scanner rules: up to 10 slaves that the device polls, each with its address,
// exchange-array places, poll time, instances and connection points of both directions, header
// formats, electronic key, data segment, reset flag and mnemonic, saved in
// EtherNetIP_Master_Rules.xml. A row may own a target configuration, imported from a connection
// of the slave's EDS file and edited in the data segment editor; it follows its row.
#include "editors/fieldbus/TargetConfig.h"
#include "shell/RowListEditor.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvk {

class EDS_Picker;

class EtherNetIP_Master_Access : public RowListEditor {
public:
    EtherNetIP_Master_Access();

    enum Column {
        C_Enable = 1, C_IP_Address, C_Start_Input, C_Num_Input, C_Start_Output, C_Num_Output, C_Time_Poll,
        C_Instance_T_O, C_Conn_Point_T_O, C_Instance_O_T, C_Conn_Point_O_T, C_Dim_Header_T_O, C_Dim_Header_O_T,
        C_Enable_Key, C_Electronic_Key, C_Enable_Data_Segment, C_Data_Segment, C_Reset_Data, C_Mnemonic,
        Column_Count
    };
    static constexpr int Slaves = 10;
    static constexpr int Exchange_Bytes = 1438;

    int Num_Byte_In = Exchange_Bytes;
    int Num_Byte_Out = Exchange_Bytes;
    std::array<std::optional<TTargetConfig>, Slaves> ArrTargetConf;

    void Set_Lang() override;
    bool Controllo_dati() override;
    void Reset() override;
    void Save() override;

    // Delete Row's hook: the configuration of the deleted row goes, those below move up.
    void After_Delete(int g) override;
    // Insert Row: the configurations move down with their rows (only when the rows moved).
    void Insert_Slave_Row();

    // The open dialog of the import; nothing when the user cancels.
    std::optional<std::string> Ask_EDS_File() const;
    // Takes connection pickedRow (table row of the picker, 1-based) into the first free row.
    // False when there was no free row or nothing was picked.
    bool Import_Connection(const EDS_Picker& picker, int pickedRow);

    // The configuration of grid row r (1-based), or nullptr.
    const TTargetConfig* Config(int r) const;
    // After the data segment editor's OK: the member values of edited go into row r's
    // configuration and its Data Segment cell is rebuilt.
    void Take_Values(int r, const TTargetConfig& edited);

protected:
    void Loaded(pugi::xml_node root) override;
};

// The byte-list checks: 1 a bad value, 2 a wrong count, -1 the list passes.
int CheckBytesElectronicKey(const std::string& listBytes);
int CheckBytesDataSegment(const std::string& listBytes);
// A list of hexadecimal bytes without prefix: 1 a bad entry, 2 fewer than Num_DP entries, else 0.
int Err_Check_Data_Path(const std::string& Data_Path, int Num_DP);

// What an import of each connection of an EDS file gives, as lines: "CONN" and the picker's
// cells, "KEY" and the electronic key, "DATA" and the data segment, tab-separated, after an
// "ERROR" line with the message when identity values were refused; or "NONE" and the reason.
std::vector<std::string> Import_EDS_Lines(const std::filesystem::path& file);

// The project-file form of a configuration, and back (throws Error on a bad element).
void Write_Target_Conf(pugi::xml_node row, const TTargetConfig& tc);
TTargetConfig Read_Target_Conf(pugi::xml_node node);

}  // namespace tvk
