/*
 * Answers the program's requests for messages, file choices and links with Qt dialogs and the
 * desktop's URL handler. Each dialog takes its parent from parent_window and blocks until the user
 * answers, and texts cross between std::string and QString as UTF-8. A dismissed file or folder
 * dialog comes back as an empty optional, so callers must test the result before using it.
 */
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace tvk {

namespace {

// An open modal dialog comes first, so that a box raised from it stands above it; with neither
// window the result is null and the dialog has no parent.
QWidget* parent_window() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(); }

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string qt_filter(const std::string& filter) {
    // Pairs of "description|pattern"; Qt shows the description, which already names the pattern.
    std::string out;
    size_t pos = 0;
    int part = 0;
    // "Text (*.txt)|*.txt|All (*)|*" has pieces 0 to 3; the even ones are kept, giving "Text
    // (*.txt);;All (*)". The test lets pos equal the size, where substr yields an empty piece.
    while (pos <= filter.size()) {
        size_t bar = filter.find('|', pos);
        std::string piece = filter.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        if (part % 2 == 0) {
            if (!out.empty()) out += ";;";
            out += piece;
        }
        ++part;
        if (bar == std::string::npos) break;
        pos = bar + 1;
    }
    return out;
}

Answer QtUi::message(const std::string& text, MsgIcon icon, Buttons buttons) {
    QMessageBox box(parent_window());
    box.setWindowTitle(QApplication::applicationName());
    box.setText(q(text));
    switch (icon) {
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question:
        case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    // Escape returns the box's escape button: the only button, else Cancel, else No, so a Yes/No
    // box that is dismissed answers No.
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::optional<std::string> QtUi::save_file(const FileDialogRequest& req) {
    QFileDialog dlg(parent_window(), q(req.title), q(req.initialDir), q(qt_filter(req.filter)));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Choose_Output_File asks its own overwrite question, which would otherwise follow Qt's.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt adds this to a name typed without an extension.
    if (!req.defaultExt.empty()) dlg.setDefaultSuffix(q(req.defaultExt));
    if (!req.fileName.empty()) dlg.selectFile(q(req.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
}

std::optional<std::string> QtUi::open_file(const FileDialogRequest& req) {
    QString f = QFileDialog::getOpenFileName(parent_window(), q(req.title), q(req.initialDir), q(qt_filter(req.filter)));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtUi::pick_folder(const FileDialogRequest& req) {
    QString f = QFileDialog::getExistingDirectory(parent_window(), q(req.title), q(req.initialDir));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

bool QtUi::open_url(const std::string& url) { return QDesktopServices::openUrl(QUrl(q(url))); }

}  // namespace tvk
