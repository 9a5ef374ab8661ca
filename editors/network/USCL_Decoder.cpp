#include "editors/network/USCL_Decoder.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <pugixml.hpp>

namespace tvk {

// ---------------------------------------------------------------------------------------------
// Lookups of the model.

namespace {

template <class T, class Pred>
T* first_of(const std::vector<std::unique_ptr<T>>& list, Pred pred) {
    for (const auto& e : list)
        if (pred(*e)) return e.get();
    return nullptr;
}

}  // namespace

namespace {

// The members that a depth-first search by name enters below an entry.
const std::vector<std::unique_ptr<TIEC_DA>>& members(const TIEC_DA& a) { return a.List_DA; }
const std::vector<std::unique_ptr<TIEC_DO>>& members(const TIEC_DO& d) { return d.List_DO; }

// The first entry of that name, each entry's own members searched before the next entry.
template <class T>
T* find_depth_first(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
    for (const auto& e : list) {
        if (e->Name == name) return e.get();
        if (T* f = find_depth_first(members(*e), name)) return f;
    }
    return nullptr;
}

TIEC_DA* first_leaf(const std::vector<std::unique_ptr<TIEC_DA>>& list) {
    if (list.empty()) return nullptr;
    TIEC_DA* a = list.front().get();
    while (!a->List_DA.empty()) a = a->List_DA.front().get();
    return a;
}

}  // namespace

TIEC_DA* TIEC_DA::Find_DA(std::string_view name) const { return find_depth_first(List_DA, name); }
TIEC_DA* TIEC_DA::Find_First_DA() const { return first_leaf(List_DA); }
TIEC_DO* TIEC_DO::Find_DO(std::string_view name) const { return find_depth_first(List_DO, name); }
TIEC_DA* TIEC_DO::Find_DA(std::string_view name) const { return find_depth_first(List_DA, name); }
TIEC_DA* TIEC_DO::Find_First_DA() const { return first_leaf(List_DA); }
TIEC_DO* TIEC_LN::Find_DO(std::string_view name) const { return find_depth_first(List_DO, name); }

TIEC_LN* TIEC_LDevice::Find_LN(std::string_view lnClass) const {
    return first_of(List_LN, [&](const TIEC_LN& n) { return n.lnClass == lnClass; });
}

TIEC_LN* TIEC_LDevice::Find_LN(std::string_view prefix, std::string_view lnClass, std::string_view inst) const {
    return first_of(List_LN, [&](const TIEC_LN& n) { return n.Prefix == prefix && n.lnClass == lnClass && n.Inst == inst; });
}

TIEC_LDevice* TIEC_Device::Find_LDevice(std::string_view name) const {
    return first_of(List_LDevice, [&](const TIEC_LDevice& d) { return d.Name == name; });
}

// ---------------------------------------------------------------------------------------------
// The outline of the file: the root element and the byte ranges of its children, found by one
// pass over the bytes that also checks that tags balance. Only the children that the model needs
// are kept as documents; every other child is parsed on its own and dropped, so a substation file
// never stands in memory as one whole document.

namespace {

struct Child_Span {
    std::string_view name;
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Outline {
    bool has_root = false;
    std::size_t root_begin = 0, root_end = 0;   // the root's start tag
    std::vector<Child_Span> children;
};

class Outline_Scanner {
public:
    Outline_Scanner(const char* p, std::size_t n) : p_(p), n_(n) {}

    Outline scan() {
        Outline out;
        bool recording = false;
        std::size_t i = skip_bom();
        while (true) {
            const void* lt = i < n_ ? std::memchr(p_ + i, '<', n_ - i) : nullptr;
            if (!lt) break;
            i = static_cast<std::size_t>(static_cast<const char*>(lt) - p_);
            if (i + 1 >= n_) fail(i, "the file ends inside a tag");
            const char c = p_[i + 1];
            if (c == '!') {
                i = skip_bang(i);
            } else if (c == '?') {
                i = find(i + 2, "?>", "a processing instruction is not closed") + 2;
            } else if (c == '/') {
                i = end_tag(i, out);
            } else {
                i = start_tag(i, out, recording);
            }
        }
        if (!stack_.empty()) fail(n_, "the file ends inside the element <" + std::string(stack_.back()) + ">");
        if (!seen_element_) fail(0, "no document element");
        return out;
    }

private:
    const char* p_;
    std::size_t n_;
    std::vector<std::string_view> stack_;
    bool seen_element_ = false;

    [[noreturn]] void fail(std::size_t at, const std::string& why) const {
        throw Error("The SCL file is not valid XML: " + why + " (at byte " + std::to_string(at) + ")");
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

    // Position of the '>' that closes the tag begun before i, quoted values skipped.
    std::size_t tag_close(std::size_t i) const {
        while (i < n_) {
            const char c = p_[i];
            if (c == '>') return i;
            if (c == '<') fail(i, "'<' inside a tag");
            if (c == '"' || c == '\'') {
                const void* q = std::memchr(p_ + i + 1, c, n_ - i - 1);
                if (!q) break;
                i = static_cast<std::size_t>(static_cast<const char*>(q) - p_);
            }
            ++i;
        }
        fail(n_, "a tag is not closed");
    }

    std::size_t skip_bang(std::size_t i) const {
        if (at(i, "<!--")) return find(i + 4, "-->", "a comment is not closed") + 3;
        if (at(i, "<![CDATA[")) {
            if (stack_.empty()) fail(i, "a CDATA section outside the document element");
            return find(i + 9, "]]>", "a CDATA section is not closed") + 3;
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

    std::size_t end_tag(std::size_t i, Outline& out) {
        std::string_view name = name_at(i + 2);
        std::size_t k = i + 2 + name.size();
        while (k < n_ && is_space(p_[k])) ++k;
        if (k >= n_ || p_[k] != '>') fail(i, "a malformed end tag");
        if (stack_.empty() || stack_.back() != name)
            fail(i, "the end tag </" + std::string(name) + "> does not match" +
                        (stack_.empty() ? std::string() : " <" + std::string(stack_.back()) + ">"));
        stack_.pop_back();
        if (stack_.size() == 1 && !out.children.empty() && out.children.back().end == 0) out.children.back().end = k + 1;
        return k + 1;
    }

    std::size_t start_tag(std::size_t i, Outline& out, bool& recording) {
        std::string_view name = name_at(i + 1);
        if (name.empty()) fail(i, "a tag without a name");
        std::size_t close = tag_close(i + 1 + name.size());
        const bool empty = p_[close - 1] == '/';
        if (stack_.empty()) {
            recording = !out.has_root && name == "SCL";
            if (recording) {
                out.has_root = true;
                out.root_begin = i;
                out.root_end = close + 1;
            }
            seen_element_ = true;
        } else if (stack_.size() == 1 && recording) {
            out.children.push_back({name, i, empty ? close + 1 : 0});
        }
        if (!empty) stack_.push_back(name);
        return close + 1;
    }
};

// The encoding the children are parsed in, from the declaration (pugixml's own detection needs
// the declaration, which a child does not carry).
pugi::xml_encoding declared_encoding(std::string_view text) {
    if (text.substr(0, 5) != "<?xml") return pugi::encoding_utf8;
    std::size_t end = text.find("?>");
    std::string decl(text.substr(0, end == std::string_view::npos ? 0 : end));
    std::transform(decl.begin(), decl.end(), decl.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* latin : {"iso-8859-1", "latin1", "latin-1", "windows-1252"})
        if (decl.find(latin) != std::string::npos) return pugi::encoding_latin1;
    return pugi::encoding_utf8;
}

// UTF-16 files become UTF-8 first, so that one scanner serves every file.
void to_utf8(std::string& bytes) {
    if (bytes.size() < 2) return;
    const unsigned char a = static_cast<unsigned char>(bytes[0]), b = static_cast<unsigned char>(bytes[1]);
    const bool bom16 = (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
    if (bom16) {
        bytes = decode_text_file(bytes);
    } else if (a == 0 && b == '<') {
        bytes = decode_text_file("\xFE\xFF" + bytes);
    } else if (a == '<' && b == 0) {
        bytes = decode_text_file("\xFF\xFE" + bytes);
    }
}

// A parsed child of the root: its document, kept while the model is built.
struct Parsed_Child {
    pugi::xml_document doc;
    pugi::xml_node element() const { return doc.first_child(); }
};

void parse_span(pugi::xml_document& doc, char* data, const Child_Span& s, pugi::xml_encoding enc) {
    pugi::xml_parse_result r = doc.load_buffer_inplace(data + s.begin, s.end - s.begin, pugi::parse_default, enc);
    if (!r)
        throw Error(std::string("The SCL file is not valid XML: ") + r.description() + " (at byte " +
                    std::to_string(s.begin + static_cast<std::size_t>(r.offset)) + ")");
}

void check_root_tag(const std::string& bytes, const Outline& o, pugi::xml_encoding enc) {
    std::string tag = bytes.substr(o.root_begin, o.root_end - o.root_begin);
    if (tag.size() >= 2 && tag[tag.size() - 2] != '/') tag.insert(tag.size() - 1, "/");
    pugi::xml_document d;
    pugi::xml_parse_result r = d.load_buffer(tag.data(), tag.size(), pugi::parse_default, enc);
    if (!r)
        throw Error(std::string("The SCL file is not valid XML: ") + r.description() + " (at byte " +
                    std::to_string(o.root_begin + static_cast<std::size_t>(r.offset)) + ")");
}

std::string attr(pugi::xml_node n, const char* name) { return n.attribute(name).value(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The decoding steps.

class SCL_Decoder {
public:
    SCL_Decoder(TIEC_Device& dev, pugi::xml_node templates, std::size_t maxObjects)
        : dev_(dev), max_(maxObjects) {
        for (pugi::xml_node t = templates.first_child(); t; t = t.next_sibling()) {
            if (t.type() != pugi::node_element) continue;
            std::string_view kind = t.name();
            Template entry{t.internal_object(), {}};
            const bool lnType = kind == "LNodeType", doType = kind == "DOType", daType = kind == "DAType";
            for (pugi::xml_node c = t.first_child(); c; c = c.next_sibling()) {
                std::string_view n = c.name();
                if (c.type() == pugi::node_element &&
                    ((lnType && n == "DO") || (doType && (n == "SDO" || n == "DA")) || (daType && n == "BDA")))
                    entry.children.push_back(c);
            }
            // A template without such children (or of another kind) gives nothing to what refers to it.
            if (entry.children.empty()) continue;
            Index& index = lnType ? ln_types_ : doType ? do_types_ : da_types_;
            index[t.attribute("id").value()].push_back(std::move(entry));
        }
    }

    void Decode_IED(pugi::xml_node ied) {
        dev_.Name = attr(ied, "name");
        pugi::xml_node server = ied.child("AccessPoint").child("Server");
        if (!server) return;
        std::vector<std::vector<pugi::xml_node>> ln_elements;
        for (pugi::xml_node ld = server.child("LDevice"); ld; ld = ld.next_sibling("LDevice")) {
            auto d = std::make_unique<TIEC_LDevice>();
            ln_elements.push_back(Decode_LDevice(*d, ld, dev_.Name));
            dev_.List_LDevice.push_back(std::move(d));
        }
        // Data sets last: a member may lie in any logical device of the IED.
        for (std::size_t k = 0; k < dev_.List_LDevice.size(); ++k) {
            TIEC_LDevice& d = *dev_.List_LDevice[k];
            const std::string ld_part = dev_.Name + d.Name;
            for (std::size_t j = 0; j < d.List_LN.size(); ++j) Decode_LN_DataSet(*d.List_LN[j], ln_elements[k][j], ld_part);
        }
    }

private:
    // A template with the children that an expansion of it reads (DO of an LNodeType, SDO and DA
    // of a DOType, BDA of a DAType), so that an expansion visits nothing else.
    struct Template {
        const void* key;   // the template element, for the path of expansion
        std::vector<pugi::xml_node> children;
    };
    using Index = std::unordered_map<std::string_view, std::vector<Template>>;
    TIEC_Device& dev_;
    std::size_t max_;
    Index ln_types_, do_types_, da_types_;
    std::vector<const void*> path_;   // the templates being expanded, outermost first

    // The lookups of the data sets, each list indexed when it is first searched, so resolving the
    // members stays linear in the size of the IED however many nodes, objects and members it has.
    // As in a walk in order, the first entry of a name or key wins.
    std::unordered_map<const void*, std::unordered_map<std::string_view, void*>> by_name_;
    std::unordered_map<const TIEC_LDevice*, std::unordered_map<std::string, const TIEC_LN*>> by_ln_key_;
    std::unordered_map<const TIEC_DO*, std::unordered_map<std::string_view, TIEC_DA*>> leaf_by_fc_;

    template <class T>
    T* Find_Named(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
        if (list.size() < 8) return first_of(list, [&](const T& x) { return x.Name == name; });
        auto& index = by_name_[&list];
        if (index.empty())
            for (const auto& e : list) index.emplace(e->Name, e.get());
        auto it = index.find(name);
        return it == index.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The entry that a dotted path of names reaches, level by level from list.
    template <class T>
    T* Walk(const std::vector<std::unique_ptr<T>>& list, std::string_view dotted) {
        const std::vector<std::unique_ptr<T>>* level = &list;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = dotted.find('.', start);
            T* at = Find_Named(*level, dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (!at || dot == std::string_view::npos) return at;
            level = &members(*at);
            start = dot + 1;
        }
    }

    static std::string LN_Key(std::string_view prefix, std::string_view lnClass, std::string_view inst) {
        std::string k(prefix);
        k += '\x1f';
        k += lnClass;
        k += '\x1f';
        k += inst;
        return k;
    }

    const TIEC_LN* Find_LN(const TIEC_LDevice& ld, std::string_view prefix, std::string_view lnClass, std::string_view inst) {
        auto& index = by_ln_key_[&ld];
        if (index.empty())
            for (const auto& n : ld.List_LN) index.emplace(LN_Key(n->Prefix, n->lnClass, n->Inst), n.get());
        auto it = index.find(LN_Key(prefix, lnClass, inst));
        return it == index.end() ? nullptr : it->second;
    }

    // The first leaf of each functional constraint below a data object: its own attributes in
    // order first, then those of its sub data objects in order. The empty constraint stands for
    // any: the first leaf of all.
    const std::unordered_map<std::string_view, TIEC_DA*>& Leaves_By_FC(const TIEC_DO& d) {
        auto [it, fresh] = leaf_by_fc_.try_emplace(&d);
        auto& leaves = it->second;   // stays valid while the map grows below
        if (!fresh) return leaves;
        for (const auto& a : d.List_DA) {
            TIEC_DA* leaf = a->Is_Leaf() ? a.get() : a->Find_First_DA();
            leaves.emplace(std::string_view(), leaf);
            leaves.emplace(a->FC, leaf);
        }
        for (const auto& s : d.List_DO)
            for (const auto& [fc, leaf] : Leaves_By_FC(*s)) leaves.emplace(fc, leaf);
        return leaves;
    }

    // The templates of an id; none below the depth limit, where templates are not expanded.
    const std::vector<Template>& templates(const Index& index, const std::string& id) const {
        static const std::vector<Template> none;
        if (path_.size() >= static_cast<std::size_t>(SCL_Max_Depth)) return none;
        auto it = index.find(id);
        return it == index.end() ? none : it->second;
    }

    // A template already being expanded on this path is not entered.
    bool enter(const Template& t) {
        if (std::find(path_.begin(), path_.end(), t.key) != path_.end()) return false;
        path_.push_back(t.key);
        return true;
    }
    void leave() { path_.pop_back(); }

    void count_object() {
        if (++dev_.objects_ > max_)
            throw Error("The SCL file " + dev_.FileName + " describes more than " + std::to_string(max_) +
                        " data objects and attributes in its IED; it is not decoded");
    }

    std::vector<pugi::xml_node> Decode_LDevice(TIEC_LDevice& d, pugi::xml_node e, const std::string& ref) {
        d.Name = attr(e, "inst");
        const std::string ld_part = ref + d.Name;
        std::vector<pugi::xml_node> elements;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            std::string_view n = c.name();
            if (c.type() != pugi::node_element || (n != "LN0" && n != "LN")) continue;
            auto ln = std::make_unique<TIEC_LN>();
            Decode_LN(*ln, c, ld_part);
            d.List_LN.push_back(std::move(ln));
            elements.push_back(c);
        }
        return elements;
    }

    void Decode_LN(TIEC_LN& ln, pugi::xml_node e, const std::string& ld_part) {
        ln.lnClass = attr(e, "lnClass");
        ln.lnType = attr(e, "lnType");
        ln.Prefix = attr(e, "prefix");
        ln.Inst = attr(e, "inst");
        if (ln.lnType.empty()) return;
        const std::string ref = ld_part + "/" + ln.Prefix + ln.lnClass + ln.Inst;
        for (const Template& t : templates(ln_types_, ln.lnType))
            for (pugi::xml_node c : t.children) {
                auto d = std::make_unique<TIEC_DO>();
                Decode_DO(*d, c, ref);
                ln.List_DO.push_back(std::move(d));
            }
    }

    void Decode_DO(TIEC_DO& d, pugi::xml_node e, const std::string& given) {
        count_object();
        d.Name = attr(e, "name");
        const std::string ref = given + "." + d.Name;
        const std::string type = attr(e, "type");
        if (type.empty()) return;
        for (const Template& t : templates(do_types_, type)) {
            if (!enter(t)) continue;
            for (pugi::xml_node c : t.children) {
                if (std::string_view(c.name()) == "SDO") {
                    auto s = std::make_unique<TIEC_DO>();
                    Decode_DO(*s, c, ref);
                    d.List_DO.push_back(std::move(s));
                } else {
                    auto a = std::make_unique<TIEC_DA>();
                    Decode_DA(*a, c, ref, std::string());
                    d.List_DA.push_back(std::move(a));
                }
            }
            leave();
        }
    }

    void Decode_DA(TIEC_DA& a, pugi::xml_node e, const std::string& given, const std::string& fc) {
        count_object();
        a.Name = attr(e, "name");
        a.Reference = given + "." + a.Name;
        a.bType = attr(e, "bType");
        pugi::xml_attribute own_fc = e.attribute("fc");
        a.FC = own_fc ? own_fc.value() : fc;
        pugi::xml_attribute type = e.attribute("type");
        if (!type || a.bType == "Enum") return;
        for (const Template& t : templates(da_types_, type.value())) {
            if (!enter(t)) continue;
            for (pugi::xml_node c : t.children) {
                auto b = std::make_unique<TIEC_DA>();
                Decode_DA(*b, c, a.Reference, a.FC);
                a.List_DA.push_back(std::move(b));
            }
            leave();
        }
    }

    void Decode_LN_DataSet(TIEC_LN& ln, pugi::xml_node e, const std::string& ld_part) {
        if (ln.lnType.empty()) return;
        for (pugi::xml_node c = e.child("DataSet"); c; c = c.next_sibling("DataSet")) {
            auto ds = std::make_unique<TIEC_DataSet>();
            Decode_DataSet(*ds, c, ln, ld_part);
            ln.List_DataSet.push_back(std::move(ds));
        }
        for (pugi::xml_node c = e.child("GSEControl"); c; c = c.next_sibling("GSEControl")) Decode_LN_Goose(ln, c);
    }

    void Decode_LN_Goose(TIEC_LN& ln, pugi::xml_node e) {
        const std::string name = attr(e, "name"), dat_set = attr(e, "datSet");
        if (name.empty() || dat_set.empty()) return;
        if (TIEC_DataSet* ds = Find_Named(ln.List_DataSet, dat_set))
            ds->GooseName = name;
    }

    void Decode_DataSet(TIEC_DataSet& ds, pugi::xml_node e, const TIEC_LN& ln, const std::string& ld_part) {
        ds.Name = attr(e, "name");
        ds.Reference = ld_part + "/" + ln.Name() + "." + ds.Name;
        ds.Old_Reference = ld_part + "/" + ln.lnClass + "." + ds.Name;
        for (pugi::xml_node f = e.child("FCDA"); f; f = f.next_sibling("FCDA")) {
            if (TIEC_DA* m = Resolve_FCDA(f)) {
                ds.List_DA.push_back(m);
                continue;
            }
            // The member keeps its place, so member k of a saved rule stays FCDA k.
            auto u = std::make_unique<TIEC_DA>();
            u->Reference = FCDA_Reference(f);
            u->FC = attr(f, "fc");
            u->Name = attr(f, "daName").empty() ? attr(f, "doName") : attr(f, "daName");
            ds.List_DA.push_back(u.get());
            ds.Unresolved.push_back(std::move(u));
        }
    }

    std::string FCDA_Reference(pugi::xml_node f) const {
        std::string ref = dev_.Name + attr(f, "ldInst") + "/" + attr(f, "prefix") + attr(f, "lnClass") + attr(f, "lnInst") +
                          "." + attr(f, "doName");
        const std::string da = attr(f, "daName");
        return da.empty() ? ref : ref + "." + da;
    }

    // The attribute an FCDA names: the logical node of its prefix, class and instance, then its
    // dotted data object and attribute names level by level; without daName the first leaf of
    // the first attribute of its functional constraint.
    TIEC_DA* Resolve_FCDA(pugi::xml_node f) {
        const std::string ld_inst = attr(f, "ldInst"), ln_class = attr(f, "lnClass"), do_name = attr(f, "doName");
        if (ld_inst.empty() || ln_class.empty() || do_name.empty()) return nullptr;
        const TIEC_LDevice* ld = Find_Named(dev_.List_LDevice, ld_inst);
        const TIEC_LN* ln = ld ? Find_LN(*ld, attr(f, "prefix"), ln_class, attr(f, "lnInst")) : nullptr;
        if (!ln) return nullptr;
        const TIEC_DO* d = Walk(ln->List_DO, do_name);
        if (!d) return nullptr;
        const std::string da_name = attr(f, "daName");
        if (da_name.empty()) {
            const auto& leaves = Leaves_By_FC(*d);
            auto it = leaves.find(attr(f, "fc"));
            return it == leaves.end() ? nullptr : it->second;
        }
        return Walk(d->List_DA, da_name);
    }
};

// ---------------------------------------------------------------------------------------------

TIEC_Device::TIEC_Device(const std::filesystem::path& path, std::size_t maxObjects) {
    FileName = path.filename().string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string bytes = read_file_bounded(path, SCL_Max_File_Size);
    Decode_SCL_Bytes(bytes, maxObjects);
}

TIEC_Device::TIEC_Device(std::string bytes, std::string fileName, std::size_t maxObjects) {
    FileName = std::move(fileName);
    Decode_SCL_Bytes(bytes, maxObjects);
}

std::unique_ptr<TIEC_Device> TIEC_Device::Undecoded(std::string name, std::string fileName, std::string reason) {
    std::unique_ptr<TIEC_Device> d(new TIEC_Device());
    d->Name = std::move(name);
    d->FileName = std::move(fileName);
    d->Decode_Error = reason.empty() ? std::string("not decoded") : std::move(reason);
    return d;
}

void TIEC_Device::Decode_SCL_Bytes(std::string& bytes, std::size_t maxObjects) {
    to_utf8(bytes);
    const Outline outline = Outline_Scanner(bytes.data(), bytes.size()).scan();
    const pugi::xml_encoding enc = declared_encoding(std::string_view(bytes).substr(bytes.size() >= 3 && bytes[0] == '\xEF' ? 3 : 0));
    if (outline.has_root) check_root_tag(bytes, outline, enc);
    // Every child is parsed (so the whole file is checked); the first IED and the first
    // DataTypeTemplates are kept for the model.
    Parsed_Child ied, templates;
    bool have_ied = false, have_templates = false;
    pugi::xml_document other;
    for (const Child_Span& s : outline.children) {
        const bool keep_ied = !have_ied && s.name == "IED";
        const bool keep_templates = !have_templates && s.name == "DataTypeTemplates";
        pugi::xml_document& doc = keep_ied ? ied.doc : keep_templates ? templates.doc : other;
        parse_span(doc, bytes.data(), s, enc);
        have_ied = have_ied || keep_ied;
        have_templates = have_templates || keep_templates;
        if (&doc == &other) other.reset();
    }
    if (!have_ied || !have_templates) return;
    SCL_Decoder(*this, templates.element(), maxObjects).Decode_IED(ied.element());
}

// ---------------------------------------------------------------------------------------------

namespace {

void da_lines(const TIEC_DA& a, std::vector<std::string>& out) {
    out.push_back("DA\t" + a.Reference + "\t" + a.FC + "\t" + a.bType);
    for (const auto& b : a.List_DA) da_lines(*b, out);
}

void do_lines(const TIEC_DO& d, std::vector<std::string>& out) {
    for (const auto& s : d.List_DO) do_lines(*s, out);
    for (const auto& a : d.List_DA) da_lines(*a, out);
}

}  // namespace

std::vector<std::string> SCL_Model_Lines(const TIEC_Device& device) {
    std::vector<std::string> out;
    for (const auto& ld : device.List_LDevice)
        for (const auto& ln : ld->List_LN) {
            out.push_back("LN\t" + ln->Name());
            for (const auto& d : ln->List_DO) do_lines(*d, out);
            for (const auto& ds : ln->List_DataSet) {
                out.push_back("DS\t" + ds->Reference + "\t" + ds->GooseName);
                for (std::size_t k = 0; k < ds->List_DA.size(); ++k)
                    out.push_back("M\t" + std::to_string(k + 1) + "\t" + ds->List_DA[k]->Reference + "\t" + ds->List_DA[k]->bType);
            }
        }
    return out;
}

}  // namespace tvk
