/*
 * Shows the program's options on three tabs and passes the user's actions on to Core, which holds
 * the state. The Show_ methods copy Core to the controls, and Read_Check_Boxes copies the check
 * boxes back. A handler therefore calls Core first and then the Show_ method for the part that may
 * have changed. The OK button reads the boxes and lets Core finish before the dialog closes,
 * because the main window saves the settings as soon as it sees the dialog accepted.
 */
#include "shell/ui/USoftOptions.h"

#include "shell/ULanguage.h"
#include "shell/VersionCheck.h"
#include "shell/WebLinks.h"
#include "shell/ui/Forms.h"
#include "shell/ui/Glyphs.h"
#include "shell/ui/UTarvolineFirmWare.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tvk;

namespace {

constexpr int Flag_Size = 48;

// Slot k (from 0): flag picture and name label, left and top of each.
struct Slot_Place {
    int flag_left, flag_top, label_left, label_top;
};
// Two columns of three, filled downwards: slot 0 has its flag at 24, 40 and its name at 80, 56,
// and slot 3 starts the right column at 254, 40. A name sits 16 pixels lower than the top of its
// flag.
constexpr Slot_Place Slot_Places[SoftOptions::Slots_Per_Page] = {
    {24, 40, 80, 56}, {26, 94, 80, 110}, {24, 148, 80, 164},
    {254, 40, 310, 56}, {254, 94, 310, 110}, {254, 148, 310, 164}};

QLabel* make_label(QWidget* parent, const std::string& name, int left, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(qs(name));
    l->move(left, top);
    return l;
}

// The page labels are placed by move and not by a layout, so nothing else would adapt their size
// when the text changes.
void set_caption(TVKForm& form, QLabel* l, const std::string& text) {
    l->setText(qs(text));
    form.fit_to_text(l);
}

}  // namespace

TFSoftOptions::TFSoftOptions() : TVKForm("TFSoftOptions") {
    // Core knows no windows, so it gets the language change as a callback. The main window is
    // looked up when the callback runs; while there is none, nothing happens.
    Core.Change_Language = [] {
        if (TFTarvolineFirmWare* main = forms().FTarvolineFirmWare) main->Change_Language();
    };
    PC_Options = new QTabWidget(body());
    PC_Options->setObjectName("PC_Options");
    auto* fill = new QVBoxLayout(body());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PC_Options);
    Build_Language_Page();
    Build_Connection_Page();
    Build_Settings_Page();
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 134, 6);
    Btn_OK->setIcon(glyph(Glyph::Apply));
    Btn_Cancel->setIcon(glyph(Glyph::Cancel));
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(509, 373);
    // Must come last: it writes to the controls of all three pages and to both bottom buttons,
    // which have to exist by then.
    Set_Lang();
}

void TFSoftOptions::Build_Language_Page() {
    TS_Language = add_page("TS_Language");
    L_Sel_Lang = make_label(TS_Language, "L_Sel_Lang", 12, 11);
    L_Page_Lang = make_label(TS_Language, "L_Page_Lang", 220, 212);
    for (int k = 0; k < SoftOptions::Slots_Per_Page; ++k) {
        const Slot_Place& p = Slot_Places[k];
        // Object names count from 1 and the arrays from 0: k = 0 makes I_L1 and L_L1.
        I_L[k] = make_label(TS_Language, "I_L" + std::to_string(k + 1), p.flag_left, p.flag_top);
        I_L[k]->setFixedSize(Flag_Size, Flag_Size);
        L_L[k] = make_label(TS_Language, "L_L" + std::to_string(k + 1), p.label_left, p.label_top);
        for (QLabel* l : {I_L[k], L_L[k]}) {
            l->setCursor(Qt::PointingHandCursor);
            // QLabel has no clicked signal, so eventFilter catches the mouse on the flag and on
            // the name.
            l->installEventFilter(this);
        }
    }
    Btn_Prev = make_button(TS_Language, "Btn_Prev", 12, 204);
    Btn_Next = make_button(TS_Language, "Btn_Next", 379, 205);
    Btn_Prev->setIcon(glyph(Glyph::Left));
    Btn_Next->setIcon(glyph(Glyph::Right));
    // The reversed direction puts the arrow after the text instead of before it.
    Btn_Next->setLayoutDirection(Qt::RightToLeft);
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
}

QWidget* TFSoftOptions::add_page(const char* name) {
    auto* page = new QWidget();
    page->setObjectName(name);
    // The tab starts without a caption; Set_Lang fills it in, finding the tab by its page and not
    // by a fixed number.
    PC_Options->addTab(page, QString());
    return page;
}

QCheckBox* TFSoftOptions::add_check_box(QWidget* page, const char* name, int left, int top, int width) {
    auto* cb = new QCheckBox(page);
    cb->setObjectName(name);
    cb->setGeometry(left, top, width, 17);
    // The boxes share one handler, which needs no sender because it reads the state of all four.
    connect(cb, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);
    return cb;
}

void TFSoftOptions::Build_Connection_Page() {
    TS_Con_Options = add_page("TS_Con_Options");
    CB_En_Con = add_check_box(TS_Con_Options, "CB_En_Con", 12, 16, 341);
    CB_Update = add_check_box(TS_Con_Options, "CB_Update", 36, 47, 405);
    Btn_Check_Update = make_button(TS_Con_Options, "Btn_Check_Update", 36, 78, 204, 28);
    Btn_Check_Update->setIcon(glyph(Glyph::Reload));
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    LL_Check_Update = make_label(TS_Con_Options, "LL_Check_Update", 40, 120);
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString& link) { LL_Check_UpdateLinkClick(link.toStdString()); });
    LL_Check_Update->hide();
}

void TFSoftOptions::Build_Settings_Page() {
    TS_Soft_Settings = add_page("TS_Soft_Settings");
    CB_Soft_Set_Jump_Table = add_check_box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 12, 16, 461);
    CB_DoubleClick_Auto_Size = add_check_box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 12, 39, 461);
}

void TFSoftOptions::Set_Lang() {
    setWindowTitle(qs(T(300)));
    set_caption(*this, L_SW_Desc, T(301));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), qs(T(302)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), qs(T(303)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), qs(T(319)));
    // Core renews its own texts first, as the next two captions are taken from it.
    Core.Set_Lang();
    set_caption(*this, L_Sel_Lang, Core.L_Sel_Lang);
    set_caption(*this, L_Page_Lang, Core.L_Page_Lang);
    Btn_Prev->setText(qs(T(307)));
    Btn_Next->setText(qs(T(308)));
    CB_En_Con->setText(qs(T(309)));
    CB_Update->setText(qs(T(310)));
    Btn_Check_Update->setText(qs(T(311)));
    Btn_OK->setText(qs(T(312)));
    Btn_Cancel->setText(qs(T(313)));
    CB_Soft_Set_Jump_Table->setText(qs(T(320)));
    CB_DoubleClick_Auto_Size->setText(qs(T(321)));
}

void TFSoftOptions::FormShow() {
    Core.FormShow();
    Show_Lang_Page();
    Show_Check_Boxes();
    Show_Check_Update();
    PC_Options->setCurrentWidget(TS_Language);
}

void TFSoftOptions::Create_Lang_List() {
    Core.Create_Lang_List();
    Show_Lang_Page();
}

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
    Core.Update_Lang_Page(Num_Page);
    Show_Lang_Page();
}

// A round trip: the boxes go into Core, Core applies its rules, and the result comes back,
// including which controls are enabled.
void TFSoftOptions::Update_CheckBox() {
    Read_Check_Boxes();
    Core.Update_CheckBox();
    Show_Check_Boxes();
}

// The tvk:: prefix is needed here and in Conv_Version: without it the name would find the method
// itself and call it endlessly.
bool TFSoftOptions::Check_Version() { return tvk::Check_Version(); }

int TFSoftOptions::Conv_Version(const std::string& Ver_str) { return tvk::Conv_Version(Ver_str); }

void TFSoftOptions::Btn_OKClick() {
    Read_Check_Boxes();
    Core.Btn_OKClick();
    accept();
}

void TFSoftOptions::Btn_NextClick(QObject* sender) {
    // True means forwards; a sender other than Btn_Next counts as backwards.
    Core.Btn_NextClick(sender == Btn_Next);
    Show_Lang_Page();
}

void TFSoftOptions::CB_En_ConClick() { Update_CheckBox(); }

// The slot counts from 1, as in the object names. The page is redrawn when Core returns true.
void TFSoftOptions::LangClick(int slot) {
    if (Core.LangClick(slot)) Show_Lang_Page();
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    Core.Btn_Check_UpdateClick();
    Show_Check_Update();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const std::string& link) { Open_Link(link); }

void TFSoftOptions::Show_Lang_Page() {
    set_caption(*this, L_Sel_Lang, Core.L_Sel_Lang);
    set_caption(*this, L_Page_Lang, Core.L_Page_Lang);
    Btn_Prev->setVisible(Core.Btn_Prev_Visible);
    Btn_Next->setVisible(Core.Btn_Next_Visible);
    for (int k = 0; k < SoftOptions::Slots_Per_Page; ++k) {
        const Language_Slot& s = Core.Slots[k];
        L_L[k]->setVisible(s.visible);
        if (!s.visible) {
            I_L[k]->hide();
            // A hidden slot keeps its old text and picture, which are replaced when the slot is
            // next shown.
            continue;
        }
        set_caption(*this, L_L[k], s.name);
        Show_Flag(k);
    }
}

// The first flag picture of the slot that can be read; without one the slot shows its name alone.
void TFSoftOptions::Show_Flag(int k) {
    for (const Path& p : Core.Slots[k].flags) {
        QPixmap pm;
        if (pm.load(QString::fromStdString(p.string()))) {
            I_L[k]->setPixmap(pm);
            I_L[k]->show();
            return;
        }
    }
    // Drops the picture of the language that had this slot before, for instance on the previous
    // page.
    I_L[k]->clear();
    I_L[k]->hide();
}

void TFSoftOptions::Show_Check_Boxes() {
    // setChecked would emit toggled and run Update_CheckBox halfway through. With Core all on and
    // the boxes all off, ticking the first box would read the other three as off and overwrite
    // Core before they were shown. The blockers end with the method.
    const QSignalBlocker b1(CB_En_Con), b2(CB_Update), b3(CB_Soft_Set_Jump_Table), b4(CB_DoubleClick_Auto_Size);
    CB_En_Con->setChecked(Core.CB_En_Con);
    CB_Update->setChecked(Core.CB_Update);
    CB_Soft_Set_Jump_Table->setChecked(Core.CB_Soft_Set_Jump_Table);
    CB_DoubleClick_Auto_Size->setChecked(Core.CB_DoubleClick_Auto_Size);
    CB_Update->setEnabled(Core.CB_Update_Enabled);
    Btn_Check_Update->setEnabled(Core.Btn_Check_Update_Enabled);
}

void TFSoftOptions::Read_Check_Boxes() {
    Core.CB_En_Con = CB_En_Con->isChecked();
    Core.CB_Update = CB_Update->isChecked();
    Core.CB_Soft_Set_Jump_Table = CB_Soft_Set_Jump_Table->isChecked();
    Core.CB_DoubleClick_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
}

void TFSoftOptions::Show_Check_Update() {
    // As plain text, a message containing markup characters appears literally; rich text is needed
    // for linkActivated to work.
    LL_Check_Update->setTextFormat(Core.LL_Check_Update_Is_Link ? Qt::RichText : Qt::PlainText);
    set_caption(*this, LL_Check_Update, Core.LL_Check_Update_Caption);
    LL_Check_Update->setVisible(Core.LL_Check_Update_Visible);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < SoftOptions::Slots_Per_Page; ++k)
            if (watched == I_L[k] || watched == L_L[k]) {
                // The loop index is turned into the slot number counted from 1 that LangClick
                // expects.
                LangClick(k + 1);
                return true;
            }
    }
    return TVKForm::eventFilter(watched, event);
}
