// The SNMP windows over their cores, reached through the main window's hidden step buttons.
#include "AppFixture.h"
#include "GridInput.h"

#include "editors/network/ui/USNMPManagerAccess.h"
#include "editors/network/ui/USNMP_Trap_Access.h"
#include "shell/Configurations.h"

#include <QTabWidget>

#include <filesystem>

using namespace tvk;
using namespace tvk::test;

namespace {


}  // namespace

TEST_F(AppFixture, SnmpManagerWindowSavesOnOkOnly) {
    start();
    ASSERT_EQ(Create_Configuration("Snmp"), "");
    const auto file = dir / "PROJECTS" / "Snmp" / "SNMP_Manager.xml";
    bool cancel = true;
    // Plays the user in the window that opens; a window of another class just gets 0 back. cancel
    // is captured by reference, so one handler serves the Cancel pass and the OK pass.
    onShow = [&](TVKForm* f) {
        auto* w = dynamic_cast<TFSNMPManagerAccess*>(f);
        if (!w) return 0;
        EXPECT_EQ(w->windowTitle().toStdString(), "Set SNMP Manager Access");
        EXPECT_EQ(w->grid(0)->model()->rowCount(), 512);
        EXPECT_EQ(w->grid(0)->model()->columnCount(), 23);
        EXPECT_EQ(w->grid(0)->model()->headerData(17, Qt::Horizontal).toString().toStdString(), "Auth Pass");
        type(w->grid(0), 1, 2, "10.1.1.1");
        type(w->grid(0), 1, 3, "3");
        type(w->grid(0), 1, 5, "1.3.6.1");
        type(w->grid(0), 1, 13, "4");
        type(w->grid(0), 1, 14, "None");
        type(w->grid(0), 1, 17, "hunter22");
        type(w->grid(0), 1, 19, "Auth NoPriv");
        type(w->grid(0), 1, 20, "MD5");
        // Column 17 is masked on screen. The sizes are in UTF-8 bytes: the bullet U+2022 takes
        // three, so eight typed characters give 24.
        EXPECT_EQ(shown_text(w->grid(0), 1, 17).find("hunter"), std::string::npos);
        EXPECT_EQ(shown_text(w->grid(0), 1, 17).size(), QString(8, QChar(0x2022)).toStdString().size());
        if (cancel) w->Btn_Cancel->click();
        else w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_SNMP_Manager_Access");
    // The expectations in the handler run only when a window opens, so this count keeps the test
    // from passing without one.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
    cancel = false;
    main().Btn_Click("Btn_SNMP_Manager_Access");
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(std::filesystem::exists(file));
    // The mask is for display only; the file holds the text as typed.
    EXPECT_NE(read_file(file).find("Auth_Pass=\"hunter22\""), std::string::npos);
}

TEST_F(AppFixture, SnmpTrapWindowRenumbersOnEnableClick) {
    start();
    ASSERT_EQ(Create_Configuration("Trap"), "");
    onShow = [&](TVKForm* f) {
        auto* w = dynamic_cast<TFSNMP_Trap_Access*>(f);
        if (!w) return 0;
        EXPECT_EQ(w->windowTitle().toStdString(), "Set SNMP Trap Access");
        EXPECT_EQ(w->pages()->tabText(1).toStdString(), "SNMP Write");
        EXPECT_EQ(w->grid(0)->model()->columnCount(), 15);
        EXPECT_EQ(w->grid(1)->model()->columnCount(), 10);
        EXPECT_EQ(shown_text(w->grid(0), 3, 0), "3");
        auto* m = w->grid(0)->cellModel();
        // Model coordinates: row 0 is table row 1, and viewColumn() turns table column 1 into the
        // model's column. Setting the check state stands in for a click on the box.
        m->setData(m->index(0, m->viewColumn(1)), Qt::Unchecked, Qt::CheckStateRole);
        // A row that is switched off loses its number and the rest close up: with row 1 off, row 2
        // becomes 1 and row 3 becomes 2.
        EXPECT_EQ(shown_text(w->grid(0), 1, 0), "");
        EXPECT_EQ(shown_text(w->grid(0), 3, 0), "2");
        w->Btn_Cancel->click();
        return w->result();
    };
    main().Btn_Click("Btn_SNMP_Trap");
    ASSERT_EQ(shown.size(), 1u);
}

TEST_F(AppFixture, SnmpMibStepWritesTheModule) {
    start();
    ASSERT_EQ(Create_Configuration("Mib"), "");
    const auto out = dir / "agent.mib";
    // The answer to the save dialog has to be queued before the click, which asks for it at once.
    ui.files.push_back(out.string());
    main().Btn_Click("Btn_SNMP_MIB");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].filter, "Management Information Base (*.mib)|*.mib");
    EXPECT_EQ(ui.fileRequests[0].initialDir, (dir / "PROJECTS" / "Mib").string());
    // The searched text includes the carriage return, so a module written with bare line feeds
    // would fail.
    EXPECT_NE(read_file(out).find("GATEWAY DEFINITIONS ::= BEGIN\r\n"), std::string::npos);
}
