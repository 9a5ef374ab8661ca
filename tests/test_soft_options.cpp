/*
 * Drives the options dialog through its public fields and click handlers, with no real window. A
 * test typically fills a temporary directory with language files, calls FormShow to bring the
 * globals and files into the dialog, clicks, and then reads the fields back. Edits stay in the
 * dialog until Btn_OKClick writes them to globals such as Language_Name and Enable_Internet. Those
 * globals and the update timer outlive a single test, so the fixture resets them. A click that
 * asks a question needs its reply queued in ui.answers beforehand.
 */
#include "shell/SoftOptions.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/VersionCheck.h"
#include "support/FakeUi.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvk;
using namespace tvk::test;

namespace {

struct Options : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    SoftOptions dlg;
    int changes = 0;

    void SetUp() override {
        // The reset runs first so that it cannot undo the directory, language and texts set after
        // it.
        Reset_Shared_State();
        Update_Timer().Reset();
        Language_Dir = dir.path();
        Language_Name = "English";
        Load_Default_Texts();
        // Capturing this is sound because dlg is a member of the same fixture and cannot outlive
        // the counter.
        dlg.Change_Language = [this] { ++changes; };
    }
    // The timer is shared by the process, and a test that ends with it enabled would otherwise
    // pass that state on.
    void TearDown() override { Update_Timer().Reset(); }

    // Language files L01.lng, L02.lng ... (each sets text 300 to its own name).
    void make_languages(int count) {
        for (int i = 1; i <= count; ++i) {
            // The zero padding makes text order equal number order up to 99: L07 sorts before L13,
            // whereas L7 would sort after it.
            const std::string name = (i < 10 ? "L0" : "L") + std::to_string(i);
            dir.write(name + ".lng", "STR300 =" + name + " options\n");
        }
    }
    int visible_slots() const {
        int n = 0;
        for (const auto& s : dlg.Slots) n += s.visible;
        return n;
    }
};

}  // namespace

TEST_F(Options, LanguagePagesHoldSixSlotsEach) {
    const struct {
        int files;
        std::vector<int> slots_per_page;   // visible slots on pages 1, 2, ...
    } cases[] = {{1, {1}}, {6, {6}}, {7, {6, 1}}, {13, {6, 6, 1}}};
    for (const auto& c : cases) {
        // Files left from the previous case would be counted too, so the directory is emptied.
        // remove_all also deletes the directory itself, hence the create call.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        make_languages(c.files);
        dlg.FormShow();
        const int pages = static_cast<int>(c.slots_per_page.size());
        ASSERT_EQ(dlg.Page_Count(), pages) << c.files;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE("files " + std::to_string(c.files) + " page " + std::to_string(page));
            EXPECT_EQ(dlg.Show_Page, page);
            EXPECT_EQ(dlg.L_Page_Lang, "Page " + std::to_string(page) + " / " + std::to_string(pages));
            EXPECT_EQ(visible_slots(), c.slots_per_page[page - 1]);
            EXPECT_EQ(dlg.Btn_Prev_Visible, page > 1);
            EXPECT_EQ(dlg.Btn_Next_Visible, page < pages);
            // Page 3 starts at 6 * 2 + 1 = 13, so its first slot must be L13; page 2 starts at
            // L07.
            const int first = 6 * (page - 1) + 1;
            EXPECT_EQ(dlg.Slots[0].name, (first < 10 ? "L0" : "L") + std::to_string(first));
            // The last pass clicks Next while already on the last page, which sets up the check
            // after the loop.
            dlg.Btn_NextClick(true);
        }
        EXPECT_EQ(dlg.Show_Page, pages);   // Next on the last page stays there
        dlg.Btn_NextClick(false);
        EXPECT_EQ(dlg.Show_Page, pages > 1 ? pages - 1 : 1);
    }
}

TEST_F(Options, NoLanguageFileLeavesNothingToClick) {
    dlg.FormShow();
    EXPECT_EQ(dlg.Page_Count(), 0);
    EXPECT_EQ(visible_slots(), 0);
    EXPECT_FALSE(dlg.Btn_Prev_Visible);
    EXPECT_FALSE(dlg.Btn_Next_Visible);
    EXPECT_EQ(dlg.L_Page_Lang, "Page 0 / 0");
    EXPECT_FALSE(dlg.LangClick(1));
    dlg.Btn_NextClick(true);
    // The page number stays at 1 even though the label reads 0 / 0, so it never drops below the
    // first page.
    EXPECT_EQ(dlg.Show_Page, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(Options, OnlyWritableLngFilesAreListedSortedWithoutRegardToCase) {
    dir.write("deutsch.lng", "");
    dir.write("English.lng", "");
    dir.write("Italiano.lng", "");
    dir.write("Notes.txt", "");
    dir.write("Flag.bmp", "");
    dir.write(".lng", "");
    std::filesystem::create_directories(dir / "Folder.lng");
    const auto ro = dir.write("Locked.lng", "");
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::filesystem::create_symlink(dir / "English.lng", dir / "Link.lng");
    // Byte order would put the capitals before deutsch. The other extensions, the bare .lng, the
    // folder, the read-only file and the link must all be absent.
    EXPECT_EQ(List_Language_Files(dir.path()), (std::vector<std::string>{"deutsch.lng", "English.lng", "Italiano.lng"}));
    EXPECT_TRUE(List_Language_Files(dir / "missing").empty());
}

TEST_F(Options, FlagIsTheLanguagesPictureElseTheDefaultElseNone) {
    make_languages(3);
    dir.write("L01.bmp", "own");
    dlg.FormShow();
    EXPECT_EQ(dlg.Slots[0].flags, (std::vector<Path>{dir / "L01.bmp"}));
    EXPECT_TRUE(dlg.Slots[1].flags.empty());
    dir.write("DefaultFlag.bmp", "default");
    dlg.FormShow();
    // The flags are an ordered list of candidate paths: the language's own picture comes first and
    // the default follows it. Only paths are compared, so the files need not hold real images.
    EXPECT_EQ(dlg.Slots[0].flags, (std::vector<Path>{dir / "L01.bmp", dir / "DefaultFlag.bmp"}));
    EXPECT_EQ(dlg.Slots[2].flags, (std::vector<Path>{dir / "DefaultFlag.bmp"}));
}

TEST_F(Options, DecliningTheQuestionChangesNothing) {
    dir.write("Italiano.lng", "STR300 =Opzioni\n");
    dlg.FormShow();
    EXPECT_EQ(dlg.L_Sel_Lang, "Selected Language : English");
    // This is a full copy, so a change to any text after the click would show up.
    const auto before = Lang_Texts;
    ui.answers.push_back(Answer::No);
    EXPECT_FALSE(dlg.LangClick(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(Lang_Texts, before);
    EXPECT_EQ(dlg.Language_In_Use, "English");
    EXPECT_EQ(changes, 0);
}

TEST_F(Options, ConfirmingChangesTheTextsAtOnceButCommitsOnlyOnOk) {
    // The \xB6 marks enclose the value and are not part of it; they keep the space after the
    // colon, giving "Lingua : Italiano". A hex escape runs on through following hex digits, so a
    // text starting with A to F would need a split literal.
    dir.write("Italiano.lng", "STR300 =Opzioni\nSTR304 =\xB6Lingua : \xB6\n");
    dlg.FormShow();
    ui.answers.push_back(Answer::Yes);
    EXPECT_TRUE(dlg.LangClick(1));
    EXPECT_EQ(T(300), "Opzioni");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dlg.Language_In_Use, "Italiano");
    EXPECT_EQ(dlg.L_Sel_Lang, "Lingua : Italiano");
    // The click changes only the dialog's language and the loaded texts; the global name waits for
    // OK.
    EXPECT_EQ(Language_Name, "English");
    dlg.FormShow();   // shown again without OK: the committed language comes back
    EXPECT_EQ(dlg.Language_In_Use, "English");
    // The dialog is back on English, so choosing Italiano asks again and needs another reply.
    ui.answers.push_back(Answer::Yes);
    dlg.LangClick(1);
    dlg.Btn_OKClick();
    EXPECT_EQ(Language_Name, "Italiano");
}

TEST_F(Options, AClickBeyondTheLanguagesOfThePageIsIgnored) {
    make_languages(7);
    dlg.FormShow();
    dlg.Btn_NextClick(true);
    // Page 2 of seven languages holds L07 alone, so slot 2 is empty, while 0 and 7 lie outside the
    // six slots.
    EXPECT_FALSE(dlg.LangClick(2));
    EXPECT_FALSE(dlg.LangClick(0));
    EXPECT_FALSE(dlg.LangClick(7));
    EXPECT_TRUE(ui.messages.empty());
    ui.answers.push_back(Answer::No);
    dlg.LangClick(1);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Slot numbers count within the page: slot 1 on page 2 is language 6 + 1 = 7.
    EXPECT_NE(ui.messages[0].text.find(" to L07?"), std::string::npos);
}

TEST_F(Options, UpdateCheckNeedsBothBoxesAndOkCommitsTheFlags) {
    Enable_Internet = true;
    Enable_Update = true;
    Enable_Jump_Field_Tables = true;
    dlg.FormShow();
    EXPECT_TRUE(dlg.CB_Update_Enabled);
    EXPECT_TRUE(dlg.Btn_Check_Update_Enabled);
    EXPECT_TRUE(dlg.CB_Soft_Set_Jump_Table);
    EXPECT_FALSE(dlg.CB_DoubleClick_Auto_Size);

    dlg.CB_En_Con = false;
    // Assigning a field runs no handler, so the enabled states follow only after this call.
    dlg.Update_CheckBox();
    EXPECT_FALSE(dlg.CB_Update_Enabled);
    EXPECT_FALSE(dlg.Btn_Check_Update_Enabled);
    EXPECT_TRUE(dlg.CB_Update);   // kept while disabled

    dlg.CB_En_Con = true;
    dlg.CB_Update = false;
    dlg.Update_CheckBox();
    EXPECT_TRUE(dlg.CB_Update_Enabled);
    EXPECT_FALSE(dlg.Btn_Check_Update_Enabled);

    dlg.CB_En_Con = false;
    dlg.CB_Update = true;
    dlg.CB_DoubleClick_Auto_Size = true;
    // OK stores both boxes as they stand, but the timer needs both: with the connection off it
    // stays disabled although Enable_Update is true.
    dlg.Btn_OKClick();
    EXPECT_FALSE(Enable_Internet);
    EXPECT_TRUE(Enable_Update);
    EXPECT_TRUE(Double_Click_Auto_Size);
    EXPECT_FALSE(Update_Timer().Enabled());

    dlg.CB_En_Con = true;
    dlg.Btn_OKClick();
    EXPECT_TRUE(Update_Timer().Enabled());
}

TEST_F(Options, CheckAtOnceShowsTheLinkOrNoUpdate) {
    // The host is global and is put back at the end. The checks in between are EXPECTs, which
    // carry on after a failure; a failing ASSERT would return before the restore.
    const std::string savedHost = Version_Check_Host;
    {
        // Version 1.001 counts as newer than the running program, while the 1.000 served further
        // down does not.
        LocalHttpServer server({200, "VER. 1.001"});
        Version_Check_Host = server.base_url();
        dlg.FormShow();
        EXPECT_FALSE(dlg.LL_Check_Update_Visible);
        dlg.Btn_Check_UpdateClick();
        EXPECT_TRUE(dlg.LL_Check_Update_Visible);
        EXPECT_TRUE(dlg.LL_Check_Update_Is_Link);
        EXPECT_EQ(dlg.LL_Check_Update_Caption, "<a href=\"" + server.base_url() +
                                                   "Home/download/download.asp#QM24124\">New Version Available. "
                                                   "Click Here for more Details</a>");
    }
    {
        LocalHttpServer server({200, "VER. 1.000"});
        Version_Check_Host = server.base_url();
        // The dialog is not shown again before this second check, so the result must replace the
        // earlier link and caption.
        dlg.Btn_Check_UpdateClick();
        EXPECT_FALSE(dlg.LL_Check_Update_Is_Link);
        EXPECT_EQ(dlg.LL_Check_Update_Caption, "No Update Available");
        // Showing the dialog again hides the previous result.
        dlg.FormShow();
        EXPECT_FALSE(dlg.LL_Check_Update_Visible);
    }
    Version_Check_Host = savedHost;
}
