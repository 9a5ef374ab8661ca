/*
 * Draws the button pictures with QPainter and wraps each in a QIcon that puts the drawing off.
 * glyph stores just the kind and the size in an icon engine; the first paint or pixmap request
 * makes the engine call draw_glyph, and later requests reuse that picture.
 */
#include "shell/ui/Glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tvk {

namespace {

QIcon draw_glyph(Glyph g, int size) {
    // The shapes use coordinates on a 32 by 32 canvas, and other sizes are scaled from it at the
    // end, strokes included: at size 16 the 3-pixel pen comes out about 1.5 wide.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor grey(0x70, 0x70, 0x70);
    p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (g) {
        case Glyph::Info:
            p.drawEllipse(3, 3, 26, 26);
            p.drawLine(16, 14, 16, 23);
            p.drawPoint(16, 9);
            break;
        case Glyph::Options:
            for (int y : {9, 16, 23}) p.drawLine(7, y, 25, y);
            p.setBrush(grey);
            p.drawEllipse(QPointF(12, 9), 2.5, 2.5);
            p.drawEllipse(QPointF(20, 16), 2.5, 2.5);
            p.drawEllipse(QPointF(10, 23), 2.5, 2.5);
            break;
        case Glyph::Close:
        case Glyph::Cancel:
            // Cancel is the same cross as Close, in red and with a thicker pen.
            if (g == Glyph::Cancel) p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(8, 8, 24, 24);
            p.drawLine(24, 8, 8, 24);
            break;
        case Glyph::Apply:
            p.setPen(QPen(QColor(0x30, 0x90, 0x30), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygon({QPoint(6, 17), QPoint(13, 24), QPoint(26, 8)}));
            break;
        case Glyph::Left:
            p.drawPolyline(QPolygon({QPoint(20, 6), QPoint(10, 16), QPoint(20, 26)}));
            break;
        case Glyph::Right:
            p.drawPolyline(QPolygon({QPoint(12, 6), QPoint(22, 16), QPoint(12, 26)}));
            break;
        case Glyph::Reload: {
            // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
            // The arc runs from 60 to 350 degrees, leaving a gap of 70 at the upper right for the
            // arrow head.
            p.drawArc(6, 6, 20, 20, 60 * 16, 290 * 16);
            QPainterPath head;
            head.moveTo(26, 4);
            head.lineTo(26, 13);
            head.lineTo(17, 13);
            p.drawPath(head);
            break;
        }
    }
    // The painter must let go of the pixmap before it is copied or scaled.
    p.end();
    return QIcon(size == 32 ? pm : pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A glyph drawn when it is first painted or asked for, not when its button is made.
class Lazy_Glyph : public QIconEngine {
public:
    Lazy_Glyph(Glyph g, int size) : g_(g), size_(size) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        drawn().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawn().pixmap(size, mode, state);
    }
    // Answers without drawing: a request for 48 by 48 on a glyph of size 32 yields 32 by 32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size.boundedTo(QSize(size_, size_)); }
    // The copy takes icon_ along, so a picture already drawn is not drawn again.
    QIconEngine* clone() const override { return new Lazy_Glyph(*this); }

private:
    const QIcon& drawn() {
        // A null icon means not drawn yet.
        if (icon_.isNull()) icon_ = draw_glyph(g_, size_);
        return icon_;
    }
    Glyph g_;
    int size_;
    QIcon icon_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon glyph(Glyph g, int size) { return QIcon(new Lazy_Glyph(g, size)); }

}  // namespace tvk
