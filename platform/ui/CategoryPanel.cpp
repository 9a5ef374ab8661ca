/*
 * Builds a vertical stack of collapsible panels inside a scroll area. A click on a chevron flips
 * the panel's state, refresh lays out its header and content, and collapsedChanged then makes the
 * group run restack, which places the shown panels and sizes the scrolled widget. The setters of a
 * panel do not emit that signal, so code that changes a state, height, top or visibility itself
 * must call restack afterwards.
 */
#include "platform/ui/CategoryPanel.h"

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace tvk {

TCategoryPanel::TCategoryPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    header_ = new QWidget(this);
    header_->setObjectName(name + "_Header");
    header_->setGeometry(0, 0, width(), Header_Height);
    header_->setAutoFillBackground(true);
    QPalette hp = header_->palette();
    hp.setColor(QPalette::Window, QColor(0xE4, 0xE2, 0xD6));
    hp.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    header_->setPalette(hp);
    chevron_ = new QToolButton(header_);
    chevron_->setAutoRaise(true);
    chevron_->setGeometry(2, 2, 20, 20);
    chevron_->setFocusPolicy(Qt::NoFocus);
    caption_ = new QLabel(header_);
    QFont f("Verdana");
    f.setPixelSize(15);
    f.setBold(true);
    caption_->setFont(f);
    caption_->move(26, 3);
    content_ = new QWidget(this);
    content_->setObjectName(name + "_Content");
    connect(chevron_, &QToolButton::clicked, this, [this] {
        setCollapsed(!collapsed_);
        emit collapsedChanged();
    });
    refresh();
}

void TCategoryPanel::setCaption(const QString& caption) {
    caption_->setText(caption);
    caption_->adjustSize();
}

QString TCategoryPanel::caption() const { return caption_->text(); }

void TCategoryPanel::setCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    refresh();
}

void TCategoryPanel::setPanelHeight(int height) {
    // A height under 24 is raised to the header's, so the content height in refresh cannot go
    // negative; 100 leaves 76 pixels for the controls.
    height_ = std::max(height, static_cast<int>(Header_Height));
    refresh();
}

void TCategoryPanel::refresh() {
    chevron_->setArrowType(collapsed_ ? Qt::RightArrow : Qt::DownArrow);
    content_->setVisible(!collapsed_);
    int w = width();
    header_->setGeometry(0, 0, w, Header_Height);
    content_->setGeometry(0, Header_Height, w, height_ - Header_Height);
    resize(w, shownHeight());
}

TCategoryPanelGroup::TCategoryPanelGroup(QWidget* parent) : QScrollArea(parent) {
    setObjectName("CPG");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    inner_ = new QWidget();
    inner_->setObjectName("CPG_Inner");
    setWidget(inner_);
    // restack sets the size of inner_ itself; a resizable widget would be stretched by the scroll
    // area instead.
    setWidgetResizable(false);
    verticalScrollBar()->setSingleStep(Line_Step);
    verticalScrollBar()->setTracking(true);
}

TCategoryPanel* TCategoryPanelGroup::addPanel(const QString& name) {
    auto* p = new TCategoryPanel(name, inner_);
    panels_.push_back(p);
    connect(p, &TCategoryPanel::collapsedChanged, this, &TCategoryPanelGroup::restack);
    return p;
}

void TCategoryPanelGroup::restack() {
    std::vector<TCategoryPanel*> shown;
    // isHidden rather than isVisible: a panel also counts as not visible while its window is not
    // yet on screen.
    for (auto* p : panels_)
        if (!p->isHidden()) shown.push_back(p);
    // Stable, so panels with equal tops, such as the initial 0, keep the order in which they were
    // added.
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->top() < b->top(); });
    int w = viewport()->width();
    int y = 0;
    for (auto* p : shown) {
        p->setGeometry(0, y, w, p->shownHeight());
        // Setting the same height again runs refresh, which fits header and content to the width
        // just given by setGeometry.
        p->setPanelHeight(p->panelHeight());
        y += p->shownHeight();
    }
    inner_->resize(w, y);
}

void TCategoryPanelGroup::scrollLines(int lines, bool up) {
    QScrollBar* bar = verticalScrollBar();
    for (int i = 0; i < lines; ++i) {
        bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
        // Moves nothing, but makes the bar emit actionTriggered once more.
        bar->triggerAction(QAbstractSlider::SliderNoAction);
    }
}

void TCategoryPanelGroup::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    restack();
}

}  // namespace tvk
