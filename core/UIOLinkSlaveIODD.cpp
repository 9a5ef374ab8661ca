/*
 * Turns the saved IO-Link slave configuration into an IODD document and packs it with the device
 * pictures into a zip in a folder the user picks. Make_IODD_Package drives the run: it loads the
 * data, has the editor's own check judge the same file, builds the document, and writes the XML
 * file before the archive. The section writers append to one Lines buffer, and some leave elements
 * open for a later writer to close, so their order in Build_IODD_Document is fixed. Variables,
 * record items, menus and texts refer to each other by position in the loaded lists, so ids and
 * text ids must be formed alike in each writer.
 */
#include "core/UIOLinkSlaveIODD.h"

#include "core/UIOLinkSlave.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <memory>

#include <zip.h>
#include <zlib.h>

namespace tvk {

namespace {

// The maker's values that every description of the device carries. The vendor id and the web
// address (a name set aside for documentation, RFC 2606) are stand-ins until the maker's are set.
constexpr const char* Vendor_Name = "Tavrik";
constexpr const char* Vendor_Id = "1205";
constexpr const char* Copyright = "Copyright (C) Tavrik";
constexpr const char* Web_Address = "www.tavrik.example";
constexpr const char* IODD_Namespace = "http://www.io-link.com/IODD/2010/10";
constexpr const char* XSI_Namespace = "http://www.w3.org/2001/XMLSchema-instance";

// Rows of a section beyond the editor's rule rows are not part of a configuration.
constexpr int Max_Section_Rows = 512;
// 4 MiB for each picture. A larger file that makes read_file_bounded throw an Error is reported
// with the missing picture message.
constexpr std::size_t Max_Picture_Size = 4u * 1024u * 1024u;

// Message numbers for T. The picture and package messages get a path or a reason appended
// directly, so their translations must end in a way that lets that text follow.
constexpr int Text_Overwrite = 1505;
constexpr int Text_Picture_Missing = 1850;
constexpr int Text_Package_Failed = 1851;
constexpr int Text_Folder_Title = 1852;

// ---- loading ----------------------------------------------------------------------------

bool enabled(pugi::xml_node row) {
    // A row without the attribute counts as disabled. Case and surrounding blanks do not matter,
    // so " y " enables a row.
    pugi::xml_attribute a = row.attribute("Enable");
    return a && Upper(Trim(a.value())) == "Y";
}

// pugixml gives an empty string for a missing attribute, so an absent and an empty one reach
// Str_To_Int as the same case, with def as the fallback.
int int_attr(pugi::xml_node row, const char* name, int def) { return Str_To_Int(row.attribute(name).value(), def); }

// A missing or unreadable gradient becomes 1. The value is set again after a failed conversion so
// that nothing depends on what the conversion left in g.
float gradient_attr(pugi::xml_node row, char sep) {
    float g = 1.0f;
    pugi::xml_attribute a = row.attribute("Gradient");
    if (!a || !Conv_Str_To_Float(a.value(), sep, g)) g = 1.0f;
    return g;
}

// Calls f for each enabled row of a section, in document order. A section with more rows than
// the editor has is no configuration of the editor: it stops the run.
template <typename F>
void for_enabled_rows(pugi::xml_node section, F f) {
    int n = 0;
    for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
        // Comments and stray text between the rows are neither handled nor counted.
        if (row.type() != pugi::node_element) continue;
        // Disabled rows count too, as the limit is on rows of the section and not on those used.
        // Row 512 passes and row 513 throws, after f has already seen the enabled rows before it.
        if (++n > Max_Section_Rows)
            throw Error("\"" + std::string(section.name()) + "\" of " + File_IOLink_Slave.string() + " holds more than " +
                        std::to_string(Max_Section_Rows) + " rows: no IODD file is made from it");
        if (enabled(row)) f(row);
    }
}

// Disabled rows leave no gap in the list. The place a variable gets here is the number in its PAR_
// id and in its TN_par_ and TD_par_ texts.
void load_variables(pugi::xml_node section, char sep, IODD_Data& d) {
    for_enabled_rows(section, [&](pugi::xml_node row) {
        TVariable v;
        // The fallbacks here and in load_process_data must agree with the absent texts in
        // Check_IODD_Input, or the check would judge other values than the document receives.
        v.Index = int_attr(row, "Index", 60);
        v.Name = row.attribute("Name").value();
        // A text that is none of the three access names becomes empty here; Check_IODD_Input looks
        // at the text as it stands in the file.
        v.Access = Conv_Access_IODD(row.attribute("Access").value());
        v.Length = int_attr(row, "Length", 0);
        v.Gradient = gradient_attr(row, sep);
        v.Offset = int_attr(row, "Offset", 0);
        v.UnitCode = int_attr(row, "UnitCode", 0);
        v.DefaultValue = int_attr(row, "DefaultValue", 0);
        v.Description = row.attribute("Description").value();
        d.IODD_Var_List.push_back(std::move(v));
    });
}

// The bit total of a list. Lengths from a hand-edited file may sum beyond the int range: the
// total then stays at the range's edge instead of wrapping.
int add_bits(int total, int length) {
    // The sum is formed in long long, because an int overflow would be undefined before the clamp
    // could act. With a total of 2147483647, adding 8 leaves 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + length, INT_MIN, INT_MAX));
}

// Adds to bits without resetting it, so the caller provides the starting value. The order of the
// list decides the subindex and bit offset of each record item.
void load_process_data(pugi::xml_node section, char sep, std::vector<TProcessData>& list, int& bits) {
    for_enabled_rows(section, [&](pugi::xml_node row) {
        TProcessData p;
        p.Name = row.attribute("Name").value();
        p.Description = row.attribute("Description").value();
        p.Length = int_attr(row, "Length", 0);
        p.Gradient = gradient_attr(row, sep);
        p.Offset = int_attr(row, "Offset", 0);
        p.UnitCode = int_attr(row, "UnitCode", 0);
        bits = add_bits(bits, p.Length);
        list.push_back(std::move(p));
    });
}

// The transmission rate as the document's schema names it; any other text counts as COM1,
// as it does for the cycle time.
std::string bitrate_name(const std::string& rate) {
    // " com3 " gives COM3, while an empty text gives COM1.
    std::string r = Upper(Trim(rate));
    return (r == "COM2" || r == "COM3") ? r : "COM1";
}

// ---- the editor's check on what was read ------------------------------------------------

// A value the check sees: the attribute's text as it stands in the file, or, when it is absent,
// the text of the value the generator takes in its place.
struct Check_Column {
    int col;
    const char* attr;
    const char* absent;
};

// Fills a grid of the editor from a section as the generator takes it: each enabled row at its
// own row number with its texts; every other row disabled and given a key, so that the check
// walks on to the rows after it. A blank key takes the generator's value too.
void fill_check_grid(pugi::xml_node section, CellTable& t, int enableCol, const Check_Column& key,
                     const std::vector<Check_Column>& cols) {
    // Raised before its first use, so the first row element lands in grid row 1 and row 0 is not
    // touched.
    int r = 0;
    for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        // Ends at the last row of the grid. Make_IODD_Package runs Load_IODD_Data first, which has
        // by then refused a section of more than 512 rows.
        if (++r >= t.RowCount()) return;
        const bool on = enabled(row);
        t.set(enableCol, r, on ? "Y" : "N");
        const std::string keyText = row.attribute(key.attr).value();
        // The blank test uses the trimmed text, but the cell gets the untrimmed one, so the check
        // sees what the file holds. An enabled variable with a blank Index is checked as 60.
        t.set(key.col, r, on && !Trim(keyText).empty() ? keyText : key.absent);
        if (!on) continue;
        for (const auto& c : cols) {
            pugi::xml_attribute a = row.attribute(c.attr);
            // Only an absent attribute takes the replacement text. One that is present but empty
            // stays empty, and the check sees the empty cell.
            t.set(c.col, r, a ? a.value() : c.absent);
        }
    }
}

// The editor's check of the values the document takes, on the rows of IOLink_Slave.xml that the
// generator takes: a file edited by hand holds what the editor would refuse, and the schema of
// the document too. Shows the editor's message for the first bad row.
bool Check_IODD_Input() {
    std::error_code ec;
    // Without the file there is nothing to refuse: Load_IODD_Data then leaves the lists as they
    // start, and the document is made from those.
    if (!std::filesystem::exists(File_IOLink_Slave, ec)) return true;
    pugi::xml_document doc;
    xml::load(doc, File_IOLink_Slave);
    const pugi::xml_node root = xml::first_node(doc);
    using E = IOLinkSlaveEditor;
    // A local editor serves only as a holder of grids for the check. It is filled from the file,
    // not from what an open editor shows, so unsaved edits play no part.
    IOLinkSlaveEditor editor;
    // Index is the key column of the variables, with 60 as its replacement, the same number
    // load_variables falls back to.
    fill_check_grid(root.child("Variables"), editor.ACG_Variable(), E::V_Enable, {E::V_Index, "Index", "60"},
                    {{E::V_Name, "Name", ""}, {E::V_Access, "Access", ""}, {E::V_Length, "Length", "0"},
                     {E::V_Gradient, "Gradient", "1"}, {E::V_Offset, "Offset", "0"}, {E::V_UnitCode, "UnitCode", "0"},
                     {E::V_DefaultValue, "DefaultValue", "0"}, {E::V_Description, "Description", ""}});
    const std::vector<Check_Column> pd = {{E::PD_Name, "Name", ""},         {E::PD_Gradient, "Gradient", "1"},
                                          {E::PD_Offset, "Offset", "0"},    {E::PD_UnitCode, "UnitCode", "0"},
                                          {E::PD_Description, "Description", ""}};
    // pugixml returns a null node for a missing child, and children of a null node are null too. A
    // file without process data therefore leaves both grids unfilled and needs no test here.
    const pugi::xml_node data = root.child("Process_Data");
    // Length is the key column of the process data grids, so it is passed apart from the other
    // columns in pd.
    fill_check_grid(data.child("Process_Data_Input"), editor.ACG_ProcessData_In(), E::PD_Enable,
                    {E::PD_Length, "Length", "0"}, pd);
    fill_check_grid(data.child("Process_Data_Output"), editor.ACG_ProcessData_Out(), E::PD_Enable,
                    {E::PD_Length, "Length", "0"}, pd);
    return editor.Check_IODD_Values();
}

// ---- the document -----------------------------------------------------------------------

class Lines {
public:
    // Each line ends in CR LF on every platform. The tabs and line ends are among the bytes the
    // stamp's CRC covers, so a change of layout changes the CRC.
    void add(int tabs, const std::string& text) {
        out_.append(static_cast<size_t>(tabs), '\t');
        out_ += text;
        out_ += "\r\n";
    }
    // Moves the text out, so it is to be called once, after the last add.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Every text that comes from the configuration must pass through here before it stands in an
// attribute.
std::string q(const std::string& text) { return xml::escape_attr(text); }
std::string n(long long v) { return std::to_string(v); }

// The date is the caller's and not read from the clock, so both builds of Stamped_IODD_Document
// carry the same releaseDate, which also matches the date in the file name.
void header(Lines& L, const IODD_Date& date) {
    const std::string ns = IODD_Namespace;
    L.add(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    L.add(0, "<IODevice xmlns=\"" + ns + "\" xmlns:xsi=\"" + XSI_Namespace + "\" xsi:schemaLocation=\"" + ns +
                 " IODD1.1.xsd\">");
    L.add(1, "<DocumentInfo version=\"V1.0.1\" releaseDate=\"" + Get_Date_ISO(date) + "\" copyright=\"" +
                 q(Copyright) + "\"/>");
    L.add(1, "<ProfileHeader>");
    L.add(2, "<ProfileIdentification>IO Device Profile</ProfileIdentification>");
    L.add(2, "<ProfileRevision>1.1</ProfileRevision>");
    L.add(2, "<ProfileName>Device Profile for IO Devices</ProfileName>");
    L.add(2, "<ProfileSource>IO-Link Consortium</ProfileSource>");
    L.add(2, "<ProfileClassID>Device</ProfileClassID>");
    L.add(2, "<ISO15745Reference>");
    L.add(3, "<ISO15745Part>1</ISO15745Part>");
    L.add(3, "<ISO15745Edition>1</ISO15745Edition>");
    L.add(3, "<ProfileTechnology>IODD</ProfileTechnology>");
    L.add(2, "</ISO15745Reference>");
    L.add(1, "</ProfileHeader>");
}

// Opens ProfileBody and leaves it open; user_interface closes it.
void identity(Lines& L) {
    const std::string code = Get_IODD_Device_Code();
    L.add(1, "<ProfileBody>");
    L.add(2, std::string("<DeviceIdentity vendorId=\"") + Vendor_Id + "\" vendorName=\"" + Vendor_Name +
                 "\" deviceId=\"" + Get_IODD_Device_Number() + "\">");
    L.add(3, "<VendorText textId=\"TI_VendorText\"/>");
    L.add(3, "<VendorUrl textId=\"TI_VendorUrl\"/>");
    // The picture names here and in the DeviceVariant below must agree with the names in
    // IODD_Pictures, under which read_pictures adds the files to the package.
    L.add(3, "<VendorLogo name=\"Tavrik-logo.png\"/>");
    L.add(3, "<DeviceName textId=\"TI_DeviceName\"/>");
    L.add(3, "<DeviceFamily textId=\"TI_DeviceFamily\"/>");
    L.add(3, "<DeviceVariantCollection>");
    // The productId must equal the ProductRef that communication writes. Both come from
    // Get_IODD_Device_Code.
    L.add(4, "<DeviceVariant productId=\"" + code + "\" deviceSymbol=\"Tavrik-pic.png\" deviceIcon=\"Tavrik-icon.png\">");
    L.add(5, "<Name textId=\"TN_Product\"/>");
    L.add(5, "<Description textId=\"TD_Product\"/>");
    L.add(4, "</DeviceVariant>");
    L.add(3, "</DeviceVariantCollection>");
    L.add(2, "</DeviceIdentity>");
}

// Leaves two elements open: variables adds its entries to the VariableCollection and closes it,
// and user_interface closes DeviceFunction.
void standard_variables(Lines& L) {
    const std::string web = q(Web_Address);
    L.add(2, "<DeviceFunction>");
    L.add(3, "<Features blockParameter=\"true\" dataStorage=\"true\"/>");
    L.add(3, "<VariableCollection>");
    L.add(4, "<StdVariableRef id=\"V_DirectParameters_1\"/>");
    L.add(4, "<StdVariableRef id=\"V_SystemCommand\" >");
    L.add(5, "<StdSingleValueRef value=\"129\"/>");
    L.add(5, "<StdSingleValueRef value=\"130\"/>");
    L.add(5, "<StdSingleValueRef value=\"131\"/>");
    L.add(4, "</StdVariableRef>");
    L.add(4, std::string("<StdVariableRef id=\"V_VendorName\" fixedLengthRestriction=\"32\" defaultValue=\"") +
                 Vendor_Name + "\" />");
    L.add(4, "<StdVariableRef id=\"V_VendorText\" fixedLengthRestriction=\"32\" defaultValue=\"" + web + "\" />");
    L.add(4, "<StdVariableRef id=\"V_ProductName\" fixedLengthRestriction=\"32\" defaultValue=\"\" />");
    L.add(4, "<StdVariableRef id=\"V_ProductID\" fixedLengthRestriction=\"32\" defaultValue=\"\" />");
    L.add(4, "<StdVariableRef id=\"V_ProductText\" fixedLengthRestriction=\"32\" defaultValue=\"\" />");
    L.add(4, "<StdVariableRef id=\"V_HardwareRevision\" fixedLengthRestriction=\"32\" defaultValue=\"\" />");
    L.add(4, "<StdVariableRef id=\"V_FirmwareRevision\" fixedLengthRestriction=\"16\" defaultValue=\"\" />");
    L.add(4, "<StdVariableRef id=\"V_ApplicationSpecificTag\" fixedLengthRestriction=\"16\" defaultValue=\"***\" />");
    // The observation menu refers to these two ids through observed_items, so they must stay in
    // step with the names passed there.
    L.add(4, "<StdVariableRef id=\"V_ProcessDataInput\" />");
    L.add(4, "<StdVariableRef id=\"V_ProcessDataOutput\" />");
    // Writes an empty line, which counts in the CRC like any other.
    L.add(0, "");
}

// The data type lines of a variable (element "Datatype") or a record item ("SimpleDatatype").
void datatype(Lines& L, int tabs, const char* element, int length) {
    const std::string open = std::string("<") + element + " xsi:type=";
    // A single bit is a BooleanT and carries no bitLength. A length of 8 gives a UIntegerT with
    // bitLength 8.
    if (length == 1) L.add(tabs, open + "\"BooleanT\">");
    else L.add(tabs, open + "\"UIntegerT\" bitLength=\"" + n(length) + "\">");
    L.add(tabs, std::string("</") + element + ">");
}

void variables(Lines& L, const std::vector<TVariable>& vars) {
    for (size_t j = 0; j < vars.size(); ++j) {
        const TVariable& v = vars[j];
        // The number is the zero-based place in the list, and menus forms the same id for its
        // references. Access needs no escaping, since Conv_Access_IODD yields only ro, wo, rw or
        // an empty text.
        L.add(4, "<Variable id=\"PAR_" + n(static_cast<long long>(j)) + "\" accessRights=\"" + v.Access + "\"  index=\"" +
                     n(v.Index) + "\" defaultValue=\"" + n(v.DefaultValue) + "\">");
        datatype(L, 5, "Datatype", v.Length);
        L.add(5, "<Name textId=\"TN_par_" + n(static_cast<long long>(j)) + "\"/>");
        L.add(5, "<Description textId=\"TD_par_" + n(static_cast<long long>(j)) + "\"/>");
        L.add(4, "</Variable>");
    }
    // Closes the collection that standard_variables opened, also when there are no variables.
    L.add(3, "</VariableCollection>");
}

// One process data record: element "ProcessDataIn" or "ProcessDataOut", id "PD_IN" or "PD_OUT",
// texts "TN_PDIn_j"/"TD_PDIn_j" or "TN_PDOut_j"/"TD_PDOut_j", record name "TN_PD_In" or "TN_PD_Out".
void record(Lines& L, const std::vector<TProcessData>& items, int bits, const std::string& dir, const std::string& id) {
    // An empty direction gets no element at all, so neither a record of length 0 nor references to
    // its name and item texts appear.
    if (items.empty()) return;
    // The record's length is padded, while the items keep their own lengths. Lengths 8, 1 and 16
    // sum to 25, and the record is written with 32 bits.
    const std::string length = n(PD_Record_Bits(bits));
    L.add(5, "<ProcessData" + dir + " id=\"" + id + "\" bitLength=\"" + length + "\">");
    L.add(6, "<Datatype xsi:type=\"RecordT\" bitLength=\"" + length + "\" subindexAccessSupported=\"false\">");
    long long offset = 0;
    for (size_t j = 0; j < items.size(); ++j) {
        const std::string jt = n(static_cast<long long>(j));
        // The subindex counts from 1 while the text ids count from 0. Items of 8, 1 and 16 bits
        // get subindexes 1, 2 and 3 at bit offsets 0, 8 and 9.
        L.add(7, "<RecordItem subindex=\"" + n(static_cast<long long>(j) + 1) + "\" bitOffset=\"" + n(offset) + "\">");
        datatype(L, 8, "SimpleDatatype", items[j].Length);
        L.add(8, "<Name textId=\"TN_PD" + dir + "_" + jt + "\"></Name>");
        L.add(8, "<Description textId=\"TD_PD" + dir + "_" + jt + "\"/>");
        L.add(7, "</RecordItem>");
        offset += items[j].Length;
    }
    L.add(6, "</Datatype>");
    L.add(6, "<Name textId=\"TN_PD_" + dir + "\"/>");
    L.add(5, "</ProcessData" + dir + ">");
}

void process_data(Lines& L, const IODD_Data& d) {
    L.add(3, "<ProcessDataCollection>");
    L.add(4, "<ProcessData id=\"PD\">");
    record(L, d.IODD_PD_In_List, d.IODD_PD_In_Bits, "In", "PD_IN");
    record(L, d.IODD_PD_Out_List, d.IODD_PD_Out_Bits, "Out", "PD_OUT");
    L.add(4, "</ProcessData>");
    L.add(3, "</ProcessDataCollection>");
}

void error_types(Lines& L) {
    // The texts are written inside XML comments, so none may hold a double hyphen.
    static const std::pair<int, const char*> errors[] = {
        {0, " no detail "},          {17, " Idx not avail. "},         {18, " Subidx not avail. "},
        {32, " Service not avail. "}, {35, " Access denied "},          {48, " Para value out of range "},
        {51, " Para len overrun "},   {52, " Para len underrun "},      {53, " Function not avail."},
        {54, " Function temporarily not avail "}, {64, " Para set invalid "}, {65, " Para set inconsistent "},
        {130, " Application not ready "}};
    L.add(3, "<ErrorTypeCollection>");
    for (const auto& [code, what] : errors)
        L.add(4, "<StdErrorTypeRef code=\"128\" additionalCode=\"" + n(code) + "\"/><!--" + what + "-->");
    L.add(3, "</ErrorTypeCollection>");
}

// Callers use this only for items longer than one bit; a BooleanT is written without gradient and
// offset. Format_Gradient may return the exponent form here.
std::string scaling(float gradient, int offset) {
    return " gradient=\"" + Format_Gradient(gradient) + "\" offset=\"" + n(offset) + "\"";
}

void observed_items(Lines& L, const std::vector<TProcessData>& items, const char* variable) {
    for (size_t j = 0; j < items.size(); ++j) {
        // The subindex must be formed as in record, list position plus 1, or the menu would show
        // another item.
        std::string ref = std::string("<RecordItemRef variableId=\"") + variable + "\" subindex=\"" +
                          n(static_cast<long long>(j) + 1) + "\" displayFormat=\"Dec\"";
        if (items[j].Length == 1) L.add(6, ref + "/>");
        else L.add(6, ref + scaling(items[j].Gradient, items[j].Offset) + "/>");
    }
}

// A menu without entries is left out (the schema wants one entry at least), and so are the
// role sets' references to it.
void menus(Lines& L, const IODD_Data& d, bool hasPar, bool hasObserve) {
    // Opens UserInterface, which stays open for the role sets until user_interface closes it.
    L.add(3, "<UserInterface>");
    L.add(4, "<MenuCollection>");
    L.add(5, "<Menu id=\"M_Ident\">");
    // Each id must be one that standard_variables declares.
    for (const char* id : {"V_VendorName", "V_VendorText", "V_ProductName", "V_ProductID", "V_ProductText",
                           "V_HardwareRevision", "V_FirmwareRevision", "V_ApplicationSpecificTag"})
        L.add(6, std::string("<VariableRef variableId=\"") + id + "\"/>");
    L.add(5, "</Menu>");
    if (hasPar) {
        L.add(5, "<Menu id=\"M_Par\">");
        for (size_t j = 0; j < d.IODD_Var_List.size(); ++j) {
            const TVariable& v = d.IODD_Var_List[j];
            // Forms the same PAR_ number as variables does for this list position.
            std::string ref = "<VariableRef variableId=\"PAR_" + n(static_cast<long long>(j)) + "\" displayFormat=\"Dec\"";
            if (v.Length == 1) L.add(6, ref + " />");
            else L.add(6, ref + scaling(v.Gradient, v.Offset) + " unitCode=\"" + n(v.UnitCode) + "\" />");
        }
        L.add(5, "</Menu>");
    }
    if (hasObserve) {
        L.add(5, "<Menu id=\"M_Observe\">");
        observed_items(L, d.IODD_PD_In_List, "V_ProcessDataInput");
        observed_items(L, d.IODD_PD_Out_List, "V_ProcessDataOutput");
        L.add(5, "</Menu>");
    }
    L.add(4, "</MenuCollection>");
}

// par and observe may be true only when menus wrote the menu in question; otherwise the reference
// would point at an id the document does not hold.
void role_set(Lines& L, const char* role, bool par, bool observe) {
    L.add(4, std::string("<") + role + ">");
    L.add(5, "<IdentificationMenu menuId=\"M_Ident\"/>");
    if (par) L.add(5, "<ParameterMenu menuId=\"M_Par\"/>");
    if (observe) L.add(5, "<ObservationMenu menuId=\"M_Observe\"/>");
    L.add(4, std::string("</") + role + ">");
}

void user_interface(Lines& L, const IODD_Data& d) {
    // Both flags are worked out once and handed to menus and to the role sets, so that a menu and
    // the references to it are left out together.
    const bool hasPar = !d.IODD_Var_List.empty();
    const bool hasObserve = !d.IODD_PD_In_List.empty() || !d.IODD_PD_Out_List.empty();
    menus(L, d, hasPar, hasObserve);
    role_set(L, "ObserverRoleMenuSet", hasPar, false);
    role_set(L, "MaintenanceRoleMenuSet", hasPar, hasObserve);
    role_set(L, "SpecialistRoleMenuSet", hasPar, hasObserve);
    L.add(3, "</UserInterface>");
    // Closes what standard_variables and identity opened, so the profile body ends here.
    L.add(2, "</DeviceFunction>");
    L.add(1, "</ProfileBody>");
}

void communication(Lines& L, const IODD_Data& d) {
    L.add(1, "<CommNetworkProfile xsi:type=\"IOLinkCommNetworkProfileT\" iolinkRevision=\"V1.1\">");
    L.add(2, "<TransportLayers>");
    // The cycle time comes from Calc_Min_Cycle_Time at load time, worked out with the rate as
    // read. bitrate_name then brings that rate to one of the three names written.
    L.add(3, "<PhysicalLayer minCycleTime=\"" + n(d.IODD_Min_Cycle_Time) + "\" sioSupported=\"true\" bitrate=\"" +
                 q(bitrate_name(d.IODD_Bitrate)) + "\" mSequenceCapability=\"41\">");
    L.add(4, "<Connection xsi:type=\"M12-4ConnectionT\">");
    L.add(5, "<ProductRef productId=\"" + Get_IODD_Device_Code() + "\"/>");
    L.add(5, "<Wire1 function=\"L+\"/>");
    L.add(5, "<Wire2 function=\"NC\"/>");
    L.add(5, "<Wire3 function=\"L-\"/>");
    L.add(5, "<Wire4 function=\"C/Q\"/>");
    L.add(4, "</Connection>");
    L.add(3, "</PhysicalLayer>");
    L.add(2, "</TransportLayers>");
    L.add(2, "<Test>");
    L.add(3, "<Config1 index=\"241\" testValue=\"0xFE\" />");
    L.add(3, "<Config3 index=\"24\" testValue=\"0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,0x41,0x42,0x43,0x44,0x45,0x46\" />");
    L.add(2, "</Test>");
    L.add(1, "</CommNetworkProfile>");
}

// The value is written as it comes, so the caller escapes it, as item_texts does for names and
// descriptions from the configuration.
void text(Lines& L, const std::string& id, const std::string& value) {
    L.add(3, "<Text id=\"" + id + "\" value=\"" + value + "\"/>");
}

template <typename Item>
void item_texts(Lines& L, const std::vector<Item>& items, const std::string& kind) {
    // Serves variables and process data alike, as both have Name and Description. The kind must
    // rebuild the ids used elsewhere: "PDIn" and place 0 give TN_PDIn_0, the id record refers to
    // for its first input.
    for (size_t j = 0; j < items.size(); ++j) {
        text(L, "TN_" + kind + "_" + n(static_cast<long long>(j)), q(items[j].Name));
        text(L, "TD_" + kind + "_" + n(static_cast<long long>(j)), q(items[j].Description));
    }
}

void texts(Lines& L, const IODD_Data& d) {
    // The web address is escaped once here and used for two texts, as text does no escaping
    // itself.
    const std::string web = q(Web_Address);
    const std::string code = Get_IODD_Device_Code();
    L.add(1, "<ExternalTextCollection>");
    L.add(2, "<PrimaryLanguage xml:lang=\"en\">");
    text(L, "TI_VendorText", web);
    text(L, "TI_VendorUrl", web);
    text(L, "TI_DeviceName", code);
    text(L, "TI_DeviceFamily", "Tavrik Gateways");
    text(L, "TN_Product", code);
    text(L, "TD_Product", "Tavrik Gateways");
    item_texts(L, d.IODD_Var_List, "par");
    item_texts(L, d.IODD_PD_In_List, "PDIn");
    item_texts(L, d.IODD_PD_Out_List, "PDOut");
    text(L, "TN_PD_In", "Process data input");
    text(L, "TN_PD_Out", "Process data output");
    L.add(2, "</PrimaryLanguage>");
    L.add(1, "</ExternalTextCollection>");
}

// ---- the package ------------------------------------------------------------------------

struct Member {
    // The name inside the archive, without a folder.
    std::string name;
    // Must stay alive and unchanged until zip_close returns, because Zip_Members lends this buffer
    // to libzip without a copy.
    std::string bytes;
    std::time_t mtime = 0;
};

// Falls back to the current time when the file's time cannot be read, so a missing time does not
// stop the package.
std::time_t file_mtime(const std::filesystem::path& path) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return std::time(nullptr);
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before it becomes a time_t.
    auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::system_clock::to_time_t(sys);
}

// Copies the message into a string, so it does not depend on the zip_error_t it is read from.
std::string zip_text(zip_error_t* e) { return zip_error_strerror(e); }

// The archive of the members, each deflated under its bare name, built in memory.
std::string Zip_Members(const std::vector<Member>& members) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!target) throw Error("Cannot create the archive: " + zip_text(&err));
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    // A failed open does not take over the source, so it is freed here. After a successful open
    // the archive owns that reference.
    if (!za) {
        zip_source_free(target);
        throw Error("Cannot create the archive: " + zip_text(&err));
    }
    // The archive releases its hold on close; this one keeps the bytes readable afterwards.
    zip_source_keep(target);
    // Gives back the extra reference on each way out, including the throws below.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(target, zip_source_free);
    for (const Member& m : members) {
        // The last argument 0 leaves the buffer with the member. libzip reads it only in
        // zip_close, which is why members must outlive that call.
        zip_source_t* s = zip_source_buffer(za, m.bytes.data(), m.bytes.size(), 0);
        zip_int64_t idx = s ? zip_file_add(za, m.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add takes over the source only when it succeeds; after a failure it still
        // belongs to this function.
        if (idx < 0) {
            if (s) zip_source_free(s);
            // The message belongs to the archive, so it is copied before zip_discard destroys it.
            std::string why = zip_strerror(za);
            zip_discard(za);
            throw Error("Cannot add " + m.name + " to the archive: " + why);
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), m.mtime, 0);
    }
    // The compressing and writing happen here, so failures of earlier steps may show up only now.
    // A failed close leaves the archive open, and it has to be discarded.
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        throw Error("Cannot write the archive: " + why);
    }
    zip_stat_t st;
    // The source can be read only now that the archive is closed, and it is still there thanks to
    // the extra reference taken above.
    if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0)
        throw Error("Cannot read the archive back from memory");
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = zip_source_read(target, bytes.data(), st.size);
    zip_source_close(target);
    // A short read counts as a failure too, so a cut-off archive never reaches the file.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) throw Error("Cannot read the archive back from memory");
    return bytes;
}

// The three pictures from IODD_Dir; a missing one stops the run with its message.
bool read_pictures(std::vector<Member>& members) {
    // The pictures are appended behind what members already holds; Make_IODD_Package keeps place 0
    // for the document.
    for (const char* name : IODD_Pictures) {
        std::filesystem::path p = IODD_Dir / name;
        try {
            members.push_back({name, read_file_bounded(p, Max_Picture_Size), file_mtime(p)});
        } catch (const Error&) {
            // Shown for every Error from reading the file, not only for one that does not exist.
            // The caller shows nothing more.
            show_error(T(Text_Picture_Missing) + p.string());
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- public routines --------------------------------------------------------------------

std::string Get_IODD_Device_Code() { return "QM24124"; }
// Goes into deviceId only. Get_IODD_Device_Code serves for the product ids, the product texts and
// the file name.
std::string Get_IODD_Device_Number() { return "124"; }

// The match is exact, with no trimming and no change of case, so "read only" gives an empty text.
std::string Conv_Access_IODD(const std::string& access) {
    if (access == "Read Only") return "ro";
    if (access == "Write Only") return "wo";
    if (access == "Read Write") return "rw";
    return {};
}

// Up to 16 bits the total stays as it is; above that it is rounded up to whole bytes. So 12 stays
// 12, 17 becomes 24, and 24 stays 24.
long long PD_Record_Bits(long long totalBits) {
    if (totalBits <= 16 || totalBits % 8 == 0) return totalBits;
    return (totalBits / 8 + 1) * 8;
}

std::string Format_Gradient(double value) {
    // Zero, negative zero, infinities and NaN all give "0", so the digit steps below only meet
    // finite numbers above zero.
    if (value == 0 || !std::isfinite(value)) return "0";
    std::string sign = value < 0 ? "-" : "";
    double mag = std::fabs(value);
    // 15 significant digits, correctly rounded: "d.dddddddddddddde[+-]x".
    char buf[64];
    // to_chars ignores the locale, so the point is a point whatever separator the system uses. The
    // longest result has 21 characters, well within the buffer. The float 0.1 arrives widened to
    // double and comes out as 0.100000001490116.
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    // Leaves out the point, so digits holds only the significant figures and exp says where the
    // point belongs. 12.5 gives the digits 125, once the trailing zeros are gone, and exp 1.
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    int exp = std::stoi(sci.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Very small and very large magnitudes take the exponent form, without a plus sign or leading
    // zeros in the exponent: 0.000005 gives 5E-6 and 1e15 gives 1E15.
    if (mag < 0.00001 || exp >= 15) {
        std::string m = digits.substr(0, 1);
        if (digits.size() > 1) m += "." + digits.substr(1);
        return sign + m + "E" + std::to_string(exp);
    }
    // For 0.05 exp is -2, so one zero goes between the point and the digit 5.
    if (exp < 0) return sign + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    // The number of digits before the point. 1500 has the digits 15 and exp 3, so whole is 4 and
    // two zeros are added; 12.5 has whole 2 and is split into 12 and 5.
    const size_t whole = static_cast<size_t>(exp) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Asks the formatter itself instead of repeating its limits, so the two cannot drift apart. The
// float is widened just as it is in scaling, so the answer fits the text the document gets.
bool Gradient_Is_Decimal(float value) { return Format_Gradient(value).find('E') == std::string::npos; }

std::uint32_t Calc_CRC32(std::string_view bytes) {
    // Calling crc32 with a null buffer returns the starting value. Empty input skips the loop and
    // gives 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        // zlib takes the length as a uInt, which may be narrower than size_t, so the bytes go in
        // pieces of at most 1073741824. The running crc makes the result the same as for one pass.
        uInt chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, p, chunk);
        p += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

IODD_Date Today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, while IODD_Date holds the calendar numbers. The
    // day is that of the local time zone.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

namespace {
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string four(int v) {
    std::string s = std::to_string(v);
    // The size is compared before subtracting, because the unsigned difference would wrap for
    // longer years. 987 becomes 0987, and a year of five digits is kept whole.
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}
}  // namespace

// Padding keeps the width fixed for years up to four digits: month 3 and day 7 end the text as
// 0307.
std::string Get_Date_Compact(const IODD_Date& d) { return four(d.year) + two(d.month) + two(d.day); }
std::string Get_Date_ISO(const IODD_Date& d) { return four(d.year) + "-" + two(d.month) + "-" + two(d.day); }

// Names the XML file, its entry in the archive and the archive itself. It changes only with the
// date, so a second run for the same day meets its own earlier package.
std::string IODD_Base_Name(const IODD_Date& date) {
    return "Tavrik-" + Get_IODD_Device_Code() + "-" + Get_Date_Compact(date) + "-IODD1.1";
}

IODD_Data Load_IODD_Data() {
    IODD_Data d;
    std::error_code ec;
    // Both files are optional. What is not found leaves the matching fields of IODD_Data at their
    // initial values.
    if (std::filesystem::exists(File_ParGen, ec)) {
        pugi::xml_document doc;
        xml::load(doc, File_ParGen);
        xml::ChildText rate = xml::child_text(xml::first_node(doc), "IOLink_Slave_Baudrate");
        if (rate.found) d.IODD_Bitrate = rate.text;
    }
    char sep = Get_Decimal_Separator();
    // Any separator other than a comma or a point is taken as a comma, so gradient_attr gets one
    // of these two.
    if (sep != ',' && sep != '.') sep = ',';
    if (std::filesystem::exists(File_IOLink_Slave, ec)) {
        pugi::xml_document doc;
        xml::load(doc, File_IOLink_Slave);
        pugi::xml_node root = xml::first_node(doc);
        if (pugi::xml_node vars = root.child("Variables")) load_variables(vars, sep, d);
        if (pugi::xml_node pd = root.child("Process_Data")) {
            if (pugi::xml_node in = pd.child("Process_Data_Input"))
                load_process_data(in, sep, d.IODD_PD_In_List, d.IODD_PD_In_Bits);
            if (pugi::xml_node out = pd.child("Process_Data_Output"))
                load_process_data(out, sep, d.IODD_PD_Out_List, d.IODD_PD_Out_Bits);
        }
    }
    // Has to follow both sections, as it needs their bit totals. These are the plain sums, not the
    // padded lengths that record writes.
    Calc_Min_Cycle_Time(d.IODD_Bitrate, d.IODD_PD_In_Bits, d.IODD_PD_Out_Bits, d.IODD_Min_Cycle_Time);
    return d;
}

// The result depends only on the arguments and the constants; Stamped_IODD_Document relies on this
// when it builds the text twice.
std::string Build_IODD_Document(const IODD_Data& data, const IODD_Date& date, const std::string& crc) {
    Lines L;
    header(L, date);
    identity(L);
    standard_variables(L);
    variables(L, data.IODD_Var_List);
    process_data(L, data);
    error_types(L);
    user_interface(L, data);
    communication(L, data);
    texts(L, data);
    L.add(1, "<Stamp crc=\"" + crc + "\"><Checker name=\"IODD-Checker V1.1.6\" version=\"V1.1.6.0\"/></Stamp>");
    L.add(0, "</IODevice>");
    return L.take();
}

std::string Stamped_IODD_Document(const IODD_Data& data, const IODD_Date& date) {
    // The CRC is taken over the document with an empty crc attribute, since a number cannot be
    // part of the bytes it is computed from. The second build differs only in that attribute,
    // filled with the decimal number. To check a stamp, empty the attribute and compute again.
    std::uint32_t crc = Calc_CRC32(Build_IODD_Document(data, date, ""));
    return Build_IODD_Document(data, date, std::to_string(crc));
}

// Returns false when the user declines to overwrite, when the check refuses a value, or on a
// failure; the failures caught here have shown their message already.
bool Make_IODD_Package(const std::filesystem::path& folder, const IODD_Date& date) {
    const std::string base = IODD_Base_Name(date);
    const std::filesystem::path zipPath = folder / (base + ".zip");
    std::error_code ec;
    // Asked before anything is read or written, so a "no" leaves all files as they were.
    if (std::filesystem::exists(zipPath, ec) && !ask_yes_no(T(Text_Overwrite))) return false;
    // Place 0 is reserved for the document, and read_pictures appends after it.
    std::vector<Member> members(1);
    const std::filesystem::path xmlPath = IODD_Dir / (base + ".xml");
    try {
        // Loading comes first so that a section with too many rows throws here, before the check's
        // grids cut it off at their last row.
        IODD_Data data = Load_IODD_Data();
        if (!Check_IODD_Input()) return false;
        // The time 0 is only provisional; it is replaced once the XML file has been written.
        members[0] = {base + ".xml", Stamped_IODD_Document(data, date), 0};
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return false;
    }
    // Read before the XML file is written, so a missing picture does not leave a new document in
    // IODD_Dir without a package.
    if (!read_pictures(members)) return false;
    try {
        write_file_atomic(xmlPath, members[0].bytes);
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return false;
    }
    // Taken after the write, so the entry in the archive carries the time of the file on disk.
    members[0].mtime = file_mtime(xmlPath);
    try {
        // The whole archive is built in memory before the target is touched, so an error while
        // packing leaves an existing package as it was. The XML file written above stays in
        // IODD_Dir even then.
        write_file_atomic(zipPath, Zip_Members(members));
    } catch (const std::exception& e) {
        show_error(T(Text_Package_Failed) + e.what());
        return false;
    }
    return true;
}

void Save_IODD_File() {
    FileDialogRequest req;
    req.title = T(Text_Folder_Title);
    req.initialDir = Conf_Dir.string();
    std::optional<std::string> folder = ui().pick_folder(req);
    // Closing the dialog without a folder ends the run without a message.
    if (!folder) return;
    // The result is not needed here, since Make_IODD_Package reports its own failures.
    Make_IODD_Package(*folder, Today());
}

TVK_HEADLESS_GENERATE(iodd, Save_IODD_File);

}  // namespace tvk
