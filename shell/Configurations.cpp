/*
 * Lists, creates and opens configuration folders, keeping the choice in the shared Conf_Name and
 * Conf_Dir. A name has to pass check_path_component before it becomes Conf_Dir. Creating and
 * opening set both globals before they call Set_Files, while restoring sets Conf_Dir alone and
 * does not call it.
 */
#include "shell/Configurations.h"

#include "platform/Names.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <algorithm>
#include <filesystem>

namespace tvk {

namespace fs = std::filesystem;

namespace {

// The direct test also finds folders that the list leaves out, such as those starting with a dot;
// the list catches names differing only in case.
bool folder_exists_ignoring_case(const std::string& name) {
    std::error_code ec;
    if (fs::is_directory(Projects_Dir / name, ec)) return true;
    for (const auto& n : Load_Existing_Configuration())
        if (same_name_ignoring_case(n, name)) return true;
    return false;
}

}  // namespace

std::string Create_Configuration(const std::string& name) {
    if (name.empty()) return T(107);
    std::string unsafe = check_path_component(name);
    if (!unsafe.empty()) return T(105) + " (" + unsafe + ")";
    if (folder_exists_ignoring_case(name)) return T(106);
    std::error_code ec;
    fs::path dir = Projects_Dir / name;
    // create_directory returns false without an error when the folder already exists, so one that
    // appeared since the test above is refused too.
    if (!fs::create_directory(dir, ec) || ec) return T(105);
    fs::create_directories(dir / "bin", ec);
    Conf_Name = name;
    Conf_Dir = dir;
    Set_Files();
    return {};
}

std::vector<std::string> Load_Existing_Configuration() {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable Projects_Dir sets ec and gives an empty list instead of an
    // exception.
    for (fs::directory_iterator it(Projects_Dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_directory(e2)) continue;
        std::string n = it->path().filename().string();
        if (n.empty() || n[0] == '.') continue;
        names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (Upper(list[i]) == Upper(name)) return static_cast<int>(i);
    return -1;
}

void Open_Configuration(const std::string& name) {
    Conf_Name = name;
    // An empty or refused name is still stored in Conf_Name; only the cleared Conf_Dir shows that
    // no folder belongs to it.
    if (!name.empty() && check_path_component(name).empty())
        Conf_Dir = Projects_Dir / name;
    else
        Conf_Dir.clear();
    Set_Files();
}

void Restore_Last_Configuration() {
    std::error_code ec;
    if (!Conf_Name.empty() && check_path_component(Conf_Name).empty() &&
        fs::is_directory(Projects_Dir / Conf_Name, ec))
        Conf_Dir = Projects_Dir / Conf_Name;
    else
        Conf_Dir.clear();
}

}  // namespace tvk
