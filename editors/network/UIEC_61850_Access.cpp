/*
 * Lets variables and data sets be picked from decoded IEC 61850 device files and given places in
 * the exchange array. Load decodes the catalogue copies first, then fills the variable grid and
 * last the data set grid, whose rows are looked up in the decoded devices. A device is known by
 * its position in List_IEC_Dev, kept as text in the Index columns, and data set row r belongs to
 * entry r - 1 of List_DataSet. A click in the tree sets one choice, which Btn_AddVarClick turns
 * into a grid row; Save writes the three lists back.
 */
#include "editors/network/UIEC_61850_Access.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Names.h"
#include "platform/UiServices.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <algorithm>

namespace tvk {

namespace fs = std::filesystem;

namespace {

// The attributes of a "DA_Item", for columns 1 to 18.
const char* const DA_Attrs[DA_Columns] = {"",     "Index",    "bType",    "fc",       "Reference", "StartByte", "NumByte",
                                          "IPAddress", "Port", "OnChange", "OnCMD",    "OnTimer",   "Time",      "Position",
                                          "StartBit", "ReadWrite", "Convertion", "MoltFact", "Mnemonic"};
// The attributes of a "DataSet_Item", for columns 1 to 8.
const char* const DS_Attrs[DS_Columns] = {"", "Index", "Reference", "GooseName", "EnGoose", "IPAddress", "Port", "Time", "Mnemonic"};

ItemList bit_items() { return Make_Items({"0", "1", "2", "3", "4", "5", "6", "7"}); }
ItemList conversion_items() { return Make_Items({"None", "ItoF/FtoI"}); }

// No headers are given here because Set_Lang fills them from the language texts. The start byte
// and byte count are left editable; Set_Start_Num_Byte locks them cell by cell according to the
// type of each row.
std::vector<ColumnSpec> da_columns() {
    std::vector<ColumnSpec> c(DA_Columns, ColumnSpec{.width = 80});
    c[DA_N] = ColumnSpec{.width = 35};
    c[DA_Index] = ColumnSpec{.width = 45};
    c[DA_bType] = ColumnSpec{.width = 90, .readOnly = true};
    c[DA_fc] = ColumnSpec{.width = 35, .readOnly = true};
    c[DA_Reference] = ColumnSpec{.width = 260, .readOnly = true};
    c[DA_IPAddress] = ColumnSpec{.width = 110};
    for (int k : {DA_OnChange, DA_OnCMD, DA_OnTimer}) c[static_cast<size_t>(k)] = ColumnSpec{.kind = CellKind::Check, .width = 70};
    c[DA_StartBit] = ColumnSpec{.kind = CellKind::Combo, .items = bit_items(), .width = 65};
    c[DA_ReadWrite] = ColumnSpec{.kind = CellKind::Combo, .items = Make_Items({"Read", "Write"}), .width = 65};
    c[DA_Convertion] = ColumnSpec{.kind = CellKind::Combo, .items = conversion_items(), .width = 85};
    c[DA_Mnemonic] = ColumnSpec{.width = 160};
    return c;
}

std::vector<ColumnSpec> ds_columns() {
    const char* const headers[DS_Columns] = {"N", "Index", "Reference", "Goose Name", "En. Goose", "IP Address", "Port", "Time (ms)", "Mnemonic"};
    std::vector<ColumnSpec> c(DS_Columns, ColumnSpec{.width = 80});
    c[DS_N] = ColumnSpec{.width = 35};
    c[DS_Index] = ColumnSpec{.width = 45};
    c[DS_Reference] = ColumnSpec{.width = 260, .readOnly = true};
    c[DS_GooseName] = ColumnSpec{.width = 120, .readOnly = true};
    c[DS_EnGoose] = ColumnSpec{.kind = CellKind::Check, .width = 70};
    c[DS_IPAddress] = ColumnSpec{.width = 110};
    c[DS_Mnemonic] = ColumnSpec{.width = 160};
    // The headers come last because each assignment above replaces the whole ColumnSpec and would
    // wipe a header set earlier.
    for (int k = 0; k < DS_Columns; ++k) c[static_cast<size_t>(k)].header = headers[k];
    return c;
}

// The columns from Position to Mnemonic must keep this order, since ACG_DS_VarsEditCellDone finds
// the field of an edited cell by its distance from MB_Position.
std::vector<ColumnSpec> member_columns() {
    const char* const headers[MB_Columns] = {"N", "bType", "Reference", "Position", "Start Bit", "Convertion", "Mult Fact", "Mnemonic"};
    std::vector<ColumnSpec> c(MB_Columns, ColumnSpec{.width = 80});
    c[MB_N] = ColumnSpec{.width = 35};
    c[MB_bType] = ColumnSpec{.width = 90, .readOnly = true};
    c[MB_Reference] = ColumnSpec{.width = 300, .readOnly = true};
    c[MB_StartBit] = ColumnSpec{.kind = CellKind::Combo, .items = bit_items(), .width = 65};
    c[MB_Convertion] = ColumnSpec{.kind = CellKind::Combo, .items = conversion_items(), .width = 85};
    c[MB_Mnemonic] = ColumnSpec{.width = 160};
    for (int k = 0; k < MB_Columns; ++k) c[static_cast<size_t>(k)].header = headers[k];
    return c;
}

// The fixed sizes by basic type: bytes, or 0 for a type whose byte cells stay editable.
int fixed_size(const std::string& bType) {
    static const std::pair<const char*, int> sizes[] = {
        {"FLOAT32", 4}, {"INT32U", 4}, {"INT32", 4}, {"QUALITY", 4}, {"FLOAT64", 8},  {"INT64", 8},   {"INT8U", 1},
        {"INT8", 1},    {"BOOLEAN", 1}, {"TIMESTAMP", 1}, {"ENUM", 1}, {"INT16U", 2}, {"INT16", 2}};
    // The table is in capitals, so "Float32" from a device file still gives 4. An empty or
    // unlisted type falls through to 0.
    const std::string u = Upper(bType);
    for (const auto& [name, size] : sizes)
        if (u == name) return size;
    return 0;
}

// The byte window of a string type: the highest start byte and the most bytes.
struct String_Window {
    const char* type;
    int maxStart, maxBytes;
    int startText, bytesText, sumText;
};
const String_Window String_Windows[] = {{"VISSTRING255", 254, 255, 3462, 3463, 3464}, {"OCTET64", 63, 64, 3465, 3466, 3467}};

// A missing attribute, or a missing node, gives an empty string, so the loaders need no test of
// their own.
std::string attr(pugi::xml_node n, const char* name) { return n.attribute(name).value(); }

// Only elements count, as in the loops that fill the grids. A comment between two entries
// therefore makes no empty row.
int element_count(pugi::xml_node list) {
    int n = 0;
    for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

// Sizes the grid for the entries of list that it takes (at most IEC_Max_Rows; at least its one
// empty row) and numbers its rows; true when the list holds more.
bool size_for(CellTable& t, pugi::xml_node list) {
    const int n = element_count(list);
    // Row 0 is the header, hence the + 1: an empty list gives 2 rows and a list of 3 entries gives
    // 4.
    t.SetRowCount(std::max(1, std::min(n, IEC_Max_Rows)) + 1);
    for (int r = 1; r < t.RowCount(); ++r) t.set(0, r, std::to_string(r));
    return n > IEC_Max_Rows;
}

// An empty result means that the name can be used as a single path component.
std::string file_key_error(const std::string& fileName) {
    const std::string why = check_path_component(fileName);
    return why.empty() ? std::string() : "the file name is refused: " + why;
}

}  // namespace

// The header is row 0, so the old row count is the index of the new row: a grid of 2 rows gets row
// 2, numbered "2".
int Append_Row(CellTable& t) {
    const int r = t.RowCount();
    t.SetRowCount(r + 1);
    t.set(0, r, std::to_string(r));
    return r;
}

void Remove_Row(CellTable& t, int row) {
    if (row < 1 || row >= t.RowCount()) return;
    // The grid keeps its header and at least one row, so the last remaining row is emptied instead
    // of removed. Column 0 is passed over and keeps its number.
    if (t.RowCount() == 2) {
        for (int c = 1; c < t.TotalColumns(); ++c) t.at(c, 1) = Cell{};
        return;
    }
    // Whole cells move up, so the read-only mark of a cell travels with its text. Removing row 2
    // of 4 copies row 3 into 2 and row 4 into 3, then drops the last row.
    for (int r = row; r + 1 < t.RowCount(); ++r)
        for (int c = 1; c < t.TotalColumns(); ++c) t.at(c, r) = t.at(c, r + 1);
    t.SetRowCount(t.RowCount() - 1);
    for (int r = 1; r < t.RowCount(); ++r) t.set(0, r, std::to_string(r));
}

void Clear_To_One_Row(CellTable& t) {
    t.SetRowCount(2);
    for (int c = 0; c < t.TotalColumns(); ++c) t.at(c, 1) = Cell{};
    t.set(0, 1, "1");
    t.Row = 1;
}

// Set_Lang has to come last because it writes headers, hints and tab captions into the grids
// pushed here.
TIEC_61850_Access::TIEC_61850_Access() {
    grids.push_back({"ACG_DA", CellTable(2, da_columns()), -1, DA_Index});
    grids.push_back({"ACG_DataSet", CellTable(2, ds_columns()), -1, DS_Index});
    grids.push_back({"ACG_DS_Vars", CellTable(2, member_columns()), -1, MB_N});
    clientWidth = 1200;
    clientHeight = 550;
    Set_Lang();
}

fs::path TIEC_61850_Access::File() const { return File_IEC_61850_Client; }

fs::path TIEC_61850_Access::Catalog_Dir() { return Conf_Dir / ICD_Catalog_Name; }

void TIEC_61850_Access::Set_Lang() {
    texts.caption = T(3400);
    texts.desc = T(3401);
    texts.buttons.clear();
    // Each button takes two texts eight numbers apart: the first uses 3402 and 3410, the last 3409
    // and 3417. The list is cleared before, so a change of language does not add the buttons
    // twice.
    for (int i = 0; i < 8; ++i) texts.buttons.push_back({T(3402 + i), T(3410 + i)});
    static const int headers[DA_Columns] = {3418, 3419, 3420, 3421, 3422, 3458, 3459, 3423, 3424, 3425,
                                            3426, 3427, 3428, 3429, 3430, 3431, 3432, 3433, 3434};
    for (int c = 0; c < DA_Columns; ++c) ACG_DA().column(c).header = T(headers[c]);
    static const int hints[DA_Columns] = {3435, 3436, 3437, 3438, 3439, 3460, 3461, 3440, 3441, 3442,
                                          3443, 3444, 3445, 3446, 3447, 3448, 3449, 3450, 3451};
    Hint.clear();
    for (int h : hints) Hint.push_back(T(h));
    // Every grid shows, over its column c, the hint of the variable grid's column c.
    for (auto& g : grids) g.hints.assign(Hint.begin() + 1, Hint.end());
    grids[Grid_DA].tabCaption = "Variables";
    grids[Grid_DataSet].tabCaption = "DataSet";
}

// ---------------------------------------------------------------------------------------------
// Showing and the project file.

void TIEC_61850_Access::Clear_Choice() {
    // Both pointers lead into the model of the device shown in the tree, so they must be dropped
    // whenever that tree is replaced or a device leaves the list.
    Selected_IEC_DA = nullptr;
    Selected_IEC_DS = nullptr;
}

// The tree refers to a device and shown_members_ to a data set entry, so both are let go before
// the lists that own those objects are cleared. The cache stays, which lets the next Load reuse
// files that have not changed.
void TIEC_61850_Access::Reset() {
    Clear_Choice();
    DataSet_Row_Select = 0;
    shown_members_ = nullptr;
    LB_Selected = -1;
    tree_.reset();
    List_DataSet.clear();
    List_IEC_Dev.clear();
    for (auto& g : grids) Clear_To_One_Row(g.table);
}

// The time is read only if the size could be read. When either fails, known stays false, and the
// stamp is then neither compared nor stored.
TIEC_61850_Access::Cached TIEC_61850_Access::Stamp(const fs::path& path) {
    std::error_code ec;
    Cached c;
    c.size = fs::file_size(path, ec);
    if (!ec) c.time = fs::last_write_time(path, ec);
    c.known = !ec;
    return c;
}

// A decoded device is reused only while both size and time of the file are unchanged. A file that
// cannot be decoded leaves here as an exception, which both callers catch.
std::shared_ptr<TIEC_Device> TIEC_61850_Access::Decode_Catalog_File(const fs::path& path) {
    const Cached now = Stamp(path);
    auto it = cache_.find(path);
    if (now.known && it != cache_.end() && it->second.size == now.size && it->second.time == now.time) {
        // One device object per list entry: a copy listed twice is decoded for each.
        const auto& dev = it->second.device;
        // Shown_Device finds a device by its address, so two list entries sharing one object would
        // both report the position of the first. The extra object made for the second entry is not
        // put into the cache.
        if (std::find(List_IEC_Dev.begin(), List_IEC_Dev.end(), dev) == List_IEC_Dev.end()) return dev;
        return std::make_shared<TIEC_Device>(path);
    }
    auto dev = std::make_shared<TIEC_Device>(path);
    Remember(path, dev);
    return dev;
}

void TIEC_61850_Access::Remember(const fs::path& path, const std::shared_ptr<TIEC_Device>& device) {
    Cached c = Stamp(path);
    c.device = device;
    // Without a usable stamp nothing is stored, since a later comparison could not tell whether
    // the file had changed.
    if (c.known) cache_[path] = std::move(c);
}

// Each file entry read gets a place in List_IEC_Dev, even if it cannot be decoded, because the
// Index cells count positions in this list. If the second of three files fails, an Index of 2 must
// still mean the third.
void TIEC_61850_Access::Load_Devices(pugi::xml_node list) {
    std::vector<std::string> failed, in_part;
    std::map<fs::path, Cached> used;
    bool beyond = false;
    for (pugi::xml_node f = list.first_child(); f; f = f.next_sibling()) {
        if (f.type() != pugi::node_element) continue;
        if (List_IEC_Dev.size() >= static_cast<size_t>(IEC_Max_Rows)) {
            beyond = true;
            break;
        }
        const std::string name = attr(f, "Name"), file = attr(f, "FileName");
        std::string why = file_key_error(file);
        std::shared_ptr<TIEC_Device> dev;
        // A refused name is not joined to the folder. The reason in why then skips both the file
        // test and the decoding, and the entry goes on to the undecoded branch.
        const fs::path path = Catalog_Dir() / (why.empty() ? file : std::string());
        std::error_code ec;
        if (why.empty() && !fs::is_regular_file(path, ec)) why = "the catalogue copy is missing";
        if (why.empty()) {
            try {
                dev = Decode_Catalog_File(path);
                // Only files still named by the project are gathered in used, which replaces the
                // cache after the loop. Devices of files no longer listed thus do not stay in
                // memory.
                if (auto it = cache_.find(path); it != cache_.end()) used[path] = it->second;
            } catch (const std::exception& e) {
                why = e.what();
            }
        }
        if (!dev) {
            // The saved name and file name are handed on because Save writes both attributes from
            // the device object.
            dev = TIEC_Device::Undecoded(name, file, why);
            failed.push_back(file + " (" + name + "): " + why);
        } else if (!dev->Decode_Warning.empty()) {
            in_part.push_back(dev->Decode_Warning);
        }
        List_IEC_Dev.push_back(std::move(dev));
    }
    cache_ = std::move(used);
    if (!failed.empty()) {
        std::string text = "These files of the catalogue could not be decoded; they keep their places in the list and are "
                           "saved as they were:";
        for (const auto& f : failed) text += "\n" + f;
        ui().message(text, MsgIcon::Warning, Buttons::Ok);
    }
    if (!in_part.empty()) {
        std::string text;
        for (const auto& w : in_part) text += (text.empty() ? "" : "\n") + w;
        ui().message(text, MsgIcon::Warning, Buttons::Ok);
    }
    // Thrown only after the accepted devices are in the list and the other messages have been
    // shown, so the bound costs only the entries beyond it.
    if (beyond) throw Error(Beyond_Bound_Reason("\"List_ICD_Files\"", IEC_Max_Rows, "files"));
}

// The current reference is taken at its first match. An old-form reference counts only if exactly
// one data set has it: with two matches the result is null, as the right one cannot be told. A
// position outside the list, such as the -1 of an unreadable Index, also gives null.
const TIEC_DataSet* TIEC_61850_Access::Find_DataSet(int position, const std::string& reference, bool oldForm) const {
    if (position < 0 || static_cast<size_t>(position) >= List_IEC_Dev.size()) return nullptr;
    const TIEC_DataSet* found = nullptr;
    int matches = 0;
    for (const auto& ld : List_IEC_Dev[static_cast<size_t>(position)]->List_LDevice)
        for (const auto& ln : ld->List_LN)
            for (const auto& ds : ln->List_DataSet) {
                const std::string& ref = oldForm ? ds->Old_Reference : ds->Reference;
                if (ref != reference) continue;
                if (!oldForm) return ds.get();
                if (++matches == 1) found = ds.get();
            }
    return matches == 1 ? found : nullptr;
}

// The current form goes first, so an old-form match cannot win over an exact one. Load_DataSets
// then writes the current reference into the row, and the next save holds the new form.
const TIEC_DataSet* TIEC_61850_Access::Get_DataSet(int position, const std::string& reference) const {
    if (const TIEC_DataSet* ds = Find_DataSet(position, reference, false)) return ds;
    return Find_DataSet(position, reference, true);
}

// Needs List_IEC_Dev to be filled, as the Index of each row is resolved against it. One entry is
// pushed for each row, found or not, which keeps row r and entry r - 1 together. The numbers of
// rows whose members differ from the decoded data set go into unmatched.
void TIEC_61850_Access::Load_DataSets(pugi::xml_node list, std::vector<int>& unmatched) {
    CellTable& t = ACG_DataSet();
    LoadReport report;
    if (size_for(t, list)) report.note(Beyond_Bound_Reason("\"List_DataSet_Selected\"", IEC_Max_Rows));
    int r = 0;
    for (pugi::xml_node item = list.first_child(); item && r < IEC_Max_Rows; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        ++r;
        for (int c = 1; c < DS_Columns; ++c) t.set(c, r, attr(item, DS_Attrs[c]));
        auto entry = std::make_unique<TDataSet>();
        const int position = Str_To_Int(attr(item, "Index"), -1);
        std::vector<TDataSet_DA> saved;
        // The saved members are collected before the lookup because both outcomes need them: they
        // are kept whole if the data set is not found, and otherwise compared with the decoded
        // members.
        for (pugi::xml_node m = item.child("DataSet_List_DAs").first_child(); m; m = m.next_sibling()) {
            if (m.type() != pugi::node_element) continue;
            if (saved.size() >= static_cast<size_t>(IEC_Max_Rows)) {
                report.note(Beyond_Bound_Reason("The data set row " + std::to_string(r), IEC_Max_Rows, "members"));
                break;
            }
            saved.push_back({nullptr, attr(m, "bType"), attr(m, "Reference"), attr(m, "Position"), attr(m, "StartBit"),
                             attr(m, "Convertion"), attr(m, "MoltFact"), attr(m, "Mnemonic")});
        }
        entry->Select_DataSet = Get_DataSet(position, t.cell(DS_Reference, r));
        if (!entry->Select_DataSet) {
            // Not found again: the row keeps its saved members as they were.
            entry->List_DAs = std::move(saved);
        } else {
            entry->Device = List_IEC_Dev[static_cast<size_t>(position)].get();
            t.set(DS_Reference, r, entry->Select_DataSet->Reference);
            const auto& members = entry->Select_DataSet->List_DA;
            // Members are compared place by place, by type and reference. With A, B saved and A, C
            // decoded, A keeps its settings, C starts with its defaults and the row is reported. A
            // difference in number alone also marks the row, which covers saved members beyond the
            // end of the data set.
            bool match = saved.size() == members.size();
            for (size_t k = 0; k < members.size(); ++k) {
                TDataSet_DA d;
                d.Select_DA = members[k];
                if (k < saved.size() && saved[k].Saved_bType == members[k]->bType && saved[k].Saved_Reference == members[k]->Reference) {
                    d.Position = saved[k].Position;
                    d.bitAddress = saved[k].bitAddress;
                    d.conversion = saved[k].conversion;
                    d.multFactor = saved[k].multFactor;
                    d.Mnemonic = saved[k].Mnemonic;
                } else {
                    match = false;
                }
                entry->List_DAs.push_back(std::move(d));
            }
            if (!match) unmatched.push_back(r);
        }
        List_DataSet.push_back(std::move(entry));
    }
    // Every row the grid takes is loaded; the load still counts as incomplete, so the save keeps
    // the file's copy.
    report.rethrow();
}

// The order matters: data set rows look up their devices, so the files come first.
// Set_Start_Num_Byte follows the variables because the read-only marks are not in the file and
// depend on the loaded types. If the project file is missing, the editor stays as it is.
void TIEC_61850_Access::Load() {
    pugi::xml_document doc;
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node root = doc.child("IEC_68850_Client");
    // Each list is read whatever happened to an earlier one.
    LoadReport report;
    report.section([&] { Load_Devices(root.child("List_ICD_Files")); });
    report.section([&] { Load_Variables(root.child("List_DA_Selected")); });
    Set_Start_Num_Byte();
    std::vector<int> unmatched;
    report.section([&] { Load_DataSets(root.child("List_DataSet_Selected"), unmatched); });
    if (!unmatched.empty()) {
        // The settings of the members that changed are gone from the save: the file keeps them in its copy.
        mark_load_failed(File());
        std::string rows;
        for (int u : unmatched) rows += (rows.empty() ? "" : ", ") + std::to_string(u);
        ui().message(Load_Failure_Message("The members of these data set rows no longer match their data sets; the "
                                          "members that changed have lost their settings: rows " + rows,
                                          File()),
                     MsgIcon::Warning, Buttons::Ok);
    }
    report.finish(File());
}

void TIEC_61850_Access::Load_Variables(pugi::xml_node list) {
    CellTable& v = ACG_DA();
    const bool beyond = size_for(v, list);
    int r = 0;
    for (pugi::xml_node item = list.first_child(); item && r < IEC_Max_Rows; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        ++r;
        for (int c = 1; c < DA_Columns; ++c) v.set(c, r, attr(item, DA_Attrs[c]));
    }
    // The error comes after the loop, so the first IEC_Max_Rows variables are already in the grid
    // when the list turns out to be too long.
    if (beyond) throw Error(Beyond_Bound_Reason("\"List_DA_Selected\"", IEC_Max_Rows));
}

void TIEC_61850_Access::Save() {
    ProjectWriter w("IEC_68850_Client", "SW_VERSION = 1.000");
    pugi::xml_node files = w.root().append_child("List_ICD_Files");
    for (const auto& d : List_IEC_Dev) {
        pugi::xml_node f = files.append_child("ICD_File");
        f.append_attribute("Name").set_value(d->Name.c_str());
        f.append_attribute("FileName").set_value(d->FileName.c_str());
    }
    // A grid cannot go below one row, so a single row without an Index stands for an empty list
    // and is not written. With two or more rows all are written, even one with a blank Index.
    const auto in_use = [](const CellTable& t, int indexCol) { return t.RowCount() > 2 || !t.cell(indexCol, 1).empty(); };
    pugi::xml_node das = w.root().append_child("List_DA_Selected");
    const CellTable& v = ACG_DA();
    if (in_use(v, DA_Index))
        for (int r = 1; r < v.RowCount(); ++r) {
            pugi::xml_node item = das.append_child("DA_Item");
            for (int c = 1; c < DA_Columns; ++c) item.append_attribute(DA_Attrs[c]).set_value(v.cell(c, r).c_str());
        }
    pugi::xml_node dss = w.root().append_child("List_DataSet_Selected");
    const CellTable& s = ACG_DataSet();
    if (in_use(s, DS_Index))
        for (int r = 1; r < s.RowCount(); ++r) {
            pugi::xml_node item = dss.append_child("DataSet_Item");
            for (int c = 1; c < DS_Columns; ++c) item.append_attribute(DS_Attrs[c]).set_value(s.cell(c, r).c_str());
            pugi::xml_node members = item.append_child("DataSet_List_DAs");
            // A row without an entry still gets its data set element, with an empty member list.
            if (static_cast<size_t>(r - 1) >= List_DataSet.size()) continue;
            // The members come from the entries and not from the member grid, which shows one data
            // set at a time. Edits made there have already been copied by ACG_DS_VarsEditCellDone.
            for (const TDataSet_DA& m : List_DataSet[static_cast<size_t>(r - 1)]->List_DAs) {
                pugi::xml_node e = members.append_child("DataSet_DA_Item");
                const std::pair<const char*, const std::string*> values[] = {
                    {"bType", &m.bType()},        {"Reference", &m.Reference()},     {"Position", &m.Position},
                    {"StartBit", &m.bitAddress},  {"Convertion", &m.conversion},     {"MoltFact", &m.multFactor},
                    {"Mnemonic", &m.Mnemonic}};
                for (const auto& [name, value] : values) e.append_attribute(name).set_value(value->c_str());
            }
        }
    w.save(File());
}

// ---------------------------------------------------------------------------------------------
// The check.

void TIEC_61850_Access::Set_Start_Num_Byte() {
    // Types of fixed size get start byte 0 and their own length, and both cells are locked: INT16U
    // gives 0 and 2. For other types, such as VISSTRING255, the values stay and the cells are
    // opened. Must run again after a type is set, since the locks belong to the cells and not to
    // the column.
    CellTable& t = ACG_DA();
    for (int r = 1; r < t.RowCount(); ++r) {
        const int size = fixed_size(t.cell(DA_bType, r));
        if (size > 0) {
            t.set(DA_StartByte, r, "0");
            t.set(DA_NumByte, r, std::to_string(size));
        }
        t.at(DA_StartByte, r).readOnly = size > 0;
        t.at(DA_NumByte, r).readOnly = size > 0;
    }
}

// Stops at the first row that breaks a rule and reports that row alone.
bool TIEC_61850_Access::Controllo_dati() {
    const char sep = Get_Decimal_Separator();
    const CellTable& t = ACG_DA();
    const auto fail_row = [](int r, const std::string& message) { return row_error(T(3452), r, message); };
    // Text that is not a number becomes -1, which lies below the lower bound of every number
    // tested here and so fails the same tests.
    const auto num = [&](int c, int r) { return Str_To_Int(t.cell(c, r), -1); };
    for (int r = 1; r < t.RowCount(); ++r) {
        // A row without a type holds no variable, so the one empty row of an unused grid passes.
        if (Trim(t.cell(DA_bType, r)).empty()) continue;
        const std::string type = Upper(Trim(t.cell(DA_bType, r)));
        // Start and length are tested alone and then together. For OCTET64, start 60 with 4 bytes
        // ends at 64 and passes, while 5 bytes give 65 and fail on the sum. Types without a window
        // here match no entry and go straight on.
        for (const String_Window& w : String_Windows) {
            if (type != w.type) continue;
            const int start = num(DA_StartByte, r), bytes = num(DA_NumByte, r);
            if (start < 0 || start > w.maxStart) return fail_row(r, T(w.startText));
            if (bytes < 1 || bytes > w.maxBytes) return fail_row(r, T(w.bytesText));
            if (start + bytes > w.maxBytes) return fail_row(r, T(w.sumText));
        }
        std::string p1, p2, p3, p4;
        if (!Split_IP_Address(t.cell(DA_IPAddress, r), p1, p2, p3, p4)) return fail_row(r, T(3453));
        const int port = num(DA_Port, r);
        if (port < 0 || port > 65535) return fail_row(r, T(3454));
        // The time is tested only for rows with the timer on; in other rows the cell may hold
        // anything.
        if (t.is_checked(DA_OnTimer, r)) {
            const int time = num(DA_Time, r);
            if (time < 1 || time > 100000000) return fail_row(r, T(3455));
        }
        const int position = num(DA_Position, r);
        if (position < 0 || position > IEC_Max_Position) return fail_row(r, T(3456) + std::to_string(IEC_Max_Position));
        float f = 0;
        // The word None in any case means that there is no factor. Other text must read as a
        // number with the current decimal separator; the value itself is not used here.
        if (Upper(Trim(t.cell(DA_MoltFact, r))) != "NONE" && !Conv_Str_To_Float(t.cell(DA_MoltFact, r), sep, f))
            return fail_row(r, T(3457));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The device list and the tree.

std::vector<std::string> TIEC_61850_Access::Show_IEC_Devices() {
    // The lines are rebuilt in the order of the devices, so line i stays device i, undecoded ones
    // included, and the old selection is dropped.
    LB_Selected = -1;
    std::vector<std::string> lines;
    for (const auto& d : List_IEC_Dev)
        lines.push_back(d->Decode_Error.empty() ? d->Name : d->Name + "  [" + d->FileName + ": not decoded]");
    return lines;
}

void TIEC_61850_Access::LB_IEC_DevicesClick(int line) {
    LB_Selected = line;
    if (line < 0 || static_cast<size_t>(line) >= List_IEC_Dev.size()) return;
    // The chosen nodes belong to the tree being replaced, so the choice is cleared with it. A line
    // outside the list leaves the shown tree as it was.
    tree_ = std::make_unique<IEC_Device_Tree>(*List_IEC_Dev[static_cast<size_t>(line)]);
    Clear_Choice();
}

// The position is looked up by address at each call and not stored, because removing a device
// moves the later ones down.
int TIEC_61850_Access::Shown_Device() const {
    if (!tree_) return -1;
    for (size_t i = 0; i < List_IEC_Dev.size(); ++i)
        if (List_IEC_Dev[i].get() == &tree_->Device()) return static_cast<int>(i);
    return -1;
}

namespace {

bool in_tree(const IEC_Device_Tree* tree, const IEC_Tree_Node* node) {
    if (!tree || !node) return false;
    while (node->Parent) node = node->Parent;
    // The cast only serves to call Root on a const tree; the pointer is compared and nothing is
    // changed.
    return node == const_cast<IEC_Device_Tree*>(tree)->Root();
}

}  // namespace

// The kind is tested before the cast, as Object has no type of its own. An attribute that is not a
// leaf cannot be chosen.
const TIEC_DA* TIEC_61850_Access::Search_Node_Selected(IEC_Tree_Node* node) const {
    if (!in_tree(tree_.get(), node) || node->Kind != IEC_Node_Kind::DA) return nullptr;
    const auto* a = static_cast<const TIEC_DA*>(node->Object);
    return a->Is_Leaf() ? a : nullptr;
}

const TIEC_DataSet* TIEC_61850_Access::Search_Node_Selected_DataSet(IEC_Tree_Node* node) const {
    if (!in_tree(tree_.get(), node) || node->Kind != IEC_Node_Kind::DataSet) return nullptr;
    return static_cast<const TIEC_DataSet*>(node->Object);
}

// Clears first, so at most one of the two choices is set. A node that is neither a leaf attribute
// nor a data set leaves both null.
void TIEC_61850_Access::TV_IEC_DeviceClick(IEC_Tree_Node* node) {
    Clear_Choice();
    Selected_IEC_DA = Search_Node_Selected(node);
    if (!Selected_IEC_DA) Selected_IEC_DS = Search_Node_Selected_DataSet(node);
}

// ---------------------------------------------------------------------------------------------
// Rules from the tree.

namespace {

// The row a new rule goes to: a single row without an Index is reused, else one is appended
// (0 when the grid is full).
int rule_row(CellTable& t, int indexCol) {
    if (t.RowCount() == 2 && t.cell(indexCol, 1).empty()) return 1;
    if (t.RowCount() - 1 >= IEC_Max_Rows) return 0;
    return Append_Row(t);
}

}  // namespace

// Returns the grid that got the row, or -1 if nothing was added. The Index comes from the device
// shown in the tree and not from the selected list line, because the choice points into that tree.
int TIEC_61850_Access::Btn_AddVarClick() {
    const int device = Shown_Device();
    if (device < 0 || (!Selected_IEC_DA && !Selected_IEC_DS)) return -1;
    const int grid = Selected_IEC_DA ? Grid_DA : Grid_DataSet;
    CellTable& t = table(grid);
    const int r = rule_row(t, grid == Grid_DA ? int(DA_Index) : int(DS_Index));
    if (r == 0) {
        show_error("The table is full: it holds " + std::to_string(IEC_Max_Rows) + " rows");
        return -1;
    }
    // A reused row may still hold old texts and read-only marks, so it is emptied before it is
    // filled.
    for (int c = 1; c < t.TotalColumns(); ++c) t.at(c, r) = Cell{};
    t.set(0, r, std::to_string(r));
    if (Selected_IEC_DA) {
        const TIEC_DA& a = *Selected_IEC_DA;
        t.set(DA_Index, r, std::to_string(device));
        t.set(DA_bType, r, a.bType);
        t.set(DA_fc, r, a.FC);
        t.set(DA_Reference, r, a.Reference);
        for (int c : {DA_OnChange, DA_OnCMD, DA_OnTimer}) t.set(c, r, "N");
        // Comes after the type is set, because size and locks are worked out from it.
        Set_Start_Num_Byte();
    } else {
        const TIEC_DataSet& ds = *Selected_IEC_DS;
        t.set(DS_Index, r, std::to_string(device));
        t.set(DS_Reference, r, ds.Reference);
        t.set(DS_GooseName, r, ds.GooseName);
        t.set(DS_EnGoose, r, ds.GooseName.empty() ? "N" : "Y");
        auto entry = std::make_unique<TDataSet>();
        entry->Select_DataSet = &ds;
        entry->Device = List_IEC_Dev[static_cast<size_t>(device)].get();
        for (const TIEC_DA* m : ds.List_DA) entry->List_DAs.push_back({m});
        // A reused first row may already have an entry. If the member grid shows that entry, it is
        // emptied before the entry is destroyed, or shown_members_ would point at freed memory. In
        // the other case blank entries fill any gap: for row 3 and an empty list two are added,
        // and the new one lands at index 2.
        if (static_cast<size_t>(r - 1) < List_DataSet.size()) {
            if (shown_members_ == List_DataSet[static_cast<size_t>(r - 1)].get()) Fill_Member_Grid(nullptr);
            List_DataSet[static_cast<size_t>(r - 1)] = std::move(entry);
        } else {
            while (List_DataSet.size() + 1 < static_cast<size_t>(r)) List_DataSet.push_back(std::make_unique<TDataSet>());
            List_DataSet.push_back(std::move(entry));
        }
    }
    t.Row = r;
    return grid;
}

void TIEC_61850_Access::Btn_RemoveVarClick(int grid) {
    if (grid == Grid_DA) {
        CellTable& t = ACG_DA();
        if (t.Row >= 1) Remove_Row(t, t.Row);
        Set_Start_Num_Byte();
        return;
    }
    if (grid != Grid_DataSet) return;
    CellTable& t = ACG_DataSet();
    const int r = t.Row;
    // The single empty row of an unused grid has no entry, so there is nothing to remove.
    if (r < 1 || static_cast<size_t>(r - 1) >= List_DataSet.size()) return;
    // The entry and the grid row must go together, or later rows would be paired with the members
    // of their neighbours.
    List_DataSet.erase(List_DataSet.begin() + (r - 1));
    Remove_Row(t, r);
    // The member grid showed a data set that is gone or has moved: it is emptied.
    Fill_Member_Grid(nullptr);
}

void TIEC_61850_Access::Fill_Member_Grid(const TDataSet* entry) {
    CellTable& m = ACG_DS_Vars();
    Clear_To_One_Row(m);
    // Points at an entry owned by List_DataSet. The entries are held by pointer, so growth of the
    // list does not move them, but erasing or replacing one requires this grid to be emptied. The
    // cast is needed because cell edits write through this pointer.
    shown_members_ = const_cast<TDataSet*>(entry);
    if (!entry) DataSet_Row_Select = 0;
    // A data set without members leaves one blank row; edits in it are dropped by the size test in
    // ACG_DS_VarsEditCellDone.
    if (!entry || entry->List_DAs.empty()) return;
    m.SetRowCount(static_cast<int>(entry->List_DAs.size()) + 1);
    for (size_t k = 0; k < entry->List_DAs.size(); ++k) {
        const TDataSet_DA& d = entry->List_DAs[k];
        const int r = static_cast<int>(k) + 1;
        const std::string cells[MB_Columns] = {std::to_string(r), d.bType(),   d.Reference(),  d.Position,
                                               d.bitAddress,      d.conversion, d.multFactor, d.Mnemonic};
        for (int c = 0; c < MB_Columns; ++c) m.set(c, r, cells[c]);
    }
}

// The header row, or a row without an entry, empties the grid and sets the remembered row to 0.
void TIEC_61850_Access::Show_DataSet_DAs(int row) {
    const bool has = row >= 1 && static_cast<size_t>(row - 1) < List_DataSet.size();
    Fill_Member_Grid(has ? List_DataSet[static_cast<size_t>(row - 1)].get() : nullptr);
    DataSet_Row_Select = has ? row : 0;
}

void TIEC_61850_Access::ACG_DS_VarsEditCellDone(int col, int row) {
    if (!shown_members_ || col < MB_Position || col > MB_Mnemonic || row < 1) return;
    if (static_cast<size_t>(row - 1) >= shown_members_->List_DAs.size()) return;
    TDataSet_DA& d = shown_members_->List_DAs[static_cast<size_t>(row - 1)];
    // The order must match the grid columns: the column after MB_Position has distance 1 and so
    // writes bitAddress. The range test on col above keeps the index within these five fields.
    std::string* fields[] = {&d.Position, &d.bitAddress, &d.conversion, &d.multFactor, &d.Mnemonic};
    *fields[col - MB_Position] = ACG_DS_Vars().cell(col, row);
}

void TIEC_61850_Access::Cell_Edited(int g, int col, int row) {
    // Only the member grid needs this step, because Save reads the other two grids directly from
    // their cells.
    if (g == Grid_DS_Vars) ACG_DS_VarsEditCellDone(col, row);
}

// ---------------------------------------------------------------------------------------------
// The catalogue.

std::shared_ptr<TIEC_Device> TIEC_61850_Access::Copy_Into_Catalog(const fs::path& source, const fs::path& target) {
    // Through a temporary file beside the target, decoded before it replaces anything.
    fs::path temp = target;
    temp += ".part";
    std::error_code ec;
    try {
        copy_file_atomic(source, temp, SCL_Max_File_Size);
        auto dev = std::make_shared<TIEC_Device>(temp);
        // The device was built from the ".part" path, so it is given the final name, which Save
        // writes to the project.
        dev->FileName = target.filename().string();
        fs::rename(temp, target, ec);
        if (ec) throw FileError("Cannot copy the file into the catalogue " + target.string() + ": " + ec.message());
        // The stamp is taken after the rename, so it describes the file in its final place.
        Remember(target, dev);
        return dev;
    } catch (const std::exception& e) {
        fs::remove(temp, ec);
        show_error(e.what());
        return nullptr;
    }
}

// Returns true only if a device was added to the list. Cancelling, a refused name and a failed
// copy or decoding leave the list unchanged.
bool TIEC_61850_Access::Btn_Add_IEC_DeviceClick() {
    FileDialogRequest req;
    req.filter = IEC_SCL_Filter;
    const auto chosen = ui().open_file(req);
    if (!chosen) return false;
    const fs::path source(*chosen);
    const std::string name = source.filename().string();
    if (const std::string why = check_path_component(name); !why.empty()) {
        show_error("The file " + *chosen + " cannot be put into the catalogue: " + why);
        return false;
    }
    const fs::path dir = Catalog_Dir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        show_error("Cannot create the catalogue folder " + dir.string() + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    const fs::path target = dir / name;
    std::shared_ptr<TIEC_Device> dev;
    const bool exists = fs::exists(target, ec);
    if (exists && fs::equivalent(source, target, ec)) {
        // The catalogue copy itself was chosen: nothing to copy.
    } else if (exists) {
        // Yes replaces the catalogue copy, No keeps it and uses it as it is, and Cancel adds
        // nothing.
        const Answer a = ui().message(IEC_Overwrite_Question, MsgIcon::Question, Buttons::YesNoCancel);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes && !(dev = Copy_Into_Catalog(source, target))) return false;
    } else if (!(dev = Copy_Into_Catalog(source, target))) {
        return false;
    }
    // Still null when nothing was copied, that is, when the catalogue copy itself was chosen or
    // the user answered No. The file already there is then decoded.
    if (!dev) {
        try {
            dev = Decode_Catalog_File(target);
        } catch (const std::exception& e) {
            show_error(e.what());
            return false;
        }
    }
    if (!dev->Decode_Warning.empty()) ui().message(dev->Decode_Warning, MsgIcon::Warning, Buttons::Ok);
    // Added at the end, so the positions already stored in the Index cells stay valid.
    List_IEC_Dev.push_back(std::move(dev));
    return true;
}

// Refuses with false while a variable or data set row still uses the device, and changes nothing
// in that case.
bool TIEC_61850_Access::Btn_Remove_IEC_DeviceClick() {
    const int line = LB_Selected;
    if (line < 0 || static_cast<size_t>(line) >= List_IEC_Dev.size()) return false;
    const auto used_in = [line](const CellTable& t, int indexCol) {
        for (int r = 1; r < t.RowCount(); ++r)
            if (Str_To_Int(t.cell(indexCol, r), -1) == line) return true;
        return false;
    };
    if (used_in(ACG_DA(), DA_Index) || used_in(ACG_DataSet(), DS_Index)) return false;
    const TIEC_Device* dev = List_IEC_Dev[static_cast<size_t>(line)].get();
    // The Index cell of a data set row can be edited, so its text alone does not show which device
    // the entry points into. The stored pointer is compared as well.
    for (const auto& e : List_DataSet)
        if (e->Device == dev) return false;
    // The tree refers to the device, so it goes before the list lets the device go.
    if (tree_ && &tree_->Device() == dev) tree_.reset();
    List_IEC_Dev.erase(List_IEC_Dev.begin() + line);
    Clear_Choice();
    LB_Selected = -1;
    // Later devices move down by one, and the Index cells must follow. After removing device 1,
    // the values 0, 2 and 3 become 0, 1 and 2; unreadable text counts as -1 and is left alone.
    for (auto [t, indexCol] : {std::pair{&ACG_DA(), int(DA_Index)}, std::pair{&ACG_DataSet(), int(DS_Index)}})
        for (int r = 1; r < t->RowCount(); ++r) {
            const int v = Str_To_Int(t->cell(indexCol, r), -1);
            if (v > line) t->set(indexCol, r, std::to_string(v - 1));
        }
    return true;
}

// Works on a device of its own that ends with the call, so neither the catalogue nor the list of
// an editor changes. A missing file or a failed decoding reaches the caller as an exception, while
// a warning about a partial decoding is only shown.
std::vector<std::string> Import_SCL_File(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw FileError("Cannot read the file " + path.string() + ": it does not exist or is not a file");
    const TIEC_Device device(path);
    if (!device.Decode_Warning.empty()) ui().message(device.Decode_Warning, MsgIcon::Warning, Buttons::Ok);
    return SCL_Model_Lines(device);
}

TVK_HEADLESS_CHECK(TFIEC_61850_Access, headless::Check_Editor<TIEC_61850_Access>);
TVK_HEADLESS_IMPORT(scl, Import_SCL_File);

}  // namespace tvk
