#pragma once
// A window of the family whose editor is not part of this build's road yet: it exists with its
// class name, title label, client size and texts, and opens with only a Close button.
#include "shell/ui/TVKForm.h"

namespace tvk {

class StubForm : public TVKForm {
    Q_OBJECT
public:
    StubForm(const char* className, int captionIdx, int width, int height, QWidget* parent = nullptr);
    void Set_Lang() override;
    QPushButton* Btn_Cancel = nullptr;

private:
    int captionIdx_;
};

}  // namespace tvk
