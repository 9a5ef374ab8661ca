#include "core/ui/UIOLinkSlave.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <QTabWidget>
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;
using E = IOLinkSlaveEditor;

namespace {

struct IOLinkSlaveWindow : EditorFixture {};

TEST_F(IOLinkSlaveWindow, NestedPagesChooseTheGridOfTheRowButtons) {
    TFIOLinkSlave w;
    EXPECT_EQ(w.windowTitle().toStdString(), "IO-Link Slave Set Access");
    EXPECT_EQ(w.size(), QSize(1300, 337));
    ASSERT_EQ(w.PageControl1()->count(), 2);
    EXPECT_EQ(w.PageControl1()->tabText(0).toStdString(), "Process Data");
    EXPECT_EQ(w.PageControl1()->tabText(1).toStdString(), "Variables");
    ASSERT_EQ(w.PC_ProcessData()->count(), 2);
    EXPECT_EQ(w.PC_ProcessData()->tabText(0).toStdString(), "Process Data - Input");
    EXPECT_EQ(w.PC_ProcessData()->tabText(1).toStdString(), "Process Data - Output");
    EXPECT_EQ(w.PC_ProcessData()->widget(1), w.ACG_ProcessData_Out());
    EXPECT_EQ(w.PageControl1()->widget(1), w.ACG_Variable());

    w.FormShow();
    EXPECT_EQ(w.PageControl1()->currentIndex(), 0);
    EXPECT_EQ(w.PC_ProcessData()->currentIndex(), 0);
    // Names that only the right grid holds: the insert on the output tab moves the output row down
    // and leaves the input grid as it was.
    w.core().ACG_ProcessData_In().set(E::PD_Name, 1, "In one");
    w.core().ACG_ProcessData_Out().set(E::PD_Name, 1, "Out one");
    w.PC_ProcessData()->setCurrentIndex(1);
    w.core().ACG_ProcessData_Out().Row = 1;
    w.Btn_InsRowClick();   // on the output grid, row 1
    EXPECT_EQ(w.core().ACG_ProcessData_Out().cell(E::PD_Name, 2), "Out one");
    EXPECT_EQ(w.core().ACG_ProcessData_Out().cell(E::PD_Name, 1), "");
    EXPECT_EQ(w.core().ACG_ProcessData_In().cell(E::PD_Name, 1), "In one");
    EXPECT_EQ(w.core().ACG_ProcessData_In().cell(E::PD_Name, 2), "");
    w.core().ACG_Variable().set(E::V_Index, 1, "100");
    w.PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(w.core().active, E::Var);
    w.core().ACG_Variable().Row = 1;
    w.Btn_InsRowClick();
    EXPECT_EQ(w.core().ACG_Variable().cell(E::V_Index, 2), "100");

    w.FormShow();   // the selected pages stay as they were
    EXPECT_EQ(w.PageControl1()->currentIndex(), 1);
    EXPECT_EQ(w.PC_ProcessData()->currentIndex(), 1);
}

TEST_F(IOLinkSlaveWindow, LengthTypedInTheGridFillsItsRow) {
    TFIOLinkSlave w;
    w.FormShow();
    auto* model = w.ACG_ProcessData_In()->cellModel();
    QModelIndex length = model->index(0, model->viewColumn(E::PD_Length));
    ASSERT_TRUE(model->setData(length, QString("12"), Qt::EditRole));
    CellTable& t = w.core().ACG_ProcessData_In();
    EXPECT_EQ(t.cell(E::PD_Gradient, 1), "1");
    EXPECT_EQ(t.cell(E::PD_UnitCode, 1), "1000");
    EXPECT_EQ(t.cell(E::PD_Position, 1), "0");
    t.set(E::PD_Gradient, 1, "");
    ASSERT_TRUE(model->setData(length, QString("12"), Qt::EditRole));   // unchanged text: no follow-up
    EXPECT_EQ(t.cell(E::PD_Gradient, 1), "");
    EXPECT_FALSE(model->flags(model->index(0, model->viewColumn(E::PD_Position))) & Qt::ItemIsEditable);
}

}  // namespace
