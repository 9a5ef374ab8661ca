/*
 * Wraps dlopen so that each successful load yields one Library object that owns the handle until
 * it is destroyed. Load_Library_Beside vets the bare file name, joins it to the folder and passes
 * the result to Open, which checks the path before the loader sees it.
 */
#include "platform/Library.h"

#include "platform/Error.h"
#include "platform/Names.h"

#include <dlfcn.h>

namespace tvk {

// Pointers obtained through symbol() or function() dangle once the library is unloaded, so the
// object must outlive their use.
Library::~Library() {
    if (handle_) dlclose(handle_);
}

std::unique_ptr<Library> Library::Open(const std::filesystem::path& path) {
    if (!path.is_absolute())
        throw Error("The library " + path.string() + " cannot be loaded: its path is not absolute");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error("The library " + path.string() + " cannot be loaded: the file does not exist");
    // Clears any older loader error, so the text read after a failed dlopen belongs to this call.
    dlerror();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        throw Error("The library " + path.string() + " cannot be loaded: " + (why ? why : "unknown reason"));
    }
    return std::unique_ptr<Library>(new Library(h, path));
}

void* Library::symbol(const char* name) const { return dlsym(handle_, name); }

std::unique_ptr<Library> Load_Library_Beside(const std::filesystem::path& exe_dir, const std::string& file_name) {
    std::string bad = check_path_component(file_name);
    if (!bad.empty()) throw Error("The library name \"" + file_name + "\" cannot be used: " + bad);
    return Library::Open(exe_dir / file_name);
}

}  // namespace tvk
