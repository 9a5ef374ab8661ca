#pragma once
// The program's command button: a flat face in the window's colour with a thin frame, its
// caption at the left (centred when it carries only a picture), orange while pressed.
// Drawn by itself, so the many buttons of the program cost no style-sheet work.
#include <QPushButton>

namespace tvk {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hover_ = false;
};

}  // namespace tvk
