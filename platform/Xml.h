#pragma once
// XML documents of the program: project files, the settings file, the update job.
// Written raw (no declaration, no indentation), read with the first top-level element as root.
#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace tvk::xml {

// Loads a file into doc: one of the program's own files (a project file, the settings file, the
// update job), so a symbolic link is refused as the writer refuses it. Throws Error with a clear
// text when the file cannot be read, is not a regular file, is too large or is not well-formed XML.
void load(pugi::xml_document& doc, const std::filesystem::path& path);

// As load, but the document is parsed inside bytes (the file's bytes, read bounded) instead of a
// copy of them: bytes must outlive the document and not change while it is used. For large files.
void load_in_place(pugi::xml_document& doc, std::string& bytes, const std::filesystem::path& path);

// Parses text that is already in memory; same errors as load.
void load_text(pugi::xml_document& doc, const std::string& text, const std::string& what);

// The document's first top-level element (the root as the program's readers take it).
pugi::xml_node first_node(const pugi::xml_document& doc);

// Serialises raw, without declaration or indentation; a carriage return in element text is
// written as a character reference, as in attribute values. Every attribute value and text is
// written in its xml_safe form, so the text is well-formed whatever the document holds.
std::string to_string(const pugi::xml_document& doc);

// The document as it is written: doc itself when every attribute value and text in it can stand
// in an XML 1.0 document, else copy, filled with doc and every value replaced by its xml_safe form.
// Every writer of an XML file prints what this gives.
const pugi::xml_document& writable_form(const pugi::xml_document& doc, pugi::xml_document& copy);

// Writes the document through the atomic writer. Throws FileError.
void save(const pugi::xml_document& doc, const std::filesystem::path& path);

// Text of a child element, or std::nullopt-like: found=false when the child is absent.
struct ChildText {
    bool found = false;
    std::string text;
};
ChildText child_text(pugi::xml_node parent, const char* name);

// True when text is well-formed UTF-8 made only of characters that an XML 1.0 document can
// carry and that print: no control character (tab and line breaks included), no U+FFFE/U+FFFF.
bool is_xml_text(const std::string& text);

// The text with what an XML 1.0 document cannot carry replaced by U+FFFD: control characters
// other than tab, line feed and carriage return, U+FFFE, U+FFFF and bytes that are not UTF-8.
std::string xml_safe(const std::string& text);
// True when xml_safe would change the text.
bool needs_xml_safe(const std::string& text);

// Text for a double-quoted attribute value of a document written line by line: its xml_safe
// form with "&", "<" and '"' as entities and tab, line feed and carriage return as character
// references.
std::string escape_attr(const std::string& text);
// The same for element text, with ">" as an entity too.
std::string escape_text(const std::string& text);

}  // namespace tvk::xml
