/*
 * Builds the text of an SNMP MIB module from the project's trap file and writes it to a file the
 * user picks. Save_MIB_File drives it: Load_SNMP_Trap_Descriptions checks the rows and fills the
 * global description and type lists, MIB_Lines turns those lists into text, and Write_MIB_File
 * encodes and stores it. The lists are the link between these steps, so loading has to come first.
 * A refusal travels back as a message text, where an empty text means success.
 */
#include "editors/network/UMIBFile.h"

#include "editors/network/NetworkGenerators.h"
#include "editors/network/USNMP_Trap_Access.h"
#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"
#include "shell/GeneratorStep.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <filesystem>
#include <unordered_set>

namespace tvk {

std::vector<bool> MIB_Read_Is_Int;
std::vector<bool> MIB_Write_Is_Int;

namespace {

enum Txt {
    T_Not_Written = 5290, T_Index = 5291, T_Missing = 5292, T_Bad_Name = 5293, T_Twice = 5294, T_Too_Many = 5295
};

// Holds references to the global lists, so filling or clearing through a Section changes what
// MIB_Lines reads.
struct Section {
    const char* name;
    std::vector<std::string>& descriptions;
    std::vector<bool>& isInt;
    const char* emptyStem;   // the object name of an empty Description, followed by its index
};

// Counts from 1: an empty Description in the third enabled read row gives bufferinval3. Loading
// and writing both name objects through here, so the name tested for duplicates is the name
// written.
std::string object_name(const std::string& description, const char* emptyStem, size_t n) {
    return description.empty() ? emptyStem + std::to_string(n) : description;
}

bool valid_name(const std::string& d) {
    return d.size() <= static_cast<size_t>(MIB_Max_Name) && !Check_Error_CommName_Desc(d, 1) && !Is_MIB_Module_Name(d);
}

// Reads one section's enabled rows; a row without Enable counts as enabled, as the editor shows it.
std::string read_section(pugi::xml_node root, const Section& s, std::unordered_set<std::string>& names) {
    const std::string where = T(T_Not_Written) + s.name;
    pugi::xml_node sec = root.child(s.name);
    if (!sec) return where + T(T_Missing);
    for (pugi::xml_node row = sec.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        // Skipped rows take no number: with rows Y, N, Y the third row becomes object 2, and
        // messages count the same way.
        if (Upper(attr_or(row, "Enable", "Y")) != "Y") continue;
        // Tested before the row is added, so 256 enabled rows pass and the 257th stops the load.
        if (s.descriptions.size() == static_cast<size_t>(MIB_Max_Objects)) return where + T(T_Too_Many);
        const std::string d = attr_or(row, "Description", "");
        const size_t n = s.descriptions.size() + 1;
        if (!valid_name(d)) return where + T(T_Index) + std::to_string(n) + T(T_Bad_Name);
        // The set is shared by both sections, since read and write objects live in one module, and
        // a generated name counts like a typed one. The comparison is case-sensitive.
        if (!names.insert(object_name(d, s.emptyStem, n)).second)
            return where + T(T_Index) + std::to_string(n) + T(T_Twice);
        s.descriptions.push_back(d);
        // Anything but INT, in whatever case, becomes an octet string, a missing Type included.
        s.isInt.push_back(Upper(attr_or(row, "Type", "")) == "INT");
    }
    return {};
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// Emits eight fixed block objects; for k = 1 the read call gives bufferinblk1 at { bufferin 1 }.
void block_lines(std::vector<std::string>& L, const char* stem, const char* access, const char* parent) {
    for (int k = 1; k <= 8; ++k)
        L.push_back(std::string(stem) + std::to_string(k) + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                    " STATUS current DESCRIPTION " + in_quotes("data block n." + std::to_string(k)) + " ::= { " + parent +
                    " " + std::to_string(k) + " }");
}

// The stem serves twice: as the fallback name of an object without Description and as the parent
// node it hangs under. descs and isInt must be equally long, which read_section ensures by pushing
// to both together.
void object_lines(std::vector<std::string>& L, const std::vector<std::string>& descs, const std::vector<bool>& isInt,
                  const char* stem, const char* access) {
    for (size_t i = 0; i < descs.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        L.push_back(object_name(descs[i], stem, i + 1) + " OBJECT-TYPE SYNTAX " +
                    (isInt[i] ? "INTEGER" : "OCTET STRING") + " MAX-ACCESS " + access +
                    " STATUS current DESCRIPTION " + in_quotes(descs[i]) + " ::= { " + stem + " " + n + " }");
    }
}

}  // namespace

std::string Load_SNMP_Trap_Descriptions() {
    // Emptied first, so a missing file leaves nothing of an earlier load and the module then holds
    // only its fixed frame.
    MIB_Read_Descriptions.clear();
    MIB_Write_Descriptions.clear();
    MIB_Read_Is_Int.clear();
    MIB_Write_Is_Int.clear();
    pugi::xml_document doc;
    if (load_project(doc, File_SNMP_Trap) == LoadResult::Missing) return {};
    const pugi::xml_node root = xml::first_node(doc);
    std::unordered_set<std::string> names;
    const Section sections[] = {{"SNMP_Trap_Read", MIB_Read_Descriptions, MIB_Read_Is_Int, "bufferinval"},
                                {"SNMP_Trap_Write", MIB_Write_Descriptions, MIB_Write_Is_Int, "bufferoutval"}};
    for (const Section& s : sections) {
        std::string why = read_section(root, s, names);
        if (!why.empty()) {
            // The read section may already be complete when the write section fails, so both are
            // emptied and no half-loaded set stays behind.
            for (const Section& c : sections) c.descriptions.clear(), c.isInt.clear();
            return why;
        }
    }
    return {};
}

std::vector<std::string> MIB_Lines() {
    const std::string stamp = in_quotes("201701310000Z");
    std::vector<std::string> L = {
        "GATEWAY DEFINITIONS ::= BEGIN",
        "IMPORTS",
        "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE",
        "         FROM SNMPv2-SMI",
        "         DisplayString, TimeStamp",
        "         FROM SNMPv2-TC",
        "         enterprises",
        "         FROM RFC1155-SMI;",
        "",
        "identity MODULE-IDENTITY",
        "    LAST-UPDATED " + stamp,
        "    ORGANIZATION " + in_quotes(MIB_Organization),
        "    CONTACT-INFO",
        std::string("\t \"") + MIB_Contact_Line_1,
        std::string("    ") + MIB_Contact_Line_2,
        std::string("    ") + MIB_Contact_Line_3,
        std::string("    email:    ") + MIB_Contact_Email + "\"",
        "    DESCRIPTION",
        "\t" + in_quotes("MIB objects for agent module "),
        "    REVISION     " + stamp,
        "    DESCRIPTION",
        "\t" + in_quotes("Corrected notification "),
        "    REVISION     " + in_quotes("200202060000Z"),
        "    DESCRIPTION",
        "\t" + in_quotes("First draft"),
        "    ::= { tavrik 2 }",
        "tavrik          OBJECT IDENTIFIER ::= { enterprises " + std::to_string(MIB_Enterprise_Number) + " }",
        "gateway OBJECT IDENTIFIER::= { tavrik 1 }",
        "application OBJECT IDENTIFIER::= { gateway 1 }",
        "data OBJECT IDENTIFIER::= { application 1 }",
        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
        "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
        "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
        "bufferin OBJECT IDENTIFIER::= { data 4 }",
    };
    block_lines(L, "bufferinblk", "read-only", "bufferin");
    // Blocks hold numbers 1 to 8, so the values hang under 9. Following the parents up, read
    // object n is enterprises.32473.1.1.1.4.9.n, and write object n differs only in a 5 for the 4.
    L.push_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    object_lines(L, MIB_Read_Descriptions, MIB_Read_Is_Int, "bufferinval", "read-only");
    L.push_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
    block_lines(L, "bufferoutblk", "read-write", "bufferout");
    L.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    object_lines(L, MIB_Write_Descriptions, MIB_Write_Is_Int, "bufferoutval", "read-write");
    L.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
    L.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // A notification names the read object it carries.
    for (size_t i = 0; i < MIB_Read_Descriptions.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // object_name gets the same stem and number as in object_lines, so an unnamed read object
        // is referred to by the name it was defined with.
        L.push_back("trapval" + n + " NOTIFICATION-TYPE OBJECTS { " +
                    object_name(MIB_Read_Descriptions[i], "bufferinval", i + 1) + " } STATUS current DESCRIPTION " +
                    in_quotes(MIB_Read_Descriptions[i]) + " ::= { trapsval " + n + " }");
    }
    L.push_back("END");
    return L;
}

void Write_MIB_File(const std::string& path) { write_file_atomic(path, cp1252_crlf_text(MIB_Lines())); }

void Save_MIB_File() {
    const auto chosen = Choose_Output_File("Management Information Base (*.mib)|*.mib", "mib");
    if (!chosen) return;
    Run_Generator([&] {
        std::string why = Load_SNMP_Trap_Descriptions();
        // With a reason to refuse, nothing is written, and the reason goes back to Run_Generator.
        if (why.empty()) Write_MIB_File(*chosen);
        return why;
    });
}

TVK_HEADLESS_GENERATE(mib, Save_MIB_File);

}  // namespace tvk
