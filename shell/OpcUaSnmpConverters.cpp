/*
 * Translates between setting codes and display texts, formats scanned node identifiers, and checks
 * SNMP object identifiers and security levels. Each code is the position of its text in a constant
 * table, so the same table serves both directions. The lookups differ in what they do with unknown
 * input: some fall back to the last entry, others give an empty text or 0. None of the functions
 * keeps state between calls.
 */
#include "shell/OpcUaSnmpConverters.h"

#include "shell/UComon.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tvk {

namespace {

// A code table whose last entry stands for every code and text not listed.
template <std::size_t N>
const char* text_of(const std::array<const char*, N>& table, int code) {
    // The range test comes before the index, so negative codes are covered too: security mode 7 or
    // -1 gives "Sign and Encrypt".
    return (code >= 0 && code < static_cast<int>(N)) ? table[code] : table[N - 1];
}

// A code table without a stand-in: codes not listed give the empty text.
template <std::size_t N>
const char* text_or_empty(const std::array<const char*, N>& table, int code) {
    return (code >= 0 && code < static_cast<int>(N)) ? table[code] : "";
}

template <std::size_t N>
int code_of(const std::array<const char*, N>& table, const std::string& text) {
    // The loop leaves out the last entry because it is the result for no match anyway. The
    // comparison is exact: "Sign" gives 1, while "sign" gives 2, the last code.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text == table[i]) return static_cast<int>(i);
    return static_cast<int>(N - 1);
}

// The two empty entries hold positions 1 and 2, so that "String" lands on code 3.
constexpr std::array<const char*, 6> kNodeIdTypes{"Numeric", "", "", "String", "Guid", "ByteString"};
constexpr std::array<const char*, 3> kAuthModes{"Anonymous", "Username and Password", "Certificate"};
constexpr std::array<const char*, 3> kSecurityModes{"None", "Sign", "Sign and Encrypt"};
constexpr std::array<const char*, 6> kSecurityPolicies{"None",
                                                       "Basic 128 RSA 15",
                                                       "Basic 256",
                                                       "Basic 256 SHA 256",
                                                       "AES 128 SHA 256 RSA OAEP",
                                                       "AES 256 SHA 256 RSA PSS"};

// The order is the code, from "Boolean" at 0 to "ByteString" at 14; a type inserted in the middle
// would shift the codes after it.
constexpr std::array<const char*, 15> kDataTypes{"Boolean", "Int8",   "UInt8",    "Int16",  "UInt16",
                                                 "Int32",   "UInt32", "Int64",    "UInt64", "Float",
                                                 "Double",  "String", "DateTime", "Guid",   "ByteString"};

std::string hex(unsigned value, int digits) {
    char buf[16];
    // digits is a minimum width filled with zeros: 0x1F with 4 digits gives "001F". A 32-bit value
    // needs at most 8 characters, so the buffer is large enough.
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

std::string c_text(const char* p) { return p ? std::string(p) : std::string(); }

}  // namespace

void NodeId_Type_To_Str(int Id_Type, std::string& Text) { Text = text_or_empty(kNodeIdTypes, Id_Type); }

int Str_To_NodeId_Type(const std::string& Text) {
    const std::string u = Upper(Text);
    // The empty entries are skipped, otherwise an empty text would match position 1 instead of
    // giving 0.
    for (std::size_t i = 0; i < kNodeIdTypes.size(); ++i)
        if (*kNodeIdTypes[i] && u == Upper(kNodeIdTypes[i])) return static_cast<int>(i);
    return 0;  // "NUMERIC" and every unknown word
}

// An identifier type other than 0, 3, 4 and 5 leaves the text empty.
void NodeId_To_Str(opcua_structure Node, std::string& Text) {
    Text.clear();
    if (Node.identifierType == 0) {
        Text = std::to_string(Node.numeric);
    } else if (Node.identifierType == 3) {
        Text = c_text(Node.stringname);
    } else if (Node.identifierType == 5) {
        Text = c_text(Node.byteString);
    } else if (Node.identifierType == 4) {
        // The groups have 8, 4, 4, 4 and 12 digits: the first two bytes of guide4 form the fourth
        // group and the other six the last.
        Text = hex(Node.guide1, 8) + "-" + hex(Node.guide2, 4) + "-" + hex(Node.guide3, 4) + "-" +
               hex(Node.guide4[0], 2) + hex(Node.guide4[1], 2) + "-";
        for (int i = 2; i < 8; ++i) Text += hex(Node.guide4[i], 2);
    }
}

void Data_Type_To_Str(int Data_Type, std::string& Text) { Text = text_or_empty(kDataTypes, Data_Type); }

void Auth_Mode_To_Str(int Mode, std::string& Text) { Text = text_of(kAuthModes, Mode); }
int Str_To_Auth_Mode(const std::string& Text) { return code_of(kAuthModes, Text); }
void Security_Mode_To_Str(int Mode, std::string& Text) { Text = text_of(kSecurityModes, Mode); }
int Str_To_Security_Mode(const std::string& Text) { return code_of(kSecurityModes, Text); }
void Security_Policy_To_Str(int Policy, std::string& Text) { Text = text_of(kSecurityPolicies, Policy); }
int Str_To_Security_Policy(const std::string& Text) { return code_of(kSecurityPolicies, Text); }

namespace {

// Whether one part of an object identifier (digits only by then) is above
// 4294967295; a part too long to convert counts as above.
bool oid_part_too_big(std::string_view part) {
    std::uint64_t v = 0;
    for (char c : part) {
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps v far below the 64-bit limit, so a part of any length
        // ends here before it can wrap around.
        if (v > 0xFFFFFFFFULL) return true;
    }
    return false;
}

}  // namespace

int Err_Check_OID(const std::string& OID) {
    // The first failed rule decides the number, so ".1..2" gives 3 and not 5. The later steps rely
    // on the earlier ones: the part check needs digits only and no empty parts.
    if (OID.size() > 61) return 1;
    if (OID.empty()) return 2;
    for (char c : OID)
        if (!((c >= '0' && c <= '9') || c == '.')) return 2;
    if (OID.front() == '.') return 3;
    if (OID.back() == '.') return 4;
    if (OID.find("..") != std::string::npos) return 5;
    std::string_view rest(OID);
    while (true) {
        const std::size_t dot = rest.find('.');
        // Without a further dot, substr takes the whole rest, so the last number is checked before
        // the loop ends.
        if (oid_part_too_big(rest.substr(0, dot))) return 6;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return 0;
}

int Conv_Security_Level(const std::string& Text) {
    const std::string u = Upper(Trim(Text));
    if (u == "AUTH NOPRIV") return 1;
    if (u == "AUTH PRIV") return 3;
    if (u.empty()) return -1;
    return 0;
}

}  // namespace tvk
