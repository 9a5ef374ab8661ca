// The device's road offscreen: new configuration, communication settings, CAN frames, Update Device,
// ping of 127.0.0.1, the job file and the run of the update stand-in.
#include "AppFixture.h"

#include "core/USaveBincc.h"
#include "platform/Error.h"
#include "platform/Ping.h"
#include "platform/Xml.h"
#include "shell/ULanguage.h"
#include "shell/ui/FormsAll.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace tvk;
using namespace tvk::test;

namespace {

// The device at 127.0.0.1 as an echo double: it answers there and nowhere else, whatever the
// system allows.
struct DeviceAtLoopback : IcmpEcho {
    std::vector<std::string> pinged;
    EchoResult echo(const std::string& ip, std::uint16_t, std::string_view data, int) override {
        pinged.push_back(ip);
        if (ip == "127.0.0.1") return {true, static_cast<int>(data.size())};
        return {};
    }
};

// Delivers the key straight to the widget before returning. Only the dot gets its own key code;
// other characters go as Key_0 with their text, so press(w, "1") suits a handler that reads the
// text, not the code.
void press(QWidget* w, const QString& text) {
    QKeyEvent ev(QEvent::KeyPress, text == "." ? Qt::Key_Period : Qt::Key_0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &ev);
}

// Types the cells of rule 1 into an editor window and presses OK.
int fill_and_confirm(RuleEditorWindow* w, const std::vector<std::pair<int, const char*>>& cells) {
    // Sets the table directly, column first and row 1 second, without going through the grid's
    // cell editors. Cells that are not listed keep their values.
    for (const auto& [c, v] : cells) w->editor().grids[0].table.set(c, 1, v);
    w->Btn_OKClick();
    return w->result();
}

// An echo double that looks at the dialog's buttons while it "waits" for the device.
struct WatchingEcho : IcmpEcho {
    TFBoot* boot = nullptr;
    int calls = 0;
    // Starts true and can only turn false, so one call with an enabled button is enough to fail.
    // With no calls it would stay true, which is why calls is checked as well.
    bool buttonsDisabled = true;
    EchoResult echo(const std::string&, std::uint16_t, std::string_view, int) override {
        ++calls;
        buttonsDisabled = buttonsDisabled && !boot->Btn_Update->isEnabled() && !boot->Btn_Cancel->isEnabled();
        return {true, 24};
    }
};

}  // namespace

TEST_F(AppFixture, WholeRoadToTheUpdateProgram) {
    DeviceAtLoopback device;
    set_icmp_echo(&device);
    // Declared after device, so it is destroyed first: the global pointer is cleared while the
    // double still exists, even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { set_icmp_echo(nullptr); }
    } restore;
    std::filesystem::copy_file(TVK_BUILD_DIR "/Ethernet_Update", dir / "Ethernet_Update");
    start();
    onShow = [](TVKForm* f) {
        if (auto* np = dynamic_cast<TFNew_Project*>(f)) {
            np->E_New_Proj->setText("Line 7");
            np->Btn_OKClick();
            return np->result();
        }
        return 0;
    };
    main().Btn_Click("Btn_New");
    ASSERT_EQ(Conf_Dir, dir / "PROJECTS" / "Line 7");

    onShow = [](TVKForm* f) {
        auto* w = dynamic_cast<TFParGen*>(f);
        if (!w) return 0;
        const char* ip[] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i) w->edit("E_Ethernet_IP" + std::to_string(i + 1))->setText(ip[i]);
        // These two choices come back as bytes in the banks below: index 6 as 250000 bit/s, index
        // 1 as COM2.
        w->combo("CB_CAN_Baudrate")->setCurrentIndex(6);
        w->combo("CB_IOLink_Slave_Baudrate")->setCurrentIndex(1);
        w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_Prm_Gen");
    ASSERT_TRUE(std::filesystem::exists(File_ParGen)) << ui.last();
    // First file of the update job. Its content does not matter here, but the job fails without
    // it, as the second update shows.
    dir.write("MASTER/Sim24124.sim", std::string(1000, '\x33'));

    onShow = [](TVKForm* f) {
        if (auto* w = dynamic_cast<TFReceiveCAN*>(f))
            return fill_and_confirm(w, {{2, "0x181"}, {3, "2.0A (11 bits)"}, {4, "2"}, {5, "100"}, {6, "0"}, {7, "1"}});
        if (auto* w = dynamic_cast<TFTransmitCAN*>(f))
            return fill_and_confirm(w, {{2, "0x18FF0001"}, {3, "2.0B (29 bits)"}, {4, "1"}, {7, "Y"}, {8, "50"}, {9, "2699"}});
        return 0;
    };
    main().Btn_Click("Btn_CAN_Rec_Frame");
    main().Btn_Click("Btn_CAN_Send_Frame");
    ASSERT_TRUE(ui.errors().empty()) << ui.last();
    EXPECT_TRUE(std::filesystem::exists(File_CAN_Rec_Frames));
    EXPECT_TRUE(std::filesystem::exists(File_CAN_Send_Frames));

    // From here the fake really starts the program instead of just noting the run, so the exit
    // codes below are genuine.
    ui.reallyRun = true;
    QSize bootSize;
    onShow = [&](TVKForm* f) {
        auto* b = dynamic_cast<TFBoot*>(f);
        if (!b) return 0;
        bootSize = b->size();
        EXPECT_EQ(b->Form_Type, 1);
        EXPECT_EQ(b->windowTitle().toStdString(), "Update Device by Ethernet (UDP)");
        b->E_IP1->setText("127");
        b->E_IP2->setText("0");
        b->E_IP3->setText("0");
        b->E_IP4->setText("1");
        b->CB_Update_Options->setCurrentIndex(0);
        b->Btn_UpdateClick();
        return 0;
    };
    main().Btn_Click("Btn_CreateBin");
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back(), static_cast<TVKForm*>(forms().FBoot));
    EXPECT_EQ(bootSize, QSize(449, 230));
    EXPECT_EQ(forms().FBoot->ping_res(), 1);
    EXPECT_EQ(device.pinged, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(Last_IP_Address, "127.0.0.1");

    std::string bank1 = read_file(Conf_Dir / "bin/bank1.bin");
    ASSERT_EQ(bank1.size(), 2048u);
    EXPECT_EQ(static_cast<unsigned char>(bank1[0x070]), 2);        // one receive and one send frame
    // Low byte first: 250000 is 0x0003D090, stored as 90 D0 03 00. The address below stands in
    // reading order instead. The explicit length 4 is needed because the literals contain zero
    // bytes.
    EXPECT_EQ(bank1.substr(0x000, 4), std::string("\x90\xD0\x03\x00", 4));   // 250000 bit/s
    EXPECT_EQ(bank1.substr(0x028, 4), std::string("\x7F\x00\x00\x01", 4));   // 127.0.0.1
    std::string bank2 = read_file(Conf_Dir / "bin/bank2.bin");
    EXPECT_EQ(bank2.size(), 32796u);
    EXPECT_EQ(bank2[0x8000], 2);                                      // IO-Link rate COM2

    pugi::xml_document job;
    xml::load(job, dir / "Ethernet_Update.xml");
    pugi::xml_node root = xml::first_node(job);
    EXPECT_STREQ(root.name(), "Ethernet_Update");
    EXPECT_STREQ(root.child_value("IP_Address_Dev"), "127.0.0.1");
    std::vector<std::string> files;
    for (auto op : root.child("Operations").children("Operation")) files.push_back(op.child_value("Ope_FileName"));
    // The order is part of the job: the sim file, then bank 1, then bank 2.
    EXPECT_EQ(files, (std::vector<std::string>{(dir / "MASTER/Sim24124.sim").string(), (Conf_Dir / "bin/bank1.bin").string(),
                                               (Conf_Dir / "bin/bank2.bin").string()}));

    ASSERT_EQ(ui.runs.size(), 1u);
    EXPECT_EQ(ui.runs[0].path, (dir / "Ethernet_Update").string());
    EXPECT_EQ(forms().FBoot->Last_Outcome, Update_Outcome::Done);   // the stand-in ended with 0
    EXPECT_TRUE(ui.messages.empty()) << ui.last();

    // A job the stand-in refuses: its exit code is reported.
    std::filesystem::remove(dir / "MASTER/Sim24124.sim");
    // onShow still holds the handler from above, so this click repeats the same update with the
    // sim file gone.
    main().Btn_Click("Btn_CreateBin");
    EXPECT_EQ(forms().FBoot->Last_Outcome, Update_Outcome::Failed);
    EXPECT_EQ(ui.last(), "The update program reported an error, exit code 1");

    // A device that does not answer: nothing is written or run.
    std::filesystem::remove(dir / "Ethernet_Update.xml");
    std::int64_t clock = 0;
    onShow = [&clock](TVKForm* f) {
        if (auto* b = dynamic_cast<TFBoot*>(f)) {
            // A made-up clock replaces real waiting: each reading moves it on by 400 ms and each
            // sleep by its length, so the time limit runs out at once.
            b->core().now_ms = [&clock] { return clock += 400; };   // each try waits out its time
            b->core().sleep_ms = [&clock](int ms) { clock += ms; };
            b->E_IP4->setText("2");
            b->Btn_UpdateClick();
        }
        return 0;
    };
    main().Btn_Click("Btn_CreateBin");
    EXPECT_EQ(forms().FBoot->Last_Outcome, Update_Outcome::Device_Not_Found);
    EXPECT_EQ(ui.last(), "Device Not Found!");
    EXPECT_FALSE(std::filesystem::exists(dir / "Ethernet_Update.xml"));
    EXPECT_EQ(ui.runs.size(), 2u);
}

TEST_F(AppFixture, UpdateDialogAddressKeysAndBusyButtons) {
    start();
    TFBoot* b = forms().FBoot;
    Last_IP_Address = "192.168.2.205";
    b->Form_Type = 1;
    b->FormShow();
    EXPECT_EQ(b->E_IP4->text().toStdString(), "205");
    // isVisibleTo(b) tells whether the panel would appear with the dialog, which is not shown yet
    // at this point; isVisible() would be false for all three.
    EXPECT_TRUE(b->P_IP_Address->isVisibleTo(b));
    EXPECT_FALSE(b->P_Serial->isVisibleTo(b));
    EXPECT_FALSE(b->P_Eth_Search->isVisibleTo(b));
    EXPECT_EQ(b->CB_Update_Options->count(), 3);
    EXPECT_TRUE(b->CB_Update_Option_Read_Back->isChecked());

    // Qt gives keyboard focus only in an active window, so the dialog is shown and its events
    // handled before the key presses.
    b->show();
    QApplication::processEvents();
    b->E_IP1->setFocus();
    b->E_IP1->clear();
    press(b->E_IP1, "1");
    // The dot is not entered but moves on to the next field; in the last field it is dropped and
    // the focus stays.
    press(b->E_IP1, ".");
    EXPECT_EQ(b->E_IP1->text().toStdString(), "1");
    EXPECT_EQ(QApplication::focusWidget(), b->E_IP2);
    b->E_IP4->setFocus();
    press(b->E_IP4, ".");
    EXPECT_EQ(b->E_IP4->text().toStdString(), "205");
    EXPECT_EQ(QApplication::focusWidget(), b->E_IP4);
    b->hide();

    WatchingEcho echo;
    echo.boot = b;
    set_icmp_echo(&echo);
    b->CB_Update_Options->setCurrentIndex(2);
    b->Btn_UpdateClick();
    // echo is a local object, so the global pointer is cleared before it goes out of scope.
    set_icmp_echo(nullptr);
    EXPECT_EQ(echo.calls, 2);
    EXPECT_TRUE(echo.buttonsDisabled);
    EXPECT_TRUE(b->Btn_Update->isEnabled());
    EXPECT_TRUE(b->Btn_Cancel->isEnabled());
    // 192 became 1 through the key presses above; the update remembers the address and the option
    // from the fields.
    EXPECT_EQ(Last_IP_Address, "1.168.2.205");
    EXPECT_EQ(Last_Update_Option, 2);
}

TEST_F(AppFixture, UpdateDialogKeepsTypedOctetsWithoutARememberedAddress) {
    start();
    TFBoot* b = forms().FBoot;
    b->Form_Type = 1;
    // Neither text holds four octets, so FormShow() must leave the fields alone, even those that
    // are no valid octets such as abc, 300 or nothing.
    for (const char* remembered : {"", "1.2"}) {
        Last_IP_Address = remembered;
        b->E_IP1->setText("10");
        b->E_IP2->setText("abc");
        b->E_IP3->setText("300");
        b->E_IP4->setText("");
        b->FormShow();
        EXPECT_EQ(b->E_IP1->text().toStdString(), "10") << remembered;
        EXPECT_EQ(b->E_IP2->text().toStdString(), "abc") << remembered;
        EXPECT_EQ(b->E_IP3->text().toStdString(), "300") << remembered;
        EXPECT_EQ(b->E_IP4->text().toStdString(), "") << remembered;
    }
}

TEST_F(AppFixture, CanWindowsShowTheirGrids) {
    start();
    TFReceiveCAN* r = forms().FReceiveCAN;
    TFTransmitCAN* s = forms().FTransmitCAN;
    EXPECT_EQ(r->size(), QSize(1010, 337));
    EXPECT_EQ(s->size(), QSize(1100, 337));
    EXPECT_EQ(r->windowTitle().toStdString(), "Receive CAN Frames Set Access");
    EXPECT_EQ(s->Btn_OK->toolTip().toStdString(), "Confirm and save the Transmit CAN Frames List");
    EXPECT_EQ(r->ACG_CAN_Receive()->objectName().toStdString(), "ACG_CAN_Receive");
    // Column 2 is the one the whole-road test fills with 0x181.
    EXPECT_EQ(r->core().grids[0].table.column(2).header, "CobID");
}
