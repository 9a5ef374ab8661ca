#pragma once
// The options dialog without its window: the language pages over the language files found,
// the language change, the connection and table check boxes and their commit by OK.
#include "shell/UComon.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tvk {

// The language files of a folder, by file name with extension, sorted without regard to case:
// regular files named "<name>.lng" that are writable by their owner (read-only ones are left
// out, as are links, folders and names that are not a safe single path component).
std::vector<std::string> List_Language_Files(const Path& dir);

// The name of a language from its file name: without the ".lng" at its end.
std::string Language_Of_File(const std::string& fileName);

// One slot of a language page: a flag picture and the language's name.
struct Language_Slot {
    bool visible = true;            // picture and label
    std::string name;               // caption of the label
    std::vector<Path> flags;        // flag pictures present, in order of preference; none: no picture
};

class SoftOptions {
public:
    static constexpr int Slots_Per_Page = 6;

    int Show_Page = 1;                       // the language page shown, from 1
    std::vector<std::string> SL_Languages;   // file names of the language files found
    std::string Language_In_Use;             // the language chosen here, committed by OK

    // What the language page shows.
    std::string L_Sel_Lang;
    std::string L_Page_Lang;
    bool Btn_Prev_Visible = false;
    bool Btn_Next_Visible = true;
    std::array<Language_Slot, Slots_Per_Page> Slots;

    // The check boxes (checked) and the controls whose enabled state follows them.
    bool CB_En_Con = false;
    bool CB_Update = false;
    bool CB_Soft_Set_Jump_Table = false;
    bool CB_DoubleClick_Auto_Size = false;
    bool CB_Update_Enabled = true;
    bool Btn_Check_Update_Enabled = true;

    // The answer of the immediate version check.
    bool LL_Check_Update_Visible = false;
    bool LL_Check_Update_Is_Link = false;
    std::string LL_Check_Update_Caption;

    // Re-applies the texts of every window after a language change (the main window's).
    std::function<void()> Change_Language;

    // The texts of the language page as at creation: text 304 alone and page 1 of 1.
    void Set_Lang();
    // Takes the committed language and flags, lists the language files, shows page 1.
    void FormShow();
    void Create_Lang_List();
    int Page_Count() const;
    void Update_Lang_Page(int Num_Page);
    // The page buttons: next = true for Btn_Next, false for Btn_Prev.
    void Btn_NextClick(bool next);
    // A click on the flag or the name of slot (1-6): asks, then changes the language of every
    // window at once. Returns whether the language was changed.
    bool LangClick(int slot);
    void Update_CheckBox();
    void Btn_Check_UpdateClick();
    // Commits the language and the flags to the shared state and sets the version-check timer.
    void Btn_OKClick();

private:
    std::string page_label(int page, int pages) const;
};

}  // namespace tvk
