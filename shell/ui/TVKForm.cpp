/*
 * Builds the frame that the program's windows share: a title panel above a stretching body, in a
 * QVBoxLayout without margins to which derived constructors append their button panel. ShowModal
 * runs FormShow first, then the hook if one is set, else the dialog's own loop. Sizing to text is
 * put off while a window is hidden: fit_to_text collects widgets in unfitted_, and showEvent sizes
 * them and empties the list.
 */
#include "shell/ui/TVKForm.h"

#include "platform/ui/CommandButton.h"
#include "shell/UComon.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tvk {

std::function<int(TVKForm*)> TVKForm::modal_hook;

QString qs(const std::string& s) { return QString::fromStdString(s); }

void set_grey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    w->setPalette(p);
}

void style_as_link(QLabel* l) {
    QPalette link = l->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(link);
    QFont underlined = l->font();
    underlined.setUnderline(true);
    l->setFont(underlined);
    l->setCursor(Qt::PointingHandCursor);
}

void apply_program_style(QApplication& app) {
    // The windows' colours; command buttons draw themselves (CommandButton).
    QPalette pal = app.palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF7, 0xED));
    pal.setColor(QPalette::Button, QColor(0xF8, 0xF7, 0xED));
    app.setPalette(pal);
}

TVKForm::TVKForm(const char* className, QWidget* parent) : QDialog(parent), className_(className) {
    setObjectName(className);
    setModal(true);
    setAutoFillBackground(true);
    // The program's style gives every window its colour already; a window of a program
    // without it sets its own.
    const QColor face(0xF8, 0xF7, 0xED);
    if (palette().color(QPalette::Window) != face) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, face);
        setPalette(pal);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    P_Title = new QWidget(this);
    P_Title->setObjectName("P_Title");
    P_Title->setFixedHeight(69);
    set_grey(P_Title);   // both title labels take the grey from their panel
    L_SW_Code = new QLabel(qs(SW_Code), P_Title);
    L_SW_Code->setObjectName("L_SW_Code");
    QFont big = font();
    big.setPixelSize(32);
    L_SW_Code->setFont(big);
    L_SW_Code->move(16, 8);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName("L_SW_Desc");
    QFont bold = font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);
    L_SW_Desc->move(16, 42);
    L_SW_Desc->setMinimumWidth(600);
    layout->addWidget(P_Title);
    body_ = new QWidget(this);
    body_->setObjectName("P_Body");
    layout->addWidget(body_, 1);
}

int TVKForm::ShowModal() {
    FormShow();
    if (modal_hook) return modal_hook(this);
    return exec();
}

void TVKForm::showEvent(QShowEvent* event) {
    L_SW_Desc->adjustSize();
    // The QPointers turn null when a widget is deleted, so one that went away while waiting is
    // skipped.
    for (const QPointer<QWidget>& w : unfitted_)
        if (w) w->adjustSize();
    unfitted_.clear();
    QDialog::showEvent(event);
}

void TVKForm::fit_to_text(QWidget* w) {
    // The search keeps a widget from being queued twice when its text changes several times before
    // the window is shown.
    if (isVisible()) w->adjustSize();
    else if (std::find(unfitted_.begin(), unfitted_.end(), w) == unfitted_.end()) unfitted_.emplace_back(w);
}

// The size includes the panels: with the 69 pixel title and a 40 pixel button panel, a height of
// 400 leaves 291 for the body.
void TVKForm::setClientSize(int width, int height) { resize(width, height); }

QPushButton* TVKForm::make_button(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = new CommandButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    // Push buttons in a QDialog are auto-default, so Enter in a field would click one. With this
    // off, Enter is left to the field, as in TFNew_Project, which connects returnPressed itself.
    b->setAutoDefault(false);
    return b;
}

QWidget* make_button_panel(QWidget* parent) {
    auto* p = new QWidget(parent);
    p->setObjectName("P_Button");
    p->setFixedHeight(40);
    return p;
}

}  // namespace tvk
