/*
 * Loads the settings file into a ParGen_Keys that starts out with its defaults, so whatever the
 * file lacks keeps them. Two overloads of read fill one key each from the root element, one for
 * whole numbers and one for texts. A load failure is handed back as text in error.
 */
#include "core/ParGenKeys.h"

#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <pugixml.hpp>

namespace tvk {

namespace {

void read(pugi::xml_node root, const char* key, ParGen_Int& k) {
    xml::ChildText t = xml::child_text(root, key);
    if (!t.found) return;
    k.found = true;
    // found is set before the text is parsed, so an element with bad text (found, not number) can
    // be told from an absent one.
    k.number = Try_Str_To_Int(t.text, k.value);
}

void read(pugi::xml_node root, const char* key, ParGen_Text& k) {
    xml::ChildText t = xml::child_text(root, key);
    if (!t.found) return;
    k.found = true;
    k.value = t.text;
}

}  // namespace

ParGen_Keys Read_ParGen_Keys(const std::filesystem::path& file) {
    ParGen_Keys k;
    std::error_code ec;
    // The error_code overload keeps a failing lookup from throwing; it then counts as a missing
    // file, with error left empty.
    if (!std::filesystem::exists(file, ec)) return k;
    pugi::xml_document doc;
    try {
        xml::load(doc, file);
    } catch (const Error& e) {
        k.error = e.what();
        return k;
    }
    k.file_found = true;
    pugi::xml_node root = xml::first_node(doc);
    read(root, "BACnet_Master_Type", k.BACnet_Master_Type);
    read(root, "BACnet_Type", k.BACnet_Type);
    read(root, "BACnet_DEV_IDE", k.BACnet_DEV_IDE);
    read(root, "BACnet_Ser_DEV_IDE", k.BACnet_Ser_DEV_IDE);
    read(root, "BACnet_Desc_Chars_Limit", k.BACnet_Desc_Chars_Limit);
    read(root, "EtherCAT_Slave_Revision_Number", k.EtherCAT_Slave_Revision_Number);
    read(root, "EtherCAT_Slave_Name", k.EtherCAT_Slave_Name);
    read(root, "EtherCAT_Slave_Node_Address", k.EtherCAT_Slave_Node_Address);
    read(root, "PROFINET_NB_IN", k.PROFINET_NB_IN);
    read(root, "PROFINET_NB_OUT", k.PROFINET_NB_OUT);
    read(root, "PROFINET_NAME_STA", k.PROFINET_NAME_STA);
    // Covers an element that is present but blank; found stays true.
    if (Trim(k.PROFINET_NAME_STA.value).empty()) k.PROFINET_NAME_STA.value = "SERIAL";
    return k;
}

}  // namespace tvk
