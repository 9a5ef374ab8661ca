#pragma once
// The engine of the two Modbus master editors, serial (slaves by Slave ID) and TCP (slaves by
// IP address, port and Slave ID): a read grid that polls coils, inputs or registers into the
// device's input exchange array and a write grid that writes coils or registers from its output
// array, each on its tab sheet, checked rule by rule and saved as two sections of "row" elements.
#include "editors/fieldbus/MasterRuleGrid.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

// Text indices of one grid's check messages (each follows the prefix and the row number).
struct ModbusMessages {
    int ipAddress = -1;   // the TCP editor only
    int port = -1;        // the TCP editor only
    int slaveId;
    int type;
    int address;
    int nPoint;           // followed by the maximum
    int pollTime;
    int maxError;
    int position;         // followed by the last position
    int bit;
    int tooMany;
};

// One column of a Modbus grid: which attribute it holds, its header and hint texts and its
// width. What the cell is (kind, items, default of an absent attribute) follows from the attribute.
struct ModbusColumn {
    const char* attr;     // nullptr: column 0 of the row numbers
    int header;
    int hint;
    int width;
};

struct ModbusGridSpec {
    int tab;              // caption of its tab sheet
    std::vector<ModbusColumn> columns;
    ModbusMessages messages;
};

struct ModbusSpec {
    const char* root;
    const char* version;                  // the comment after the root
    const std::filesystem::path* file;
    int caption;
    int desc;
    int buttons[6];                       // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    int buttonHints[6];
    int prefix;                           // "Error row "
    int deleteQuestion;                   // followed by the row number
    int clientWidth;
    bool topicAsIndex;                    // Index_Topic holds the topic's index (else the empty text)
    ModbusGridSpec read, write;
};

// True when the text is NOT an IPv4 address of four parts 0 to 255 (an empty text included).
bool Check_IP_Address(const std::string& IP_Address);

class ModbusMasterEditor : public RuleEditor {
public:
    enum { Read = 0, Write = 1 };
    static constexpr int Rules = 512;
    // Per-request maxima of the Modbus application protocol.
    static constexpr int Read_Bits_Max = 2000, Read_Registers_Max = 125;
    static constexpr int Write_Coils_Max = 1968, Write_Registers_Max = 123;
    static constexpr int Time_Max = 100000000;

    int NByte_IN = 1500;
    int NByte_OUT = 1500;
    // The publish topics a read rule's Topic may name; nothing fills it.
    std::vector<std::string> List_Publish_Topic;

    bool& Do_Copy_In_Read() { return grids[Read].Do_Copy; }
    bool& Do_Copy_In_Write() { return grids[Write].Do_Copy; }
    const std::vector<std::string>& Hint_Modbus_Set_Access_Read() const { return grids[Read].hints; }
    const std::vector<std::string>& Hint_Modbus_Set_Access_Write() const { return grids[Write].hints; }

    std::string Get_Topic_From_Index(int Index) const;
    int Get_Index_From_Topic(const std::string& Topic) const;

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override { return *spec_.file; }
    void Load() override;
    void Save() override;
    void Show() override;
    void Set_Bounds() override;

    // Real column of the attribute in grid g (-1 when the grid has none).
    int Col(int g, const char* attr) const { return Column_Of(columns_[g], attr); }

protected:
    explicit ModbusMasterEditor(const ModbusSpec& spec);

private:
    const ModbusSpec& spec_;
    // Where the cells a check looks at stand in a grid.
    struct Cols {
        int enable, ipAddress, port, slaveId, type, address, nPoint, pollTime, maxError, position, bit, topic;
    };
    RuleColumns columns_[2];
    Cols cols_[2];
    std::vector<AttrBinding> bindings_[2];   // every attribute but Index_Topic, in file order

    const ModbusGridSpec& grid_spec(int g) const { return g == Read ? spec_.read : spec_.write; }
    bool check_rule(int g, int row) const;
    void read_topics(pugi::xml_node section);
};

}  // namespace tvk
