#pragma once
// The S7 communication rules: the device, as an S7 client, reads PLC data into its input
// exchange array and writes data of its output array to PLCs, over at most 10 distinct PLC
// connections (address and port) for read and write rules together; saved in S7_Protocol.xml.
#include "editors/fieldbus/MasterRuleGrid.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

// One PLC connection of the check; all fields -1: a free entry.
struct TIPPort {
    int IP1 = -1, IP2 = -1, IP3 = -1, IP4 = -1;
    int Port = -1;
};

class S7_Protocol_Set_Access : public RuleEditor {
public:
    enum { Read = 0, Write = 1 };
    static constexpr int Rules = 512;
    static constexpr int Max_Connections = 10;

    int NByte_IN = 1500;
    int NByte_OUT = 1500;
    std::vector<TIPPort> array_ip_Port;

    S7_Protocol_Set_Access();

    bool& Do_Copy_In_Read() { return grids[Read].Do_Copy; }
    bool& Do_Copy_In_Write() { return grids[Write].Do_Copy; }
    const std::vector<std::string>& Hint_S7_Set_Access_Read() const { return grids[Read].hints; }
    const std::vector<std::string>& Hint_S7_Set_Access_Write() const { return grids[Write].hints; }

    // The index of the connection (b1.b2.b3.b4, p): an entry already holding it, else the first
    // free entry, which takes it; -1 when all entries hold other connections.
    int Check_IP_Port(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, int p);

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &layout_; }
    void Show() override;
    void Set_Bounds() override;

    // Real column of the attribute in grid g (-1 when the grid has none).
    int Col(int g, const char* attr) const { return Column_Of(columns_[g], attr); }

private:
    RuleColumns columns_[2];
    FileLayout layout_;
    bool check_rule(int g, int row);
};

// Bytes a value of the Data Type takes in the exchange array (1 for a type it does not know).
int S7_Data_Size(const std::string& Data_Type);

}  // namespace tvk
