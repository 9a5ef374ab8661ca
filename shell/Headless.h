#pragma once
// The entries of the headless driver (tools/tvk_headless), which runs a window's check, a
// generator or an importer on a configuration folder without a display. Each window core,
// generator and importer adds itself with one line at namespace scope in its own unit:
//
//   TVK_HEADLESS_CHECK(TFReceiveCAN, Check_Editor<ReceiveCAN_Editor>);   // check TFReceiveCAN
//   TVK_HEADLESS_GENERATE(iodd, Save_IODD_File);                         // generate iodd
//   TVK_HEADLESS_IMPORT(ede, Import_EDE_Lines);                          // import ede
//
// The driver links every unit of tvk_core, so an entry needs nothing else.
#include "shell/RuleEditor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvk::headless {

// Opens the window's core on the open configuration as its showing does, then runs its OK.
// True when OK wrote the file (false: the check, or the write, stopped it).
using Check_Fn = bool (*)();
// The main-window step of a generator: asks its file or folder dialog through ui() and writes
// what it generates through the atomic writer.
using Generate_Fn = void (*)();
// Decodes an outside file into the lines its importer shows. Throws Error when it refuses the file.
using Import_Fn = std::vector<std::string> (*)(const std::filesystem::path& file);

bool Add_Check(const char* window, Check_Fn fn);
bool Add_Generator(const char* kind, Generate_Fn fn);
bool Add_Importer(const char* kind, Import_Fn fn);

// The entry of that name; nullptr when there is none.
Check_Fn Find_Check(const std::string& window);
Generate_Fn Find_Generator(const std::string& kind);
Import_Fn Find_Importer(const std::string& kind);

// The names of the entries, sorted.
std::vector<std::string> Check_Names();
std::vector<std::string> Generator_Names();
std::vector<std::string> Importer_Names();

// The check of a rule editor window: its core, texted as the window's creation does, shown, then OK.
template <class Core>
bool Check_Editor() {
    Core core;
    core.Set_Lang();
    core.Show();
    return core.OK();
}

}  // namespace tvk::headless

#define TVK_HEADLESS_CHECK(window, fn) \
    [[maybe_unused]] static const bool tvk_headless_check_##window = ::tvk::headless::Add_Check(#window, &fn)
#define TVK_HEADLESS_GENERATE(kind, fn) \
    [[maybe_unused]] static const bool tvk_headless_generate_##kind = ::tvk::headless::Add_Generator(#kind, &fn)
#define TVK_HEADLESS_IMPORT(kind, fn) \
    [[maybe_unused]] static const bool tvk_headless_import_##kind = ::tvk::headless::Add_Importer(#kind, &fn)
