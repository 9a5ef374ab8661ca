/*
 * Drives the application from its first start to its close through the main window and checks what
 * a user would find: folders, window texts, step buttons, settings and language. Each test calls
 * start() before it touches the main window; files that the start must read are written ahead of
 * it. Buttons are pressed by name, onShow plays the user in the window that opens, and shown,
 * ui.messages and ui.fileRequests record what happened. Conf_Dir and the forms are shared by the
 * whole program, so the restart test clears both before it starts again.
 */
#include "AppFixture.h"

#include "shell/Configurations.h"
#include "shell/ULanguage.h"
#include "shell/ui/FormsAll.h"

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace tvk;
using namespace tvk::test;

TEST_F(AppFixture, FirstStartCreatesFoldersWindowsAndSteps) {
    start();
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE", "IODD"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / sub)) << sub;
    // The windows a language change re-texts after the main window, in their order.
    std::vector<std::string> retexted;
    // The order matters as well as the content: the names are collected as the list gives them and
    // compared as a whole, so a missing, added or swapped window fails.
    for (TVKForm* w : language_windows()) {
        ASSERT_NE(w, nullptr);
        retexted.push_back(w->className());
    }
    EXPECT_EQ(retexted, (std::vector<std::string>{
                            "TFNew_Project", "TFOpenConf", "TFSoftOptions", "TFBoot", "TFParGen", "TFIOLinkSlave",
                            "TFSetAccess", "TFModbus_TCP_Master_Set_Access", "TFBACnetAccess", "TFImportEDEFile",
                            "TFBACnetSlaveSetAccess", "TFBACnet_Eng_Unit", "TFReceiveCAN", "TFTransmitCAN",
                            "TFSet_PDO_Access", "TFSet_SDO_Client_Access", "TFSet_SDO_Server_Access", "TFDNet",
                            "TFDefOffset", "TFEtherCATSlave", "TFEtherNetIP_Master_Access", "TFEtherNEtIP_EDS",
                            "TFIEC_61850_Access", "TFTLS_Server_Known_Cert", "TFIEC61850_Variables", "TFReceiveJ1939",
                            "TFTransmitJ1939", "TFMQTT_Set_Topic", "TFTopicTemplate", "TFReceiveNMEA", "TFTransmitNMEA",
                            "TFOPC_UA_Client_Access", "TFOPC_UA_Add_Server", "TFOPC_UA_Scan_Server",
                            "TFOPC_UA_Server_Access", "TFProfinetFileName", "TFS7_Protocol_Set_Access",
                            "TFSNMPManagerAccess", "TFSNMP_Trap_Access"}));
    // These three are created at start but are absent from the language list above.
    EXPECT_NE(forms().FAbout, nullptr);
    EXPECT_NE(forms().FEtherNetIP_Data_Seg, nullptr);
    EXPECT_NE(forms().FDownloadProgress, nullptr);
    EXPECT_EQ(std::string(forms().FReceiveCAN->className()), "TFReceiveCAN");

    auto& m = main();
    EXPECT_EQ(m.size(), QSize(694, 528));
    EXPECT_EQ(m.Shape1->y(), 427);
    EXPECT_EQ(m.windowTitle().toStdString(), "Tavrik - Configurator QX24124 - IO-Link Slave / CAN ");
    EXPECT_EQ(m.L_Name_Conf->text().toStdString(), "None Configuration Opened ");
    EXPECT_EQ(m.L_Name_Conf_L2->text().toStdString(), "Use Step1 to open or create new configuration");
    // New and Open share the first row at top 112; each further step stands 44 pixels lower, so
    // the seventh row is at 112 + 6 * 44 = 376.
    struct Step {
        const char* button;
        int left, top;
        const char* caption;
    } steps[] = {{"Btn_New", 80, 112, "New Configuration"},     {"Btn_Open", 258, 112, "Open Configuration"},
                 {"Btn_Prm_Gen", 80, 156, "Set Communication"}, {"Btn_IOLink_Set_Access", 80, 200, "IO-Link Set Access"},
                 {"Btn_CAN_Rec_Frame", 80, 244, "Receive Frames"}, {"Btn_CAN_Send_Frame", 80, 288, "Send Frames"},
                 {"Btn_IOLink_IODD", 80, 332, "IO-Link IODD File"}, {"Btn_CreateBin", 80, 376, "Update Device UDP"}};
    int visible = 0;
    for (const auto& s : steps) {
        QPushButton* b = m.button(s.button);
        ASSERT_NE(b, nullptr) << s.button;
        // isHidden() reads the button's own flag, so unlike isVisible() it does not depend on the
        // main window being on screen.
        EXPECT_FALSE(b->isHidden()) << s.button;
        EXPECT_EQ(b->pos(), QPoint(s.left, s.top)) << s.button;
        EXPECT_EQ(b->text().toStdString(), s.caption);
    }
    // A step that this build does not offer still has its button, hidden rather than missing, so a
    // lookup by name works.
    for (const char* n : {"Btn_SNMP_MIB", "Btn_CANopen_EDS", "Btn_DNet_Net", "Btn_EtherNetIP_Access"})
        EXPECT_TRUE(m.button(n)->isHidden()) << n;
    for (int i = 1; i <= 8; ++i)
        if (!m.label("L_Step_" + std::to_string(i))->isHidden()) ++visible;
    EXPECT_EQ(visible, 7);
}

TEST_F(AppFixture, MainWindowHasNoMinimiseOrMaximiseBoxAndStandsCentred) {
    start();
    auto& m = main();
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowCloseButtonHint);
    m.show();
    const QRect screen = m.screen()->availableGeometry();
    // center() works in whole pixels and the frame counts towards the size, so the centres may
    // differ slightly even when the placement is right.
    EXPECT_LE(std::abs(m.frameGeometry().center().x() - screen.center().x()), 4);
    EXPECT_LE(std::abs(m.frameGeometry().center().y() - screen.center().y()), 4);
    m.hide();
}

TEST_F(AppFixture, StepsNeedAnOpenConfiguration) {
    start();
    // The list mixes visible and hidden buttons: Btn_Click goes by name, so being hidden does not
    // replace the check for an open configuration.
    for (const char* b : {"Btn_Prm_Gen", "Btn_IOLink_Set_Access", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame",
                          "Btn_IOLink_IODD", "Btn_CreateBin", "Btn_CANopen_EDS", "Btn_SNMP_Trap"}) {
        // Cleared for each button, so the count of one below belongs to this press alone and not
        // to earlier ones.
        ui.messages.clear();
        main().Btn_Click(b);
        ASSERT_EQ(ui.messages.size(), 1u) << b;
        EXPECT_EQ(ui.messages[0].text, "Error! Project not Valid");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(AppFixture, NewConfigurationOpensItAndStepsOpenTheirWindows) {
    start();
    // Fills in and confirms the new configuration dialog; the step windows opened later just get 0
    // back.
    onShow = [](TVKForm* f) {
        if (auto* np = dynamic_cast<TFNew_Project*>(f)) {
            np->E_New_Proj->setText("Line 1");
            np->Btn_OKClick();
            return np->result();
        }
        return 0;
    };
    main().Btn_Click("Btn_New");
    EXPECT_EQ(main().L_Name_Conf_L2->text().toStdString(), "Line 1");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PROJECTS" / "Line 1" / "bin"));
    main().Btn_Click("Btn_CAN_Rec_Frame");
    main().Btn_Click("Btn_Prm_Gen");
    // Index 0 is the new configuration dialog, so the step windows follow at 1 and 2 in the order
    // of the clicks.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], static_cast<TVKForm*>(forms().FReceiveCAN));
    EXPECT_EQ(shown[2], static_cast<TVKForm*>(forms().FParGen));
}

TEST_F(AppFixture, SettingsAreWrittenAtCloseAndTheConfigurationComesBack) {
    start();
    ASSERT_EQ(Create_Configuration("Kept"), "");
    main().close();
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<projectname>Kept</projectname>"), std::string::npos);
    // Wiping the forms and the shared state leaves the file on disk as the sole source for the
    // name, as after a real restart.
    destroy_all_forms();
    Reset_Shared_State();
    start();
    EXPECT_EQ(Conf_Dir, dir / "PROJECTS" / "Kept");
    EXPECT_EQ(main().L_Name_Conf_L2->text().toStdString(), "Kept");
    // The timer is idle with the settings the program wrote itself; the next test turns both
    // internet flags on and finds it running.
    EXPECT_FALSE(main().Timer_Update->isActive());
}

TEST_F(AppFixture, DeletedLastConfigurationStaysNamedInTheSettings) {
    // Written before start(), which reads it. The named project has no folder, and both flags are
    // 1, the case in which the update timer runs.
    dir.write("Tarvolin.xml",
              "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj><lastinternet><enable_internet>1"
              "</enable_internet><enable_update>1</enable_update></lastinternet></Conf_Settings>");
    start();
    EXPECT_TRUE(Conf_Dir.empty());
    EXPECT_EQ(main().L_Name_Conf->text().toStdString(), "None Configuration Opened ");
    EXPECT_TRUE(main().Timer_Update->isActive());
    main().Btn_Click("Btn_Prm_Gen");
    EXPECT_EQ(ui.last(), "Error! Project not Valid");
    main().close();
    // The name is kept in the settings though nothing was open at close; writing the empty current
    // name instead would lose it.
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<projectname>Gone</projectname>"), std::string::npos);
}

TEST_F(AppFixture, LanguageChangeKeepsTheConfigurationName) {
    std::filesystem::create_directories(dir / "LANGUAGE");
    // The B6 bytes enclose a text whose trailing space must survive, as the check of L_Name_Conf
    // shows; they are not part of the text. The literal is split after \xB6 because a hex escape
    // takes as many hex digits as follow, and the C of Configurazione is one.
    dir.write("LANGUAGE/Italiano.lng", "STR11 =\xB6" "Configurazione aperta : \xB6\nSTR15 =Nuova Configurazione\n");
    start();
    ASSERT_EQ(Create_Configuration("Linea"), "");
    // Name, load, then re-text: Load_Language() works from Language_Name, and Change_Language()
    // puts the loaded texts on the window.
    Language_Name = "Italiano";
    Load_Language();
    main().Change_Language();
    EXPECT_EQ(main().button("Btn_New")->text().toStdString(), "Nuova Configurazione");
    EXPECT_EQ(main().L_Name_Conf->text().toStdString(), "Configurazione aperta : ");
    // With a configuration open this label holds its name and not a translatable hint, so the
    // re-text must leave it alone.
    EXPECT_EQ(main().L_Name_Conf_L2->text().toStdString(), "Linea");
}

namespace {

// Gives pointers of different window classes one common type, through a conversion the compiler
// checks, so they can be compared with each other.
TVKForm* as_form(TVKForm* f) { return f; }

}  // namespace

// The protocol buttons, all hidden in this build: their texts, their need of an open
// configuration, and the window each one shows or the save dialog of the file it writes.
TEST_F(AppFixture, ProtocolButtonsShowTheirWindowsOrAskForTheirFile) {
    start();
    Forms& f = forms();
    // The table takes the window pointers by value, so it must be built after start() has created
    // the windows.
    struct Step {
        const char* button;
        const char* caption;
        const char* hint;
        TVKForm* window;       // the window shown, or nullptr for a file step
        const char* filter;    // the save dialog of a file step
        const char* ext;
    } steps[] = {
        {"Btn_Modbus_Set_Access", "Modbus Set Access",
         "Set the Modbus Master Rules", as_form(f.FModbus_TCP_Master_Set_Access), nullptr, nullptr},
        {"Btn_BACnet_SetAccess", "Set BACnet Access",
         "Set the BACnet Slave Access Rules", as_form(f.FBACnetAccess), nullptr, nullptr},
        {"Btn_BACnet_EDE_File", "BACnet EDE File",
         "Create the BACnet EDE File for Actual Configuration", nullptr, "CSV (MS-DOS) (*.csv)|*.csv", ""},
        {"Btn_EtherCAT_Set_Access", "EtherCAT Set Access",
         "Set the EtherCAT Slave Rules", as_form(f.FEtherCATSlave), nullptr, nullptr},
        {"Btn_EtherCAT_ESI_File", "EtherCAT ESI File",
         "Create the IO-Link ESI File for Actual Configuration", nullptr, "EtherCAT ESI File (*.xml)|*.xml", "xml"},
        {"Btn_IEC61850_Client", "IEC 61850 Client",
         "Set the Roles for IEC 61850 Client", as_form(f.FIEC_61850_Access), nullptr, nullptr},
        {"Btn_IEC61850_Access", "IEC61850 Access",
         "Set the List of Variables for IEC61850", as_form(f.FIEC61850_Variables), nullptr, nullptr},
        {"Btn_TLS_List_Certificates", "TLS Known Certificates",
         "Set the List of TLS Certificate accepted from IEC61850 Server", as_form(f.FTLS_Server_Known_Cert), nullptr, nullptr},
        {"Btn_MQTT_Set_Topic", "MQTT Set Topic",
         "Set the Topics for MQTT", as_form(f.FMQTT_Set_Topic), nullptr, nullptr},
        {"Btn_OPC_UA_Client_Access", "OPC UA Client Access",
         "Set the List of OPC UA Variables", as_form(f.FOPC_UA_Client_Access), nullptr, nullptr},
        {"Btn_OPC_UA_Server_Access", "OPC UA Server Access",
         "Set the List of OPC UA Variables", as_form(f.FOPC_UA_Server_Access), nullptr, nullptr},
        {"Btn_PROFINET_XML", "PROFINET XML",
         "Create the GSDML File for PROFINET", as_form(f.FProfinetFileName), nullptr, nullptr},
        {"Btn_S7_Protocol_Access", "S7comm Access",
         "Set the List of S7comm Access", as_form(f.FS7_Protocol_Set_Access), nullptr, nullptr},
        {"Btn_SNMP_Manager_Access", "SNMP Manager",
         "Set the SNMP Manager Access Rules", as_form(f.FSNMPManagerAccess), nullptr, nullptr},
        {"Btn_SNMP_Trap", "Set SNMP Access",
         "Set the SNMP Agent Access Rules", as_form(f.FSNMP_Trap_Access), nullptr, nullptr},
        {"Btn_SNMP_MIB", "SNMP MIB",
         "Create the SNMP MIB for Actual Configuration", nullptr, "Management Information Base (*.mib)|*.mib", "mib"},
        {"Btn_EtherNetIP_Access", "EtherNet/IP Access",
         "Set the Network of EtherNet/IP Slave", as_form(f.FEtherNetIP_Master_Access), nullptr, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        QPushButton* b = main().button(s.button);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(b->text().toStdString(), s.caption);
        EXPECT_EQ(b->toolTip().toStdString(), s.hint);
        ui.messages.clear();
        main().Btn_Click(s.button);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Error! Project not Valid");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(ui.fileRequests.empty());

    // Opened directly and not through the New dialog; from here the same presses must pass the
    // check.
    open_configuration(dir / "PROJECTS" / "Plant");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        shown.clear();
        ui.fileRequests.clear();
        main().Btn_Click(s.button);
        // The window pointer decides which half of the entry is valid: filter and ext are null for
        // window steps and must not be compared there.
        if (s.window) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], s.window);
            EXPECT_TRUE(ui.fileRequests.empty());
        } else {
            EXPECT_TRUE(shown.empty());
            ASSERT_EQ(ui.fileRequests.size(), 1u);   // cancelled: nothing is written
            EXPECT_EQ(ui.fileRequests[0].filter, s.filter);
            EXPECT_EQ(ui.fileRequests[0].defaultExt, s.ext);
            EXPECT_EQ(ui.fileRequests[0].initialDir, Conf_Dir.string());
        }
    }
    // The serial Modbus and BACnet server windows have no button of their own.
    for (const char* n : {"Btn_Modbus_Set_Access", "Btn_BACnet_SetAccess"}) {
        // One window must have opened before shown[0] is read, and it must be neither of the two
        // windows without a button.
        shown.clear();
        main().Btn_Click(n);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0], as_form(f.FSetAccess));
        EXPECT_NE(shown[0], as_form(f.FBACnetSlaveSetAccess));
    }
}

// A language change re-texts every window of the protocol editors but the EtherNet/IP data
// segment editor.
TEST_F(AppFixture, LanguageChangeReachesEveryProtocolWindowButTheDataSegmentEditor) {
    start();
    Forms& f = forms();
    const std::vector<TVKForm*> all = language_windows();
    const TVKForm* protocol_windows[] = {
        as_form(f.FSetAccess), as_form(f.FModbus_TCP_Master_Set_Access), as_form(f.FBACnetAccess),
        as_form(f.FImportEDEFile), as_form(f.FBACnet_Eng_Unit), as_form(f.FBACnetSlaveSetAccess),
        as_form(f.FProfinetFileName), as_form(f.FEtherCATSlave), as_form(f.FS7_Protocol_Set_Access),
        as_form(f.FEtherNEtIP_EDS), as_form(f.FEtherNetIP_Master_Access), as_form(f.FIEC_61850_Access),
        as_form(f.FIEC61850_Variables), as_form(f.FTLS_Server_Known_Cert), as_form(f.FOPC_UA_Add_Server),
        as_form(f.FOPC_UA_Scan_Server), as_form(f.FOPC_UA_Client_Access), as_form(f.FOPC_UA_Server_Access),
        as_form(f.FSNMPManagerAccess), as_form(f.FSNMP_Trap_Access), as_form(f.FMQTT_Set_Topic),
        as_form(f.FTopicTemplate)};
    for (const TVKForm* w : protocol_windows) {
        ASSERT_NE(w, nullptr);
        // A count of 1 catches a window that is missing and also one listed twice, which would be
        // re-texted twice.
        EXPECT_EQ(std::count(all.begin(), all.end(), w), 1) << w->className();
    }
    // The exception is asserted too, so adding this window to the list calls for a change here.
    EXPECT_EQ(std::count(all.begin(), all.end(), as_form(f.FEtherNetIP_Data_Seg)), 0);
}
