#include "editors/network/USCL_Decoder.h"

#include "editors/network/SclOutline.h"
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
// The bytes of the file, and what a decoding may take.

namespace {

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

// UTF-16 after its byte-order mark (FF FE little-endian, FE FF big-endian) as UTF-8, converted
// in slices, so that no more than the result (at most one and a half times the input) is added.
std::string utf16_to_utf8(std::string_view units, const char* bom) {
    constexpr std::size_t Slice = 1u << 20;
    const bool little = bom[0] == '\xFF';
    std::string out;
    out.reserve(units.size() / 2 * 3 + 16);
    std::string slice;
    for (std::size_t at = 0; at < units.size();) {
        std::size_t n = std::min(Slice, units.size() - at);
        if (at + n < units.size()) {
            const auto high = static_cast<unsigned char>(units[at + n - (little ? 1 : 2)]);
            if (high >= 0xD8 && high <= 0xDB) n -= 2;   // a surrogate pair stays in one slice
        }
        slice.assign(bom, 2);
        slice.append(units.substr(at, n));
        out += decode_text_file(slice);
        at += n;
    }
    return out;
}

// UTF-16 files become UTF-8 first, so that one scanner serves every file. True when they did.
bool to_utf8(std::string& bytes) {
    if (bytes.size() < 2) return false;
    const unsigned char a = static_cast<unsigned char>(bytes[0]), b = static_cast<unsigned char>(bytes[1]);
    std::string utf8;
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) {
        utf8 = utf16_to_utf8(std::string_view(bytes).substr(2), bytes.substr(0, 2).c_str());
    } else if (a == 0 && b == '<') {
        utf8 = utf16_to_utf8(bytes, "\xFE\xFF");
    } else if (a == '<' && b == 0) {
        utf8 = utf16_to_utf8(bytes, "\xFF\xFE");
    } else {
        return false;
    }
    bytes.swap(utf8);
    return true;
}

void parse_span(pugi::xml_document& doc, std::string& bytes, const SCL_Span& s, pugi::xml_encoding enc) {
    if (!s) return;
    pugi::xml_parse_result r = doc.load_buffer_inplace(bytes.data() + s.begin, s.end - s.begin, pugi::parse_default, enc);
    if (!r)
        throw Error(std::string("The SCL file is not valid XML: ") + r.description() + " (at byte " +
                    std::to_string(s.begin + static_cast<std::size_t>(r.offset)) + ")");
}

std::string attr(pugi::xml_node n, const char* name) { return n.attribute(name).value(); }

// a, the separator and b, in a string of just that size.
std::string joined(std::string_view a, char sep, std::string_view b) {
    std::string s;
    s.reserve(a.size() + 1 + b.size());
    s.append(a);
    s += sep;
    s.append(b);
    return s;
}

// The memory of a block of n bytes from the allocator, and of a string's text of len characters
// (none when it is short enough to be held in place).
constexpr std::size_t block(std::size_t n) { return std::max<std::size_t>(32, (n + 8 + 15) & ~std::size_t(15)); }
constexpr std::size_t text_bytes(std::size_t len) { return len < 16 ? 0 : block(len + 1); }
// A place in a list that grows by doubling, and the first block of a list (one place).
constexpr std::size_t List_Slot = 16;
constexpr std::size_t List_First = block(8) - List_Slot;

}  // namespace

// What a decoding may take: SCL_Memory_Factor times the file's size and SCL_Memory_Allowance, the
// bytes of the file included. Each part is charged before it is made; the part that would go
// beyond refuses the file.
class SCL_Memory_Budget {
public:
    SCL_Memory_Budget(std::size_t fileSize, const std::string& fileName)
        : limit_(SCL_Memory_Factor * fileSize + SCL_Memory_Allowance), file_(fileName) {}

    // What was charged is given back.
    void release(std::size_t bytes) { used_ -= std::min(bytes, used_); }

    void charge(std::size_t bytes, const char* what) {
        used_ += bytes;
        if (used_ > limit_)
            throw Error("The SCL file " + file_ + " is not decoded: its " + what + " would take more than " +
                        std::to_string(limit_ >> 20) + " MB of memory, the most a file of its size may take");
    }

private:
    std::size_t limit_;
    std::size_t used_ = 0;
    std::string file_;
};

// ---------------------------------------------------------------------------------------------
// The decoding steps.

class SCL_Decoder {
public:
    SCL_Decoder(TIEC_Device& dev, pugi::xml_node templates, std::size_t maxObjects, SCL_Memory_Budget& budget)
        : dev_(dev), max_(maxObjects), budget_(budget) {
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
            budget_.charge(128 + List_Slot * entry.children.size(), "type templates");
            Index& index = lnType ? ln_types_ : doType ? do_types_ : da_types_;
            index[t.attribute("id").value()].push_back(std::move(entry));
        }
    }

    void Decode_IED(pugi::xml_node ied) {
        dev_.Name = attr(ied, "name");
        pugi::xml_node server = ied.child("AccessPoint").child("Server");
        if (!server) return;
        // The objects are counted before any is made: a file that describes too many is refused
        // before it takes their memory.
        Count_Server(server);
        building_ = true;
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
        dev_.Decode_Warning = Cut_Warning();
    }

private:
    // A template with the children that an expansion of it reads (DO of an LNodeType, SDO and DA
    // of a DOType, BDA of a DAType), so that an expansion visits nothing else.
    struct Template {
        const void* key;   // the template element, for the path of expansion
        std::vector<pugi::xml_node> children;
    };
    using Index = std::unordered_map<std::string_view, std::vector<Template>>;

    // The places where an expansion stopped: how many, and the first one.
    struct Cut {
        std::size_t count = 0;
        std::string reference, type;
    };

    // The first leaf of each functional constraint below a data object, as a walk in order finds
    // it (its own attributes in order, then those of its sub data objects in order): the data
    // attributes of the device numbered in that order, so that those below a data object are one
    // range, and for each constraint the numbers of its attributes. The empty constraint stands
    // for any.
    struct FC_Index {
        std::unordered_map<const TIEC_DO*, std::pair<std::size_t, std::size_t>> range;
        std::vector<TIEC_DA*> leaf;
        std::unordered_map<std::string_view, std::vector<std::size_t>> by_fc;
    };

    TIEC_Device& dev_;
    std::size_t max_;
    SCL_Memory_Budget& budget_;
    Index ln_types_, do_types_, da_types_;
    std::vector<const void*> path_;   // the templates being expanded, outermost first
    bool building_ = false;           // false while the objects are counted
    Cut too_deep_, looped_;

    // The lookups of the data sets, each list indexed when it is first searched, so resolving the
    // members stays linear in the size of the IED however many nodes, objects and members it has.
    // As in a walk in order, the first entry of a name or key wins.
    std::unordered_map<const void*, std::unordered_map<std::string_view, void*>> by_name_;
    std::unordered_map<const TIEC_LDevice*, std::unordered_map<std::string, const TIEC_LN*>> by_ln_key_;
    std::unique_ptr<FC_Index> fc_index_;

    template <class T>
    T* Find_Named(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
        if (list.size() < 8) return first_of(list, [&](const T& x) { return x.Name == name; });
        auto& index = by_name_[&list];
        if (index.empty()) {
            budget_.charge(64 * list.size(), "indices of names");
            for (const auto& e : list) index.emplace(e->Name, e.get());
        }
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
            for (const auto& n : ld.List_LN) {
                std::string key = LN_Key(n->Prefix, n->lnClass, n->Inst);
                budget_.charge(80 + text_bytes(key.size()), "indices of logical nodes");
                index.emplace(std::move(key), n.get());
            }
        auto it = index.find(LN_Key(prefix, lnClass, inst));
        return it == index.end() ? nullptr : it->second;
    }

    void Number_Leaves(FC_Index& x, const TIEC_DO& d) {
        budget_.charge(96 + 32 * d.List_DA.size(), "indices of functional constraints");
        const std::size_t lo = x.leaf.size();
        for (const auto& a : d.List_DA) {
            if (!a->FC.empty()) x.by_fc[a->FC].push_back(x.leaf.size());
            x.leaf.push_back(a->Is_Leaf() ? a.get() : a->Find_First_DA());
        }
        for (const auto& s : d.List_DO) Number_Leaves(x, *s);
        x.range[&d] = {lo, x.leaf.size()};
    }

    TIEC_DA* First_Leaf_Of_FC(const TIEC_DO& d, std::string_view fc) {
        if (!fc_index_) {
            fc_index_ = std::make_unique<FC_Index>();
            for (const auto& ld : dev_.List_LDevice)
                for (const auto& ln : ld->List_LN)
                    for (const auto& o : ln->List_DO) Number_Leaves(*fc_index_, *o);
        }
        const auto [lo, hi] = fc_index_->range.at(&d);
        if (fc.empty()) return lo < hi ? fc_index_->leaf[lo] : nullptr;
        auto it = fc_index_->by_fc.find(fc);
        if (it == fc_index_->by_fc.end()) return nullptr;
        auto pos = std::lower_bound(it->second.begin(), it->second.end(), lo);
        return pos != it->second.end() && *pos < hi ? fc_index_->leaf[*pos] : nullptr;
    }

    static const std::vector<Template>& lookup(const Index& index, std::string_view id) {
        static const std::vector<Template> none;
        auto it = index.find(id);
        return it == index.end() ? none : it->second;
    }

    // Calls each for every child of every template of the id that an expansion enters, in
    // document order. A template already being expanded on this path is not entered again, and
    // below the depth limit none is: what refers to them keeps no members, and the place is noted.
    template <class Fn>
    void Expand(const Index& index, std::string_view id, const std::string* ref, Fn&& each) {
        const std::vector<Template>& list = lookup(index, id);
        if (list.empty()) return;
        if (path_.size() >= static_cast<std::size_t>(SCL_Max_Depth)) return Note(too_deep_, ref, id);
        for (const Template& t : list) {
            if (std::find(path_.begin(), path_.end(), t.key) != path_.end()) {
                Note(looped_, ref, id);
                continue;
            }
            path_.push_back(t.key);
            for (pugi::xml_node c : t.children) each(c);
            path_.pop_back();
        }
    }

    void Note(Cut& cut, const std::string* ref, std::string_view id) {
        if (!building_) return;
        if (cut.count++ == 0) {
            cut.reference = *ref;
            cut.type = id;
        }
    }

    std::string Cut_Warning() const {
        std::string w;
        const auto add = [&](const Cut& c, const std::string& why) {
            if (c.count == 0) return;
            if (!w.empty()) w += "\n";
            w += "The SCL file " + dev_.FileName + " is decoded in part: " + std::to_string(c.count) + " of its data objects and " +
                 "attributes " + why + ", and are left without those members; the first is " + c.reference + " (type " + c.type + ")";
        };
        add(too_deep_, "lie below the nesting limit of " + std::to_string(SCL_Max_Depth) + " types");
        add(looped_, "name a type that is being expanded around them");
        return w;
    }

    // ------------------------------------------------------------------------------------------
    // The count: the same walk as the decoding, with the lengths of the references in place of
    // the references, charging the memory of each object it will make.

    void count_object(std::size_t bytes) {
        if (++dev_.objects_ > max_)
            throw Error("The SCL file " + dev_.FileName + " describes more than " + std::to_string(max_) +
                        " data objects and attributes in its IED; it is not decoded");
        budget_.charge(bytes, "data objects and attributes");
    }

    // The first block of each list that a count gave places to.
    void count_lists(std::size_t lists) { budget_.charge(List_First * lists, "data objects and attributes"); }

    static std::size_t length(pugi::xml_node e, const char* name) { return std::strlen(e.attribute(name).value()); }

    void Count_Server(pugi::xml_node server) {
        const std::size_t ied = dev_.Name.size();
        for (pugi::xml_node ld = server.child("LDevice"); ld; ld = ld.next_sibling("LDevice")) {
            const std::size_t inst = length(ld, "inst");
            budget_.charge(block(sizeof(TIEC_LDevice)) + 2 * List_Slot + text_bytes(inst), "logical devices");
            for (pugi::xml_node c = ld.first_child(); c; c = c.next_sibling()) {
                std::string_view n = c.name();
                if (c.type() != pugi::node_element || (n != "LN0" && n != "LN")) continue;
                const std::size_t cls = length(c, "lnClass"), type = length(c, "lnType"), prefix = length(c, "prefix"),
                                  ln_inst = length(c, "inst");
                budget_.charge(block(sizeof(TIEC_LN)) + 2 * List_Slot + text_bytes(cls) + text_bytes(type) + text_bytes(prefix) +
                                   text_bytes(ln_inst),
                               "logical nodes");
                if (type == 0) continue;
                const std::size_t ref = ied + inst + 1 + prefix + cls + ln_inst;
                const std::vector<Template>& types = lookup(ln_types_, c.attribute("lnType").value());
                for (const Template& t : types)
                    for (pugi::xml_node d : t.children) Count_DO(d, ref);
                count_lists(types.empty() ? 0 : 1);
            }
        }
    }

    void Count_DO(pugi::xml_node e, std::size_t given) {
        const std::size_t name = length(e, "name");
        count_object(block(sizeof(TIEC_DO)) + List_Slot + text_bytes(name));
        const char* type = e.attribute("type").value();
        if (!*type) return;
        const std::size_t ref = given + 1 + name;
        bool sub = false, attributes = false;
        Expand(do_types_, type, nullptr, [&](pugi::xml_node c) {
            if (std::string_view(c.name()) == "SDO") {
                sub = true;
                Count_DO(c, ref);
            } else {
                attributes = true;
                Count_DA(c, ref, 0);
            }
        });
        count_lists(std::size_t(sub) + std::size_t(attributes));
    }

    void Count_DA(pugi::xml_node e, std::size_t given, std::size_t fc) {
        const std::size_t name = length(e, "name"), ref = given + 1 + name;
        const std::string_view bType = e.attribute("bType").value();
        if (pugi::xml_attribute own = e.attribute("fc")) fc = std::strlen(own.value());
        count_object(block(sizeof(TIEC_DA)) + List_Slot + text_bytes(ref) + text_bytes(name) + text_bytes(bType.size()) + text_bytes(fc));
        pugi::xml_attribute type = e.attribute("type");
        if (!type || bType == "Enum") return;
        bool members = false;
        Expand(da_types_, type.value(), nullptr, [&](pugi::xml_node c) {
            members = true;
            Count_DA(c, ref, fc);
        });
        count_lists(std::size_t(members));
    }

    // ------------------------------------------------------------------------------------------
    // The decoding.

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
        const std::string ref = joined(ld_part, '/', ln.Prefix + ln.lnClass + ln.Inst);
        for (const Template& t : lookup(ln_types_, ln.lnType))
            for (pugi::xml_node c : t.children) {
                auto d = std::make_unique<TIEC_DO>();
                Decode_DO(*d, c, ref);
                ln.List_DO.push_back(std::move(d));
            }
    }

    void Decode_DO(TIEC_DO& d, pugi::xml_node e, const std::string& given) {
        d.Name = attr(e, "name");
        const std::string ref = joined(given, '.', d.Name);
        const char* type = e.attribute("type").value();
        if (!*type) return;
        Expand(do_types_, type, &ref, [&](pugi::xml_node c) {
            if (std::string_view(c.name()) == "SDO") {
                auto s = std::make_unique<TIEC_DO>();
                Decode_DO(*s, c, ref);
                d.List_DO.push_back(std::move(s));
            } else {
                auto a = std::make_unique<TIEC_DA>();
                Decode_DA(*a, c, ref, std::string());
                d.List_DA.push_back(std::move(a));
            }
        });
    }

    void Decode_DA(TIEC_DA& a, pugi::xml_node e, const std::string& given, const std::string& fc) {
        a.Name = attr(e, "name");
        a.Reference = joined(given, '.', a.Name);
        a.bType = attr(e, "bType");
        pugi::xml_attribute own_fc = e.attribute("fc");
        a.FC = own_fc ? own_fc.value() : fc;
        pugi::xml_attribute type = e.attribute("type");
        if (!type || a.bType == "Enum") return;
        Expand(da_types_, type.value(), &a.Reference, [&](pugi::xml_node c) {
            auto b = std::make_unique<TIEC_DA>();
            Decode_DA(*b, c, a.Reference, a.FC);
            a.List_DA.push_back(std::move(b));
        });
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
        budget_.charge(block(sizeof(TIEC_DataSet)) + List_Slot + text_bytes(ds.Name.size()) + text_bytes(ds.Reference.capacity()) +
                           text_bytes(ds.Old_Reference.capacity()),
                       "data sets");
        for (pugi::xml_node f = e.child("FCDA"); f; f = f.next_sibling("FCDA")) {
            budget_.charge(List_Slot, "data sets");
            if (TIEC_DA* m = Resolve_FCDA(f)) {
                ds.List_DA.push_back(m);
                continue;
            }
            // The member keeps its place, so member k of a saved rule stays FCDA k.
            auto u = std::make_unique<TIEC_DA>();
            u->Reference = FCDA_Reference(f);
            u->FC = attr(f, "fc");
            u->Name = attr(f, "daName").empty() ? attr(f, "doName") : attr(f, "daName");
            budget_.charge(block(sizeof(TIEC_DA)) + List_Slot + text_bytes(u->Reference.capacity()) + text_bytes(u->FC.size()) +
                               text_bytes(u->Name.size()),
                           "data sets");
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
        if (da_name.empty()) return First_Leaf_Of_FC(*d, f.attribute("fc").value());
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
    SCL_Memory_Budget budget(bytes.size(), FileName);
    const std::size_t file_size = bytes.size();
    budget.charge(file_size, "text");
    if (to_utf8(bytes)) {
        budget.charge(bytes.size(), "text");
        budget.release(file_size);
    }
    const pugi::xml_encoding enc = declared_encoding(std::string_view(bytes).substr(bytes.size() >= 3 && bytes[0] == '\xEF' ? 3 : 0));
    // The whole file is checked; the first IED and the first DataTypeTemplates are kept for the
    // model, their memory charged before they are parsed.
    const SCL_Outline outline = Scan_SCL_Outline(bytes, enc);
    budget.charge(outline.ied.dom_bytes + outline.templates.dom_bytes, "elements");
    pugi::xml_document ied, templates;
    parse_span(ied, bytes, outline.ied, enc);
    parse_span(templates, bytes, outline.templates, enc);
    if (!outline.ied || !outline.templates) return;
    SCL_Decoder(*this, templates.first_child(), maxObjects, budget).Decode_IED(ied.first_child());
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
