#pragma once
// The objects of a BACnet device's EDE file (Engineering Data Exchange: one semicolon-separated
// line per object) and the dialog core that lets the user choose which of them the BACnet
// client editor imports as read and as write rules.
//
// The file comes from outside: it is read bounded, its fields are split as spreadsheets write
// them (quotes, doubled quotes, line breaks inside quotes), and no control character of it
// reaches the rules.
#include "editors/fieldbus/UBACnetAccess.h"
#include "shell/grid/CellTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

// One object of an EDE file.
struct TBACnet_Var {
    std::string keyname;
    int device_obj_instance = -1;
    std::string object_name;
    int object_type = -1;
    int object_instance = -1;
    std::string description;
    std::string present_value_default;
    std::string min_present_value;
    std::string max_present_value;
    bool commandable = false;
    bool support_COV = false;
    std::string hi_limit;
    std::string low_limit;
    std::string stete_text_reference;
    std::string unit_code;
    std::string vendor_specific_address;
    bool import = true;
    bool read = true;
    bool write = false;
};

// The most objects one file gives; the rest are counted and left out.
inline constexpr int EDE_Max_Objects = 50000;

struct EDE_Contents {
    std::vector<TBACnet_Var> objects;   // the objects of known types, in file order
    int leftOut = 0;                    // known objects beyond EDE_Max_Objects
    std::string message;                // why the file gives no object ("" when it gives some)
};

// Splits decoded text into records of fields as spreadsheets write semicolon-separated files.
// A record ends at a line break outside quotes; a field that begins with '"' runs to the next
// lone '"' ("" stands for one '"'). Fields are kept as they stand (not trimmed). A record has at
// most the 16 columns of an object line: the sixteenth field keeps the rest, its ";" included.
std::vector<std::vector<std::string>> Split_EDE_Records(const std::string& text);
// Decodes the bytes of an EDE file as every outside text file is (decode_outside_text).
std::string Decode_EDE_Text(std::string_view bytes);
// The objects of an EDE file's text (already decoded).
EDE_Contents Parse_EDE_Text(const std::string& text);
// Reads an EDE file. Throws FileError when it cannot be read or is too large.
EDE_Contents Load_EDE_File(const std::filesystem::path& path);

// The dialog TFImportEDEFile without its window.
class ImportEDEFile {
public:
    enum Col { C_Import = 1, C_Read, C_Write, C_Name, C_Object_Type, C_Instance, C_Description, C_Commandable, Columns };

    ImportEDEFile();

    std::string EDE_File;        // the file to show, set by the caller
    int App_BACnet_Type = 0;     // how the device field is checked (0 IP, 1 slave ID, else none)
    EDE_Room Room;               // what the editor can still take, set by the caller
    std::string E_ID_IP;         // the device field, kept between showings
    std::vector<TBACnet_Var> List_EDE_Var;
    CellTable ACG;

    struct Texts {
        std::string caption, desc, ok, cancel, selectAll, unselectAll, idLabel;
    } texts;

    void Set_Lang();
    // Clears the grid, reads EDE_File and shows its objects. False, after an error box, when
    // the file gives none (the dialog then closes); the objects beyond the limit are reported.
    bool FormShow();
    void Load_EDE_File();
    // Tells that count objects beyond the limit were left out.
    static void Report_Left_Out(int count);
    void Show_Data_in_Grid();
    void Cancel_EDE_List_Vars() { List_EDE_Var.clear(); }
    // After the user changed a check box of the grid.
    void ACGCheckBoxClick(int col, int row);
    void Btn_Select_AllClick() { select_all(true); }
    void Btn_Unselect_AllClick() { select_all(false); }
    // True when the dialog may close with OK.
    bool Btn_OKClick();

    // The rows of the grid, one per object, columns 1 to 8 joined by tabs.
    std::vector<std::string> Grid_Lines() const;

private:
    void select_all(bool on);
    bool room_left() const;
};

// The objects of an EDE file as the import dialog lists them, one line each (columns 1 to 8
// joined by tabs). Throws Error with the message when the file gives none; objects left out
// beyond the limit are reported as the dialog does.
std::vector<std::string> Import_EDE_Lines(const std::filesystem::path& path);

}  // namespace tvk
