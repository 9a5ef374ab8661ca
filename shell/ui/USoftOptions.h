#pragma once
// The options dialog: the user-interface language from the language files present, the
// internet connection and the update check (with a check at once), and two table behaviours.
#include "shell/SoftOptions.h"
#include "shell/ui/TVKForm.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QTabWidget;

class TFSoftOptions : public tvk::TVKForm {
    Q_OBJECT
public:
    TFSoftOptions();
    void Set_Lang() override;
    void FormShow() override;

    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    bool Check_Version();
    int Conv_Version(const std::string& Ver_str);

    void Btn_OKClick();
    void Btn_NextClick(QObject* sender);
    void CB_En_ConClick();
    void LangClick(int slot);
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const std::string& link);

    // The dialog's state and rules; the controls below show it.
    tvk::SoftOptions Core;

    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    std::array<QLabel*, tvk::SoftOptions::Slots_Per_Page> I_L{};   // flag pictures
    std::array<QLabel*, tvk::SoftOptions::Slots_Per_Page> L_L{};   // language names
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Language_Page();
    void Build_Connection_Page();
    void Build_Settings_Page();
    QWidget* add_page(const char* name);
    QCheckBox* add_check_box(QWidget* page, const char* name, int left, int top, int width);
    void Show_Lang_Page();
    void Show_Flag(int k);
    void Show_Check_Boxes();
    void Show_Check_Update();
    void Read_Check_Boxes();
};
