// The communication settings window over its core: panels, re-layout on a click, keys, wheel,
// width, texts and OK; and the download progress window.
#include "AppFixture.h"

#include "core/ui/UParGen.h"
#include "platform/ui/CategoryPanel.h"
#include "shell/Configurations.h"
#include "shell/ULanguage.h"
#include "shell/ui/UDownloadProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <fstream>

using namespace tvk;
using namespace tvk::test;

namespace {

// Each test starts with the window already filled by FormShow for a new configuration. Most work
// on the widgets without showing the window; those about focus, tab order or scrolling show it
// first.
struct ParGenWindow : AppFixture {
    TFParGen* f = nullptr;
    void SetUp() override {
        AppFixture::SetUp();
        start();
        // An empty string means success. If this fails, GoogleTest skips the test body, which
        // would otherwise use a null f.
        ASSERT_EQ(Create_Configuration("Plant"), "");
        f = forms().FParGen;
        f->FormShow();
    }
    // Sends only the press, straight to the widget whether it has the focus or not. The text
    // matters as well as the key, since a line edit inserts the event's text.
    void type_key(QWidget* w, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
};

TEST_F(ParGenWindow, ShowsTheFiveNumberedPanelsStacked) {
    EXPECT_EQ(f->windowTitle().toStdString(), "Set Communication");
    EXPECT_EQ(f->width(), 460);
    EXPECT_EQ(f->height(), 700);
    // Name, caption, top and height. Each top is the sum of the heights above it: 178, then 178 +
    // 67 = 245, 245 + 67 = 312 and 312 + 123 = 435.
    const std::vector<std::tuple<std::string, std::string, int, int>> want = {
        {"CP_Ethernet_Connection", "1. Ethernet Connection", 0, 178},
        {"CP_IOLink_Slave", "2. IO-Link Slave", 178, 67},
        {"CP_CAN", "3. CAN", 245, 67},
        {"CP_Ethernet", "4. Ethernet", 312, 123},
        {"CP_PLC", "5. PLC", 435, 95}};
    for (const auto& [name, caption, top, height] : want) {
        TCategoryPanel* p = f->panel(name);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isHidden()) << name;
        EXPECT_EQ(p->caption().toStdString(), caption);
        EXPECT_EQ(p->y(), top) << name;
        EXPECT_EQ(p->height(), height) << name;
    }
    // Hidden panels take neither a number nor any space in the stack.
    for (const char* hidden : {"CP_Serial", "CP_MQTT", "CP_WiFi2", "CP_Select_Device"})
        EXPECT_TRUE(f->panel(hidden)->isHidden()) << hidden;
    EXPECT_TRUE(f->control("CB_EthConn_En_DHCP_WiFi")->isHidden());
    EXPECT_EQ(f->control("CB_EthConn_Enable_DNS")->y(), 68);
    EXPECT_EQ(f->combo("CB_CAN_Baudrate")->currentText().toStdString(), "1000K");
    EXPECT_EQ(f->combo("CB_IOLink_Slave_Baudrate")->currentText().toStdString(), "COM1");
    EXPECT_EQ(f->edit("E_EthConn_Sec_DNS_IP3")->text().toStdString(), "4");
}

TEST_F(ParGenWindow, CableDhcpClickDisablesTheAddressBlockAtOnce) {
    QCheckBox* dhcp = f->check("CB_EthConn_En_DHCP_Cable");
    // click() sends the clicked signal, which setChecked() would not. No events are processed
    // before the checks, so the fields must be locked by the time it returns.
    dhcp->click();
    for (const char* c : {"E_Ethernet_IP1", "E_Ethernet_SM4", "E_Ethernet_GAT2", "CB_Ethernet_En_GAT"})
        EXPECT_FALSE(f->control(c)->isEnabled()) << c;
    // The DNS fields are not part of the block that DHCP locks.
    EXPECT_TRUE(f->control("E_EthConn_Pri_DNS_IP1")->isEnabled());
    dhcp->click();
    for (const char* c : {"E_Ethernet_IP1", "E_Ethernet_SM4", "E_Ethernet_GAT2", "CB_Ethernet_En_GAT"})
        EXPECT_TRUE(f->control(c)->isEnabled()) << c;
}

TEST_F(ParGenWindow, OKChecksThenWritesAndCancelledEditsAreGone) {
    f->edit("E_Ethernet_IP3")->setText("300");
    f->Btn_OKClick();
    EXPECT_EQ(ui.last(), "Error Ethernet!! IP Address 3 must be between 0 and 255");
    // The check comes before the writing, so a refused value leaves no file behind and the dialog
    // is not accepted.
    EXPECT_FALSE(std::filesystem::exists(File_ParGen));
    EXPECT_NE(f->result(), QDialog::Accepted);

    f->edit("E_Ethernet_IP3")->setText("7");
    f->combo("CB_PLC_Type")->setCurrentIndex(1);
    f->check("CB_EthConn_En_DHCP_Cable")->setChecked(true);
    f->Btn_OKClick();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    std::string written = read_file(File_ParGen);
    EXPECT_NE(written.find("<Ethernet_IP3>7</Ethernet_IP3>"), std::string::npos);
    EXPECT_NE(written.find("<PLC_TYPE>Remote</PLC_TYPE>"), std::string::npos);

    f->edit("E_Ethernet_IP3")->setText("99");   // changed, then left with Cancel
    // Showing the window again reloads it from the file, so 99 gives way to the saved 7. The saved
    // DHCP tick also locks the address fields again, without a click.
    f->FormShow();
    EXPECT_EQ(f->edit("E_Ethernet_IP3")->text().toStdString(), "7");
    EXPECT_TRUE(f->check("CB_EthConn_En_DHCP_Cable")->isChecked());
    EXPECT_FALSE(f->edit("E_Ethernet_IP1")->isEnabled());
}

TEST_F(ParGenWindow, HostNameTypingStopsAt31ButALongerNameStays) {
    std::string longName(40, 'n');
    std::filesystem::create_directories(Conf_Dir);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // FormShow reads it.
    std::ofstream(File_ParGen) << "<Par_Gen><Eth_Conn_Device_Name>" << longName << "</Eth_Conn_Device_Name></Par_Gen>";
    f->FormShow();
    QLineEdit* name = f->edit("E_EthConn_Device_Name");
    // The limit of 31 applies to keys. QLineEdit's maxLength would also cut a text set by code,
    // and the 40 letters from the file would be lost.
    EXPECT_EQ(name->text().toStdString(), longName);
    name->setText(QString(30, 'a'));
    // At the end of 30 letters there is room for one more: "b" makes 31, then "c" and the dot are
    // refused.
    name->setCursorPosition(30);
    type_key(name, Qt::Key_B, "b");
    type_key(name, Qt::Key_C, "c");
    EXPECT_EQ(name->text().toStdString(), std::string(30, 'a') + "b");
    type_key(name, Qt::Key_Period, ".");
    EXPECT_EQ(name->text().size(), 31);
}

TEST_F(ParGenWindow, DotKeyMovesAlongTheChainAndIsNeverTyped) {
    f->show();
    f->activateWindow();
    // Focus needs a shown, active window, and events must run for the activation to take effect.
    QApplication::processEvents();
    QLineEdit* ip4 = f->edit("E_Ethernet_IP4");
    ip4->setFocus();
    QApplication::processEvents();
    type_key(ip4, Qt::Key_Period, ".");
    QApplication::processEvents();
    EXPECT_EQ(ip4->text().toStdString(), "5");
    // The dot leads from the last address field to the first mask field and leaves the "5" as it
    // was.
    EXPECT_TRUE(f->edit("E_Ethernet_SM1")->hasFocus());
    QLineEdit* gat4 = f->edit("E_Ethernet_GAT4");
    gat4->setFocus();
    type_key(gat4, Qt::Key_Period, ".");
    QApplication::processEvents();
    EXPECT_EQ(gat4->text().toStdString(), "1");
    // The gateway's last field ends the chain: the dot is swallowed and the focus stays, while
    // digits still go in.
    EXPECT_TRUE(gat4->hasFocus());
    type_key(gat4, Qt::Key_2, "2");
    EXPECT_EQ(gat4->text().toStdString(), "12");
    f->hide();
}

TEST_F(ParGenWindow, WidthSnapsBackAndTheWheelScrollsLines) {
    f->resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(f->width(), 460);
    // Only the width is forced back to 460; the new height stays. The lower window also leaves the
    // panels, 530 high in all, something to scroll.
    EXPECT_EQ(f->height(), 400);
    f->show();
    QApplication::processEvents();
    QScrollBar* bar = f->CPG->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    // The wheel turns over a combo box on purpose: the panels must scroll and the chosen baud rate
    // must not change.
    QWidget* target = f->combo("CB_CAN_Baudrate");
    QPointF at(5, 5);
    QWheelEvent down(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
    // An angle of 120 is one wheel notch, which moves the bar by the system's number of lines
    // times Line_Step.
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * TCategoryPanelGroup::Line_Step);
    EXPECT_EQ(f->combo("CB_CAN_Baudrate")->currentIndex(), 9);
    QWheelEvent up(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &up);
    EXPECT_EQ(bar->value(), 0);
    f->hide();
}

TEST_F(ParGenWindow, LanguageChangeKeepsThePanelCaptions) {
    Lang_Texts[1310] = "DHCP via cavo";
    Lang_Texts[1307] = "Connessione Ethernet";
    Lang_Texts[751] = "Nome utente";
    f->Set_Lang();
    EXPECT_EQ(f->check("CB_EthConn_En_DHCP_Cable")->text().toStdString(), "DHCP via cavo");
    EXPECT_EQ(f->control("E_MQTT_Username")->toolTip().toStdString(), "Nome utente");
    // Text 1307 has changed, but the caption keeps the wording it was composed with.
    EXPECT_EQ(f->panel("CP_Ethernet_Connection")->caption().toStdString(), "1. Ethernet Connection");
    Lang_Texts[1330] = "Stazione";
    f->combo("CB_WiFi2_Type")->setCurrentIndex(1);
    f->Set_Lang();
    EXPECT_EQ(f->combo("CB_WiFi2_Type")->itemText(1).toStdString(), "Stazione");
    EXPECT_EQ(f->combo("CB_WiFi2_Type")->count(), 2);
    // Set_Lang replaces the item texts without adding entries, and the selection goes back to the
    // first one, although 1 was chosen before.
    EXPECT_EQ(f->combo("CB_WiFi2_Type")->currentIndex(), 0);
}

// The captions take the texts in force when the window is created, even when its panels are
// built only at its first use, after a language change.
struct ParGenCaptions : AppFixture {};

TEST_F(ParGenCaptions, ComposedAtCreationThoughBuiltLater) {
    start();
    // Created before the texts change and never shown, so the panels are first built afterwards.
    // The captions must still be English, while the check box takes the new text.
    TFParGen fresh;
    Lang_Texts[1307] = "Connessione Ethernet";
    Lang_Texts[1482] = "Controllore";
    Lang_Texts[1483] = "Abilita PLC";
    fresh.Set_Lang();
    EXPECT_EQ(fresh.panel("CP_Ethernet_Connection")->caption().toStdString(), "1. Ethernet Connection");
    EXPECT_EQ(fresh.panel("CP_PLC")->caption().toStdString(), "5. PLC");
    EXPECT_EQ(fresh.check("CB_PLC_Enable")->text().toStdString(), "Abilita PLC");
}

// Tab leaves the last control of a panel for the first of the next shown panel.
TEST_F(ParGenWindow, TabRunsThroughThePanelsInTheirOrder) {
    f->show();
    QApplication::processEvents();
    // Finds where Tab would go. The focus chain is a ring of all the window's widgets, so those
    // that are hidden, disabled or take no Tab are skipped; a full round without a hit returns w
    // itself.
    auto next = [](QWidget* w) {
        for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled()) return n;
        return w;
    };
    // Besides steps within a panel, the pairs cover each change from one shown panel to the next,
    // such as E_EthConn_Sec_DNS_IP4 to the IO-Link box.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"E_EthConn_Device_Name", "CB_EthConn_En_DHCP_Cable"},
        {"CB_EthConn_En_DHCP_Cable", "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Sec_DNS_IP4", "CB_IOLink_Slave_Baudrate"},
        {"CB_IOLink_Slave_Baudrate", "CB_CAN_Baudrate"},
        {"CB_CAN_Baudrate", "E_Ethernet_IP1"},
        {"E_Ethernet_SM4", "CB_Ethernet_En_GAT"},
        {"CB_Ethernet_En_GAT", "E_Ethernet_GAT1"},
        {"E_Ethernet_GAT4", "CB_PLC_Enable"},
        {"CB_PLC_Enable", "CB_PLC_Type"}};
    for (const auto& [from, to] : steps)
        EXPECT_EQ(next(f->control(from))->objectName().toStdString(), to) << from;
    f->hide();
}

TEST_F(ParGenWindow, DownloadLinkAsksFirst) {
    ui.answers = {Answer::No};
    f->L_PLC_DiownloadClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Do you really want to download the PLC Software?");
    // After No, the question must be the only message and no file may be asked for.
    EXPECT_TRUE(ui.fileRequests.empty());
    // Read as a Qt property, so the widget's exact class need not be known here.
    EXPECT_EQ(f->control("L_PLC_Diownload")->property("text").toString().toStdString(), "Press Here to Download PLC Software");
}

TEST_F(ParGenWindow, ProgressWindowShowsTheBarAndClosingItStops) {
    TFDownloadProgress* p = forms().FDownloadProgress;
    EXPECT_EQ(p->windowTitle().toStdString(), "Download Progress");
    p->Download_Started();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    // The return value tells the downloader whether to go on. A step of -1 leaves the bar where it
    // is and still says go on.
    EXPECT_TRUE(p->Download_Step(40));
    EXPECT_EQ(p->ProgressBar1->value(), 40);
    EXPECT_TRUE(p->Download_Step(-1));
    EXPECT_EQ(p->ProgressBar1->value(), 40);
    p->close();
    // Closing the window does not end the download itself; the next step answers false and the
    // caller has to stop.
    EXPECT_FALSE(p->Download_Step(50));
    p->Download_Ended();
    EXPECT_FALSE(p->isVisible());
    // A new start clears both the bar and the earlier stop, otherwise the next download would end
    // at its first step.
    p->Download_Started();
    EXPECT_EQ(p->ProgressBar1->value(), 0);
    EXPECT_TRUE(p->Download_Step(10));
    p->Download_Ended();
}

}  // namespace
