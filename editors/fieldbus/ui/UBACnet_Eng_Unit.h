#pragma once
// The engineering-unit picker of the BACnet server objects: a unit chosen by category, or typed.
#include "editors/fieldbus/UBACnet_Eng_Unit.h"
#include "shell/ui/TVKForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TFBACnet_Eng_Unit : public tvk::TVKForm {
    Q_OBJECT
public:
    TFBACnet_Eng_Unit();
    void Set_Lang() override;
    void FormShow() override;

    // The picker protocol of the caller: the cell text in, shown modally, E_Selected_EU out on OK.
    void Open_For(const std::string& cellText);
    std::string Selected_Text() const;
    static std::string Desc_Unit(int Num_Unit) { return tvk::Desc_Unit(Num_Unit); }

    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

    QLineEdit* E_Selected_EU = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* CB_Select_Type = nullptr;
    QComboBox* CB_Select_Unit = nullptr;
    QPushButton* Btn_Select_Eng_Unit = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

private:
    tvk::BACnet_Eng_Unit_Picker picker_;
    void fill_units();
    void show_selected();
};
