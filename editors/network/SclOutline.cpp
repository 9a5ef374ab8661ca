#include "editors/network/SclOutline.h"

#include "platform/Error.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace tvk {

namespace {

// An open element. Its content is checked in runs: the bytes from run_begin on, made of complete
// children and text, parsed as one piece when the next child would make the piece too large.
// While an element is whole (not split) its one run is all its content, and the element is
// parsed with its parent's run; once a run of it is parsed, it is split: its start tag is checked
// alone and its parent's run ends before it.
struct Level {
    std::string_view name;
    std::size_t begin = 0;      // its '<'
    std::size_t content = 0;    // after its start tag
    std::size_t own = 0;        // the memory of its own node and attributes
    std::size_t run_begin = 0;
    std::size_t run_cost = 0;   // the memory of the nodes and attributes of the run
    bool split = false;
};

class Scanner {
public:
    Scanner(std::string& bytes, pugi::xml_encoding enc)
        : p_(bytes.data()), n_(bytes.size()), enc_(enc), per_byte_(enc == pugi::encoding_latin1 ? 2 : 0) {}

    SCL_Outline scan() {
        std::size_t i = skip_bom();
        while (true) {
            const void* lt = i < n_ ? std::memchr(p_ + i, '<', n_ - i) : nullptr;
            const std::size_t at = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - p_) : n_;
            text(i, at);
            if (!lt) break;
            i = at;
            if (i + 1 >= n_) fail(i, "the file ends inside a tag");
            const char c = p_[i + 1];
            if (c == '!') {
                i = skip_bang(i);
            } else if (c == '?') {
                i = find(i + 2, "?>", "a processing instruction is not closed") + 2;
            } else if (c == '/') {
                i = end_tag(i);
            } else {
                i = start_tag(i);
            }
        }
        if (!stack_.empty()) fail(n_, "the file ends inside the element <" + std::string(stack_.back().name) + ">");
        if (!seen_element_) fail(0, "no document element");
        return out_;
    }

private:
    char* p_;
    std::size_t n_;
    pugi::xml_encoding enc_;
    std::size_t per_byte_;   // Latin-1 is converted to UTF-8 in a buffer of up to twice the bytes
    std::vector<Level> stack_;
    bool seen_element_ = false;
    bool recording_ = false;       // inside the SCL root
    SCL_Outline out_;
    SCL_Span* kept_ = nullptr;     // the child of the root being measured
    pugi::xml_document piece_;

    [[noreturn]] void fail(std::size_t at, const std::string& why) const {
        throw Error("The SCL file is not valid XML: " + why + " (at byte " + std::to_string(at) + ")");
    }
    [[noreturn]] void refuse(std::size_t at, const std::string& why) const {
        throw Error("The SCL file is not decoded: " + why + " (at byte " + std::to_string(at) + ")");
    }

    std::size_t skip_bom() const { return n_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0; }

    bool at(std::size_t i, const char* s) const {
        std::size_t len = std::strlen(s);
        return i + len <= n_ && std::memcmp(p_ + i, s, len) == 0;
    }

    std::size_t find(std::size_t from, const char* s, const char* why) const {
        std::string_view hay(p_, n_);
        std::size_t k = from <= n_ ? hay.find(s, from) : std::string_view::npos;
        if (k == std::string_view::npos) fail(from, why);
        return k;
    }

    static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::string_view name_at(std::size_t i) const {
        std::size_t k = i;
        while (k < n_ && !is_space(p_[k]) && p_[k] != '>' && p_[k] != '/' && p_[k] != '<' && p_[k] != '=') ++k;
        return {p_ + i, k - i};
    }

    // Position of the '>' that closes the tag begun before i, quoted values skipped and counted.
    std::size_t tag_close(std::size_t i, std::size_t& attributes) const {
        attributes = 0;
        while (i < n_) {
            const char c = p_[i];
            if (c == '>') return i;
            if (c == '<') fail(i, "'<' inside a tag");
            if (c == '"' || c == '\'') {
                const void* q = std::memchr(p_ + i + 1, c, n_ - i - 1);
                if (!q) break;
                i = static_cast<std::size_t>(static_cast<const char*>(q) - p_);
                ++attributes;
            }
            ++i;
        }
        fail(n_, "a tag is not closed");
    }

    std::size_t skip_bang(std::size_t i) {
        if (at(i, "<!--")) return find(i + 4, "-->", "a comment is not closed") + 3;
        if (at(i, "<![CDATA[")) {
            if (stack_.empty()) fail(i, "a CDATA section outside the document element");
            const std::size_t end = find(i + 9, "]]>", "a CDATA section is not closed") + 3;
            content_node(i, end);
            return end;
        }
        if (!stack_.empty()) fail(i, "a declaration inside an element");
        // <!DOCTYPE ...> with an internal subset in brackets and quoted literals.
        int brackets = 0;
        for (std::size_t k = i + 2; k < n_; ++k) {
            const char c = p_[k];
            if (c == '"' || c == '\'') {
                const void* q = std::memchr(p_ + k + 1, c, n_ - k - 1);
                if (!q) break;
                k = static_cast<std::size_t>(static_cast<const char*>(q) - p_);
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return k + 1;
            }
        }
        fail(i, "a declaration is not closed");
    }

    // Text between tags becomes a node unless it is only white space.
    void text(std::size_t b, std::size_t e) {
        if (stack_.empty() || !recording_) return;
        for (std::size_t k = b; k < e; ++k)
            if (!is_space(p_[k])) return content_node(b, e);
    }

    // A node of the content of the innermost element: text or a CDATA section from b to e.
    void content_node(std::size_t b, std::size_t e) {
        if (kept_) kept_->dom_bytes += XML_Node_Bytes;
        else if (recording_) add_unit(stack_.size() - 1, b, e, XML_Node_Bytes);
    }

    std::size_t end_tag(std::size_t i) {
        std::string_view name = name_at(i + 2);
        std::size_t k = i + 2 + name.size();
        while (k < n_ && is_space(p_[k])) ++k;
        if (k >= n_ || p_[k] != '>') fail(i, "a malformed end tag");
        if (stack_.empty() || stack_.back().name != name)
            fail(i, "the end tag </" + std::string(name) + "> does not match" +
                        (stack_.empty() ? std::string() : " <" + std::string(stack_.back().name) + ">"));
        const Level closed = stack_.back();
        stack_.pop_back();
        element_ended(closed, i, k + 1);
        return k + 1;
    }

    std::size_t start_tag(std::size_t i) {
        std::string_view name = name_at(i + 1);
        if (name.empty()) fail(i, "a tag without a name");
        std::size_t attributes = 0;
        const std::size_t close = tag_close(i + 1 + name.size(), attributes);
        const bool empty = p_[close - 1] == '/';
        if (stack_.size() >= SCL_Max_Nesting) refuse(i, "its elements are nested deeper than " + std::to_string(SCL_Max_Nesting));
        if (attributes > SCL_Max_Attributes) refuse(i, "an element has more than " + std::to_string(SCL_Max_Attributes) + " attributes");
        Level e{name, i, close + 1, XML_Node_Bytes + attributes * XML_Attribute_Bytes, close + 1, 0, false};
        element_started(e);
        if (empty) element_ended(e, close + 1, close + 1);
        else stack_.push_back(e);
        return close + 1;
    }

    void element_started(Level& e) {
        if (stack_.empty()) {
            seen_element_ = true;
            recording_ = !out_.has_root && e.name == "SCL";
            if (!recording_) return;
            out_.has_root = true;
            check_start_tag(e);
            e.split = true;
        } else if (kept_) {
            kept_->dom_bytes += e.own;
        } else if (recording_ && stack_.size() == 1) {
            SCL_Span* span = !out_.ied && e.name == "IED" ? &out_.ied : !out_.templates && e.name == "DataTypeTemplates" ? &out_.templates : nullptr;
            if (!span) return;
            // The root's run ends before a child that is kept, and starts again after it.
            Level& root = stack_.front();
            flush(root.run_begin, e.begin);
            root.run_cost = 0;
            kept_ = span;
            kept_->begin = e.begin;
            kept_->dom_bytes = e.own;
        }
    }

    // e ended with its end tag from tag to end (both its end for an empty element).
    void element_ended(const Level& e, std::size_t tag, std::size_t end) {
        if (!recording_) return;
        if (stack_.empty()) {
            flush(e.run_begin, tag);   // the root's last run
            recording_ = false;
        } else if (kept_ && stack_.size() == 1) {
            kept_->end = end;
            kept_->dom_bytes += per_byte_ * (end - kept_->begin);
            kept_ = nullptr;
            stack_.front().run_begin = end;
        } else if (kept_) {
            return;
        } else if (e.split) {
            flush(e.run_begin, tag);
            Level& parent = stack_.back();
            parent.run_begin = end;
            parent.run_cost = 0;
        } else {
            add_unit(stack_.size() - 1, e.begin, end, e.own + e.run_cost);
        }
    }

    // A complete child or text of the element at index j, from b to e.
    void add_unit(std::size_t j, std::size_t b, std::size_t e, std::size_t cost) {
        Level& l = stack_[j];
        if (l.run_cost > 0 && l.run_cost + cost + per_byte_ * (e - l.run_begin) > SCL_Piece_Bytes) {
            if (!l.split) split(j);
            flush(l.run_begin, b);
            l.run_begin = b;
            l.run_cost = 0;
        }
        l.run_cost += cost;
    }

    // The element at index j and each whole element around it become split, outermost first:
    // the run of the parent up to the element is parsed, and the element's start tag is checked.
    void split(std::size_t j) {
        std::size_t k = j;
        while (k > 0 && !stack_[k - 1].split) --k;
        for (std::size_t m = std::max<std::size_t>(k, 1); m <= j; ++m) {
            Level& parent = stack_[m - 1];
            flush(parent.run_begin, stack_[m].begin);
            parent.run_cost = 0;
            check_start_tag(stack_[m]);
            stack_[m].split = true;
        }
    }

    void flush(std::size_t b, std::size_t e) {
        std::size_t k = b;
        while (k < e && is_space(p_[k])) ++k;
        if (k == e) return;
        pugi::xml_parse_result r = piece_.load_buffer_inplace(p_ + b, e - b, pugi::parse_default | pugi::parse_fragment, enc_);
        if (!r) fail(b + static_cast<std::size_t>(r.offset), r.description());
        piece_.reset();
    }

    // The start tag alone, closed as an empty element.
    void check_start_tag(const Level& e) const {
        std::string tag(p_ + e.begin, e.content - e.begin);
        if (tag.size() >= 2 && tag[tag.size() - 2] != '/') tag.insert(tag.size() - 1, "/");
        pugi::xml_document d;
        pugi::xml_parse_result r = d.load_buffer(tag.data(), tag.size(), pugi::parse_default, enc_);
        if (!r) fail(e.begin + static_cast<std::size_t>(r.offset), r.description());
    }
};

}  // namespace

SCL_Outline Scan_SCL_Outline(std::string& bytes, pugi::xml_encoding enc) { return Scanner(bytes, enc).scan(); }

}  // namespace tvk
