// The IEC 61850 client window offscreen: catalogue, tree, rules, removal guard and OK.
#include "AppFixture.h"
#include "GridInput.h"

#include "editors/network/ui/UIEC_61850_Access.h"
#include "shell/ULanguage.h"
#include "shell/ui/FormsAll.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

fs::path data(const std::string& name) { return fs::path(TVK_SOURCE_DIR) / "tests/data/iec61850" / name; }

struct IecWindowTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    std::unique_ptr<TFIEC_61850_Access> w;
    void SetUp() override {
        Reset_Shared_State();
        SW_Code = "QX24124";
        Load_Default_Texts();
        Conf_Dir = dir.path();
        Set_Files();
        w = std::make_unique<TFIEC_61850_Access>();
        w->FormShow();
    }
    void add_device(const std::string& name) {
        ui.files.push_back(data(name).string());
        w->Btn_Add_IEC_Device->click();
    }
    void choose_device(int line) { w->LB_IEC_Devices->setCurrentRow(line); }
    // The index of the tree node reached by texts from the root.
    QModelIndex node(std::initializer_list<const char*> path) {
        IEC_Tree_Model* m = w->tree_model();
        QModelIndex at = m->index(0, 0);
        for (const char* t : path) {
            QModelIndex next;
            for (int r = 0; r < m->rowCount(at); ++r)
                if (m->index(r, 0, at).data().toString() == t) next = m->index(r, 0, at);
            if (!next.isValid()) return {};
            at = next;
        }
        return at;
    }
    // Makes the node current (as a click or the arrow keys do) and presses Add Var.
    void add(std::initializer_list<const char*> path) {
        w->TV_IEC_Device->setCurrentIndex(node(path));
        w->Btn_AddVar->click();
    }
};

}  // namespace

TEST_F(IecWindowTest, CreationTexts) {
    EXPECT_EQ(w->windowTitle().toStdString(), "IEC61850 Client Set Access");
    EXPECT_EQ(w->width(), 1200);
    EXPECT_EQ(w->height(), 550);
    EXPECT_EQ(w->Btn_AddVar->text().toStdString(), "Add Var");
    EXPECT_EQ(w->Btn_Remove_IEC_Device->toolTip().toStdString(), "Remove the Selected ICD file to the List");
    EXPECT_TRUE(w->Btn_MoveUp->isHidden());
    EXPECT_TRUE(w->Btn_ModeDown->isHidden());
    EXPECT_EQ(w->PC_DA_DataSet->tabText(0).toStdString(), "Variables");
    EXPECT_EQ(w->PC_DA_DataSet->tabText(1).toStdString(), "DataSet");
    auto* m = w->ACG_DA->cellModel();
    EXPECT_EQ(m->columnCount(), 19);
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Start Byte");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(), "bType of DA");
    EXPECT_EQ(w->ACG_DataSet->cellModel()->columnCount(), 9);
    EXPECT_EQ(w->ACG_DS_Vars->cellModel()->columnCount(), 8);
}

TEST_F(IecWindowTest, TreeRulesAndMembers) {
    add_device("feeder.scd");
    ASSERT_EQ(w->LB_IEC_Devices->count(), 1);
    EXPECT_EQ(w->LB_IEC_Devices->item(0)->text().toStdString(), "IED1");
    EXPECT_EQ(w->LB_IEC_Devices->currentRow(), -1);
    choose_device(0);
    // Device, logical devices and logical nodes open expanded; data objects do not.
    EXPECT_TRUE(w->TV_IEC_Device->isExpanded(node({})));
    EXPECT_TRUE(w->TV_IEC_Device->isExpanded(node({"LD0", "MMXU1"})));
    EXPECT_FALSE(w->TV_IEC_Device->isExpanded(node({"LD0", "MMXU1", "TotW"})));
    EXPECT_EQ(node({"LD0", "MMXU1", "TotW"}).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(node({"LD0", "LLN0", "DS1"}).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
    EXPECT_EQ(node({"LD0", "LLN0"}).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    add({"LD0", "MMXU1", "TotW"});   // a data object: nothing
    EXPECT_EQ(w->core().ACG_DA().cell(DA_Index, 1), "");
    // A click on a leaf chooses it; a click on a logical node after it clears the choice.
    emit w->TV_IEC_Device->clicked(node({"LD0", "MMXU1", "TotW", "q"}));
    EXPECT_EQ(w->core().Selected_IEC_DA->Reference, "IED1LD0/MMXU1.TotW.q");
    emit w->TV_IEC_Device->clicked(node({"LD0", "MMXU1"}));
    EXPECT_EQ(w->core().Selected_IEC_DA, nullptr);
    add({"LD0", "Q1MMXU1", "PhV", "phsA", "cVal", "mag", "f"});
    EXPECT_EQ(w->PC_DA_DataSet->currentIndex(), 0);
    EXPECT_EQ(w->ACG_DA->cellModel()->rowCount(), 1);
    EXPECT_EQ(w->core().ACG_DA().cell(DA_Reference, 1), "IED1LD0/Q1MMXU1.PhV.phsA.cVal.mag.f");
    add({"LD0", "LLN0", "DS1"});
    add({"LD1", "GGIO1", "DS3"});
    EXPECT_EQ(w->PC_DA_DataSet->currentIndex(), 1);
    ASSERT_EQ(w->ACG_DataSet->cellModel()->rowCount(), 2);
    // A click on data set row 1 lists its six members; an edit goes to its placing.
    const QModelIndex row1 = w->ACG_DataSet->cellModel()->index(0, 2);
    w->ACG_DataSet->setCurrentIndex(row1);
    emit w->ACG_DataSet->clicked(row1);
    ASSERT_EQ(w->ACG_DS_Vars->cellModel()->rowCount(), 6);
    type(w->ACG_DS_Vars, 2, MB_Position, "12");
    EXPECT_EQ(w->core().List_DataSet[0]->List_DAs[1].Position, "12");
    // Removing that row empties the member grid; a later member edit goes nowhere.
    w->Btn_RemoveVar->click();
    EXPECT_EQ(w->ACG_DataSet->cellModel()->rowCount(), 1);
    EXPECT_EQ(w->ACG_DS_Vars->cellModel()->rowCount(), 1);
    type(w->ACG_DS_Vars, 1, MB_Position, "99");
    ASSERT_EQ(w->core().List_DataSet.size(), 1u);
    EXPECT_EQ(w->core().List_DataSet[0]->List_DAs[0].Position, "");
    EXPECT_EQ(w->core().ACG_DataSet().cell(DS_Reference, 1), "IED1LD1/GGIO1.DS3");
}

TEST_F(IecWindowTest, AddAnswersAndRemovalGuard) {
    add_device("feeder.scd");
    ui.answers = {Answer::Cancel};
    add_device("feeder.scd");
    EXPECT_EQ(w->LB_IEC_Devices->count(), 1);
    ui.answers = {Answer::No};
    add_device("feeder.scd");
    // The catalogue copy itself: no question.
    ui.files.push_back((dir / "ICD_Catalog" / "feeder.scd").string());
    w->Btn_Add_IEC_Device->click();
    ASSERT_EQ(w->LB_IEC_Devices->count(), 3);
    EXPECT_EQ(ui.messages.size(), 2u);
    choose_device(2);
    add({"LD0", "MMXU1", "TotW", "q"});
    EXPECT_EQ(w->core().ACG_DA().cell(DA_Index, 1), "2");
    // In use: refused and nothing changes; device 0 can go, and the row follows its device.
    choose_device(2);
    w->Btn_Remove_IEC_Device->click();
    EXPECT_EQ(w->LB_IEC_Devices->count(), 3);
    choose_device(0);
    w->Btn_Remove_IEC_Device->click();
    EXPECT_EQ(w->LB_IEC_Devices->count(), 2);
    EXPECT_EQ(w->core().ACG_DA().cell(DA_Index, 1), "1");
    EXPECT_EQ(w->tree_model()->rowCount(), 0);   // choosing line 0 showed it; gone, the tree is empty
    w->ACG_DA->setCurrentIndex(w->ACG_DA->cellModel()->index(0, 1));
    w->PC_DA_DataSet->setCurrentIndex(0);
    w->Btn_RemoveVar->click();
    choose_device(1);
    w->Btn_Remove_IEC_Device->click();
    EXPECT_EQ(w->LB_IEC_Devices->count(), 1);
    EXPECT_EQ(w->tree_model()->rowCount(), 0);
    // Without a selected line, nothing is removed.
    w->Btn_Remove_IEC_Device->click();
    EXPECT_EQ(w->LB_IEC_Devices->count(), 1);
}

TEST_F(IecWindowTest, CatalogueThatCannotBeWritten) {
    // A plain file where the catalogue folder goes (permissions do not stop the super-user).
    dir.write("ICD_Catalog", "not a folder");
    add_device("feeder.scd");
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(w->LB_IEC_Devices->count(), 0);
    EXPECT_EQ(read_file(dir / "ICD_Catalog"), "not a folder");
}

TEST_F(IecWindowTest, MissingCopyKeepsPositionsAndOkSaves) {
    fs::create_directories(dir / "ICD_Catalog");
    for (const char* f : {"feeder.scd", "loops.icd"}) fs::copy_file(data(f), dir / "ICD_Catalog" / f);
    const std::string project = read_file(data("conf/IEC_61850_Client.xml"));
    dir.write("IEC_61850_Client.xml", project);
    w->FormShow();
    ASSERT_EQ(w->LB_IEC_Devices->count(), 3);
    EXPECT_EQ(w->LB_IEC_Devices->item(1)->text().toStdString(), "Gone  [missing.icd: not decoded]");
    EXPECT_EQ(w->LB_IEC_Devices->item(2)->text().toStdString(), "LoopIED");
    ASSERT_EQ(ui.messages.size(), 2u);   // the missing copy, and the file decoded in part
    // A bad row: OK shows the row's first failure and writes nothing.
    type(w->ACG_DA, 3, DA_Port, "-1");
    type(w->ACG_DA, 3, DA_IPAddress, "1.2.3");
    w->Btn_OK->click();
    EXPECT_EQ(ui.last(), "Error row 3!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");
    EXPECT_EQ(read_file(dir / "IEC_61850_Client.xml"), project);
    type(w->ACG_DA, 3, DA_IPAddress, "10.0.0.1");
    type(w->ACG_DA, 3, DA_Port, "102");
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(read_file(dir / "IEC_61850_Client.xml"), project);
}

TEST_F(AppFixture, IecClientWindowInTheProgram) {
    start();
    ASSERT_TRUE(forms().FIEC_61850_Access);
    EXPECT_STREQ(forms().FIEC_61850_Access->className(), "TFIEC_61850_Access");
    EXPECT_TRUE(main().button("Btn_IEC61850_Client")->isHidden());
}
