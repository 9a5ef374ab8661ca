#pragma once
// The numbered user-interface texts: built-in English, overlaid by the chosen language file.
#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

inline constexpr int Lang_Text_Count = 5600;
extern std::vector<std::string> Lang_Texts;   // UTF-8, always Lang_Text_Count entries once loaded
extern int Max_Lang_Index;                    // a language file may replace texts below it

// The text with index i ("" outside the table).
const std::string& T(int i);

// Parses text in the language-file line form and stores every text whose index is in
// [0, maxIndex) into texts (which must hold at least maxIndex entries).
void Parse_Language_Text(const std::string& utf8, int maxIndex, std::vector<std::string>& texts);

void Load_Default_Texts();
// Overlays Lang_Texts from one language file. Throws Error when the file cannot be read.
void Load_Language_File(const std::filesystem::path& path);
// Built-in texts, then the file of Language_Name, falling back to English. A file that exists
// but cannot be read is reported in the framework's error box; the built-in texts stay.
void Load_Language();

}  // namespace tvk
