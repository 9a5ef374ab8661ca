#pragma once
// The device update dialog: the device's address, the update options, and "Execute Update Firmware"
// which pings the device and runs the update program (core/UBoot.h).
#include "core/UBoot.h"
#include "shell/ui/TVKForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TFBoot : public tvk::TVKForm {
    Q_OBJECT
public:
    TFBoot();

    int Form_Type = 0;   // 1 network update, 0 serial variant, 2 USB titles
    int ping_res() const { return core_.ping_res; }
    tvk::Boot_Update& core() { return core_; }

    void Set_Lang() override;
    void FormShow() override;
    void Btn_UpdateClick();
    void update_ComPort();
    tvk::Update_Outcome Last_Outcome = tvk::Update_Outcome::Stored;

    QWidget* P_IP_Address = nullptr;
    QWidget* P_Eth_Search = nullptr;
    QWidget* P_Options = nullptr;
    QWidget* P_Serial = nullptr;
    QWidget* P_Button = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QLabel* L_COM_Port = nullptr;
    QComboBox* CB_COM_Port = nullptr;
    QPushButton* Btn_COM_List = nullptr;
    QLabel* L_List_Device = nullptr;
    QPushButton* Btn_Search = nullptr;
    QTableWidget* ACG_List_Devices = nullptr;   // made at the first show
    QCheckBox* CB_Find_All_TVK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_address_panel();
    void build_options_panel();
    void build_serial_panel();
    void build_search_panel();
    void build_device_list();
    void layout_panels(std::initializer_list<QWidget*> shown);
    QLineEdit* ip_edit(int i) const;
    // The texts of the four octet edits into the core.
    void take_address();

    tvk::Boot_Update core_;
};
