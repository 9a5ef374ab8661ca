/*
 * Lays out the unit picker dialog and keeps its widgets in step with picker_, which holds the
 * state. A caller passes the cell text to Open_For, shows the dialog modally and reads
 * Selected_Text after OK. Choosing a category refills the unit list, and the select button makes
 * picker_ work out the selected text, which show_selected then displays.
 */
#include "editors/fieldbus/ui/UBACnet_Eng_Unit.h"

#include "shell/ULanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tvk;

namespace {

QLabel* make_label(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->move(x, y);
    return l;
}

QComboBox* make_list(QWidget* parent, const char* name, int x, int y, int w) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setGeometry(x, y, w, 24);
    return c;
}

}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit() : TVKForm("TFBACnet_Eng_Unit") {
    QWidget* b = body();
    Label1 = make_label(b, "Label1", 16, 10);
    E_Selected_EU = new QLineEdit(b);
    E_Selected_EU->setObjectName("E_Selected_EU");
    E_Selected_EU->setGeometry(250, 6, 80, 24);
    Label5 = make_label(b, "Label5", 340, 10);
    Label2 = make_label(b, "Label2", 16, 46);
    Label3 = make_label(b, "Label3", 16, 76);
    CB_Select_Type = make_list(b, "CB_Select_Type", 130, 72, 200);
    Label4 = make_label(b, "Label4", 16, 108);
    CB_Select_Unit = make_list(b, "CB_Select_Unit", 130, 104, 260);
    Btn_Select_Eng_Unit = make_button(b, "Btn_Select_Eng_Unit", 400, 102, 132, 28);
    for (const auto& c : Eng_Unit_Categories()) CB_Select_Type->addItem(qs(c.name));
    CB_Select_Type->setCurrentIndex(0);
    // activated fires only for a choice by the user, so setting the index in code does not refill
    // the units; FormShow does that.
    connect(CB_Select_Type, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CB_Select_TypeSelect(); });
    // currentIndexChanged also fires for changes made in code, which is why fill_units blocks the
    // signals.
    connect(CB_Select_Unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { picker_.Unit_Index = i; });
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    // textEdited reports typing but not setText, so show_selected does not feed its own text back
    // into picker_.
    connect(E_Selected_EU, &QLineEdit::textEdited, this, [this](const QString& t) { picker_.E_Selected_EU = t.toStdString(); });

    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 304, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 422, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setClientSize(548, 306);
    setFixedSize(548, 306);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
    setWindowTitle(qs(T(2500)));
    L_SW_Desc->setText(qs(T(2501)));
    Btn_OK->setText(qs(T(2502)));
    Btn_Cancel->setText(qs(T(2503)));
    // Text numbers 2504 to 2507 go to Label1 to Label4 in order. Label5 is left out because
    // show_selected fills it from picker_.
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (int i = 0; i < 4; ++i) {
        labels[i]->setText(qs(T(2504 + i)));
        fit_to_text(labels[i]);
    }
    Btn_Select_Eng_Unit->setText(qs(T(2508)));
}

void TFBACnet_Eng_Unit::FormShow() {
    picker_.FormShow();
    fill_units();
}

void TFBACnet_Eng_Unit::Open_For(const std::string& cellText) {
    picker_.Open_For(cellText);
    show_selected();
}

// Taken from the edit field, so typed text is returned just like a unit chosen from the list.
std::string TFBACnet_Eng_Unit::Selected_Text() const { return E_Selected_EU->text().toStdString(); }

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    picker_.CB_Select_TypeSelect(CB_Select_Type->currentIndex());
    fill_units();
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    // Copies the index once more, so picker_ works with what the list shows now; it is -1 when
    // nothing is selected.
    picker_.Unit_Index = CB_Select_Unit->currentIndex();
    picker_.Btn_Select_Eng_UnitClick();
    show_selected();
}

void TFBACnet_Eng_Unit::fill_units() {
    // With signals on, clear() would report -1 and the first addItem 0, overwriting
    // picker_.Unit_Index before it is restored below. An index of 3, for instance, would come back
    // as 0.
    CB_Select_Unit->blockSignals(true);
    CB_Select_Unit->clear();
    for (const auto& n : picker_.Unit_Names()) CB_Select_Unit->addItem(qs(n));
    CB_Select_Unit->setCurrentIndex(picker_.Unit_Index);
    CB_Select_Unit->blockSignals(false);
}

void TFBACnet_Eng_Unit::show_selected() {
    E_Selected_EU->setText(qs(picker_.E_Selected_EU));
    Label5->setText(qs(picker_.Label5));
    // The label is resized after each change because the length of its text varies.
    fit_to_text(Label5);
}
