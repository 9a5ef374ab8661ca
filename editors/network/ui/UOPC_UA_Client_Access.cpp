/*
 * Adds a table of servers and its buttons to the rule editor window, whose variable grids belong
 * to the selected server. Buttons and double clicks go through server_action, which makes sure the
 * dialogs are connected, runs one method of the core and refreshes all tables. The core reaches
 * the add and scan dialogs through callbacks set by connect_dialogs. The extra controls are made
 * in Grids_Built, so code that touches them has to run after that.
 */
#include "editors/network/ui/UOPC_UA_Client_Access.h"

#include "editors/network/ui/UOPC_UA_Add_Server.h"
#include "editors/network/ui/UOPC_UA_Scan_Server.h"
#include "shell/ui/Forms.h"
#include "shell/ui/GridView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace tvk;

namespace {

// A double click in the server table where it shows no row adds a server.
class Blank_Double_Click : public QObject {
public:
    // The view becomes the parent and so deletes the filter with itself.
    Blank_Double_Click(QAbstractItemView* view, std::function<void()> action)
        : QObject(view), view_(view), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        // indexAt expects viewport coordinates, so the filter has to be installed on the viewport,
        // not on the view. A double click on a row passes through and ends up as doubleClicked,
        // which modifies the server.
        if (view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid()) return false;
        action_();
        return true;
    }

private:
    QAbstractItemView* view_;
    std::function<void()> action_;
};

}  // namespace

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access()
    : RuleEditorWindow("TFOPC_UA_Client_Access", std::make_unique<OPC_UA_Client_Access>()) {
    // The row buttons act on the table of the active tab: the shown tables are stored into their
    // server before the action and again after it.
    for (QPushButton* b : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) {
        // Qt emits pressed before clicked, so this store comes ahead of the action. The store on
        // clicked comes after it only if the base class connected its own slot first, as slots run
        // in the order of connection.
        connect(b, &QPushButton::pressed, this, [this] { core().Store_Tables(); });
        connect(b, &QPushButton::clicked, this, [this] { core().Store_Tables(); });
    }
}

// The server table and its buttons are made with the variable tables, at the first show.
void TFOPC_UA_Client_Access::Grids_Built() {
    QWidget* area = extraArea();
    area->show();
    auto* box = new QVBoxLayout(area);
    box->setContentsMargins(8, 4, 8, 4);
    L_Server_List = new QLabel(area);
    L_Server_List->setObjectName("L_Server_List");
    box->addWidget(L_Server_List);
    auto* row = new QHBoxLayout();
    ACG_OPC_UA_Server = new GridView(&core().ACG_OPC_UA_Server, &core().Hint_Server_List, area);
    ACG_OPC_UA_Server->setObjectName("ACG_OPC_UA_Server");
    ACG_OPC_UA_Server->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_OPC_UA_Server->setMinimumHeight(180);
    row->addWidget(ACG_OPC_UA_Server, 1);
    auto* side = new QWidget(area);
    side->setFixedWidth(126);
    Btn_Add_Server = make_button(side, "Btn_Add_Server", 8, 0);
    Btn_Modify_Server = make_button(side, "Btn_Modify_Server", 8, 34);
    Btn_Delete_Server = make_button(side, "Btn_Delete_Server", 8, 68);
    Btn_Scan_Server = make_button(side, "Btn_Scan_Server", 8, 102);
    Btn_AutoPosition = make_button(side, "Btn_AutoPosition", 8, 136);
    row->addWidget(side);
    box->addLayout(row);
    L_Vars_List = new QLabel(area);
    L_Vars_List->setObjectName("L_Vars_List");
    box->addWidget(L_Vars_List);

    connect(Btn_Add_Server, &QPushButton::clicked, this, [this] { server_action(&OPC_UA_Client_Access::Add_Server); });
    connect(Btn_Modify_Server, &QPushButton::clicked, this, [this] { server_action(&OPC_UA_Client_Access::Modify_Server); });
    connect(Btn_Delete_Server, &QPushButton::clicked, this, [this] { server_action(&OPC_UA_Client_Access::Delete_Server); });
    connect(Btn_Scan_Server, &QPushButton::clicked, this, [this] { server_action(&OPC_UA_Client_Access::Scan_Server); });
    connect(Btn_AutoPosition, &QPushButton::clicked, this, [this] { server_action(&OPC_UA_Client_Access::Auto_Position); });
    connect(ACG_OPC_UA_Server, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // View rows count from 0 and Server_Row from 1, so a click on view row 2 selects server 3.
        // A click on the server already selected changes nothing and is skipped.
        if (i.row() + 1 == core().Server_Row) return;
        core().Select_Server(i.row() + 1);
        refresh();
    });
    // The first click of the pair has already emitted clicked, so the row is the selected server
    // by the time this runs.
    connect(ACG_OPC_UA_Server, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { server_action(&OPC_UA_Client_Access::Modify_Server); });
    ACG_OPC_UA_Server->viewport()->installEventFilter(
        new Blank_Double_Click(ACG_OPC_UA_Server, [this] { server_action(&OPC_UA_Client_Access::Add_Server); }));
    // The own labels and buttons did not exist at earlier Set_Lang calls, so they get their texts
    // here.
    apply_own_texts();
}

void TFOPC_UA_Client_Access::Set_Lang() {
    RuleEditorWindow::Set_Lang();
    if (Btn_Add_Server) apply_own_texts();   // the own controls exist once the grids do
}

void TFOPC_UA_Client_Access::apply_own_texts() {
    const auto& t = core().Own_Texts;
    L_Server_List->setText(qs(t.serverTitle));
    L_Vars_List->setText(qs(t.varsTitle));
    const std::pair<QPushButton*, const ButtonText*> buttons[] = {
        {Btn_Add_Server, &t.add}, {Btn_Modify_Server, &t.modify}, {Btn_Delete_Server, &t.del}, {Btn_Scan_Server, &t.scan}};
    for (const auto& [b, text] : buttons) {
        b->setText(qs(text->caption));
        b->setToolTip(qs(text->hint));
    }
    Btn_AutoPosition->setText("Auto Pos");
    refresh_all();
}

void TFOPC_UA_Client_Access::connect_dialogs() {
    OPC_UA_Client_Access& c = core();
    // Server_Dialog being set marks all four members as connected, so repeated calls cost nothing.
    // Both dialogs must already exist in forms() when this first runs.
    if (c.Server_Dialog) return;
    c.Server_Dialog = &forms().FOPC_UA_Add_Server->core();
    c.Scan_Dialog = &forms().FOPC_UA_Scan_Server->core();
    c.Show_Server_Dialog = [] { return forms().FOPC_UA_Add_Server->ShowModal() == QDialog::Accepted; };
    c.Show_Scan_Dialog = [] { return forms().FOPC_UA_Scan_Server->ShowModal() == QDialog::Accepted; };
}

void TFOPC_UA_Client_Access::FormShow() {
    connect_dialogs();
    RuleEditorWindow::FormShow();
    // Has to follow the base class's show, since the server table is made at the first show and
    // refresh_all uses it.
    refresh_all();
}

void TFOPC_UA_Client_Access::server_action(void (OPC_UA_Client_Access::*action)()) {
    // The action may open a dialog, so the callbacks must be in place before it.
    connect_dialogs();
    (core().*action)();
    refresh_all();
}

void TFOPC_UA_Client_Access::refresh_all() {
    ACG_OPC_UA_Server->refresh();
    // Selects the core's server again after the refresh, turning its count from 1 into a view row:
    // Server_Row 1 is view row 0. For Server_Row 0 the result is -1, which selects no row.
    ACG_OPC_UA_Server->selectRow(core().Server_Row - 1);
    refresh();
}
