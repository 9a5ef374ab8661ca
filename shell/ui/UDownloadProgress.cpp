/*
 * Shows a download's progress and carries the user's wish to stop back to the caller.
 * Download_Started resets the state, Download_Step moves the bar and Download_Ended hides the
 * window. Closing it only sets stop_; the caller learns of it when Download_Step returns false.
 */
#include "shell/ui/UDownloadProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>

TFDownloadProgress::TFDownloadProgress() : TVKForm("TFDownloadProgress") {
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Download Progress");
    P_Title->hide();
    QFont f("Verdana");
    f.setPixelSize(11);
    setFont(f);
    ProgressBar1 = new QProgressBar(body());
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 16, 284, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    setFixedSize(300, 47);
}

void TFDownloadProgress::Download_Started() {
    running_ = true;
    stop_ = false;
    ProgressBar1->setValue(0);
    show();
    raise();
    QCoreApplication::processEvents();
}

bool TFDownloadProgress::Download_Step(int percent) {
    // A negative percent leaves the bar where it is.
    if (percent >= 0) ProgressBar1->setValue(percent);
    // Repaints the bar and delivers a click on the close button, so stop_ is read only afterwards.
    QCoreApplication::processEvents();
    return !stop_;
}

void TFDownloadProgress::Download_Ended() {
    running_ = false;
    hide();
}

void TFDownloadProgress::closeEvent(QCloseEvent* event) {
    if (running_) stop_ = true;
    event->accept();
}
