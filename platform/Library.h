#pragma once
// Outside libraries loaded at run time (the OPC UA scan library): always by the absolute path of
// a file beside the program, never through a search of the system's library path.
#include <filesystem>
#include <memory>
#include <string>

namespace tvk {

class Library {
public:
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the library at path, which must be absolute. Throws Error naming the file and the
    // loader's reason.
    static std::unique_ptr<Library> Open(const std::filesystem::path& path);

    // The address of an exported symbol; nullptr when the library has none of that name.
    void* symbol(const char* name) const;
    // The exported function name as a pointer of type Fn; nullptr when it is missing.
    template <class Fn>
    Fn function(const char* name) const {
        return reinterpret_cast<Fn>(symbol(name));
    }
    const std::filesystem::path& path() const { return path_; }

private:
    Library(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::filesystem::path path_;
};

// Loads the library file_name from the folder exe_dir (the program's folder, absolute).
// file_name must be a single path component (check_path_component). Throws Error.
std::unique_ptr<Library> Load_Library_Beside(const std::filesystem::path& exe_dir, const std::string& file_name);

}  // namespace tvk
