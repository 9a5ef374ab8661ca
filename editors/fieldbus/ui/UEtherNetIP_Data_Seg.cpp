#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"

#include "shell/ui/GridView.h"

#include <QComboBox>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using tvk::DataSegEditor;
using tvk::qs;

namespace {

// The value column: a list of the member's named values where it has them, else plain text.
class ValueDelegate : public QStyledItemDelegate {
public:
    ValueDelegate(DataSegEditor& core, QObject* parent) : QStyledItemDelegate(parent), core_(core) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* items = core_.Value_Items(index.row() + 1);
        if (!items) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(false);
        for (const auto& item : *items) box->addItem(qs(item));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentText(index.data(Qt::EditRole).toString());
        else QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            core_.Combo_Change(index.row() + 1, box->currentText().toStdString());
            emit model->dataChanged(model->index(index.row(), 0), model->index(index.row(), model->columnCount() - 1));
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    DataSegEditor& core_;
};

}  // namespace

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg() : tvk::TVKForm("TFEtherNetIP_Data_Seg") {
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    ASG_DataSeg = new tvk::GridView(&core_.ASG_DataSeg, nullptr, body());
    ASG_DataSeg->setObjectName("ASG_DataSeg");
    ASG_DataSeg->setItemDelegateForColumn(ASG_DataSeg->cellModel()->viewColumn(DataSegEditor::C_Value), new ValueDelegate(core_, ASG_DataSeg));
    layout->addWidget(ASG_DataSeg);
    QWidget* buttons = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(core_.clientWidth, core_.clientHeight);
    Set_Lang();
}

TFEtherNetIP_Data_Seg::~TFEtherNetIP_Data_Seg() {
    hide();
    delete ASG_DataSeg;
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
    const auto& t = core_.texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(qs(t.ok));
    Btn_OK->setToolTip(qs(t.okHint));
    Btn_Cancel->setText(qs(t.cancel));
    Btn_Cancel->setToolTip(qs(t.cancelHint));
}

void TFEtherNetIP_Data_Seg::FormShow() {
    core_.Show();
    ASG_DataSeg->refresh();
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    if (core_.Check_Value()) accept();
}
