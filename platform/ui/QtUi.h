#pragma once
#include "platform/UiServices.h"

class QWidget;

namespace tvk {

// Message boxes and dialogs of the desktop, over Qt Widgets.
class QtUi : public UiServices {
public:
    Answer message(const std::string& text, MsgIcon icon, Buttons buttons) override;
    std::optional<std::string> save_file(const FileDialogRequest& req) override;
    std::optional<std::string> open_file(const FileDialogRequest& req) override;
    std::optional<std::string> pick_folder(const FileDialogRequest& req) override;
    bool open_url(const std::string& url) override;
};

// "Description (*.ext)|*.ext|..." as a Qt filter text.
std::string qt_filter(const std::string& filter);

}  // namespace tvk
