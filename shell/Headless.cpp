/*
 * Keeps one map of names to functions for each function pointer type, and answers lookups and name
 * lists from it. The function type alone picks the map, so a check and a generator may share a
 * name without clashing.
 */
#include "shell/Headless.h"

#include <map>

namespace tvk::headless {

namespace {

// Filled during static initialisation, so each table is a function-local static.
template <class Fn>
std::map<std::string, Fn>& table() {
    // Built on the first call, so an entry added from another unit finds a live map whatever order
    // the units initialise in.
    static std::map<std::string, Fn> entries;
    return entries;
}

template <class Fn>
bool add(const char* name, Fn fn) {
    // emplace never overwrites: a repeated name keeps its first function and gives false.
    return table<Fn>().emplace(name, fn).second;
}

template <class Fn>
Fn find(const std::string& name) {
    auto it = table<Fn>().find(name);
    return it == table<Fn>().end() ? nullptr : it->second;
}

template <class Fn>
std::vector<std::string> names() {
    std::vector<std::string> v;
    for (const auto& [name, fn] : table<Fn>()) v.push_back(name);
    return v;
}

}  // namespace

bool Add_Check(const char* window, Check_Fn fn) { return add(window, fn); }
bool Add_Generator(const char* kind, Generate_Fn fn) { return add(kind, fn); }
bool Add_Importer(const char* kind, Import_Fn fn) { return add(kind, fn); }

Check_Fn Find_Check(const std::string& window) { return find<Check_Fn>(window); }
Generate_Fn Find_Generator(const std::string& kind) { return find<Generate_Fn>(kind); }
Import_Fn Find_Importer(const std::string& kind) { return find<Import_Fn>(kind); }

std::vector<std::string> Check_Names() { return names<Check_Fn>(); }
std::vector<std::string> Generator_Names() { return names<Generate_Fn>(); }
std::vector<std::string> Importer_Names() { return names<Import_Fn>(); }

}  // namespace tvk::headless
