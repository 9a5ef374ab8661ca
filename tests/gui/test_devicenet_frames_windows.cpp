// The DeviceNet offsets window over its model, and the J1939 and NMEA 2000 windows over their cores.
#include "AppFixture.h"

#include "editors/can/ui/UDefOffset.h"
#include "editors/can/ui/UReceiveJ1939.h"
#include "editors/can/ui/UTransmitNMEA.h"
#include "shell/Configurations.h"

#include <QLabel>
#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

TEST_F(AppFixture, DefOffsetWindowShowsTheBytesOfTheSelectedSlave) {
    start();
    // An empty string is the success result; the project folder must exist before the slave file
    // is written into it.
    ASSERT_EQ(Create_Configuration("Net"), "");
    const auto conf = dir / "PROJECTS" / "Net";
    // Two slaves with different sizes, 2 in and 1 out against 4 in and 0 out, so the row counts
    // reveal which slave the byte grids show.
    dir.write("PROJECTS/Net/DNETM_Net.xml",
                      "<DNET_Net><row ID=\"3\" NB_IN=\"2\" NB_OUT=\"1\" Mnemonic=\"a\"/>"
                      "<row ID=\"5\" NB_IN=\"4\" NB_OUT=\"0\" Mnemonic=\"b\"/></DNET_Net>");
    onShow = [](TVKForm* f) {
        auto* w = dynamic_cast<TFDefOffset*>(f);
        // Lets any other window close with 0 instead of being used as the offset window.
        if (!w) return 0;
        EXPECT_EQ(w->ACG_ByteIN->model()->rowCount(), 2);
        // Types an offset for the first input byte of the first slave, to see whether it outlives
        // a change of slave.
        w->ACG_ByteIN->cellModel()->setData(w->ACG_ByteIN->model()->index(0, 1), "12", Qt::EditRole);
        // Moving the current row refills both byte grids: 4 input rows and no output rows for the
        // second slave.
        w->ACG_DN_Slaves->setCurrentIndex(w->ACG_DN_Slaves->model()->index(1, 0));
        EXPECT_EQ(w->ACG_ByteIN->model()->rowCount(), 4);
        EXPECT_EQ(w->ACG_ByteOUT->model()->rowCount(), 0);
        // Going back must bring the typed 12 again, so edits are kept per slave and not just in
        // the visible grid.
        w->ACG_DN_Slaves->setCurrentIndex(w->ACG_DN_Slaves->model()->index(0, 0));
        EXPECT_EQ(w->ACG_ByteIN->model()->index(0, 1).data().toString().toStdString(), "12");
        w->bitbtn1Click();
        return w->result();
    };
    main().Btn_Click("Btn_DNet_Offset");
    ASSERT_EQ(shown.size(), 1u);
    // The form outlives its modal showing, as the fixture destroys the forms only in TearDown, so
    // its result and texts can still be read.
    auto* w = forms().FDefOffset;
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->windowTitle().toStdString(), "Define Offset");
    EXPECT_EQ(w->PageControl1->tabText(1).toStdString(), "Byte Out");
    EXPECT_EQ(w->Label3->text().toStdString(), "Use \"None\" to not pass the byte from DeviceNet to IO-Link Slave");
    EXPECT_NE(read_file(conf / "DNETM_DefOff.xml").find("<row Offset=\"12\" Mnemonic=\"\"/>"), std::string::npos);
}

TEST_F(AppFixture, FrameWindowsShowTheirGridsAndTexts) {
    start();
    // Neither window is shown; their grids already have their full row counts after creation.
    TFReceiveJ1939* rx = forms().FReceiveJ1939;
    EXPECT_EQ(rx->windowTitle().toStdString(), "Receive J1939 Frames");
    EXPECT_EQ(rx->grid(0)->model()->rowCount(), 512);
    EXPECT_EQ(rx->grid(0)->model()->columnCount(), 11);
    EXPECT_EQ(rx->grid(0)->model()->headerData(4, Qt::Horizontal).toString().toStdString(), "Transport Protocol");
    EXPECT_EQ(rx->Btn_Cancel->toolTip().toStdString(), "Exit without save the 1939 Receive Frames List");
    TFTransmitNMEA* tx = forms().FTransmitNMEA;
    EXPECT_EQ(tx->grid(0)->model()->rowCount(), 62);
    // The header's hint comes from the same model call as its caption, under the tooltip role.
    EXPECT_EQ(tx->grid(0)->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(),
              "Insert the Priority of NMEA 2000 Frame");
}
