#pragma once
// The small window that shows how far the PLC software download got. It is not modal; closing
// it stops the download.
#include "shell/PLCDownload.h"
#include "shell/ui/TVKForm.h"

class QProgressBar;

class TFDownloadProgress : public tvk::TVKForm, public tvk::Download_Progress {
    Q_OBJECT
public:
    TFDownloadProgress();

    void Download_Started() override;
    bool Download_Step(int percent) override;
    void Download_Ended() override;

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool running_ = false;
    bool stop_ = false;
};
