#include "AppFixture.h"

#include "shell/Configurations.h"
#include "shell/ULanguage.h"
#include "shell/ui/FormsAll.h"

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
    EXPECT_EQ(language_windows().size(), 39u);
    for (TVKForm* w : language_windows()) ASSERT_NE(w, nullptr);
    EXPECT_NE(forms().FAbout, nullptr);
    EXPECT_NE(forms().FEtherNetIP_Data_Seg, nullptr);
    EXPECT_NE(forms().FDownloadProgress, nullptr);
    EXPECT_EQ(std::string(forms().FReceiveCAN->className()), "TFReceiveCAN");

    auto& m = main();
    EXPECT_EQ(m.size(), QSize(694, 528));
    EXPECT_EQ(m.Shape1->y(), 427);
    EXPECT_EQ(m.windowTitle().toStdString(), "Tavrik - Configurator QX24124 - IO-Link Slave / CAN ");
    EXPECT_EQ(m.L_Name_Conf->text().toStdString(), T(9));
    EXPECT_EQ(m.L_Name_Conf_L2->text().toStdString(), T(10));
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
        EXPECT_FALSE(b->isHidden()) << s.button;
        EXPECT_EQ(b->pos(), QPoint(s.left, s.top)) << s.button;
        EXPECT_EQ(b->text().toStdString(), s.caption);
    }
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
    EXPECT_LE(std::abs(m.frameGeometry().center().x() - screen.center().x()), 4);
    EXPECT_LE(std::abs(m.frameGeometry().center().y() - screen.center().y()), 4);
    m.hide();
}

TEST_F(AppFixture, StepsNeedAnOpenConfiguration) {
    start();
    for (const char* b : {"Btn_Prm_Gen", "Btn_IOLink_Set_Access", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame",
                          "Btn_IOLink_IODD", "Btn_CreateBin", "Btn_CANopen_EDS", "Btn_SNMP_Trap"}) {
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
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], static_cast<TVKForm*>(forms().FReceiveCAN));
    EXPECT_EQ(shown[2], static_cast<TVKForm*>(forms().FParGen));
}

TEST_F(AppFixture, SettingsAreWrittenAtCloseAndTheConfigurationComesBack) {
    start();
    ASSERT_EQ(Create_Configuration("Kept"), "");
    main().close();
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<projectname>Kept</projectname>"), std::string::npos);
    destroy_all_forms();
    Reset_Shared_State();
    start();
    EXPECT_EQ(Conf_Dir, dir / "PROJECTS" / "Kept");
    EXPECT_EQ(main().L_Name_Conf_L2->text().toStdString(), "Kept");
    EXPECT_FALSE(main().Timer_Update->isActive());
}

TEST_F(AppFixture, DeletedLastConfigurationStaysNamedInTheSettings) {
    dir.write("Tarvolin.xml",
              "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj><lastinternet><enable_internet>1"
              "</enable_internet><enable_update>1</enable_update></lastinternet></Conf_Settings>");
    start();
    EXPECT_TRUE(Conf_Dir.empty());
    EXPECT_EQ(main().L_Name_Conf->text().toStdString(), T(9));
    EXPECT_TRUE(main().Timer_Update->isActive());
    main().Btn_Click("Btn_Prm_Gen");
    EXPECT_EQ(ui.last(), T(18));
    main().close();
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<projectname>Gone</projectname>"), std::string::npos);
}

TEST_F(AppFixture, LanguageChangeKeepsTheConfigurationName) {
    std::filesystem::create_directories(dir / "LANGUAGE");
    dir.write("LANGUAGE/Italiano.lng", "STR11 =\xB6" "Configurazione aperta : \xB6\nSTR15 =Nuova Configurazione\n");
    start();
    ASSERT_EQ(Create_Configuration("Linea"), "");
    Language_Name = "Italiano";
    Load_Language();
    main().Change_Language();
    EXPECT_EQ(main().button("Btn_New")->text().toStdString(), "Nuova Configurazione");
    EXPECT_EQ(main().L_Name_Conf->text().toStdString(), "Configurazione aperta : ");
    EXPECT_EQ(main().L_Name_Conf_L2->text().toStdString(), "Linea");
}
