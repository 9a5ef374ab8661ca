/*
 * Lets the user pick one of the configurations found, without opening it. On showing, the names
 * are loaded afresh into SL and the list, and the row of the open configuration is selected. A
 * change of row copies its name to Name_Conf, which the caller reads once the dialog was accepted.
 */
#include "shell/ui/UOpenConf.h"

#include "shell/Configurations.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace tvk;

TFOpenConf::TFOpenConf() : TVKForm("TFOpenConf") {
    auto* v = new QVBoxLayout(body());
    v->setContentsMargins(16, 1, 26, 8);
    Label1 = new QLabel(body());
    Label1->setObjectName("Label1");
    v->addWidget(Label1);
    ListBox1 = new QListWidget(body());
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ListBox1Click(); });
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 6, 15, 6);
    h->addStretch(1);
    Btn_OK = make_button(panel, "Btn_OK", 0, 0);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 0, 0);
    Btn_OK->setFixedSize(110, 28);
    Btn_Cancel->setFixedSize(110, 28);
    h->addWidget(Btn_OK);
    h->addWidget(Btn_Cancel);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setSizeGripEnabled(true);
    setClientSize(377, 351);
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(qs(T(200)));
    L_SW_Desc->setText(qs(T(201)));
    Label1->setText(qs(T(202)));
    Btn_OK->setText(qs(T(203)));
    Btn_Cancel->setText(qs(T(204)));
    ListBox1->setToolTip(qs(T(205)));
    Btn_OK->setToolTip(qs(T(206)));
    Btn_Cancel->setToolTip(qs(T(207)));
}

void TFOpenConf::FormShow() {
    SL = Load_Existing_Configuration();
    // Without the block, clearing and filling could report row changes and run ListBox1Click while
    // the list is incomplete.
    ListBox1->blockSignals(true);
    ListBox1->clear();
    for (const auto& n : SL) ListBox1->addItem(qs(n));
    ListBox1->blockSignals(false);
    // Just the last part of the path is compared: a folder ending in confs/Press gives Press.
    std::string open = Conf_Dir.empty() ? std::string() : Conf_Dir.filename().string();
    int pos = Search_Open_Conf(SL, open);
    if (pos < 0 && !SL.empty()) pos = 0;
    // Set here as well because an empty list leaves pos at -1, a row ListBox1Click ignores; the
    // name from an earlier showing would otherwise remain.
    Name_Conf = pos >= 0 ? SL[static_cast<size_t>(pos)] : std::string();
    ListBox1->setCurrentRow(pos);
}

void TFOpenConf::ListBox1Click() {
    int row = ListBox1->currentRow();
    if (row >= 0 && row < static_cast<int>(SL.size())) Name_Conf = SL[static_cast<size_t>(row)];
}
