/*
 * Builds a plain window whose title and description both come from the one text index captionIdx_,
 * with a single button that rejects the dialog.
 */
#include "shell/ui/StubForm.h"

#include "shell/ULanguage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tvk {

StubForm::StubForm(const char* className, int captionIdx, int width, int height, QWidget* parent)
    : TVKForm(className, parent), captionIdx_(captionIdx) {
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 16, 6);
    // Set once here; Set_Lang does not touch it.
    Btn_Cancel->setText("Close");
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(width, height);
    Set_Lang();
}

void StubForm::Set_Lang() {
    setWindowTitle(qs(T(captionIdx_)));
    L_SW_Desc->setText(qs(T(captionIdx_)));
}

}  // namespace tvk
