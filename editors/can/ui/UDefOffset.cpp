/*
 * Connects the window to its DefOffsetEditor model, which holds the tables, hints and texts that
 * the widgets display. The constructor makes only the buttons; FormShow builds the panels once,
 * lets the model load its state and then redraws. Selecting a slave goes to the model first, and
 * the byte grids are refreshed from its tables afterwards.
 */
#include "editors/can/ui/UDefOffset.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using tvk::DefOffsetEditor;
using tvk::GridView;
using tvk::qs;

// The slave list and the byte grids are made when the window is first shown.
void TFDefOffset::build_body() {
    // Splitter1 doubles as the mark that the body exists, so later shows reuse the same widgets.
    if (Splitter1) return;
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, body());
    Splitter1->setObjectName("Splitter1");
    layout->addWidget(Splitter1);
    build_slave_panel();
    build_byte_panel();
    // The constructor's Set_Lang call came before these labels and tabs existed, so their texts
    // are set now.
    Set_Lang();
}

TFDefOffset::TFDefOffset() : tvk::TVKForm("TFDefOffset") {
    setSizeGripEnabled(true);
    QWidget* buttons = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFDefOffset::bitbtn1Click);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(core_.clientWidth, core_.clientHeight);
    Set_Lang();
}

TFDefOffset::~TFDefOffset() {
    // The grids look at the model's tables: they go before the model does.
    hide();
    // core_ is a member and is destroyed before the base class deletes child widgets, so leaving
    // the grids to Qt would let them outlive their tables. If the window was never shown, the
    // pointers are null and delete does nothing.
    delete ACG_DN_Slaves;
    delete ACG_ByteIN;
    delete ACG_ByteOUT;
}

void TFDefOffset::build_slave_panel() {
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName("Panel1");
    auto* v = new QVBoxLayout(Panel1);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName("Label1");
    v->addWidget(Label1);
    auto& g = core_.grids[DefOffsetEditor::Grid_Slaves];
    ACG_DN_Slaves = new GridView(&g.table, &g.hints, Panel1);
    ACG_DN_Slaves->setObjectName("ACG_DN_Slaves");
    ACG_DN_Slaves->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_DN_Slaves->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(ACG_DN_Slaves);
    // This signal also covers keyboard moves. Qt rows start at 0 and the handler's at 1, so the
    // first slave arrives as 1; an invalid index, meaning no current row, is ignored.
    connect(ACG_DN_Slaves->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) ACG_DN_SlavesClick(current.row() + 1);
            });
    // A click on the row that is already current changes no row, so it needs its own signal. A
    // click on another row can run the handler twice.
    connect(ACG_DN_Slaves, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { ACG_DN_SlavesClick(index.row() + 1); });
    Splitter1->addWidget(Panel1);
}

void TFDefOffset::build_byte_panel() {
    Panel3 = new QWidget(Splitter1);
    Panel3->setObjectName("Panel3");
    auto* v = new QVBoxLayout(Panel3);
    Label2 = new QLabel(Panel3);
    Label2->setObjectName("Label2");
    Label3 = new QLabel(Panel3);
    Label3->setObjectName("Label3");
    v->addWidget(Label2);
    v->addWidget(Label3);
    PageControl1 = new QTabWidget(Panel3);
    PageControl1->setObjectName("PageControl1");
    auto& in = core_.grids[DefOffsetEditor::Grid_ByteIN];
    auto& out = core_.grids[DefOffsetEditor::Grid_ByteOUT];
    ACG_ByteIN = new GridView(&in.table, &in.hints, PageControl1);
    ACG_ByteIN->setObjectName("ACG_ByteIN");
    ACG_ByteOUT = new GridView(&out.table, &out.hints, PageControl1);
    ACG_ByteOUT->setObjectName("ACG_ByteOUT");
    PageControl1->addTab(ACG_ByteIN, QString());
    PageControl1->addTab(ACG_ByteOUT, QString());
    PageControl1->setCurrentIndex(0);
    v->addWidget(PageControl1, 1);
    Splitter1->addWidget(Panel3);
    // Index 1 is Panel3, because the slave panel was added first; it takes the extra height.
    Splitter1->setStretchFactor(1, 1);
}

void TFDefOffset::Set_Lang() {
    core_.Set_Lang();
    const auto& t = core_.texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    Btn_OK->setText(qs(t.buttons[0].caption));
    Btn_OK->setToolTip(qs(t.buttons[0].hint));
    Btn_Cancel->setText(qs(t.buttons[1].caption));
    Btn_Cancel->setToolTip(qs(t.buttons[1].hint));
    // Before the first show only the title, description and buttons exist; the pointers below are
    // still null.
    if (!Splitter1) return;
    Label1->setText(qs(core_.Label1));
    Label2->setText(qs(core_.Label2));
    Label3->setText(qs(core_.Label3));
    PageControl1->setTabText(0, qs(core_.TabSheet1));
    PageControl1->setTabText(1, qs(core_.TabSheet2));
    refresh_bytes();
    ACG_DN_Slaves->refresh();
}

// Needs both byte grids, so it must not run before build_byte_panel.
void TFDefOffset::refresh_bytes() {
    ACG_ByteIN->refresh();
    ACG_ByteOUT->refresh();
}

void TFDefOffset::FormShow() {
    build_body();
    core_.Show();
    PageControl1->setCurrentIndex(0);
    refresh_bytes();
    ACG_DN_Slaves->refresh();
    // A negative value means no slave to reselect. The value is a Qt row: 2 selects the third
    // slave, and if that changes the current row, the handler gets 3.
    if (core_.Slave_Before_Select >= 0) ACG_DN_Slaves->selectRow(core_.Slave_Before_Select);
}

void TFDefOffset::ACG_DN_SlavesClick(int row) {
    core_.ACG_DN_SlavesClick(row);
    refresh_bytes();
}

void TFDefOffset::bitbtn1Click() {
    // The window stays open when the model's OK returns false.
    if (core_.OK()) accept();
}
