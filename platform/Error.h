#pragma once
#include <stdexcept>
#include <string>

namespace tvk {

// The one error type the program throws; its text is what the user sees in the error box.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file could not be read or written.
struct FileError : Error {
    using Error::Error;
};

}  // namespace tvk
