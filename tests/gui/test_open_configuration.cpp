// Step 1, Open Configuration: what OK, Cancel and an empty list leave open, and which entry the
// dialog preselects.
#include "AppFixture.h"

#include "shell/Configurations.h"
#include "shell/ui/FormsAll.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

using namespace tvk;
using namespace tvk::test;

namespace {

struct OpenConfiguration : AppFixture {
    TFOpenConf* dlg = nullptr;
    // Neither a row nor the -1 of an empty selection, so a dialog that never opened cannot pass
    // for one that did.
    int preselected = -2;
    std::string preselectedName;
    void SetUp() override {
        AppFixture::SetUp();
        start();
        dlg = forms().FOpenConf;
        for (const char* name : {"Gamma", "Alpha", "Line 7", ".hidden"}) std::filesystem::create_directories(Projects_Dir / name);
    }
    // Opens the dialog from the main window; the user picks row (-1: leaves the selection) and
    // presses OK or Cancel.
    void open(int row, bool ok) {
        onShow = [this, row, ok](TVKForm* f) {
            if (f != dlg) return 0;
            // Read before the row is picked, since the pick would overwrite what the dialog had
            // preselected.
            preselected = dlg->ListBox1->currentRow();
            preselectedName = dlg->Name_Conf;
            if (row >= 0) dlg->ListBox1->setCurrentRow(row);
            // The casts give each return the type int; without them the lambda's return type could
            // not be deduced.
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        main().Btn_Click("Btn_Open");
    }
    // Joins both labels, so one comparison covers the whole box.
    std::string box() const {
        return main_const().L_Name_Conf->text().toStdString() + "|" + main_const().L_Name_Conf_L2->text().toStdString();
    }
    const TFTarvolineFirmWare& main_const() const { return *forms().FTarvolineFirmWare; }
};

TEST_F(OpenConfiguration, OkOpensTheChosenOne) {
    open(2, true);
    // The outer parentheses keep the commas of the list from splitting the macro's arguments.
    ASSERT_EQ(dlg->SL, (std::vector<std::string>{"Alpha", "Gamma", "Line 7"}));   // no hidden folder
    EXPECT_EQ(dlg->ListBox1->count(), 3);
    EXPECT_EQ(preselected, 0);            // none open: the first entry
    EXPECT_EQ(preselectedName, "Alpha");
    EXPECT_EQ(Conf_Name, "Line 7");
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Line 7");
    EXPECT_EQ(File_ParGen, Projects_Dir / "Line 7" / "ParGen.xml");
    EXPECT_EQ(box(), "Opened Configuration of the Converter : |Line 7");
}

TEST_F(OpenConfiguration, CancelChangesNothing) {
    open(1, true);
    ASSERT_EQ(Conf_Name, "Gamma");
    // Copies, not references: the globals themselves would change along with a wrongly opened
    // configuration.
    const Path parGen = File_ParGen, rec = File_CAN_Rec_Frames;
    const std::string before = box();
    open(2, false);
    EXPECT_EQ(preselected, 1);   // the open one
    EXPECT_EQ(Conf_Name, "Gamma");
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Gamma");
    EXPECT_EQ(File_ParGen, parGen);
    EXPECT_EQ(File_CAN_Rec_Frames, rec);
    EXPECT_EQ(box(), before);
}

TEST_F(OpenConfiguration, OpenOneIsPreselectedWhateverItsLetterCase) {
    Open_Configuration("line 7");   // as the settings may name it
    open(-1, true);
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(preselectedName, "Line 7");
    EXPECT_EQ(Conf_Name, "Line 7");
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Line 7");
}

TEST_F(OpenConfiguration, EmptyListLeavesNothingOpen) {
    // Alpha is opened first so that there is something to clear. OK on the emptied list must then
    // reset the name, the folder and the labels.
    open(0, true);
    ASSERT_EQ(Conf_Name, "Alpha");
    std::filesystem::remove_all(Projects_Dir);
    // The projects folder itself is put back, so the dialog meets an empty folder and not a
    // missing one.
    std::filesystem::create_directories(Projects_Dir);
    open(-1, true);
    EXPECT_EQ(dlg->ListBox1->count(), 0);
    EXPECT_EQ(preselected, -1);
    EXPECT_EQ(preselectedName, "");
    EXPECT_EQ(Conf_Name, "");
    EXPECT_TRUE(Conf_Dir.empty());
    EXPECT_EQ(box(), "None Configuration Opened |Use Step1 to open or create new configuration");
}

}  // namespace
