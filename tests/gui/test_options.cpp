/*
 * Checks the options dialog, the language switch, the timed update check and the about box against
 * real files in the test folder and a local HTTP server. Files that start() or a show has to read
 * are written before it; the tests then act as the user and compare labels, globals and
 * Tarvolin.xml. The options dialog is worked from inside the onShow hook, while the main window's
 * click is still being handled. A language click re-texts the windows at once, but the setting
 * itself waits for OK.
 */
#include "AppFixture.h"

#include "shell/ULanguage.h"
#include "shell/VersionCheck.h"
#include "shell/WebLinks.h"
#include "shell/ui/FormsAll.h"
#include "support/LocalHttpServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace tvk;
using namespace tvk::test;

namespace {

// Version_Check_Host and the update timer's clock are global and outlive a test. The host is saved
// when the fixture is constructed, before a test can change it.
struct OptionsWindow : AppFixture {
    std::string savedHost = Version_Check_Host;
    void TearDown() override {
        AppFixture::TearDown();
        // The clock set by the timer test refers to a local variable of that test, so it must not
        // stay in place for the next one.
        Update_Timer().Set_Clock({});
        Version_Check_Host = savedHost;
    }
    TFSoftOptions& opts() { return *forms().FSoftOptions; }
    void write_flag(const std::string& name) {
        std::filesystem::create_directories(dir / "LANGUAGE");
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(Qt::red);
        // ASSERT leaves only this helper; the failure is recorded but the calling test goes on.
        ASSERT_TRUE(img.save(QString::fromStdString((dir / "LANGUAGE" / (name + ".bmp")).string()), "BMP"));
    }
    // Opens the options dialog from the main window; what runs inside it, then OK or Cancel.
    int open_options(const std::function<bool(TFSoftOptions&)>& inside) {
        // inside returns true for OK and false for Cancel. The dialog's own result is passed on,
        // so an OK that did not accept would show up as such.
        onShow = [inside](TVKForm* f) {
            auto* o = dynamic_cast<TFSoftOptions*>(f);
            if (!o) return 0;
            if (inside(*o)) o->Btn_OKClick();
            else o->reject();
            return o->result();
        };
        main().Btn_Click("Btn_Opz");
        return opts().result();
    }
};

}  // namespace

TEST_F(OptionsWindow, FlagsShowTheLanguagesPictureTheDefaultOrNothing) {
    dir.write("LANGUAGE/Deutsch.lng", "STR13 =Optionen\n");
    dir.write("LANGUAGE/English.lng", "");
    dir.write("LANGUAGE/Italiano.lng", "");
    // A file that exists but cannot be decoded must be treated like a missing picture.
    dir.write("LANGUAGE/Italiano.bmp", "not a picture");
    write_flag("Deutsch");
    start();
    opts().FormShow();
    EXPECT_EQ(opts().size(), QSize(509, 373));
    EXPECT_EQ(opts().L_Sel_Lang->text().toStdString(), "Selected Language : English");
    EXPECT_EQ(opts().L_L[0]->text().toStdString(), "Deutsch");
    // isHidden reads the widget's own flag; isVisible would be false for all of them while the
    // dialog is not on screen.
    EXPECT_FALSE(opts().I_L[0]->isHidden());
    EXPECT_FALSE(opts().I_L[0]->pixmap().isNull());
    EXPECT_TRUE(opts().I_L[1]->isHidden());          // no picture and no default flag
    EXPECT_FALSE(opts().L_L[1]->isHidden());
    EXPECT_TRUE(opts().I_L[2]->isHidden());          // unreadable picture, no default flag
    // Three languages fill slots 0 to 2 in alphabetical order, so the fourth slot is unused and
    // there is nothing to page through.
    EXPECT_TRUE(opts().L_L[3]->isHidden());
    EXPECT_TRUE(opts().Btn_Prev->isHidden());
    EXPECT_TRUE(opts().Btn_Next->isHidden());

    write_flag("DefaultFlag");
    opts().FormShow();
    EXPECT_FALSE(opts().I_L[1]->isHidden());
    EXPECT_FALSE(opts().I_L[2]->isHidden());         // the default flag stands in
}

TEST_F(OptionsWindow, LanguageChangeRetextsEveryWindowAndCancelKeepsTheSetting) {
    dir.write("LANGUAGE/Italiano.lng", "STR15 =Nuova Configurazione\nSTR302 =Lingua\n");
    start();
    // Queued before the dialog opens, because LangClick runs while open_options is still inside
    // it.
    ui.answers.push_back(Answer::Yes);
    const int result = open_options([](TFSoftOptions& o) {
        o.LangClick(1);
        return false;   // Cancel
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(main().button("Btn_New")->text().toStdString(), "Nuova Configurazione");
    EXPECT_EQ(opts().PC_Options->tabText(0).toStdString(), "Lingua");
    EXPECT_EQ(opts().L_Sel_Lang->text().toStdString(), "Selected Language : Italiano");
    EXPECT_EQ(forms().FAbout->Label6->text().toStdString(), "Software Code : ");
    // The windows already speak Italian here, yet the setting keeps the old name and no settings
    // file is written.
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(std::filesystem::exists(dir / "Tarvolin.xml"));
}

TEST_F(OptionsWindow, OkCommitsWritesTheSettingsAndStartsTheTimer) {
    start();
    EXPECT_FALSE(main().Timer_Update->isActive());
    open_options([](TFSoftOptions& o) {
        // The boxes depend on each other in a chain: CB_En_Con unlocks CB_Update, and the check
        // button needs both ticked.
        EXPECT_FALSE(o.Btn_Check_Update->isEnabled());
        o.CB_En_Con->setChecked(true);
        EXPECT_TRUE(o.CB_Update->isEnabled());
        EXPECT_FALSE(o.Btn_Check_Update->isEnabled());
        o.CB_Update->setChecked(true);
        EXPECT_TRUE(o.Btn_Check_Update->isEnabled());
        o.CB_DoubleClick_Auto_Size->setChecked(true);
        return true;
    });
    EXPECT_TRUE(Enable_Internet && Enable_Update && Double_Click_Auto_Size);
    EXPECT_FALSE(Enable_Jump_Field_Tables);
    EXPECT_TRUE(main().Timer_Update->isActive());
    EXPECT_EQ(Update_Timer().Interval(), 60000);
    // The real clock runs in this test, so part of the minute may already be gone and an exact
    // value would fail at times.
    EXPECT_LE(main().Timer_Update->interval(), 60000);   // the rest of the first minute
    const std::string settings = read_file(dir / "Tarvolin.xml");
    EXPECT_NE(settings.find("<enable_update>1</enable_update>"), std::string::npos);
    EXPECT_NE(settings.find("<Double_Click_Auto_Size>1</Double_Click_Auto_Size>"), std::string::npos);

    open_options([](TFSoftOptions& o) {
        EXPECT_TRUE(o.CB_Update->isChecked());
        o.CB_En_Con->setChecked(false);
        EXPECT_FALSE(o.CB_Update->isEnabled());
        // Switching the connection off locks the update box but keeps its tick. The file therefore
        // still says enable_update 1 while the timer stops, because the timer needs both.
        EXPECT_TRUE(o.CB_Update->isChecked());
        return true;
    });
    EXPECT_FALSE(main().Timer_Update->isActive());
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<enable_update>1</enable_update>"), std::string::npos);
}

TEST_F(OptionsWindow, TimerTickShowsOrHidesTheLinkToTheDownloadPage) {
    dir.write("Tarvolin.xml",
              "<Conf_Settings><lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
              "</lastinternet></Conf_Settings>");
    std::int64_t now = 0;
    // Set before start(), which starts the timer, so the first minute counts from 0 and not from
    // real time.
    Update_Timer().Set_Clock([&now] { return now; });
    start();
    ASSERT_TRUE(main().Timer_Update->isActive());
    {
        // The server offers 1.001 against the program's 1.000, so the link must appear; the second
        // block offers the same 1.000 and the link must go.
        LocalHttpServer server({200, "VER. 1.001"});
        Version_Check_Host = server.base_url();
        now = 30000;
        main().Timer_UpdateTimer();                   // woken early: no check yet
        EXPECT_TRUE(server.requests().empty());
        // The first check is due at 60000, so at 30000 the timer is set for the remaining 30000
        // ms.
        EXPECT_EQ(main().Timer_Update->interval(), 30000);
        now = 60000;
        main().Timer_UpdateTimer();
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_FALSE(main().LL_Update->isHidden());
        EXPECT_NE(main().LL_Update->text().toStdString().find("New Version Available. Click Here for more Details"), std::string::npos);
        // After a check the next one is due in 7200000 ms, two hours, which the second block
        // reaches exactly at 7260000.
        EXPECT_EQ(main().Timer_Update->interval(), 7200000);
        main().LL_UpdateLinkClick();
        ASSERT_EQ(ui.openedUrls.size(), 1u);
        EXPECT_EQ(ui.openedUrls[0], server.base_url() + "Home/download/download.asp#QM24124");
    }
    {
        LocalHttpServer server({200, "VER. 1.000"});
        Version_Check_Host = server.base_url();
        now = 60000 + 7200000;
        main().Timer_UpdateTimer();
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_TRUE(main().LL_Update->isHidden());
    }
}

TEST_F(OptionsWindow, AboutBoxLinksOpenTheHomePageAndStayEnglish) {
    dir.write("LANGUAGE/Italiano.lng", "STR12 =Informazioni\n");
    start();
    TFAbout& about = *forms().FAbout;
    about.FormShow();
    EXPECT_EQ(about.size(), QSize(425, 148));
    EXPECT_EQ(about.Label2->text().toStdString(), "IO-Link Slave / CAN - Converter");
    EXPECT_EQ(about.Label9->text().toStdString(), "QX24124");
    EXPECT_EQ(about.Label10->text().toStdString(), "1.000");
    EXPECT_EQ(about.Label12->text().toStdString(), "PN24124");
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(about.Label4, &click);
    // sendEvent delivers at once and does not take the event over, so one stack object serves both
    // widgets.
    QApplication::sendEvent(about.Image2, &click);
    ASSERT_EQ(ui.openedUrls.size(), 2u);
    EXPECT_EQ(ui.openedUrls[0], ui.openedUrls[1]);
    EXPECT_EQ(ui.openedUrls[0], Web_Site_Host + "HOME/default.asp?frompg=QX24124");

    Language_Name = "Italiano";
    Load_Language();
    main().Change_Language();
    // Proves that the Italian file was loaded, so the English labels below are the about box's own
    // doing and not a failed load.
    EXPECT_EQ(T(12), "Informazioni");
    EXPECT_EQ(about.Label1->text().toStdString(), "Software Tarvolin ");
    EXPECT_EQ(about.Label3->text().toStdString(), "Version :");
}
