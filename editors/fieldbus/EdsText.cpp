#include "editors/fieldbus/EdsText.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "shell/UComon.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tvk::enip {

namespace {

std::string_view trim_view(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && Is_Blank(s[b])) ++b;
    while (e > b && Is_Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool keyword_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// True when the line is "word = ...": a keyword, optional blanks and then "=".
bool is_key_line(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && keyword_char(line[i])) ++i;
    if (i == 0) return false;
    while (i < line.size() && Is_Blank(line[i])) ++i;
    return i < line.size() && line[i] == '=';
}

// Length of the run of characters up to the first quote, "$" or ";".
size_t ordinary_run(std::string_view s) {
    static const auto stops = [] {
        std::array<bool, 256> t{};
        t['"'] = t['$'] = t[';'] = true;
        return t;
    }();
    size_t j = 0;
#ifdef __SSE2__
    // Sixteen characters at a time.
    const __m128i quote = _mm_set1_epi8('"'), dollar = _mm_set1_epi8('$'), semi = _mm_set1_epi8(';');
    for (; j + 16 <= s.size(); j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + j));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, dollar)),
                                         _mm_cmpeq_epi8(v, semi));
        if (const int mask = _mm_movemask_epi8(hit)) return j + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (j < s.size() && !stops[static_cast<unsigned char>(s[j])]) ++j;
    return j;
}

class Tokenizer {
public:
    // values holds the values that are not one piece of the text, in chunks that never move
    // (a chunk is never filled beyond its room), so their views stay valid.
    Tokenizer(std::vector<EdsSection>& out, std::vector<EdsEntry>& entries, std::deque<std::string>& values)
        : out_(out), entries_(entries), store_(values) {
        store_.emplace_back().reserve(Chunk_Size);
    }

    void line(std::string_view raw, int number) {
        std::string_view s = trim_view(raw);
        lineNo_ = number;
        // A quote left open by a broken entry does not swallow what follows it: a line that is
        // a header and nothing else, or that starts a new entry, ends it.
        const bool openQuote = inEntry_ && inQuote_;
        if (!s.empty() && s.front() == '[' && s.find(']') != std::string_view::npos && (!openQuote || s.back() == ']')) {
            finish(false);
            size_t close = s.find(']');
            EdsSection sec;
            sec.name = std::string(trim_view(s.substr(1, close - 1)));
            sec.first_ = entries_.size();
            out_.push_back(std::move(sec));
            return;
        }
        if (inEntry_ && is_key_line(s)) finish(false);
        size_t i = 0;
        while (i < s.size()) {
            if (!inEntry_) {
                i = start_entry(s, i);
                continue;
            }
            if (inQuote_) {
                // Up to and with the closing quote in one piece.
                const size_t q = s.find('"', i);
                const size_t stop = q == std::string_view::npos ? s.size() : q + 1;
                add(s.data() + i, stop - i);
                i = stop;
                if (q != std::string_view::npos) {
                    inQuote_ = false;
                    pendingClose_ = true;
                    gapLen_ = 0;
                }
                continue;
            }
            if (!pendingClose_) {
                // A run of ordinary characters in one piece.
                const size_t j = i + ordinary_run(s.substr(i));
                size_t e = j;
                if (j == s.size() || s[j] == '$')  // blanks before a comment or the line's end are dropped
                    while (e > i && Is_Blank(s[e - 1])) --e;
                add(s.data() + i, e - i);
                i = j;
                if (i == s.size()) break;
            }
            const char c = s[i];
            if (pendingClose_ && Is_Blank(c)) {
                if (gapLen_++ == 0) gapAt_ = s.data() + i;
                ++i;
                continue;
            }
            if (c == '$') break;  // a comment to the end of the line
            if (pendingClose_ && c == '"') {
                // "abc" "def" is the one string "abcdef": drop the closing quote and go on inside.
                pop();
                pendingClose_ = false;
                inQuote_ = true;
                ++i;
                continue;
            }
            flush_gap();
            if (c == ';') {
                finish(true);
                ++i;
                continue;
            }
            if (c == '"') inQuote_ = true;
            add(s.data() + i, 1);
            ++i;
        }
        // Blanks before a comment or the line's end are no part of the entry.
        if (inEntry_ && !inQuote_ && !pendingClose_)
            while (value_size() > 0 && Is_Blank(last())) pop();
    }

    void end() { finish(false); }

private:
    std::vector<EdsSection>& out_;
    std::vector<EdsEntry>& entries_;
    EdsEntry cur_;
    static constexpr size_t Chunk_Size = 64 * 1024;
    std::deque<std::string>& store_;   // the copied values; the current one is collected at the end of the last chunk
    // The current value while it is one piece of the text (nothing copied): [at_, end_).
    // Its first piece that does not follow on copies it into the store.
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    bool copied_ = false;
    size_t valueStart_ = 0;
    bool inEntry_ = false;
    bool inQuote_ = false;
    bool pendingClose_ = false;  // the last thing seen was a closing quote
    const char* gapAt_ = nullptr;   // blanks after that quote, held back (they follow it)
    size_t gapLen_ = 0;
    int lineNo_ = 0;

    // The pieces of the current value, in order (n characters of the text from p).
    void add(const char* p, size_t n) {
        if (n == 0) return;
        if (!copied_) {
            if (at_ == end_) {
                at_ = p;
                end_ = p + n;
                return;
            }
            if (p == end_) {
                end_ += n;
                return;
            }
            copied_ = true;
            const std::string_view piece(at_, static_cast<size_t>(end_ - at_));
            make_room(piece.size() + n);
            buf().append(piece);
        } else {
            make_room(n);
        }
        buf().append(p, n);
    }
    std::string& buf() const { return store_.back(); }
    // Room for n more characters of the current value: else it moves to a chunk of its own.
    void make_room(size_t n) {
        std::string& b = buf();
        if (b.size() + n <= b.capacity()) return;
        std::string next;
        next.reserve(std::max(Chunk_Size, 2 * (b.size() - valueStart_ + n)));
        next.append(b, valueStart_);
        b.resize(valueStart_);
        store_.push_back(std::move(next));
        valueStart_ = 0;
    }
    size_t value_size() const { return copied_ ? buf().size() - valueStart_ : static_cast<size_t>(end_ - at_); }
    char last() const { return copied_ ? buf().back() : end_[-1]; }
    void pop() {
        if (copied_) buf().pop_back();
        else --end_;
    }

    void flush_gap() {
        if (!pendingClose_) return;
        add(gapAt_, gapLen_);
        gapLen_ = 0;
        pendingClose_ = false;
    }

    // Looks for "key =" from position i; returns where the scan goes on.
    size_t start_entry(std::string_view s, size_t i) {
        std::string_view rest = trim_view(s.substr(i));
        if (rest.empty() || rest.front() == '$') return s.size();
        size_t eq = rest.find('=');
        size_t quote = rest.find('"');
        if (eq == std::string_view::npos || (quote != std::string_view::npos && quote < eq)) {
            // No key on this piece of line: skip it up to its end or its ";".
            size_t semi = rest.find(';');
            return semi == std::string_view::npos ? s.size() : s.size() - rest.size() + semi + 1;
        }
        cur_ = EdsEntry{};
        valueStart_ = buf().size();
        at_ = end_ = nullptr;
        copied_ = false;
        cur_.key = trim_view(rest.substr(0, eq));
        cur_.line = lineNo_;
        inEntry_ = true;
        inQuote_ = false;
        pendingClose_ = false;
        gapLen_ = 0;
        size_t after = s.size() - rest.size() + eq + 1;
        while (after < s.size() && Is_Blank(s[after])) ++after;
        return after;
    }

    void finish(bool terminated) {
        if (!inEntry_) return;
        inEntry_ = false;
        inQuote_ = false;
        pendingClose_ = false;
        gapLen_ = 0;
        if (out_.empty()) {  // entries before the first header belong to no section
            buf().resize(valueStart_);
            at_ = end_ = nullptr;
            return;
        }
        cur_.value = trim_view(copied_ ? std::string_view(buf()).substr(valueStart_)
                                       : std::string_view(at_, static_cast<size_t>(end_ - at_)));
        cur_.terminated = terminated;
        entries_.push_back(cur_);
        ++out_.back().count_;
        cur_ = EdsEntry{};
    }
};

}  // namespace

namespace {

std::uint32_t key_hash(std::string_view key) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

void EdsSection::build_index() {
    size_t size = 16;
    while (size < entries.size() * 2) size *= 2;
    slots_.assign(size, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t s = key_hash(entries[i].key) & (size - 1);
        while (slots_[s] && entries[slots_[s] - 1].key != entries[i].key) s = (s + 1) & (size - 1);
        if (!slots_[s]) slots_[s] = static_cast<std::uint32_t>(i + 1);  // the first entry of a key wins
    }
}

const EdsEntry* EdsSection::find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t s = key_hash(key) & mask; slots_[s]; s = (s + 1) & mask)
        if (entries[slots_[s] - 1].key == key) return &entries[slots_[s] - 1];
    return nullptr;
}

void EdsFile::clear() {
    sections_.clear();
    entries_.clear();
    values_.clear();
    text_.clear();
}

void EdsFile::parse(std::string text) {
    clear();
    text_ = std::move(text);
    const std::string_view view(text_);
    // About one entry per ";": room for them at once.
    size_t semicolons = 0;
    for (const char* p = view.data(), *e = p + view.size(); (p = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(e - p)))); ++p)
        ++semicolons;
    entries_.reserve(semicolons + 16);
    Tokenizer t(sections_, entries_, values_);
    // Lines end at LF (a CR before it dropped), or at CR in a file without any LF.
    const char* const base = view.data();
    const char eol = std::memchr(base, '\n', view.size()) ? '\n' : '\r';
    size_t pos = 0;
    int number = 1;
    while (pos < view.size()) {
        const void* at = std::memchr(base + pos, eol, view.size() - pos);
        const size_t end = at ? static_cast<size_t>(static_cast<const char*>(at) - base) : view.size();
        size_t len = end - pos;
        if (len > 0 && base[pos + len - 1] == '\r') --len;
        t.line(view.substr(pos, len), number++);
        pos = end + 1;
    }
    t.end();
    for (auto& sec : sections_) {
        sec.entries = std::span<const EdsEntry>(entries_.data() + sec.first_, sec.count_);
        sec.build_index();
    }
}

const EdsSection* EdsFile::section(std::string_view name) const {
    for (const auto& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

EdsLoad load_eds(const std::filesystem::path& path, EdsFile& file) {
    file.clear();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return EdsLoad::Missing;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > Max_EDS_File_Size) return EdsLoad::TooLarge;
    std::string bytes;
    try {
        bytes = read_file_bounded(path, Max_EDS_File_Size);
    } catch (const std::exception&) {
        return EdsLoad::Unreadable;
    }
    file.parse(decode_outside_text(std::move(bytes)));
    return EdsLoad::Read;
}

std::string Real_To_Str(double value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

std::string Real_To_Display(double value, char sep) {
    std::string s = Real_To_Str(value);
    for (auto& c : s)
        if (c == '.') c = sep;
    return s;
}

}  // namespace tvk::enip
