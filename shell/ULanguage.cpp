#include "shell/ULanguage.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/Names.h"
#include "platform/UiServices.h"
#include "shell/UComon.h"

#include <cstddef>

namespace tvk {

extern const unsigned char Builtin_Texts_Data[];
extern const std::size_t Builtin_Texts_Size;

std::vector<std::string> Lang_Texts;
int Max_Lang_Index = 5500;

namespace {

const std::string Pilcrow = "\xC2\xB6";
constexpr std::size_t Max_Language_File = 4u * 1024u * 1024u;

bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trim_ctl(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view trim_blanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// One line, read in place: only the text that is kept is copied.
void parse_line(std::string_view raw, int maxIndex, std::vector<std::string>& texts) {
    const std::string_view line = trim_ctl(raw);
    if (line.substr(0, 3) != "STR") return;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq < 4) return;
    // The one separator character before "=" is never part of the index.
    const std::string indexText(trim_blanks(line.substr(3, eq - 1 - 3)));
    int index;
    if (!Try_Str_To_Int(indexText, index)) return;
    if (index < 0 || index >= maxIndex) return;
    std::string_view text = trim_ctl(line.substr(eq + 1));
    if (text.empty()) return;
    size_t comment = text.find("/#/");
    if (comment != std::string_view::npos) {
        text = trim_blanks(text.substr(0, comment));
        if (text.empty()) return;
    }
    // A leading pilcrow is dropped; the text ends before the next one, wherever it stands.
    if (text.substr(0, Pilcrow.size()) == Pilcrow) text.remove_prefix(Pilcrow.size());
    size_t end = text.find(Pilcrow);
    if (end != std::string_view::npos) text = text.substr(0, end);
    texts[static_cast<size_t>(index)].assign(text);
}

// The built-in texts as a language file decodes them, decoded once.
const std::string& builtin_text() {
    static const std::string text =
        decode_text_file(std::string_view(reinterpret_cast<const char*>(Builtin_Texts_Data), Builtin_Texts_Size));
    return text;
}

}  // namespace

const std::string& T(int i) {
    static const std::string empty;
    if (i < 0 || static_cast<size_t>(i) >= Lang_Texts.size()) return empty;
    return Lang_Texts[static_cast<size_t>(i)];
}

void Parse_Language_Text(const std::string& utf8, int maxIndex, std::vector<std::string>& texts) {
    size_t pos = 0;
    const size_t n = utf8.size();
    const std::string_view all(utf8);
    while (pos < n) {
        size_t end = utf8.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = n;
        parse_line(all.substr(pos, end - pos), maxIndex, texts);
        pos = end;
        if (pos < n && utf8[pos] == '\r') ++pos;
        if (pos < n && utf8[pos] == '\n') ++pos;
    }
}

void Load_Default_Texts() {
    Lang_Texts.assign(Lang_Text_Count, " ");
    // The built-in table is a language file (UTF-8 with its byte-order mark) compiled in.
    Parse_Language_Text(builtin_text(), Lang_Text_Count, Lang_Texts);
    Max_Lang_Index = 5500;
}

namespace {

std::string read_language_file(const std::filesystem::path& path) {
    return decode_text_file(read_file_bounded(path, Max_Language_File));
}

void parse_over_texts(const std::string& text) {
    if (Lang_Texts.size() < static_cast<size_t>(Lang_Text_Count)) Lang_Texts.resize(Lang_Text_Count, " ");
    Parse_Language_Text(text, Max_Lang_Index, Lang_Texts);
}

}  // namespace

void Load_Language_File(const std::filesystem::path& path) { parse_over_texts(read_language_file(path)); }

void Load_Language() {
    Load_Default_Texts();
    auto load = [](const std::filesystem::path& p) {
        try {
            // The English file beside the program is the built-in table again: read over the
            // texts it gave, it would change none of them.
            const std::string text = read_language_file(p);
            if (text != builtin_text()) parse_over_texts(text);
        } catch (const Error& e) {
            Load_Default_Texts();
            show_framework_error(e.what());
        }
    };
    std::error_code ec;
    std::filesystem::path file = Language_Dir / (Language_Name + ".lng");
    if (check_path_component(Language_Name).empty() && std::filesystem::exists(file, ec)) {
        load(file);
        return;
    }
    Language_Name = "English";
    std::filesystem::path english = Language_Dir / "English.lng";
    if (std::filesystem::exists(english, ec)) load(english);
}

}  // namespace tvk
