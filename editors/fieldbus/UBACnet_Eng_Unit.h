#pragma once
// The BACnet engineering units: the name of every unit number 0..236 as the BACnet standard
// writes it, the 23 categories of the picker, and the picker's state (the window in ui/ shows it).
#include <string>
#include <vector>

namespace tvk {

inline constexpr int Eng_Unit_Last = 236;

// The name of a unit number; "unknown" outside 0..236.
std::string Desc_Unit(int Num_Unit);

struct Eng_Unit_Category {
    const char* name;            // not translated
    std::vector<int> units;      // in list order
};

// The 23 categories, in the order of the type list.
const std::vector<Eng_Unit_Category>& Eng_Unit_Categories();

// What the picker holds between the caller's steps: the selected text (E_Selected_EU), the
// label beside it (Label5) and the two list selections. The category chosen last stays selected
// between showings.
class BACnet_Eng_Unit_Picker {
public:
    std::string E_Selected_EU;
    std::string Label5;
    int Type_Index = 0;          // CB_Select_Type
    int Unit_Index = 0;          // CB_Select_Unit

    // The caller's first step: the cell text and the name of its number (-1 when not a number).
    void Open_For(const std::string& cellText);
    // The names of the selected category's units (CB_Select_Unit's items).
    std::vector<std::string> Unit_Names() const;
    // A category was selected (also on every showing): its first unit is selected.
    void CB_Select_TypeSelect(int index);
    void FormShow() { CB_Select_TypeSelect(Type_Index); }
    // Takes the unit selected in the two lists into E_Selected_EU and Label5.
    void Btn_Select_Eng_UnitClick();
    // The label text for a number.
    static std::string Label_For(int unit) { return "-> " + Desc_Unit(unit); }
};

}  // namespace tvk
