#pragma once
// The IEC 61850 client rules: the catalogue of the servers' SCL files (copies in the folder
// ICD_Catalog of the configuration), the decoded devices shown as trees, and the rules made from
// them: single attributes (variables) and whole data sets with a placing for every member, saved
// in IEC_61850_Client.xml.
#include "editors/network/UIEC_Device_Tree.h"
#include "editors/network/USCL_Decoder.h"
#include "shell/RuleEditor.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvk {

inline constexpr const char* ICD_Catalog_Name = "ICD_Catalog";
// Rows a grid takes, from the project file or from the tree, and members a data set rule keeps: a
// bound for memory, far above what real configurations hold.
inline constexpr int IEC_Max_Rows = 20000;
inline constexpr int IEC_Max_Position = 1399;
inline constexpr const char* IEC_Overwrite_Question = "File already exists in catalog directory. Do you want to overwrite file?";
inline constexpr const char* IEC_SCL_Filter =
    "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; *.cid;|Any File (*.*)|*.*";

// Columns of the variable grid ACG_DA.
enum IEC_DA_Col {
    DA_N, DA_Index, DA_bType, DA_fc, DA_Reference, DA_StartByte, DA_NumByte, DA_IPAddress, DA_Port, DA_OnChange,
    DA_OnCMD, DA_OnTimer, DA_Time, DA_Position, DA_StartBit, DA_ReadWrite, DA_Convertion, DA_MoltFact, DA_Mnemonic,
    DA_Columns
};
// Columns of the data set grid ACG_DataSet.
enum IEC_DS_Col { DS_N, DS_Index, DS_Reference, DS_GooseName, DS_EnGoose, DS_IPAddress, DS_Port, DS_Time, DS_Mnemonic, DS_Columns };
// Columns of the member grid ACG_DS_Vars.
enum IEC_Member_Col { MB_N, MB_bType, MB_Reference, MB_Position, MB_StartBit, MB_Convertion, MB_MultFact, MB_Mnemonic, MB_Columns };
// The grids, in the editor's order.
enum IEC_Grid { Grid_DA, Grid_DataSet, Grid_DS_Vars };

// The placing of one member of a data set rule.
struct TDataSet_DA {
    const TIEC_DA* Select_DA = nullptr;   // the member attribute; none for a member kept as saved
    std::string Saved_bType, Saved_Reference;   // of a member kept as saved
    std::string Position, bitAddress, conversion, multFactor, Mnemonic;

    const std::string& bType() const { return Select_DA ? Select_DA->bType : Saved_bType; }
    const std::string& Reference() const { return Select_DA ? Select_DA->Reference : Saved_Reference; }
};

// One data set rule: the decoded data set it stands for (none when it was not found again, its
// saved members then kept as they were) and one placing per member.
struct TDataSet {
    const TIEC_DataSet* Select_DataSet = nullptr;
    const TIEC_Device* Device = nullptr;   // the device the data set belongs to
    std::vector<TDataSet_DA> List_DAs;
};

class TIEC_61850_Access : public RuleEditor {
public:
    TIEC_61850_Access();

    // The decoded catalogue devices; entry i is line i of the device list. An entry whose file
    // did not decode keeps its place (Decode_Error tells why).
    std::vector<std::shared_ptr<TIEC_Device>> List_IEC_Dev;
    std::vector<std::unique_ptr<TDataSet>> List_DataSet;   // entry i: row i + 1 of the data set grid
    std::vector<std::string> Hint;                          // header hints by column number
    const TIEC_DA* Selected_IEC_DA = nullptr;
    const TIEC_DataSet* Selected_IEC_DS = nullptr;
    int DataSet_Row_Select = 0;          // the data set row whose members the member grid shows
    int LB_Selected = -1;                // the selected line of the device list (-1: none)

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    void Reset() override;
    void Load() override;
    void Save() override;

    // The lines of the device list (a device whose file did not decode is marked).
    std::vector<std::string> Show_IEC_Devices();
    // A click on line i of the device list: the tree shows that device.
    void LB_IEC_DevicesClick(int line);
    // The tree shown (none when no device is shown).
    IEC_Device_Tree* Tree() const { return tree_.get(); }
    // The position of the device shown in the tree (-1: none).
    int Shown_Device() const;
    // A click on a node of the tree: a leaf attribute or a data set becomes the choice.
    void TV_IEC_DeviceClick(IEC_Tree_Node* node);
    const TIEC_DA* Search_Node_Selected(IEC_Tree_Node* node) const;
    const TIEC_DataSet* Search_Node_Selected_DataSet(IEC_Tree_Node* node) const;

    // Add Var: the grid that got the row (Grid_DA or Grid_DataSet), -1 when nothing was added.
    int Btn_AddVarClick();
    // Remove Var on the grid of the shown tab.
    void Btn_RemoveVarClick(int grid);
    // Add IEC Device: true when a device was added.
    bool Btn_Add_IEC_DeviceClick();
    // Remove IEC Device (the selected line): true when it was removed.
    bool Btn_Remove_IEC_DeviceClick();

    // The member grid for a data set row (after any click in the data set grid).
    void Show_DataSet_DAs(int row);
    // A member cell edited by the user: stored into the data set shown in the member grid.
    void ACG_DS_VarsEditCellDone(int col, int row);
    void Cell_Edited(int g, int col, int row) override;

    const TIEC_DataSet* Get_DataSet(int position, const std::string& reference) const;
    void Set_Start_Num_Byte();

    CellTable& ACG_DA() { return grids[Grid_DA].table; }
    CellTable& ACG_DataSet() { return grids[Grid_DataSet].table; }
    CellTable& ACG_DS_Vars() { return grids[Grid_DS_Vars].table; }

    // The catalogue folder of the open configuration.
    static std::filesystem::path Catalog_Dir();

private:
    std::unique_ptr<IEC_Device_Tree> tree_;
    TDataSet* shown_members_ = nullptr;   // the entry the member grid shows

    // Decoded catalogue copies by path, size and modification time, so an unchanged copy is
    // decoded once.
    struct Cached {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool known = false;   // size and time could be read
        std::shared_ptr<TIEC_Device> device;
    };
    static Cached Stamp(const std::filesystem::path& path);
    std::map<std::filesystem::path, Cached> cache_;
    std::shared_ptr<TIEC_Device> Decode_Catalog_File(const std::filesystem::path& path);
    void Remember(const std::filesystem::path& path, const std::shared_ptr<TIEC_Device>& device);
    std::shared_ptr<TIEC_Device> Copy_Into_Catalog(const std::filesystem::path& source, const std::filesystem::path& target);

    void Clear_Choice();
    void Load_Devices(pugi::xml_node list);
    void Load_Variables(pugi::xml_node list);
    void Load_DataSets(pugi::xml_node list, std::vector<int>& unmatched);
    void Fill_Member_Grid(const TDataSet* entry);
    const TIEC_DataSet* Find_DataSet(int position, const std::string& reference, bool oldForm) const;
};

// Rows of a grid that grows with its rows: one appended (row number set), one removed (the rows
// below move up and are renumbered; a single row is cleared instead).
int Append_Row(CellTable& t);
void Remove_Row(CellTable& t, int row);
void Clear_To_One_Row(CellTable& t);

// The model lines of an SCL file (SCL_Model_Lines); a file decoded in part shows why first.
// Throws Error when the file is missing or cannot be decoded.
std::vector<std::string> Import_SCL_File(const std::filesystem::path& path);

}  // namespace tvk
