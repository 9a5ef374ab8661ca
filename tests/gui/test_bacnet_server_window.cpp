/*
 * Drives the BACnet server access window and its engineering unit picker inside the fully started
 * program, with modal showings routed to the fixture. ShowModal reaches onShow, which picks the
 * script by the form it receives: inEditor plays the user in the editor, onPicker the user in the
 * picker that the editor opens on top. The scripts act through grid views, models and button
 * handlers, then compare the cells of the core's tables. Checks inside a script run only while its
 * window is being shown.
 */
#include "AppFixture.h"

#include "editors/fieldbus/ui/UBACnetSlaveSetAccess.h"
#include "editors/fieldbus/ui/UBACnet_Eng_Unit.h"
#include "shell/ui/FormsAll.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

namespace {

struct BACnetServerWindow : AppFixture {
    TFBACnetSlaveSetAccess* w = nullptr;
    TFBACnet_Eng_Unit* picker = nullptr;
    // Must be set before a cell opens the picker: onShow calls it without testing it, and calling
    // an empty std::function throws. inEditor may stay empty, which just closes the editor.
    std::function<int(TFBACnet_Eng_Unit*)> onPicker;   // what the picker does when it is opened
    std::function<void()> inEditor;                      // what the user does in the editor

    // The base SetUp goes first because it resets the shared state and sets the program folder and
    // the modal hook. The form pointers can be taken only after start() has created the forms.
    void SetUp() override {
        AppFixture::SetUp();
        start();
        std::filesystem::create_directories(dir / "PROJECTS" / "Hall");
        Conf_Dir = dir / "PROJECTS" / "Hall";
        Set_Files();
        w = forms().FBACnetSlaveSetAccess;
        picker = forms().FBACnet_Eng_Unit;
        // The picker is recognised by its pointer; another form counts as the editor and closes
        // with 0, the value of QDialog::Rejected.
        onShow = [this](TVKForm* f) {
            if (f == picker) return onPicker(picker);
            if (inEditor) inEditor();
            return 0;
        };
    }
    // Returns the core's own table, so a write here changes what the grid works on. Index 0
    // belongs to the Read grid and 1 to the Write grid.
    CellTable& table(int g) { return w->core().grids[static_cast<size_t>(g)].table; }
};

}  // namespace

TEST_F(BACnetServerWindow, WindowShowsItsTablesAndTexts) {
    EXPECT_EQ(w->windowTitle().toStdString(), "BACnet Set Access");
    EXPECT_EQ(w->width(), 764);
    EXPECT_EQ(w->L_SW_Code->text().toStdString(), "QX24124");
    EXPECT_EQ(w->pages()->tabText(0).toStdString(), "BACnet in Read");
    EXPECT_EQ(w->pages()->tabText(1).toStdString(), "BACnet in Write");
    EXPECT_EQ(w->Btn_CopyRow->toolTip().toStdString(), "Copy all Fields of the Selected Row");
    EXPECT_EQ(picker->windowTitle().toStdString(), "Select the BACnet Engineering Unit");
    EXPECT_EQ(picker->width(), 548);
    EXPECT_EQ(picker->CB_Select_Type->count(), 23);
    EXPECT_EQ(picker->Btn_Select_Eng_Unit->text().toStdString(), "Select Engineering Unit");
}

TEST_F(BACnetServerWindow, PickerOkTakesTheUnitAndCancelLeavesTheCell) {
    inEditor = [this] {
        GridView* v = w->grid(BACnetSlaveSetAccess::Read);
        // A text that is not a unit number, so the picker has to show it as it is and call the
        // unit unknown.
        table(0).set(BS_Col_Eng_Unit, 1, "abc");
        // OK after choosing "Other", entry 30: 207.
        onPicker = [](TFBACnet_Eng_Unit* p) {
            EXPECT_EQ(p->E_Selected_EU->text().toStdString(), "abc");
            EXPECT_EQ(p->Label5->text().toStdString(), "-> unknown");
            // Index 22 is the last of the 23 categories. The handler runs before the unit is set,
            // so that index 29, the thirtieth entry, refers to the list of this category.
            p->CB_Select_Type->setCurrentIndex(22);
            p->CB_Select_TypeSelect();
            p->CB_Select_Unit->setCurrentIndex(29);
            p->Btn_Select_Eng_Unit->click();
            EXPECT_EQ(p->Label5->text().toStdString(), "-> per-mille");
            return int(QDialog::Accepted);
        };
        // The picker runs nested inside this call, so the cell already holds the result when it
        // returns. True means the double click was handled; the arguments are column, then row.
        EXPECT_TRUE(v->onCellDoubleClick(BS_Col_Eng_Unit, 1));
        EXPECT_EQ(table(0).cell(BS_Col_Eng_Unit, 1), "207");

        // Cancel after choosing: the cell keeps its text; the category stays for the next showing.
        onPicker = [](TFBACnet_Eng_Unit* p) {
            // The same picker object is shown again, so category 22 is still set while the unit is
            // back at the first entry. The label follows the cell's 207, not the lists.
            EXPECT_EQ(p->CB_Select_Type->currentIndex(), 22);
            EXPECT_EQ(p->CB_Select_Unit->currentIndex(), 0);
            EXPECT_EQ(p->Label5->text().toStdString(), "-> per-mille");
            p->CB_Select_Unit->setCurrentIndex(3);
            p->Btn_Select_Eng_Unit->click();
            return int(QDialog::Rejected);
        };
        EXPECT_TRUE(v->onCellDoubleClick(BS_Col_Eng_Unit, 1));
        EXPECT_EQ(table(0).cell(BS_Col_Eng_Unit, 1), "207");

        // A typed text goes back unchanged.
        onPicker = [](TFBACnet_Eng_Unit* p) {
            // The leading spaces show that the text is neither trimmed nor turned into a number on
            // its way to the cell.
            p->E_Selected_EU->setText("  70000");
            return int(QDialog::Accepted);
        };
        EXPECT_TRUE(w->grid(BACnetSlaveSetAccess::Write)->onCellDoubleClick(BS_Col_Eng_Unit, 2));
        EXPECT_EQ(table(1).cell(BS_Col_Eng_Unit, 2), "  70000");

        // Other cells edit as usual; the header opens no picker.
        onPicker = [](TFBACnet_Eng_Unit*) {
            ADD_FAILURE() << "picker opened";
            return 0;
        };
        // False leaves the click to the grid's normal handling. Row 0 is the header; table rows
        // count from 1.
        EXPECT_FALSE(v->onCellDoubleClick(BS_Col_Mnemonic, 1));
        EXPECT_FALSE(v->onCellDoubleClick(BS_Col_Eng_Unit, 0));
    };
    // Runs the whole script above; without this call none of its checks would be made.
    w->ShowModal();
    EXPECT_EQ(shown.size(), 4u);   // the editor, then the picker three times
}

TEST_F(BACnetServerWindow, WriteChoiceSetsLengthAndCopiedReadRowIsNotPastedInWrite) {
    inEditor = [this] {
        GridView* write = w->grid(BACnetSlaveSetAccess::Write);
        auto* m = write->cellModel();
        // Goes through the model, as a user's choice does, so the rule tied to the data type runs;
        // a plain table set is used only to prepare cells. Model row 0 is table row 1.
        ASSERT_TRUE(m->setData(m->index(0, m->viewColumn(BS_Col_Data_Type)), QString("Large Analog Value"), Qt::EditRole));
        EXPECT_EQ(table(1).cell(BS_Col_Length, 1), "8");
        GridView* read = w->grid(BACnetSlaveSetAccess::Read);
        auto* rm = read->cellModel();
        // Filled in beforehand so that a length overwritten by the choice would show: the same
        // type gives 8 in Write but must leave 2 in Read.
        table(0).set(BS_Col_Length, 1, "2");
        ASSERT_TRUE(rm->setData(rm->index(0, rm->viewColumn(BS_Col_Data_Type)), QString("Large Analog Value"), Qt::EditRole));
        EXPECT_EQ(table(0).cell(BS_Col_Length, 1), "2");

        w->pages()->setCurrentIndex(0);
        // Row is the selected table row that the copy and paste buttons work on, and each page's
        // table has its own.
        table(0).Row = 1;
        w->Btn_CopyRowClick();
        w->pages()->setCurrentIndex(1);
        table(1).Row = 2;
        w->Btn_PasteRowClick();
        EXPECT_EQ(ui.errors(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
        EXPECT_TRUE(table(1).cell(BS_Col_Data_Type, 2).empty());
    };
    w->ShowModal();
}
