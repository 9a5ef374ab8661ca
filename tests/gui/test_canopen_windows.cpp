/*
 * Checks the captions, widths and headers of the three CANopen access windows, then follows one
 * transmit PDO from the grid to disk. The main window's button shows the PDO window, the onShow
 * script fills a row and presses OK, and the EDS button then writes a file with that PDO in it.
 * The order matters: the saving comes before the export, and the path for the export is queued
 * before its button is clicked.
 */
#include "AppFixture.h"

#include "editors/can/ui/USet_PDO_Access.h"
#include "editors/can/ui/USet_SDO_Client_Access.h"
#include "editors/can/ui/USet_SDO_Server_Access.h"
#include "shell/ui/FormsAll.h"

#include <QLabel>
#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

TEST_F(AppFixture, CANopenWindowsShowTheirTabsAndColumns) {
    start();
    // One entry per window, reached through the shared base class so the same checks serve all
    // three.
    const struct {
        RuleEditorWindow* w;
        const char* title;
        const char* tab0;
        const char* tab1;
        int width;
        const char* header;   // grid 1, view column 1
    } windows[] = {
        {forms().FSet_PDO_Access, "Set PDO Access", "Receive PDO", "Transmit PDO", 798, "COB-ID"},
        {forms().FSet_SDO_Client_Access, "Set SDO Client Access", "SDO Read", "SDO Write", 798, "ID Device"},
        {forms().FSet_SDO_Server_Access, "Set SDO Server Access", "SDO in Read", "SDO in Write", 749, "Index"},
    };
    for (const auto& x : windows) {
        // Adds the window's title to a failure message, which otherwise would not tell which entry
        // failed.
        SCOPED_TRACE(x.title);
        EXPECT_EQ(x.w->windowTitle().toStdString(), x.title);
        EXPECT_EQ(x.w->L_SW_Code->text().toStdString(), "QX24124");
        EXPECT_EQ(x.w->width(), x.width);
        ASSERT_NE(x.w->pages(), nullptr);
        EXPECT_EQ(x.w->pages()->tabText(0).toStdString(), x.tab0);
        EXPECT_EQ(x.w->pages()->tabText(1).toStdString(), x.tab1);
        EXPECT_EQ(x.w->grid(1)->cellModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  x.header);
        EXPECT_EQ(x.w->Btn_PasteRow->text().toStdString(), "Paste Row");
    }
}

TEST_F(AppFixture, PdoWindowSavesAndTheEdsButtonWritesItsObjects) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    onShow = [](TVKForm* f) {
        auto* w = static_cast<TFSet_PDO_Access*>(f);
        w->pages()->setCurrentIndex(1);
        CellTable& t = w->core().grids[Set_PDO_Access::Transmit].table;
        // Pairs of column and text for table row 1. Only the first entry names std::pair; the
        // others take their type from it.
        for (auto [c, v] : {std::pair{1, "0x185"}, {2, "1"}, {3, "7"}, {11, "50"}}) t.set(c, 1, v);
        w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_PDO_CANopen");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], forms().FSet_PDO_Access);
    EXPECT_TRUE(ui.errors().empty());
    ASSERT_TRUE(std::filesystem::exists(File_PDO_CANopen));

    const auto eds = dir / "line.eds";
    ui.files.push_back(eds.string());
    main().Btn_Click("Btn_CANopen_EDS");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // The file request has to start in the open configuration's folder, although the answer lies
    // outside it.
    EXPECT_EQ(ui.fileRequests[0].initialDir, Conf_Dir.string());
    const std::string text = read_file(eds);
    // One filled transmit row gives a count of 1, and 0x185 comes out padded to eight hex digits.
    // The \r\n in each search also checks the line endings.
    EXPECT_NE(text.find("NrOfTXPDO=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("DefaultValue=0x00000185\r\n"), std::string::npos);
    EXPECT_NE(text.find("FileName=line.eds\r\n"), std::string::npos);
}
