// A stand-in of the OPC UA scan library for tests: what it reports is chosen by the server
// address it is given.
//   "vars:N"   N numeric variables "v<i>" (ns 2, id 1000 + i), access level i % 4, type Int32
//   "access:A,B,..." one numeric variable per access level given
//   "nulls"    3 variables whose texts are null pointers (a string, a byte string, a numeric id)
//   "kinds"    variables of the identifier kinds 0, 1, 3, 7 (only 0 and 3 are kinds of the records)
//   "huge"     a count of 2147483647, of which only the first few have a record
//   "texts"    the identifiers and names of Texts below, and 2 variables it left out itself
//   "fail:N"   the count N (a reason)
#include "editors/network/OPC_UA_Search_Api.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using tvk::opcua_server_to_discover;
using tvk::opcua_structure;

namespace {
std::string mode;
std::vector<int> access_levels;
std::vector<std::string> names;

// "texts": kind and identifier, and the display name (empty: the one of the default).
struct Text_Var {
    std::uint16_t kind;
    std::string id, name;
};
const std::vector<Text_Var>& texts() {
    static const std::vector<Text_Var> v = {
        {3, std::string(4097, 's'), ""},                    // too long: left out
        {3, std::string(4096, 's'), ""},                    // at the bound: taken
        {5, "\xC3\x28", ""},                                // not UTF-8: left out
        {5, "bs3", ""},                                     // taken
        {5, "a\x01z", ""},                                  // a control character: left out
        {3, "name", std::string(4095, 'L') + "\xD0\x96tail"},  // the name is cut before its Zhe
    };
    return v;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t opcua_client_begin(opcua_server_to_discover server) {
    mode = server.server_address ? server.server_address : "";
    if (mode.rfind("vars:", 0) == 0) return std::atoi(mode.c_str() + 5);
    if (mode.rfind("fail:", 0) == 0) return std::atoi(mode.c_str() + 5);
    if (mode.rfind("access:", 0) == 0) {
        access_levels.clear();
        for (const char* p = mode.c_str() + 7; *p;) {
            access_levels.push_back(std::atoi(p));
            const char* comma = std::strchr(p, ',');
            if (!comma) break;
            p = comma + 1;
        }
        return static_cast<std::int32_t>(access_levels.size());
    }
    if (mode == "nulls") return 3;
    if (mode == "kinds") return 4;
    if (mode == "huge") return 2147483647;
    if (mode == "texts") return static_cast<std::int32_t>(texts().size());
    return 0;
}

__attribute__((visibility("default"))) std::int32_t opcua_left_out(void) { return mode == "texts" ? 2 : 0; }

__attribute__((visibility("default"))) void opcua_return_variable(opcua_structure* v, std::int32_t i) {
    std::memset(v, 0, sizeof *v);
    v->nameSpaceIndex = 2;
    v->dataType = 5;
    if (mode == "nulls") {
        v->identifierType = i == 0 ? 3 : i == 1 ? 5 : 0;
        v->numeric = 77;
        return;
    }
    if (mode == "kinds") {
        const int kinds[] = {0, 1, 3, 7};
        v->identifierType = static_cast<std::uint16_t>(kinds[i % 4]);
        v->numeric = static_cast<std::uint32_t>(i);
        v->stringname = "s";
        v->displayName = "k";
        v->accessLevel = 3;
        return;
    }
    if (mode == "texts") {
        const Text_Var& t = texts()[static_cast<size_t>(i)];
        v->identifierType = t.kind;
        (t.kind == 3 ? v->stringname : v->byteString) = t.id.c_str();
        v->displayName = t.name.empty() ? "t" : t.name.c_str();
        return;
    }
    if (mode == "huge" && i >= 3) return;  // identifier kind 0, no name
    static std::string name;
    name = "v" + std::to_string(i);
    v->identifierType = 0;
    v->numeric = 1000 + static_cast<std::uint32_t>(i);
    v->displayName = name.c_str();
    v->accessLevel = static_cast<std::uint8_t>(mode.rfind("access:", 0) == 0 ? access_levels[static_cast<size_t>(i)] : i % 4);
}
}
