#pragma once
// The main window: the road map of the work, one row of buttons per step, from creating or
// opening a configuration to updating the device. Its creation does the program's set-up.
#include "shell/UComon.h"

#include <QWidget>
#include <map>
#include <string>

class QLabel;
class QPushButton;
class QTimer;
class QFrame;

class TFTarvolineFirmWare : public QWidget {
    Q_OBJECT
public:
    TFTarvolineFirmWare();

    void Set_Files();
    void Set_Lang();
    void Save_Setting();
    void Open_Project();
    void Create_New_Project();
    void Change_Language();
    void Update_Device();
    void Start_Program(const std::string& NomeSW, const std::string& Parameter, unsigned char tipo);
    void BACnet_EDE_File();
    void Build_EDS_File();
    void PROFINET_XML();

    // The one click handler of all 34 buttons, by the button's name.
    void Btn_Click(const std::string& name);
    void L_TavrikClick();
    void LL_UpdateLinkClick();
    void Timer_UpdateTimer();
    // Switches the version-check timer on when both internet and update checks are set.
    void Apply_Update_Timer();

    QPushButton* button(const std::string& name) const;
    QLabel* label(const std::string& name) const;

    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Tavrik = nullptr;
    QLabel* LL_Update = nullptr;
    QFrame* Shape1 = nullptr;
    QTimer* Timer_Update = nullptr;

    // The folder taken as the program's own; empty: the folder of the running program (tests set it).
    static tvk::Path Exe_Dir_Override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<std::string, QPushButton*> buttons_;
    std::map<std::string, QLabel*> labels_;
    void FormCreate();
    void Lay_Out();
    void Show_Conf_Box();
    QPushButton* add_button(const char* name, bool glyph = false);
    QLabel* add_label(const char* name, int top, int left, bool bold);
};
