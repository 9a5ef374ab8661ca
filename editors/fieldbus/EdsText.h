#pragma once
// The text form of EtherNet/IP EDS files: sections in brackets, entries "key = value;" that may
// run over several lines. One tokenizer serves the connection picker and the target
// configuration, so both see the same entries:
// - an entry runs from its "=" to the first ";" outside double quotes;
// - "$" starts a comment only outside double quotes;
// - quoted pieces that follow each other ("abc" "def", also across lines) are one string;
// - lines end at CR LF or LF (or CR, in a file without LF); each line is trimmed and the
//   lines of an entry are joined without separator;
// - a line that begins, outside quotes, with "[" and holds "]" is a section header; a line that
//   is nothing but "[...]" is one also where a broken entry left a quote open;
// - a line "word = ..." inside an entry that never got its ";" starts the next entry, also
//   where that entry left a quote open (a quoted string never runs over a key line).
// Sections and entries are indexed once, so a look-up does not rescan the file.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvk::enip {

// A blank of the EDS text form: the space or a control character (what Trim drops). Blanks
// outside quotes carry no meaning.
inline bool Is_Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Keys and values are views into their file's own text, valid as long as the file is.
struct EdsEntry {
    std::string_view key;     // the text before "=", trimmed
    std::string_view value;   // the text after "=", trimmed, up to the ";" (not included)
    bool terminated = false;  // the entry ended with its ";"
    int line = 0;             // 1-based line of the key
};

struct EdsSection {
    std::string name;         // the text between the brackets, trimmed
    std::span<const EdsEntry> entries;
    // The first entry of a key (exact spelling), or nullptr.
    const EdsEntry* find(std::string_view key) const;

private:
    friend class EdsFile;
    // An open-addressing table over the entries' keys (entry index + 1; 0: free), built once the
    // entries are complete: no allocation per entry.
    std::vector<std::uint32_t> slots_;
    void build_index();

public:
    // Where its entries stand among the file's (the reader's bookkeeping).
    size_t first_ = 0;
    size_t count_ = 0;
};

class EdsFile {
public:
    EdsFile() = default;
    // The entries look into the file's own buffers: a file stays where it was made.
    EdsFile(const EdsFile&) = delete;
    EdsFile& operator=(const EdsFile&) = delete;

    // Splits a decoded text (UTF-8) into its sections and entries.
    void parse(std::string text);
    void clear();
    // The first section of that name (exact spelling), or nullptr.
    const EdsSection* section(std::string_view name) const;
    const std::vector<EdsSection>& sections() const { return sections_; }

private:
    std::string text_;        // the file's text; the keys look into it
    std::deque<std::string> values_;   // the values that are not one piece of the text, in chunks
    std::vector<EdsEntry> entries_;   // of all sections, in file order
    std::vector<EdsSection> sections_;
};

// The largest EDS file that is read.
inline constexpr std::size_t Max_EDS_File_Size = 16u * 1024u * 1024u;

enum class EdsLoad { Read, Missing, TooLarge, Unreadable };

// Reads and parses an EDS file (bounded; decoded by decode_outside_text).
EdsLoad load_eds(const std::filesystem::path& path, EdsFile& file);

// The shortest text that reads back as the same double, with "." as separator.
std::string Real_To_Str(double value);
// The same with sep as decimal separator, as the windows show reals.
std::string Real_To_Display(double value, char sep);

}  // namespace tvk::enip
