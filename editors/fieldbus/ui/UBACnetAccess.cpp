/*
 * Connects the BACnet client rules window to its editor core and runs the EDE import. The import
 * passes through two dialogs, and the rules change only after both are confirmed.
 */
#include "editors/fieldbus/ui/UBACnetAccess.h"

#include "editors/fieldbus/ui/UImportEDEFile.h"
#include "shell/ui/Forms.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// 1305 pixels wide on a screen wider than 1270, else 1000.
int client_width() {
    // Without a primary screen the narrow width applies; a width of exactly 1270 also gives 1000.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && s->geometry().width() > 1270 ? 1305 : 1000;
}

}  // namespace

TFBACnetAccess::TFBACnetAccess() : tvk::RuleEditorWindow("TFBACnetAccess", std::make_unique<tvk::BACnetAccessEditor>()) {
    Btn_Import_CSV = button("Btn_Import_CSV");
    core().clientWidth = client_width();
    setClientSize(core().clientWidth, core().clientHeight);
    // Rows moved by Insert Row take their hints along.
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { core().Update_Read_Hints(); });
}

void TFBACnetAccess::Extra_Button_Click(const std::string& name) {
    if (name == "Btn_Import_CSV") Btn_Import_CSVClick();
}

void TFBACnetAccess::Btn_Import_CSVClick() {
    TFImportEDEFile* dialog = tvk::forms().FImportEDEFile;
    if (!dialog) return;
    tvk::ImportEDEFile& d = dialog->core();
    // The type, file and room must be in the dialog's core before Show_EDE_File, which reads the
    // file at once.
    d.App_BACnet_Type = core().App_BACnet_Type;
    const std::optional<std::filesystem::path> file = core().Choose_EDE_File();
    if (!file) return;
    d.EDE_File = file->string();
    d.Room = core().Free_Room();
    if (dialog->Show_EDE_File() != QDialog::Accepted) return;
    // The dialog's core still holds the list and device after closing; refresh() then shows the
    // new rules.
    core().Import_EDE_Objects(d.List_EDE_Var, d.E_ID_IP);
    refresh();
}
