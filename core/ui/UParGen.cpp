/*
 * Creates the settings dialog from the core's panel definitions and finds each control and panel
 * by name in two maps. Building waits until the first access, which is why the lookups go through
 * ensure_built. On show, values from Show_ParGen are written into the controls; a change of a
 * layout trigger then reads all controls, has the core compute a layout and applies it. OK hands
 * the control values to OK_ParGen and closes the dialog only when that succeeds.
 */
#include "core/ui/UParGen.h"

#include "platform/ui/CategoryPanel.h"
#include "shell/PLCDownload.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "shell/ui/Forms.h"
#include "shell/ui/UDownloadProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace tvk;
using namespace tvk::pargen;

namespace {

// Keeps typing within limit while a longer text put there by the program stays whole.
void limit_typing(QLineEdit* e, int limit) {
    // textEdited fires for user edits only and before textChanged, so tvk_before still holds the
    // previous text. With limit 3, "abc" typed on to "abcd" is cut to "abc". A program-set "abcde"
    // is put back when something is added, but may be shortened to "abcd", which is over the limit
    // yet shorter than before.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, limit](const QString& typed) {
        QString before = e->property("tvk_before").toString();
        if (typed.size() > limit && typed.size() > before.size())
            e->setText(before.size() > limit ? before : typed.left(limit));
    });
    // The text as it stands (a signal can arrive after the text was already put back).
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setProperty("tvk_before", e->text()); });
}

void set_caption(QWidget* w, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
        // These labels are positioned by hand with no layout to size them, so a longer text would
        // be cut off without this.
        l->adjustSize();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    }
}

}  // namespace

TFParGen::TFParGen() : TVKForm("TFParGen") { FormCreate(); }

void TFParGen::FormCreate() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* bodyLayout = new QVBoxLayout(body());
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    CPG = new TCategoryPanelGroup(body());
    bodyLayout->addWidget(CPG);
    // Wheel events over the empty parts of the scroll area arrive at its viewport, so it needs the
    // filter as well as the controls.
    CPG->viewport()->installEventFilter(this);
    auto* buttons = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(buttons);
    // Positions count back from the right edge: Cancel starts 125 pixels before it and OK 118
    // further left.
    Btn_Cancel = make_button(buttons, "Btn_Cancel", Client_Width - 15 - 110, 6);
    Btn_OK = make_button(buttons, "Btn_OK", Client_Width - 15 - 110 - 8 - 110, 6);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });

    L_SW_Code->setText(qs(SW_Code));
    setClientSize(Client_Width, Client_Height);
    setMinimumWidth(Client_Width);
    setMaximumWidth(Client_Width);
    captions_ = pargen::Order_TAB_Panels(Build_Model);
    // Only the window texts are set here, since built_ is still false.
    Set_Lang();
}

// The const lookups also come through here, so the first of them must be able to build the panels;
// hence the const_cast.
void TFParGen::ensure_built() const {
    if (!built_) const_cast<TFParGen*>(this)->Build_Panels();
}

void TFParGen::Build_Panels() {
    // Set before the work starts: Order_TAB_Panels and Set_Lang below look up panels and controls,
    // which calls ensure_built again and would otherwise recurse without end.
    built_ = true;
    for (const auto& p : Family_Panels()) create_panel(p);
    // Everything is hidden first, then Order_TAB_Panels shows only the panels listed in captions_.
    for (auto& [name, p] : panels_) p->hide();
    Order_TAB_Panels();
    Set_Lang();
}

void TFParGen::create_panel(const Panel_Def& def) {
    TCategoryPanel* p = CPG->addPanel(qs(def.name));
    p->setCaption(qs(T(def.caption)));
    p->setPanelHeight(def.designed_height);
    panels_[def.name] = p;
    // One map holds the controls of all panels, so names must be unique across the family; a
    // repeated name would replace the earlier entry.
    for (const auto& c : def.controls) controls_[c.name] = create_control(c, p->content());
}

QWidget* TFParGen::create_control(const Control_Def& def, QWidget* parent) {
    QWidget* w = nullptr;
    switch (def.kind) {
    case Kind::Label:
    case Kind::Dot: {
        auto* l = new QLabel(qs(def.fixed_caption), parent);
        w = l;
        break;
    }
    case Kind::Link: {
        auto* l = new QLabel(parent);
        style_as_link(l);
        w = l;
        break;
    }
    case Kind::Edit: {
        auto* e = new QLineEdit(parent);
        if (def.secret) e->setEchoMode(QLineEdit::Password);
        // A max_length of 0 or less means no limit.
        if (def.max_length > 0) limit_typing(e, def.max_length);
        w = e;
        break;
    }
    case Kind::Combo: {
        auto* c = new QComboBox(parent);
        for (const auto& item : def.items) c->addItem(qs(item));
        // Selecting before the signal is connected keeps On_Change from laying out panels whose
        // controls are still being created.
        c->setCurrentIndex(def.item_index);
        connect(c, &QComboBox::currentIndexChanged, this, [this, n = def.name] { On_Change(n); });
        w = c;
        break;
    }
    case Kind::Check: {
        auto* b = new QCheckBox(qs(def.fixed_caption), parent);
        connect(b, &QCheckBox::toggled, this, [this, n = def.name] { On_Change(n); });
        w = b;
        break;
    }
    }
    w->setObjectName(qs(def.name));
    // The shared filter is how ".", the wheel and clicks on the link reach the dialog.
    w->installEventFilter(this);
    if (def.kind == Kind::Label || def.kind == Kind::Dot) w->move(def.left, def.top);
    else w->setGeometry(def.left, def.top, def.width, def.height);
    return w;
}

// The build's panels: shown, ordered, with their numbered captions and tab order.
void TFParGen::Order_TAB_Panels() {
    int top = 0;
    QWidget* previous = nullptr;
    for (const Panel_Caption& pc : captions_) {
        TCategoryPanel* p = panel(pc.panel);
        // A caption for a panel the family does not have is skipped and takes no space in the
        // stack.
        if (!p) continue;
        p->show();
        p->setTop(top);
        top += p->panelHeight();
        p->setCaption(qs(pc.caption));
        if (previous) setTabOrder(previous, p);
        previous = p;
    }
}

void TFParGen::Move_GroupBoxs() {
    ensure_built();
    // The layout is computed from a snapshot of all controls, not just the one that changed, so it
    // can be called at any time.
    apply_layout(pargen::Move_GroupBoxs(Read_Controls()));
}

void TFParGen::apply_layout(const Layout& layout) {
    for (const Panel_State& ps : layout.panels) {
        TCategoryPanel* p = panel(ps.name);
        if (!p) continue;
        p->setVisible(ps.visible);
        p->setEnabled(ps.enabled);
        p->setCollapsed(ps.collapsed);
        p->setPanelHeight(ps.height);
        p->setTop(ps.top);
        for (const auto& [name, cs] : ps.controls) {
            QWidget* w = control(name);
            if (!w) continue;
            w->setVisible(cs.visible);
            w->setEnabled(cs.enabled);
            // Only the vertical position comes from the layout; the left edge stays as created.
            w->move(w->x(), cs.top);
            // A state without a caption leaves the present text alone.
            if (cs.caption) set_caption(w, qs(*cs.caption));
        }
    }
    // Restacking comes last, when all panels have their new height, position and collapsed state.
    CPG->restack();
}

void TFParGen::Set_Window_Texts() {
    setWindowTitle(qs(T(400)));
    L_SW_Desc->setText(qs(T(401)));
    Btn_OK->setText(qs(T(402)));
    Btn_Cancel->setText(qs(T(403)));
    Btn_OK->setToolTip(qs(T(404)));
    Btn_Cancel->setToolTip(qs(T(405)));
}

void TFParGen::Set_Lang() {
    Set_Window_Texts();
    // Panels not built yet take the texts in force when they are built.
    if (!built_) return;
    // Combo items arrive as one binding each. A combo is cleared at its first item and only added
    // to after that: three bindings give one clear and three entries.
    std::map<std::string, bool> emptied;
    for (const Text_Binding& b : Set_Lang_Bindings()) {
        QWidget* w = control(b.control);
        if (!w) continue;
        QString text = qs(T(b.index));
        if (b.kind == Binding_Kind::Caption) {
            set_caption(w, text);
        } else if (b.kind == Binding_Kind::Hint) {
            w->setToolTip(text);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Without the blocker, clearing and filling would fire On_Change and lay out the
            // panels from half-filled lists.
            QSignalBlocker quiet(c);
            if (!emptied[b.control]) c->clear();
            emptied[b.control] = true;
            c->addItem(text);
        }
    }
    for (const auto& [name, _] : emptied) {
        QSignalBlocker quiet(combo(name));
        // Refilling loses the selection, so each refilled combo returns to its first entry, again
        // without a signal; one Move_GroupBoxs at the end covers all these changes.
        combo(name)->setCurrentIndex(0);
    }
    Move_GroupBoxs();
}

void TFParGen::FormShow() {
    ensure_built();
    Write_Controls(Show_ParGen(File_ParGen));
    // Write_Controls silences the check boxes and combos, so the layout has to be updated
    // explicitly.
    Move_GroupBoxs();
    CPG->verticalScrollBar()->setValue(0);
}

bool TFParGen::Controllo_Dati() {
    ensure_built();
    return pargen::Controllo_Dati(Read_Controls());
}

void TFParGen::Btn_OKClick() {
    ensure_built();
    // On failure the dialog stays open with the entries intact.
    if (OK_ParGen(File_ParGen, Read_Controls())) accept();
}

void TFParGen::L_PLC_DiownloadClick() {
    // Does nothing while a download is running or when there is no progress form to show it in.
    if (PLC_Download_Running() || !forms().FDownloadProgress) return;
    Download_PLC_Software(*forms().FDownloadProgress);
}

Control_Values TFParGen::Read_Controls() const {
    ensure_built();
    Control_Values v;
    for (const auto& [name, w] : controls_) {
        // Each control lands in the map for its type; labels and links match none of the casts and
        // are left out.
        if (auto* e = qobject_cast<QLineEdit*>(w)) v.text[name] = e->text().toStdString();
        else if (auto* b = qobject_cast<QCheckBox*>(w)) v.checked[name] = b->isChecked();
        else if (auto* c = qobject_cast<QComboBox*>(w)) v.index[name] = c->currentIndex();
    }
    return v;
}

void TFParGen::Write_Controls(const Control_Values& values) {
    ensure_built();
    // Unlike the two loops below, edits keep their signals, because limit_typing needs textChanged
    // to refresh its remembered text.
    for (const auto& [name, text] : values.text)
        if (QLineEdit* e = edit(name)) e->setText(qs(text));
    for (const auto& [name, on] : values.checked)
        if (QCheckBox* b = check(name)) {
            QSignalBlocker quiet(b);
            b->setChecked(on);
        }
    for (const auto& [name, index] : values.index)
        if (QComboBox* c = combo(name)) {
            QSignalBlocker quiet(c);
            c->setCurrentIndex(index);
        }
}

QWidget* TFParGen::control(const std::string& name) const {
    ensure_built();
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// A null pointer or a control of another type gives nullptr, so callers can test the result alone.
QLineEdit* TFParGen::edit(const std::string& name) const { return qobject_cast<QLineEdit*>(control(name)); }
QCheckBox* TFParGen::check(const std::string& name) const { return qobject_cast<QCheckBox*>(control(name)); }
QComboBox* TFParGen::combo(const std::string& name) const { return qobject_cast<QComboBox*>(control(name)); }

TCategoryPanel* TFParGen::panel(const std::string& name) const {
    ensure_built();
    auto it = panels_.find(name);
    return it == panels_.end() ? nullptr : it->second;
}

void TFParGen::On_Change(const std::string& name) {
    if (Is_Layout_Trigger(name)) Move_GroupBoxs();
}

// The "." key of the octet edits: never typed; in a chain it moves the focus on.
bool TFParGen::KeyPress(QLineEdit* e) {
    std::string name = e->objectName().toStdString();
    if (!Swallows_Dot(name)) return false;
    QWidget* next = control(Next_In_Chain(name));
    // The tab reason makes the line edit select its whole content, so the next digits replace the
    // old octet.
    if (next && next->isEnabled() && next->isVisible()) next->setFocus(Qt::TabFocusReason);
    return true;
}

bool TFParGen::FormMouseWheel(QObject* watched, int delta) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Wheel events outside the scroll area are left to their own widget.
    if (!w || (w != CPG->viewport() && !CPG->viewport()->isAncestorOf(w))) return false;
    int lines = QApplication::wheelScrollLines();
    // Only the sign of delta counts: each event scrolls by the system's number of lines, whatever
    // its size.
    if (lines >= 1) CPG->scrollLines(lines, delta > 0);
    // Consuming the event also keeps the wheel from changing the value of a combo box under the
    // pointer.
    return true;
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (e && static_cast<QKeyEvent*>(event)->text() == ".") return KeyPress(e);
        break;
    }
    case QEvent::Wheel:
        return FormMouseWheel(watched, static_cast<QWheelEvent*>(event)->angleDelta().y());
    case QEvent::MouseButtonRelease:
        // A QLabel has no clicked signal, so the button release on the link serves as the click.
        if (watched == control("L_PLC_Diownload")) {
            L_PLC_DiownloadClick();
            return true;
        }
        break;
    default: break;
    }
    return TVKForm::eventFilter(watched, event);
}

// The width snaps back; the height follows the user.
void TFParGen::resizeEvent(QResizeEvent* event) {
    TVKForm::resizeEvent(event);
    // The inner resize raises another resize event, which ends there because its width already
    // matches.
    if (event->size().width() != Client_Width) resize(Client_Width, event->size().height());
}
