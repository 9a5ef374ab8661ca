/*
 * Holds the dialog's choices apart from the shared settings until OK. FormShow copies the shared
 * values in and lists the language files; paging and clicking then work on that list by position.
 * A language click loads the new texts at once, yet the shared Language_Name changes for good in
 * Btn_OKClick alone. OK alters the shared variables and the timer; it does not write the settings
 * file itself.
 */
#include "shell/SoftOptions.h"

#include "platform/Names.h"
#include "platform/UiServices.h"
#include "shell/ULanguage.h"
#include "shell/VersionCheck.h"

#include <algorithm>
#include <filesystem>

namespace tvk {

namespace fs = std::filesystem;

namespace {

constexpr const char* Lng_Ext = ".lng";
constexpr std::size_t Lng_Ext_Len = 4;

bool is_language_file(const fs::directory_entry& e) {
    std::error_code ec;
    // symlink_status looks at the entry itself, not at the target of a link, which is why links
    // fail the regular-file test.
    const fs::file_status st = e.symlink_status(ec);
    if (ec || !fs::is_regular_file(st)) return false;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
    const std::string name = e.path().filename().string();
    // A file called just ".lng" has no language name and is refused by the <=. The comparison
    // respects case, so "Italian.LNG" is not listed.
    if (name.size() <= Lng_Ext_Len || name.compare(name.size() - Lng_Ext_Len, Lng_Ext_Len, Lng_Ext) != 0)
        return false;
    return check_path_component(Language_Of_File(name)).empty();
}

}  // namespace

std::vector<std::string> List_Language_Files(const Path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A folder that cannot be opened gives an empty list instead of an exception.
    if (ec) return files;
    for (const fs::directory_entry& e : it)
        if (is_language_file(e)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end(), less_ignoring_case);
    return files;
}

std::string Language_Of_File(const std::string& fileName) {
    // Cuts four characters without looking at them, so callers pass names known to end in the
    // extension. "English.lng" gives "English"; a shorter name than the extension gives the empty
    // text.
    return fileName.size() >= Lng_Ext_Len ? fileName.substr(0, fileName.size() - Lng_Ext_Len) : std::string();
}

std::string SoftOptions::page_label(int page, int pages) const {
    return T(305) + std::to_string(page) + T(306) + std::to_string(pages);
}

void SoftOptions::Set_Lang() {
    L_Sel_Lang = T(304);
    L_Page_Lang = page_label(1, 1);
}

void SoftOptions::FormShow() {
    // Must come before Create_Lang_List, which puts this name into the caption of the page.
    Language_In_Use = Language_Name;
    Create_Lang_List();
    Update_CheckBox();
    LL_Check_Update_Visible = false;
    CB_En_Con = Enable_Internet;
    CB_Update = Enable_Update;
    CB_Soft_Set_Jump_Table = Enable_Jump_Field_Tables;
    CB_DoubleClick_Auto_Size = Double_Click_Auto_Size;
    // The enabled states follow the check boxes, so they are worked out again now that the boxes
    // hold the shared values.
    Update_CheckBox();
}

void SoftOptions::Create_Lang_List() {
    SL_Languages = List_Language_Files(Language_Dir);
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

int SoftOptions::Page_Count() const {
    // Rounds up: 13 files give (13 + 5) / 6 = 3 pages, and no files give 5 / 6 = 0.
    return static_cast<int>((SL_Languages.size() + Slots_Per_Page - 1) / Slots_Per_Page);
}

void SoftOptions::Update_Lang_Page(int Num_Page) {
    const int pages = Page_Count();
    L_Sel_Lang = T(304) + Language_In_Use;
    if (pages == 0) {
        // No language file: nothing to choose and nowhere to go.
        L_Page_Lang = page_label(0, 0);
        Btn_Prev_Visible = Btn_Next_Visible = false;
        for (Language_Slot& s : Slots) s = Language_Slot{false, {}, {}};
        return;
    }
    L_Page_Lang = page_label(Num_Page, pages);
    Btn_Prev_Visible = Num_Page != 1;
    Btn_Next_Visible = Num_Page != pages;
    const int first = Slots_Per_Page * (Num_Page - 1);
    // With 13 files, page 3 starts at index 12 and has n = 1 filled slot.
    const int n = std::clamp(static_cast<int>(SL_Languages.size()) - first, 0, Slots_Per_Page);
    for (int k = 0; k < Slots_Per_Page; ++k) {
        Language_Slot& s = Slots[k];
        // The first slot stays visible even when no file belongs to it, so LangClick checks the
        // index as well as the visibility. Slots past n keep their old name and pictures.
        s.visible = k == 0 || k < n;
        if (k >= n) continue;
        s.name = Language_Of_File(SL_Languages[first + k]);
        s.flags.clear();
        std::error_code ec;
        for (const Path& p : {Language_Dir / (s.name + ".bmp"), Language_Dir / "DefaultFlag.bmp"})
            if (fs::is_regular_file(p, ec)) s.flags.push_back(p);
    }
}

void SoftOptions::Btn_NextClick(bool next) {
    if (next) {
        // At the first or last page the number stays put and the same page is drawn again.
        if (Page_Count() >= Show_Page + 1) ++Show_Page;
    } else {
        if (Show_Page - 1 > 0) --Show_Page;
    }
    Update_Lang_Page(Show_Page);
}

bool SoftOptions::LangClick(int slot) {
    if (slot < 1 || slot > Slots_Per_Page || !Slots[slot - 1].visible) return false;
    // Slots count from 1 and the list from 0: slot 3 on page 2 is index 6 * 1 + 3 - 1 = 8.
    const std::size_t index = static_cast<std::size_t>(Slots_Per_Page * (Show_Page - 1) + slot - 1);
    if (index >= SL_Languages.size()) return false;
    const std::string name = Language_Of_File(SL_Languages[index]);
    if (!ask_yes_no(T(316) + Language_In_Use + T(317) + name + T(318))) return false;
    Language_In_Use = name;
    // Language_Name carries the new name just while Load_Language runs and then gets its committed
    // value back, so closing without OK leaves the setting as it was.
    const std::string committed = Language_Name;
    Language_Name = name;
    Load_Language();
    Language_Name = committed;
    // An empty std::function throws when called, hence the test.
    if (Change_Language) Change_Language();
    Update_Lang_Page(Show_Page);
    return true;
}

void SoftOptions::Update_CheckBox() {
    CB_Update_Enabled = CB_En_Con;
    // CB_Update keeps its tick while the connection box is off, so both are needed here and again
    // for the timer in Btn_OKClick.
    Btn_Check_Update_Enabled = CB_Update_Enabled && CB_Update;
}

void SoftOptions::Btn_Check_UpdateClick() {
    if (Check_Version()) {
        LL_Check_Update_Caption = Link_Caption(Download_Page_Url(), T(314));
        LL_Check_Update_Is_Link = true;
    } else {
        LL_Check_Update_Caption = T(315);
        LL_Check_Update_Is_Link = false;
    }
    LL_Check_Update_Visible = true;
}

void SoftOptions::Btn_OKClick() {
    Language_Name = Language_In_Use;
    Enable_Internet = CB_En_Con;
    Enable_Update = CB_Update;
    Update_Timer().Set_Enabled(Enable_Internet && Enable_Update);
    Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table;
    Double_Click_Auto_Size = CB_DoubleClick_Auto_Size;
}

}  // namespace tvk
