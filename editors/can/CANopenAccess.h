#pragma once
// What the CANopen PDO, SDO client and SDO server editors have in common: two grids on two tab
// sheets, each written as one section of "row" elements and read back without defaults (a
// missing section or attribute ends the load), checked row by row with an ordered list of range
// tests, and exchange-array positions for as many data bytes as the row's size cell says.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

// One grid column: its header, its header hint, its width and its attribute in the file.
struct AccessColumn {
    int headerIdx;
    int hintIdx = -1;             // -1: column 0, which has no hint and no attribute
    int width = 60;
    const char* attr = nullptr;
    CellKind kind = CellKind::Text;
};

// One test of a row, in the order of the window's check.
struct AccessCheck {
    enum Kind {
        Range,      // the cell lies in min .. max
        Size124,    // the cell is 1, 2 or 4
        Positions,  // cells col .. col + max - 1, only as many as the size cell says, lie in 0 .. bound - 1
    };
    Kind kind;
    int col;
    int msgIdx;                   // Positions: the message of the first byte, the next ones follow
    int min = 0;
    int max = 0;                  // Positions: the number of position cells
    int sizeCol = 0;              // Positions: the cell that holds the number of data bytes
};

struct AccessGrid {
    const char* name;             // the grid's control name
    const char* section;          // its section element in the file
    int tabIdx;                   // the caption of its tab sheet
    int rules;                    // number of rule rows
    std::vector<AccessColumn> columns;
    std::vector<AccessCheck> checks;
    bool out = false;             // positions index the output array (else the input array)
};

struct AccessLayout {
    const char* root;             // root element of the file
    int firstTextIdx;             // window caption; the description, button captions and hints follow
    int prefixIdx;                // "Error row "
    int deleteIdx;                // the delete question
    int clientWidth;
    int clientHeight;
    AccessGrid grids[2];
};

// Appends the columns "Address_B1" .. "Address_B<count>" of the data-byte positions.
void append_positions(std::vector<AccessColumn>& cols, int headerIdx, int hintIdx, int width, int count);

class CANopenAccessEditor : public RuleEditor {
public:
    // Size of the exchange arrays that the positions index, set at every show.
    int PROFINET_NByte_IN = 1500;
    int PROFINET_NByte_OUT = 1500;

    void Set_Lang() override;
    bool Controllo_dati() override;
    const FileLayout* Layout() const override { return &file_; }
    void Show() override;
    void Set_Bounds() override;

protected:
    explicit CANopenAccessEditor(const AccessLayout& layout);

private:
    const AccessLayout& layout_;
    FileLayout file_;
    bool check_row(int g, int row) const;
    bool check_positions(const AccessCheck& c, int row, const CellTable& t, int bound) const;
};

// The SDO client and SDO server editors: a read grid and a write grid, with the same field names.
class SDOAccessEditor : public CANopenAccessEditor {
public:
    enum { Read = 0, Write = 1 };
    std::vector<std::string>& Hint_SDO_Client_Read() { return grids[Read].hints; }
    std::vector<std::string>& Hint_SDO_Client_Write() { return grids[Write].hints; }
    bool& Do_Copy_SDO_Read() { return grids[Read].Do_Copy; }
    bool& Do_Copy_SDO_Write() { return grids[Write].Do_Copy; }

protected:
    using CANopenAccessEditor::CANopenAccessEditor;
};

}  // namespace tvk
