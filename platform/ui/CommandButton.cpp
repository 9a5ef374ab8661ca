/*
 * Paints a push button entirely in its own paintEvent, while QPushButton keeps handling clicks,
 * focus and the checked state. The enter and leave handlers keep hover_ and ask for a repaint, and
 * painting reads it with the down, checked and enabled states to choose colours. The allowances in
 * sizeHint have to cover the margins and the icon gap used in painting.
 */
#include "platform/ui/CommandButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tvk {

namespace {
const QColor Face(0xF8, 0xF7, 0xED);
const QColor Pressed(0xFF, 0x80, 0x00);
const QColor Frame(0xB8, 0xB6, 0xA8);
const QColor FrameHover(0x80, 0x80, 0x70);
}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover, true);
}

QSize CommandButton::sizeHint() const {
    QSize s = fontMetrics().size(Qt::TextShowMnemonic, text());
    // A caption 50 wide and 15 high with a 16 pixel icon gives 50 + 20 + 20 = 90 by 28, the
    // minimum height.
    return {s.width() + 20 + (icon().isNull() ? 0 : iconSize().width() + 4), std::max(s.height() + 10, 28)};
}

void CommandButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CommandButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height, so
    // the right and bottom edges would be clipped without this.
    QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isDown() || isChecked() ? Pressed : Face);
    p.setPen(hover_ && isEnabled() ? FrameHover : Frame);
    p.drawRect(r);
    QRect content = rect().adjusted(8, 2, -6, -2);
    if (!icon().isNull()) {
        QSize is = iconSize();
        QPixmap pm = icon().pixmap(is, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        if (text().isEmpty()) {
            p.drawPixmap((width() - is.width()) / 2, (height() - is.height()) / 2, pm);
            return;
        }
        p.drawPixmap(content.left(), (height() - is.height()) / 2, pm);
        content.setLeft(content.left() + is.width() + 4);
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
}

}  // namespace tvk
