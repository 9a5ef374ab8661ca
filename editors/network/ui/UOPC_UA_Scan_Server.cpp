/*
 * Shows a scan's result in a grid and drives the scan with two timers. FormShow starts the
 * single-shot Timer_Scan when a scan is pending; its timeout starts the job, and poll_ then checks
 * the job until it is done and lets core_ take the result. Both timers fire on the user-interface
 * thread, so the grid is refreshed there. OK stays blocked while either timer is active, and
 * reject stops both and drops the result.
 */
#include "editors/network/ui/UOPC_UA_Scan_Server.h"

#include "shell/ui/GridView.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace tvk;

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server() : TVKForm("TFOPC_UA_Scan_Server") {
    auto* box = new QVBoxLayout(body());
    box->setContentsMargins(8, 4, 8, 4);
    LWaiting = new QLabel(body());
    LWaiting->setObjectName("LWaiting");
    LWaiting->hide();
    box->addWidget(LWaiting);
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 134, 6);
    Btn_SelectAllRead = make_button(panel, "Btn_SelectAllRead", 370, 6);
    Btn_ClearAllRead = make_button(panel, "Btn_ClearAllRead", 488, 6);
    Btn_SelectAllWrite = make_button(panel, "Btn_SelectAllWrite", 606, 6);
    Btn_ClearAllWrite = make_button(panel, "Btn_ClearAllWrite", 724, 6);
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        if (!scanning()) accept();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFOPC_UA_Scan_Server::reject);
    const std::pair<QPushButton*, std::pair<int, bool>> setters[] = {
        {Btn_SelectAllRead, {OPC_UA_Scan_Server::Col_Read, true}},
        {Btn_ClearAllRead, {OPC_UA_Scan_Server::Col_Read, false}},
        {Btn_SelectAllWrite, {OPC_UA_Scan_Server::Col_Write, true}},
        {Btn_ClearAllWrite, {OPC_UA_Scan_Server::Col_Write, false}}};
    // Column and state are copied into each lambda, because the setters array ends with the
    // constructor.
    for (const auto& [button, what] : setters)
        connect(button, &QPushButton::clicked, this, [this, col = what.first, on = what.second] {
            core_.Set_All(col, on);
            refresh();
        });
    Timer_Scan = new QTimer(this);
    Timer_Scan->setInterval(100);
    Timer_Scan->setSingleShot(true);
    connect(Timer_Scan, &QTimer::timeout, this, &TFOPC_UA_Scan_Server::Timer_ScanTimer);
    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (!core_.Job.done()) return;
        // Stopped before refresh(), since scanning() counts an active poll_ and OK would otherwise
        // stay disabled.
        poll_->stop();
        core_.Finish_Scan();
        refresh();
    });
    setClientSize(1035, 337);
    // Comes after both timers are made: Set_Lang ends in refresh(), which reads them through
    // scanning().
    Set_Lang();
}

TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() { core_.Cancel_Scan(); }

void TFOPC_UA_Scan_Server::Set_Lang() {
    core_.Set_Lang();
    setWindowTitle(qs(core_.Caption));
    L_SW_Desc->setText(qs(core_.Desc));
    LWaiting->setText(qs(core_.Waiting_Text));
    const std::pair<QPushButton*, const OPC_UA_Scan_Server::Button*> buttons[] = {
        {Btn_OK, &core_.Btn_OK},
        {Btn_Cancel, &core_.Btn_Cancel},
        {Btn_SelectAllRead, &core_.Btn_SelectAllRead},
        {Btn_ClearAllRead, &core_.Btn_ClearAllRead},
        {Btn_SelectAllWrite, &core_.Btn_SelectAllWrite},
        {Btn_ClearAllWrite, &core_.Btn_ClearAllWrite}};
    for (const auto& [b, t] : buttons) {
        b->setText(qs(t->caption));
        b->setToolTip(qs(t->hint));
    }
    refresh();
}

bool TFOPC_UA_Scan_Server::scanning() const { return Timer_Scan->isActive() || poll_->isActive(); }

void TFOPC_UA_Scan_Server::FormShow() {
    // Built once and kept for later shows; until then refresh() skips the null grid.
    if (!ACG_OPC_UA_Scan_Var) {
        ACG_OPC_UA_Scan_Var = new GridView(&core_.ACG_OPC_UA_Scan_Var, nullptr, body());
        ACG_OPC_UA_Scan_Var->setObjectName("ACG_OPC_UA_Scan_Var");
        static_cast<QVBoxLayout*>(body()->layout())->addWidget(ACG_OPC_UA_Scan_Var, 1);
    }
    core_.Show();
    if (core_.Scan_Pending) Timer_Scan->start();
    refresh();
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer() {
    core_.Start_Scan();
    // The single-shot timer is already inactive here, so without a running job the refresh below
    // enables OK again.
    if (core_.Job.running()) poll_->start();
    refresh();
}

void TFOPC_UA_Scan_Server::reject() {
    // Stopping the timers first keeps a pending start or poll from acting on the cancelled scan.
    // Clearing Scan_Pending and List_Var leaves neither a request nor variables behind.
    Timer_Scan->stop();
    poll_->stop();
    core_.Cancel_Scan();
    core_.Scan_Pending = false;
    core_.List_Var.clear();
    refresh();
    TVKForm::reject();
}

void TFOPC_UA_Scan_Server::refresh() {
    LWaiting->setVisible(core_.Waiting);
    Btn_OK->setEnabled(!scanning());
    if (ACG_OPC_UA_Scan_Var) ACG_OPC_UA_Scan_Var->refresh();
}
