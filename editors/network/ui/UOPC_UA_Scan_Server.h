#pragma once
// The dialog that scans one OPC UA server and lets the user tick the variables for the read and
// the write list. The scan runs off the user-interface thread; the window keeps painting, and
// Cancel or closing the window ends the scan at once.
#include "editors/network/UOPC_UA_Scan_Server.h"
#include "shell/ui/TVKForm.h"

class QLabel;
class QTimer;

namespace tvk {
class GridView;
}

class TFOPC_UA_Scan_Server : public tvk::TVKForm {
    Q_OBJECT
public:
    TFOPC_UA_Scan_Server();
    ~TFOPC_UA_Scan_Server() override;
    void Set_Lang() override;
    void FormShow() override;
    void reject() override;

    tvk::OPC_UA_Scan_Server& core() { return core_; }
    // True while a scan is pending or running.
    bool scanning() const;

    tvk::GridView* ACG_OPC_UA_Scan_Var = nullptr;   // made at the first show
    QLabel* LWaiting = nullptr;
    QTimer* Timer_Scan = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_SelectAllRead = nullptr;
    QPushButton* Btn_ClearAllRead = nullptr;
    QPushButton* Btn_SelectAllWrite = nullptr;
    QPushButton* Btn_ClearAllWrite = nullptr;

private:
    tvk::OPC_UA_Scan_Server core_;
    QTimer* poll_ = nullptr;   // looks every 100 ms whether the running scan has ended
    void Timer_ScanTimer();
    void refresh();
};
