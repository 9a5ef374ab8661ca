#pragma once
// The outline of an SCL file: one pass over its bytes that checks that the tags balance and finds
// the first IED and the first DataTypeTemplates under the SCL root, the two children that the
// model is built from. Everything else under the root is parsed as the pass goes, in pieces whose
// documents stay below SCL_Piece_Bytes, and dropped: neither a substation file nor a file of
// millions of empty elements ever stands in memory as one document. The two children are only
// measured, so the memory their documents will take is known before they are parsed.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace tvk {

// The memory of one node and one attribute of a parsed document (pugixml on a 64-bit system,
// its pages included).
inline constexpr std::size_t XML_Node_Bytes = 66;
inline constexpr std::size_t XML_Attribute_Bytes = 42;
// A piece parsed to check the rest of the file takes about this much memory at most: little
// enough that the allocator keeps it for the next piece instead of giving it back to the system
// (and faulting it in again), so a file of millions of elements is checked at the speed of a
// plain parse.
inline constexpr std::size_t SCL_Piece_Bytes = 64u << 10;
// A file nested deeper, or with an element of more attributes, is refused.
inline constexpr std::size_t SCL_Max_Nesting = 1000;
inline constexpr std::size_t SCL_Max_Attributes = 65536;

struct SCL_Span {
    std::size_t begin = 0, end = 0;   // the element's bytes; end 0: there is none
    std::size_t dom_bytes = 0;        // the memory of its parsed document
    explicit operator bool() const { return end != 0; }
};

struct SCL_Outline {
    bool has_root = false;     // the document element is "SCL"
    SCL_Span ied, templates;   // its first IED and its first DataTypeTemplates
};

// Throws Error at the first fault of the file: "The SCL file is not valid XML: ..." with its
// place, or "The SCL file is not decoded: ..." for nesting and attributes beyond the bounds.
// The bytes are parsed in place as enc says (UTF-8 or Latin-1): outside the two children they
// are changed.
SCL_Outline Scan_SCL_Outline(std::string& bytes, pugi::xml_encoding enc);

}  // namespace tvk
