#pragma once
// What an outside XML reader says of a file the program wrote (xmllint must accept it), and the
// round trip of a project file through an editor.
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tvk::test {

inline void expect_well_formed(const std::filesystem::path& p) {
    EXPECT_EQ(std::system(("xmllint --noout '" + p.string() + "'").c_str()), 0) << p;
}

// Puts bytes in the editor's file, shows the editor and saves at once: no message, the same bytes.
template <class Editor>
void expect_round_trip(Editor& ed, const std::string& bytes, const FakeUi& ui) {
    const std::filesystem::path file = ed.File();
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    ed.Show();
    EXPECT_TRUE(ui.messages.empty()) << ui.last();
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(file), bytes);
    expect_well_formed(file);
}

}  // namespace tvk::test
