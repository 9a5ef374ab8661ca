#pragma once
// The BACnet client of the device: read rules that fetch one property of an object of another
// BACnet device into the exchange data, and write rules that send a value of the exchange data
// to an object's Present Value. Kept in BACnet_Master_Access.xml; the remote device is named by
// its IP address (BACnet/IP) or its station address (BACnet MS/TP), as the communication
// settings choose.
//
// The words of the rules (object types, properties, data types and their sizes) are fixed
// English texts, never translated: they are the drop-down items and the names in the file.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvk {

// ---- Vocabulary ---------------------------------------------------------------------------

// The largest object instance: a BACnet object identifier holds the instance in 22 bits.
inline constexpr int BACnet_Max_Instance = 4194303;
// The lowest write priority (0: none given).
inline constexpr int BACnet_Max_Priority = 16;
// Proprietary object types and properties.
inline constexpr int BACnet_First_Proprietary_Type = 128;
inline constexpr int BACnet_Last_Proprietary_Type = 1023;
inline constexpr int BACnet_First_Proprietary_Property = 512;

// An object type of the rule grids: its code in the editor (1 to 15, not a BACnet number), its
// name, its BACnet object type number and whether a write rule may address it.
struct BACnetObjectType {
    int code;
    const char* name;
    int number;
    bool writable;
};
const std::vector<BACnetObjectType>& BACnet_Object_Types();

// A readable property: the item of the read grid's Property list and its BACnet identifier.
struct BACnetProperty {
    const char* item;
    int id;
};
const std::vector<BACnetProperty>& BACnet_Properties();

// The code of an object type name (any case, blanks around it), a proprietary type number
// 128-1023 as it is, or -1. read_write 0 is a read rule; the input-like types are read only.
int Check_Object_Type(const std::string& str, int read_write);
// 1-49: a fixed property of that many bytes; 100: Present Value; 200: a proprietary property
// (512-4194303); -1: not valid for that object type code (a write rule takes only the last two).
int Check_Property(const std::string& str, int read_write, int Obj_Type);
// 1000 when Property_val is not 100; else the value size when the data type fits a write of
// Present Value to that object type, -1 when it does not.
int Check_Data_Type(const std::string& str, int Obj_Type, int Property_val);
// The data type a write of Present Value to Obj_Type requires ("" when none or Property_val is not 100).
std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val);
// The largest NByte for a data type (255 for a text that is none).
int Check_Num_Byte_Max(const std::string& str);
// Checks a destination MAC address written as NumByte comma-separated byte values. True means
// NOT valid; every failure shows one error box with the read or write prefix and Row.
bool Check_Dest_Add(const std::string& values, int NumByte, int Row, bool InRead);
// Name, data type and size of the rule that an object of BACnet type number val becomes.
std::string Get_ObjType_EDE(int val);
std::string Get_DataType_EDE(int val);
int Get_NumByte_EDE(int val);

// ---- The editor ---------------------------------------------------------------------------

// One column of the BACnet grids: header text, width, editor, its attribute in the file (none for
// column 0 and the columns that are never saved), the default of a missing attribute, and its
// drop-down items.
struct BACnetColumn {
    int header;
    int width;
    CellKind kind = CellKind::Text;
    const char* attr = nullptr;
    const char* def = nullptr;
    ItemList items = nullptr;
    bool hidden = false;
    bool readOnly = false;
};

// A grid of these columns with a header row and the given number of rule rows.
CellTable Make_BACnet_Table(const std::vector<BACnetColumn>& cols, int rules);

inline constexpr int BACnet_Rules = 512;
// Bytes of the exchange data the rules place their values in.
inline constexpr int BACnet_Exchange_Bytes = 1440;

// One object of an EDE file as the import turns it into rules (see UImportEDEFile.h).
struct TBACnet_Var;

// Where an import goes on: the first row after each rule list and the first byte after the
// values the rules hold, per grid.
struct EDE_Room {
    int readRow = 1;
    int readPos = 0;
    int writeRow = 1;
    int writePos = 0;
    int readRows() const { return BACnet_Rules + 1 - readRow; }
    int readBytes() const { return BACnet_Exchange_Bytes - readPos; }
    int writeRows() const { return BACnet_Rules + 1 - writeRow; }
    int writeBytes() const { return BACnet_Exchange_Bytes - writePos; }
};

class BACnetAccessEditor : public RuleEditor {
public:
    enum { Read = 0, Write = 1 };

    // Read grid ACG1.
    enum ReadCol {
        R_Enable = 1, R_Key, R_Object_Type, R_Instance, R_Property, R_NumByte, R_Enable_Destination,
        R_Destination_Network, R_Destination_Length, R_Destination_Address, R_PollTime, R_MaxError,
        R_Position, R_StartBit, R_Swap, R_Convertion, R_Mnemonic, Read_Columns
    };
    // Write grid ACG2.
    enum WriteCol {
        W_Enable = 1, W_Key, W_Object_Type, W_Data_Type, W_Instance, W_Property, W_Priority, W_NumByte,
        W_Enable_Destination, W_Destination_Network, W_Destination_Length, W_Destination_Address, W_OnChange,
        W_OnTimer, W_PollTime, W_MaxError, W_Position, W_StartBit, W_Swap, W_Convertion, W_Mnemonic,
        Write_Columns
    };

    BACnetAccessEditor();

    // The client's network type: 0 BACnet/IP, 1 BACnet MS/TP, any other value hides the key column.
    int App_BACnet_Type = 0;

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &file_; }
    void Show() override;
    // Reads the network type from the communication settings and sets the key columns by it.
    void Set_Bounds() override;

    CellTable& ACG1() { return grids[Read].table; }
    CellTable& ACG2() { return grids[Write].table; }
    // The column that ends the rule lists: 2, or Object Type (3) while the key column is hidden.
    int Key_Column() const;
    // The hints of the read and of the write grid's cells.
    std::string Str_Hint_Read(int ARow, int ACol) const;
    std::string Str_Hint_Write(int ARow, int ACol) const;
    // Puts Str_Hint_Read into the read grid's NByte cells (after rows were loaded, moved or filled).
    void Update_Read_Hints();
    void Cell_Edited(int g, int col, int row) override;
    void After_Delete(int g) override { Update_Read_Hints(); }

    // The import's open dialog (in EDE_Import_Dir): the chosen file when it exists. The folder of
    // any chosen file becomes EDE_Import_Dir.
    std::optional<std::filesystem::path> Choose_EDE_File();
    // What an import can still add.
    EDE_Room Free_Room() const;
    // Appends the chosen objects as read and write rules from Free_Room on, for the device id
    // (the key cells); objects beyond a grid's last row are not placed.
    void Import_EDE_Objects(const std::vector<TBACnet_Var>& objects, const std::string& id);

private:
    FileLayout file_;
    bool check_read_row(int r);
    bool check_write_row(int r);
};

}  // namespace tvk
