/*
 * Generates a PROFINET device description as XML text: a fixed skeleton in which two data lengths
 * and the station name are filled in. Saving asks for a target, confirms an overwrite and hands
 * Write_GSDML_File to the generator runner. That function loads the settings into three globals,
 * checks them, assembles the lines and writes them in one go. GSDML_Lines takes no arguments and
 * reads the same globals, so loading and checking have to come first. The section builders refer
 * to one another by ID and TextId strings, which must stay in step across the functions.
 */
#include "editors/fieldbus/UProfinetXML.h"

#include "core/ParGenKeys.h"
#include "editors/fieldbus/FieldbusGenerators.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Names.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/GeneratorStep.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace tvk {

// The lengths start at the upper limit, so they are in range even before a load; the station name
// starts empty and gets its fallback in Load_PROFINET_Params. A successful load overwrites all
// three.
int PN_NB_In = GSDML_Max_Length;
int PN_NB_Out = GSDML_Max_Length;
std::string PN_Name_Station;

namespace {

// Numbers of messages fetched with T(). T_Not_Written and T_Length_Range are two halves of one
// message, with the name of the offending key placed between them.
enum Txt { T_Overwrite = 4808, T_Bad_Name = 4809, T_Not_Written = 4810, T_Length_Range = 4811 };

// Pads to at least four upper-case digits, so 0x0ABC keeps its leading zero and 1 becomes 0x0001.
// A larger value gets more digits instead of being cut, and the buffer has room for the eight of a
// 32-bit number.
std::string hex4(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

// Collects the document line by line. The depth becomes leading tabs and must not be negative,
// since the cast would turn it into a huge count. Line ends are not stored here; Write_GSDML_File
// adds them.
struct Lines {
    std::vector<std::string> L;
    void add(int depth, const std::string& s) { L.push_back(std::string(static_cast<size_t>(depth), '\t') + s); }
};

// TextId and Value of the text list; the last three rows write their Value first.
struct TextRow {
    // Both strings go into XML attributes without escaping, so a row must not contain a raw
    // ampersand, less-than sign or double quote.
    const char* id;
    const char* value;
};
// Every TextId the section builders mention needs a row here, or the reference in the document
// points at nothing. Rows that no builder mentions are written too. The position of a row matters
// as well, because text_list treats the end of the table differently.
constexpr TextRow Texts[] = {
    {"IDT_INFO_Device", "Tavrik Gateways"},
    {"IDT_NAME_DAP1", "EthercatDevice"},
    {"IDT_INFO_DAP1", "Profinet Ethercat Adapter"},
    {"IDT_SUBSLOT_1", "Subslot 1"},
    {"IDT_SUBSLOT_Interface", "Interface"},
    {"IDT_SUBSLOT_Port1", "Port 1"},
    {"IDT_SUBSLOT_Port2", "Port 2"},
    {"IDT_RECORD_NAME_Head", "Parameters of head module"},
    {"IDT_REF_Power", "Percent power"},
    {"IDT_NAME_VS1", "Submodule V1"},
    {"IDT_INFO_VS1", "Description of submodule V1"},
    {"IDT_NAME_IS", "I"},
    {"IDT_NAME_PS1", "P1"},
    {"IDT_NAME_PS2", "P2"},
    {"IDT_NAME_M1", "Module"},
    {"IDT_INFO_M1", "device Ethercat"},
    {"IDT_NAME_FAP", "FAP for Ethercat"},
    {"IDT_INFO_FAP", "Description of FAP for Ethercat"},
    {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
    {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
    {"IDT_NAME_M_PB1", "Ethercat Device "},
    {"IDT_INFO_M_PB1", "Description of Ethercat"},
    {"IDT_NAME_S_PB1", "Module of a Ethercat"},
    {"IDT_INFO_S_PB1", "Description of module of a Ethercat"},
    {"IDT_PB_Input", "Digital input EthercatCLIENT"},
    {"IDT_PB_InputBit0", "Digital input bit Ethercat"},
    {"IDT_NAME_S1", "Submodule 1"},
    {"IDT_INFO_S1", "Description of submodule 1"},
    {"IDT_Input_1", "Input byte"},
    {"IDT_Output_1", "Output word"},
    {"IDT_CATEGORY_DI", "Digital Input"},
    {"IDT_INFO_DI", "Description of digital input"},
    {"IDT_CATEGORY_DO", "Digital output"},
    {"IDT_INFO_DO", "Description of digital output"},
    {"IDT_NAME_M1_IDT_REF_channel", "Canale x"},
    {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
    {"IDT_NAME_M1_Base_Parameters", "Base Parameters"},
    {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value"},
    {"IDT_ASSIGN_do_values_will_hold", "Keep last value"},
    {"IDT_ASSIGN_do_continue_counting", "Continue operation"},
};

// Leaves the ISO15745Profile element open; GSDML_Lines closes it after the body.
void header(Lines& o) {
    o.add(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    o.add(0, "<!--A fieldbus integration example.-->");
    o.add(0, "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd\">");
    o.add(1, "<ProfileHeader>");
    o.add(2, "<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>");
    o.add(2, "<ProfileRevision>1.00</ProfileRevision>");
    o.add(2, "<ProfileName>Device Profile for PROFINET Devices</ProfileName>");
    o.add(2, "<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>");
    o.add(2, "<ProfileClassID>Device</ProfileClassID>");
    o.add(2, "<ISO15745Reference>");
    o.add(3, "<ISO15745Part>4</ISO15745Part>");
    o.add(3, "<ISO15745Edition>1</ISO15745Edition>");
    o.add(3, "<ProfileTechnology>GSDML</ProfileTechnology>");
    o.add(2, "</ISO15745Reference>");
    o.add(1, "</ProfileHeader>");
}

// The station name is pasted unchanged into two attributes, ImplementationType and
// DNS_CompatibleName, so the caller must pass it already escaped for an attribute.
void device_access_point(Lines& o, const std::string& station) {
    o.add(3, "<DeviceAccessPointList>");
    o.add(4, "<DeviceAccessPointItem PNIO_Version=\"V2.3\" RequiredSchemaVersion=\"V2.25\" ID=\"IDD_1\" "
             "PhysicalSlots=\"0..4\" ModuleIdentNumber=\"0x00000001\" MinDeviceInterval=\"64\" ImplementationType=\"" +
                 station + "\" DNS_CompatibleName=\"" + station +
                 "\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\" MultipleWriteSupported=\"true\" "
                 "MaxSupportedRecordSize=\"8192\" ParameterizationSpeedupSupported=\"true\" PowerOnToCommReady=\"350\" "
                 "DeviceAccessSupported=\"true\" SharedDeviceSupported=\"true\" CheckDeviceID_Allowed=\"false\" "
                 "NameOfStationNotTransferable=\"true\">");
    o.add(5, "<ModuleInfo>");
    o.add(6, "<Name TextId=\"IDT_NAME_DAP1\"/>");
    o.add(6, "<InfoText TextId=\"IDT_INFO_DAP1\"/>");
    o.add(6, "<VendorName Value=\"Tavrik\"/>");
    o.add(6, "<OrderNumber Value=\"QM24K59\"/>");
    o.add(5, "</ModuleInfo>");
    o.add(5, "<SubslotList>");
    o.add(6, "<SubslotItem SubslotNumber=\"0\" TextId=\"IDT_SUBSLOT_1\"/>");
    // Subslots 32768, 32769 and 32770 are described again under SystemDefinedSubmoduleList below,
    // as the interface and the two ports; the numbers in both lists must agree.
    o.add(6, "<SubslotItem SubslotNumber=\"32768\" TextId=\"IDT_SUBSLOT_Interface\"/>");
    o.add(6, "<SubslotItem SubslotNumber=\"32769\" TextId=\"IDT_SUBSLOT_Port1\"/>");
    o.add(6, "<SubslotItem SubslotNumber=\"32770\" TextId=\"IDT_SUBSLOT_Port2\"/>");
    o.add(5, "</SubslotList>");
    // 1440 is two more than GSDML_Max_Length, and 2880 is the sum of both directions. Raising the
    // limit on the configured lengths means revisiting these three values.
    o.add(5, "<IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\" MaxDataLength=\"2880\"/>");
    o.add(5, "<UseableModules>");
    // The target is the ID of the single ModuleItem written by module_list, here fixed in slot 1;
    // renaming one without the other breaks the link.
    o.add(6, "<ModuleItemRef ModuleItemTarget=\"IDM_1\" FixedInSlots=\"1\"/>");
    o.add(5, "</UseableModules>");
    o.add(5, "<VirtualSubmoduleList>");
    o.add(6, "<VirtualSubmoduleItem ID=\"IDS_V1\" SubmoduleIdentNumber=\"0x00000000\">");
    o.add(7, "<IOData IOPS_Length=\"1\" IOCS_Length=\"1\"/>");
    o.add(7, "<ModuleInfo>");
    o.add(8, "<Name TextId=\"IDT_NAME_VS1\"/>");
    o.add(8, "<InfoText TextId=\"IDT_INFO_VS1\"/>");
    o.add(7, "</ModuleInfo>");
    o.add(6, "</VirtualSubmoduleItem>");
    o.add(5, "</VirtualSubmoduleList>");
    o.add(5, "<SystemDefinedSubmoduleList>");
    o.add(6, "<InterfaceSubmoduleItem ID=\"IDS_I\" SubmoduleIdentNumber=\"0x00000001\" SubslotNumber=\"32768\" "
             "TextId=\"IDT_NAME_IS\" SupportedRT_Classes=\"RT_CLASS_1\" SupportedProtocols=\"SNMP;LLDP\" SupportedMibs=\"MIB2\">");
    o.add(7, "<ApplicationRelations>");
    o.add(8, "<TimingProperties SendClock=\"32\" ReductionRatio=\"1 2 4 8 16 32 64 128 256 512\"/>");
    o.add(7, "</ApplicationRelations>");
    o.add(6, "</InterfaceSubmoduleItem>");
    // The port number forms both the ID and the TextId: the first pass gives IDS_P1 with
    // IDT_NAME_PS1 on subslot 32769, the second IDS_P2 with IDT_NAME_PS2 on 32770. A further port
    // would need its own text row and SubslotItem.
    for (auto [p, subslot] : {std::pair{"1", "32769"}, std::pair{"2", "32770"}})
        o.add(6, std::string("<PortSubmoduleItem ID=\"IDS_P") + p + "\" SubmoduleIdentNumber=\"0x00000002\" SubslotNumber=\"" +
                     subslot + "\" TextId=\"IDT_NAME_PS" + p + "\" MaxPortRxDelay=\"350\" MaxPortTxDelay=\"160\"/>");
    o.add(5, "</SystemDefinedSubmoduleList>");
    o.add(5, "<!--This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).-->");
    // Written as an XML comment, so a parser finds no FieldbusIntegrationSlots element in the
    // result.
    o.add(5, "<!--FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/-->");
    o.add(4, "</DeviceAccessPointItem>");
    o.add(3, "</DeviceAccessPointList>");
}

// Describes the one module that carries the process data. Its block sizes come from the globals,
// so the settings must be loaded and checked before this runs.
void module_list(Lines& o) {
    o.add(3, "<ModuleList>");
    o.add(4, "<!--The \"normal\" module carrying the FAP.-->");
    o.add(4, "<ModuleItem ID=\"IDM_1\" ModuleIdentNumber=\"0x00000001\">");
    o.add(5, "<ModuleInfo>");
    o.add(6, "<Name TextId=\"IDT_NAME_M1\"/>");
    o.add(6, "<InfoText TextId=\"IDT_INFO_M1\"/>");
    o.add(6, "<OrderNumber Value=\"12345-0040-M\"/>");
    o.add(5, "</ModuleInfo>");
    o.add(5, "<VirtualSubmoduleList>");
    o.add(6, "<VirtualSubmoduleItem ID=\"IDM_1\" SubmoduleIdentNumber=\"0x00000001\">");
    o.add(7, "<IOData IOPS_Length=\"1\" IOCS_Length=\"1\">");
    // The lengths cross: the controller's input is the gateway's output block.
    o.add(8, "<Input><DataItem DataType=\"OctetString\" Length=\"" + std::to_string(PN_NB_Out) +
                 "\" TextId=\"IDT_Input_1\"/></Input>");
    // With PROFINET_NB_IN at 100 and PROFINET_NB_OUT at 200, the Input item above gets length 200
    // and this Output item gets length 100.
    o.add(8, "<Output><DataItem DataType=\"OctetString\" Length=\"" + std::to_string(PN_NB_In) +
                 "\" TextId=\"IDT_Output_1\"/></Output>");
    o.add(7, "</IOData>");
    o.add(7, "<RecordDataList>");
    o.add(8, "<ParameterRecordDataItem Index=\"128\" Length=\"2\">");
    o.add(9, "<Name TextId=\"IDT_NAME_M1_IDT_REF_channel\"/>");
    o.add(9, "<Const ByteOffset=\"0\" Data=\"0x00,0x00\"/>");
    // The choice takes the two lowest bits of byte 0 in the two-byte record. Two bits could hold 0
    // to 3, but only 0 to 2 are allowed, matching the three assignments in the value list; the
    // default 2 is the one labelled Continue operation. A new choice needs changes in both places.
    o.add(9, "<Ref TextId=\"IDT_REF_reaction_to_cpu_stop\" Visible=\"true\" DataType=\"BitArea\" ByteOffset=\"0\" "
             "BitOffset=\"0\" BitLength=\"2\" DefaultValue=\"2\" AllowedValues=\"0..2\" "
             "ValueItemTarget=\"IDV_reaction_to_cpu_stop\" ID=\"IDT_REF_reaction_to_cpu_stop\"/>");
    o.add(9, "<MenuList>");
    // The menus form a chain of IDs: this entry points to the Base Parameters menu, which points
    // to the parameter through the ID given on the Ref element above. A broken link leaves the
    // parameter out of the menu.
    o.add(10, "<MenuItem ID=\"IDT_NAME_M1_IDT_REF_channel\">");
    o.add(11, "<Name TextId=\"IDT_NAME_M1_IDT_REF_channel\"/>");
    o.add(11, "<MenuRef MenuTarget=\"IDT_NAME_M1_Base_Parameters\"/>");
    o.add(10, "</MenuItem>");
    o.add(10, "<MenuItem ID=\"IDT_NAME_M1_Base_Parameters\">");
    o.add(11, "<Name TextId=\"IDT_NAME_M1_Base_Parameters\"/>");
    o.add(11, "<ParameterRef ParameterTarget=\"IDT_REF_reaction_to_cpu_stop\"/>");
    o.add(10, "</MenuItem>");
    o.add(9, "</MenuList>");
    o.add(8, "</ParameterRecordDataItem>");
    o.add(7, "</RecordDataList>");
    o.add(7, "<ModuleInfo>");
    o.add(8, "<Name TextId=\"IDT_NAME_M1\"/>");
    o.add(8, "<InfoText TextId=\"IDT_INFO_M1\"/>");
    o.add(7, "</ModuleInfo>");
    o.add(6, "</VirtualSubmoduleItem>");
    o.add(5, "</VirtualSubmoduleList>");
    o.add(4, "</ModuleItem>");
    o.add(3, "</ModuleList>");
}

void value_and_category_lists(Lines& o) {
    o.add(3, "<ValueList>");
    // This ID is the ValueItemTarget of the parameter in module_list, and the Content values below
    // are the numbers stored in its two bits.
    o.add(4, "<ValueItem ID=\"IDV_reaction_to_cpu_stop\">");
    o.add(5, "<Assignments>");
    o.add(6, "<Assign TextId=\"IDT_ASSIGN_do_set_substitude_values\" Content=\"0\"/>");
    o.add(6, "<Assign TextId=\"IDT_ASSIGN_do_values_will_hold\" Content=\"1\"/>");
    o.add(6, "<Assign TextId=\"IDT_ASSIGN_do_continue_counting\" Content=\"2\"/>");
    o.add(5, "</Assignments>");
    o.add(4, "</ValueItem>");
    o.add(3, "</ValueList>");
    o.add(3, "<CategoryList>");
    // One key yields three names: DI gives IDC_DI, IDT_CATEGORY_DI and IDT_INFO_DI. A new key
    // therefore needs two more rows in Texts.
    for (const char* k : {"DI", "DO"}) {
        o.add(4, std::string("<CategoryItem ID=\"IDC_") + k + "\" TextId=\"IDT_CATEGORY_" + k + "\">");
        o.add(5, std::string("<InfoText TextId=\"IDT_INFO_") + k + "\"/>");
        o.add(4, "</CategoryItem>");
    }
    o.add(3, "</CategoryList>");
}

void text_list(Lines& o) {
    o.add(3, "<ExternalTextList>");
    o.add(4, "<PrimaryLanguage>");
    const size_t n = std::size(Texts);
    for (size_t i = 0; i < n; ++i) {
        const std::string id = std::string("TextId=\"") + Texts[i].id + "\"";
        const std::string value = std::string("Value=\"") + Texts[i].value + "\"";
        // With 40 rows the swapped order begins at index 37, the first of the three output
        // reaction texts. A row appended at the end would shift that window, so new rows belong
        // before those three. Adding 3 to the index, rather than subtracting it from the size,
        // avoids unsigned wrap-around in a very short table.
        o.add(5, "<Text " + (i + 3 >= n ? value + " " + id : id + " " + value) + "/>");
    }
    o.add(4, "</PrimaryLanguage>");
    o.add(3, "</ExternalTextList>");
}

}  // namespace

// Uses local time, so the date changes at local midnight. The C library counts years from 1900 and
// months from 0, hence the two additions.
GSDML_Date GSDML_Today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Month and day are padded to two digits, so the default GSDML_Date gives -20000101.xml. The
// values are not range checked.
std::string GSDML_Date_Part(const GSDML_Date& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-%d%02d%02d.xml", d.year, d.month, d.day);
    return buf;
}

std::string GSDML_File_Name(const std::string& userPart, const std::string& datePart) {
    // Blankness is judged on the trimmed text, but a part that is not blank is used untrimmed.
    // Three spaces thus add nothing to the name, while A and _A both contribute _A.
    if (Trim(userPart).empty()) return GSDML_Fixed_Part + datePart;
    if (userPart[0] == '_') return GSDML_Fixed_Part + userPart + datePart;
    return GSDML_Fixed_Part + ("_" + userPart) + datePart;
}

// Checks the assembled name rather than the user part alone, so the fixed text and the date count
// towards whatever limits apply to a file name. The caller must treat an empty result as a refusal
// that has already been shown.
std::string Profinet_Name_OK(const std::string& userPart, const std::string& datePart) {
    const std::string name = GSDML_File_Name(userPart, datePart);
    const std::string why = check_path_component(name);
    if (why.empty()) return name;
    show_error(T(T_Bad_Name) + why);
    return {};
}

void Load_PROFINET_Params() {
    const ParGen_Keys keys = Read_ParGen_Keys(File_ParGen);
    // Throws before the first assignment, so a failed read leaves the earlier settings untouched.
    if (!keys.error.empty()) throw Error(keys.error);
    PN_NB_In = keys.PROFINET_NB_IN.value;
    PN_NB_Out = keys.PROFINET_NB_OUT.value;
    PN_Name_Station = keys.PROFINET_NAME_STA.value;
    // A name of nothing but spaces counts as missing. Any other name keeps its surrounding spaces,
    // since the trimmed copy is used for the test alone.
    if (Trim(PN_Name_Station).empty()) PN_Name_Station = "SERIAL";
}

// Both ends of the range are allowed: 1 and 1438 pass, 0 and 1439 are refused. The input length is
// tested first, and when both are wrong just that one is reported.
std::string Check_PROFINET_Params() {
    for (auto [key, value] : {std::pair{"PROFINET_NB_IN", PN_NB_In}, std::pair{"PROFINET_NB_OUT", PN_NB_Out}})
        if (value < 1 || value > GSDML_Max_Length) return T(T_Not_Written) + key + T(T_Length_Range);
    return {};
}

// Reads the globals as they stand and does no checking, so a caller other than Write_GSDML_File
// must load and check them itself. The order of the calls below is the order of the elements in
// the document.
std::vector<std::string> GSDML_Lines() {
    Lines o;
    header(o);
    o.add(1, "<ProfileBody>");
    o.add(2, "<DeviceIdentity VendorID=\"" + hex4(GSDML_Vendor_Id) + "\" DeviceID=\"" + hex4(GSDML_Device_Id) + "\">");
    o.add(3, "<InfoText TextId=\"IDT_INFO_Device\"/>");
    o.add(3, "<VendorName Value=\"Tavrik\"/>");
    o.add(2, "</DeviceIdentity>");
    o.add(2, "<DeviceFunction>");
    o.add(3, "<Family MainFamily=\"Gateway\" ProductFamily=\"QM24K59\"/>");
    o.add(2, "</DeviceFunction>");
    o.add(2, "<ApplicationProcess>");
    // Escaped here because device_access_point puts the name straight between quotes; a quote or
    // ampersand in it would otherwise break the XML.
    device_access_point(o, xml::escape_attr(PN_Name_Station));
    module_list(o);
    value_and_category_lists(o);
    text_list(o);
    o.add(2, "</ApplicationProcess>");
    o.add(1, "</ProfileBody>");
    o.add(0, "</ISO15745Profile>");
    // L is a member of a local object, so returning it by name would copy every line; the explicit
    // move avoids that.
    return std::move(o.L);
}

// Loads the settings afresh on each call, so edits to the parameter file take effect at the next
// generation. A refusal returns before any output is built.
std::string Write_GSDML_File(const std::string& path) {
    Load_PROFINET_Params();
    const std::string why = Check_PROFINET_Params();
    if (!why.empty()) return why;
    // These three bytes are the UTF-8 byte-order mark and must come before the XML declaration.
    std::string text = "\xEF\xBB\xBF";
    // Every line gets CR LF, the last one included. The text is complete in memory before the
    // single write below.
    for (const std::string& l : GSDML_Lines()) text += l + "\r\n";
    write_file_atomic(path, text);
    return {};
}

void Save_GSDML_File(const std::string& fileName) {
    FileDialogRequest req;
    req.initialDir = Conf_Dir.string();
    // The pattern half of the filter is the exact file name, not a wildcard, so it matches just
    // files already called that.
    req.filter = "PROFINET XML (*.xml)|" + fileName;
    req.fileName = fileName;
    const auto chosen = ui().save_file(req);
    // Cancelling the dialog ends the save silently, with nothing generated.
    if (!chosen) return;
    // Only the chosen folder counts: the file keeps the name the dialog built.
    std::error_code ec;
    const std::filesystem::path picked = *chosen;
    const std::filesystem::path folder = std::filesystem::is_directory(picked, ec) ? picked : picked.parent_path();
    const std::filesystem::path target = folder / fileName;
    // The question appears only when the target exists, because the left operand is evaluated
    // first. It has to be asked here, since the final path can differ from the one picked in the
    // dialog.
    if (std::filesystem::exists(target, ec) && ui().message(T(T_Overwrite), MsgIcon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // The lambda refers to the local target, so it has to run before this function returns.
    Run_Generator([&] { return Write_GSDML_File(target.string()); });
}

namespace {
// The main window's step without its name dialog: the name the dialog builds from an empty
// user part on today's date.
void Save_GSDML_Step() { Save_GSDML_File(GSDML_File_Name("", GSDML_Date_Part(GSDML_Today()))); }
}  // namespace

TVK_HEADLESS_GENERATE(gsdml, Save_GSDML_Step);

}  // namespace tvk
