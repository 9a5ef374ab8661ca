/*
 * Keeps the program's remembered values in one small XML file. Reading puts the defaults into the
 * shared variables first and then overlays what the file holds. Writing builds the whole document
 * anew from the same variables, so elements it does not create are lost once the file is replaced.
 * Both directions spell the element names out separately, and a renamed one must change in both.
 */
#include "shell/Settings.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

void set_defaults() {
    // Conf_Dir is cleared but never read from the file, so after Read_Settings a last project name
    // can be present with no folder set.
    Conf_Name.clear();
    Conf_Dir.clear();
    Last_IP_Address = Default_IP_Address;
    Language_Name = "English";
    Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = false;
}

bool flag(pugi::xml_node parent, const char* name) {
    // Just the exact text "1" counts as on; "true" gives false.
    auto c = xml::child_text(parent, name);
    return c.found && c.text == "1";
}

std::string text_or(pugi::xml_node root, const char* outer, const char* inner, const char* def) {
    auto c = xml::child_text(root.child(outer), inner);
    // An element that is found wins even when its text is empty; def stands in when it is not
    // found.
    return c.found ? c.text : std::string(def);
}

bool holds(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // Comparing sizes first avoids reading a file that cannot match. A missing file sets ec, gives
    // false and so leads to a write.
    if (std::filesystem::file_size(path, ec) != text.size() || ec) return false;
    try {
        return read_file_bounded(path, text.size()) == text;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::filesystem::path Settings_File() { return Exe_Dir / "Tarvolin.xml"; }

void Read_Settings() {
    set_defaults();
    std::error_code ec;
    if (!std::filesystem::exists(Settings_File(), ec)) return;
    pugi::xml_document doc;
    try {
        xml::load(doc, Settings_File());
    } catch (const Error& e) {
        show_framework_error(e.what());
        // The defaults set at the top are still complete here, as no value has been taken from the
        // file yet.
        return;
    }
    pugi::xml_node root = xml::first_node(doc);
    Conf_Name = text_or(root, "lastproj", "projectname", "");
    Last_IP_Address = text_or(root, "lastipadd", "ipaddress", Default_IP_Address);
    Language_Name = text_or(root, "lastlang", "language", "English");
    pugi::xml_node net = root.child("lastinternet");
    Enable_Internet = flag(net, "enable_internet");
    Enable_Update = flag(net, "enable_update");
    Enable_Jump_Field_Tables = flag(net, "enable_jump_field_tables");
    Double_Click_Auto_Size = flag(net, "Double_Click_Auto_Size");
}

void Write_Settings() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    root.append_child("lastproj").append_child("projectname").text().set(Conf_Name.c_str());
    root.append_child("lastipadd").append_child("ipaddress").text().set(Last_IP_Address.c_str());
    root.append_child("lastlang").append_child("language").text().set(Language_Name.c_str());
    pugi::xml_node net = root.append_child("lastinternet");
    net.append_child("enable_internet").text().set(Enable_Internet ? "1" : "0");
    net.append_child("enable_update").text().set(Enable_Update ? "1" : "0");
    net.append_child("enable_jump_field_tables").text().set(Enable_Jump_Field_Tables ? "1" : "0");
    net.append_child("Double_Click_Auto_Size").text().set(Double_Click_Auto_Size ? "1" : "0");
    const std::string text = xml::to_string(doc);
    // A file that already holds these bytes stays as it is: no write and flush at every close.
    if (holds(Settings_File(), text)) return;
    write_file_atomic(Settings_File(), text);
}

}  // namespace tvk
