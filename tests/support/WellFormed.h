#pragma once
// What an outside XML reader says of a file the program wrote: xmllint must accept it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tvk::test {

inline void expect_well_formed(const std::filesystem::path& p) {
    EXPECT_EQ(std::system(("xmllint --noout '" + p.string() + "'").c_str()), 0) << p;
}

}  // namespace tvk::test
