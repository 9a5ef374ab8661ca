#pragma once
// The base of every window of the program: the title panel with the software code and the
// window's description, the program's colours and font, a fixed client size and Set_Lang.
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

class QApplication;
class QLabel;
class QWidget;

namespace tvk {

// The program's colours.
inline constexpr unsigned Form_Color = 0xF8F7ED;     // RGB(248, 247, 237)
inline constexpr unsigned Pressed_Color = 0xFF8000;  // orange
inline constexpr unsigned Label_Grey = 0x808080;

QString qs(const std::string& s);

// Grey label text, as the program's captions are drawn.
void set_grey(QWidget* w);
// A label that reads as a web link: blue, underlined, with the hand cursor.
void style_as_link(QLabel* l);
// The program's colours and button look, set once on the application.
void apply_program_style(QApplication& app);

class TVKForm : public QDialog {
    Q_OBJECT
public:
    explicit TVKForm(const char* className, QWidget* parent = nullptr);

    // Applies every text of the window from Lang_Texts; called at creation and after a language change.
    virtual void Set_Lang() {}
    // Called every time the window is opened, before it is shown.
    virtual void FormShow() {}
    // Opens the window modally and returns its result (QDialog::Accepted or Rejected).
    int ShowModal();

    void setClientSize(int width, int height);
    // Sizes w to its text: at once while the window is on screen, else when it is next shown
    // (laying a text out costs, and a hidden window has no use for the size yet).
    void fit_to_text(QWidget* w);
    const char* className() const { return className_; }

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;

    // Tests replace the modal loop: the hook gets the window after FormShow and returns its result.
    static std::function<int(TVKForm*)> modal_hook;

protected:
    // The description label takes the size of its text when the window is shown (sizing it
    // lays the text out, which every hidden window would otherwise pay at each re-texting).
    void showEvent(QShowEvent* event) override;
    // The area between the title panel and the bottom of the window.
    QWidget* body() const { return body_; }
    // A command button styled like the others of the program.
    QPushButton* make_button(QWidget* parent, const char* name, int x, int y, int w = 110, int h = 28);

private:
    const char* className_;
    QWidget* body_ = nullptr;
    std::vector<QPointer<QWidget>> unfitted_;
};

// A bottom panel 40 pixels high holding the command buttons.
QWidget* make_button_panel(QWidget* parent);

}  // namespace tvk
