#pragma once
// The window of the BACnet client rules: a read and a write grid on two tabs, OK, Cancel, Delete
// Row, Insert Row and Import EDE.
#include "editors/fieldbus/UBACnetAccess.h"
#include "shell/ui/RuleEditorWindow.h"

class TFBACnetAccess : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFBACnetAccess();
    tvk::BACnetAccessEditor& core() { return static_cast<tvk::BACnetAccessEditor&>(editor()); }

    QPushButton* Btn_Import_CSV = nullptr;

    // Import EDE: the open dialog, then the object dialog; the chosen objects become rules.
    void Btn_Import_CSVClick();

protected:
    void Extra_Button_Click(const std::string& name) override;
};
