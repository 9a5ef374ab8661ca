// The configurator: creates its windows, the main window first, and runs until it closes.
#include "platform/ui/QtUi.h"
#include "shell/UComon.h"
#include "shell/ui/Forms.h"
#include "shell/ui/UTarvolineFirmWare.h"

#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tvk::apply_program_style(app);
    // The name titles the message boxes; a display name would be appended to every window caption.
    QApplication::setApplicationName("Tavrik Configurator");
    QFont font(QFontDatabase::families().contains("Verdana") ? "Verdana" : "DejaVu Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    tvk::QtUi ui;
    tvk::set_ui(&ui);
    tvk::Apply_Environment_Settings();
    tvk::create_all_forms();
    tvk::forms().FTarvolineFirmWare->show();
    int rc = app.exec();
    tvk::destroy_all_forms();
    tvk::set_ui(nullptr);
    return rc;
}
