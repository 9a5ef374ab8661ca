#pragma once
// The DeviceNet offsets window: the slave grid above, the input and output byte grids of the
// selected slave on two pages below, OK and Cancel.
#include "editors/can/UDefOffset.h"
#include "shell/ui/GridView.h"
#include "shell/ui/TVKForm.h"

class QLabel;
class QSplitter;
class QTabWidget;

class TFDefOffset : public tvk::TVKForm {
    Q_OBJECT
public:
    TFDefOffset();
    ~TFDefOffset() override;

    void Set_Lang() override;
    void FormShow() override;

    tvk::DefOffsetEditor& editor() { return core_; }

    // The panels below the title and their grids: made at the first show.
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    tvk::GridView* ACG_DN_Slaves = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    tvk::GridView* ACG_ByteIN = nullptr;
    tvk::GridView* ACG_ByteOUT = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The user selected a row of the slave grid (1 = the first slave).
    void ACG_DN_SlavesClick(int row);
    void bitbtn1Click();

private:
    tvk::DefOffsetEditor core_;
    void build_body();
    void build_slave_panel();
    void build_byte_panel();
    void refresh_bytes();
};
