/*
 * Checks the table of interface texts, which starts from built-in texts and has entries replaced
 * by index from the lines of a language file. The parser tests hand lines straight to
 * Parse_Language_Text with a private table, while the fixture tests write real files to a
 * temporary folder and go through the loaders. Lang_Texts, Language_Name and Language_Dir are
 * shared between tests, so the fixture resets them before each test and the built-in tests load
 * the defaults first.
 */
#include "platform/Encoding.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

TEST(BuiltinTexts, HoldAllIndicesAndTheShellTexts) {
    Load_Default_Texts();
    ASSERT_EQ(Lang_Texts.size(), 5600u);
    const std::pair<int, const char*> texts[] = {
        {0, "Begin"},
        {9, "None Configuration Opened "},
        {18, "Error! Project not Valid"},
        {207, "Cancel open of Configuration"},
        // The messages shared by several windows.
        {1500, "Row Already used. Do you want to overwrite the values?"},
        {1501, "Error in the Copy values!!! Copy a valid row before Paste it"},
        {1502, "Error!!! Copy a valid row before Paste it"},
        {1503, "File already exists! Do you want to overwrite the file?"},
        {1504, "Error! Please set the Set Communication Parameter before to create the GSD file"},
        {1505, "File already exists. Do you want to overwrite?"},
        {1506, "Do you really want to download the PLC Software?"},
        {1507, "The File already exists, do you want to overwritten?"},
        {1508, "Error! Not able to delete the file"},
        {1509, "Download Terminated!"},
    };
    for (const auto& [index, text] : texts) EXPECT_EQ(T(index), text) << index;
    // Indices that no window uses hold a single blank, the rest of the shared block among them.
    for (int index : {99, 5599}) EXPECT_EQ(T(index), " ") << index;
    for (int index = 1510; index <= 1599; ++index) EXPECT_EQ(T(index), " ") << index;
    // The table has 5600 entries but files may set indices below 5500, so the last hundred can
    // change only together with the program.
    EXPECT_EQ(Max_Lang_Index, 5500);
}

struct LineCase {
    const char* line;
    int index;
    const char* expected;  // text of index after parsing (starting from "old")
};

// Each case starts from a table full of "old", so a skipped line shows as "old" and an empty text
// that was stored shows as "". In "STR$1F=hex" the F before the equals sign is dropped, which
// leaves $1 and so index 1; "STR$10 =hex" loses just the blank and gives 16.
TEST(LanguageParser, LineRules) {
    const LineCase cases[] = {
        {"STR12 =Twelve", 12, "Twelve"},
        {"STR12=Cut", 1, "Cut"},                       // the character before "=" is never part of the index
        {"STR12=Cut", 12, "old"},
        {"  STR 7 =  spaced  ", 7, "spaced"},          // blanks around index and text
        {"str8 =lower", 8, "old"},                     // lower-case prefix is ignored
        {"STR5500 =too high", 5499, "old"},
        {"STR-1 =negative", 0, "old"},
        {"STR9 =\xC2\xB6 kept \xC2\xB6 rest", 9, " kept "},  // pilcrows keep blanks
        {"STR10 =\xC2\xB6open only", 10, "open only"},
        {"STR11 =/#/ only a comment", 11, "old"},
        {"STR13 =text /#/ comment", 13, "text"},
        {"STR14 =", 14, "old"},                        // empty text skipped
        {"STR15 no equals", 15, "old"},
        {"STRx =hex index", 15, "old"},
        {"STR$10 =hex", 16, "hex"},                    // the common whole-number rule: hexadecimal
        {"STR$1F=hex", 1, "hex"},
        {"STR16 =\xC2\xB6\xC2\xB6", 16, ""},           // two pilcrows: an empty text is stored
        {"STR17 =before\xC2\xB6" "after", 17, "before"},   // the text ends at a pilcrow inside it too
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts(5600, "old");
        Parse_Language_Text(c.line, 5500, texts);
        EXPECT_EQ(texts[static_cast<size_t>(c.index)], c.expected) << c.line;
    }
}

// One input mixes CR LF, a lone CR and a lone LF, and its last line has no end at all. Index 1 is
// set twice to show that order decides.
TEST(LanguageParser, LaterLineWinsAndLineEndsVary) {
    std::vector<std::string> texts(5600, "old");
    Parse_Language_Text("STR1 =a\r\nSTR2 =b\rSTR1 =c\nSTR3 =d", 5500, texts);
    EXPECT_EQ(texts[1], "c");
    EXPECT_EQ(texts[2], "b");
    EXPECT_EQ(texts[3], "d");
}

namespace {

struct LanguageFiles : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    // Reset comes first, as it would otherwise be free to undo the folder set here.
    void SetUp() override {
        Reset_Shared_State();
        Language_Dir = dir.path();
    }
};

}  // namespace

TEST_F(LanguageFiles, EncodingsByByteOrderMark) {
    const std::string e_acute_utf8 = "\xC3\xA9";
    struct Enc {
        // The UTF-16 texts contain zero bytes, so they are built with an explicit length: 11
        // characters of two bytes make 22.
        std::string bytes;
    } files[] = {
        {"\xEF\xBB\xBFSTR0 =D\xC3\xA9" "but"},             // UTF-8 with mark
        {std::string("\xFF\xFE", 2) + std::string("S\0T\0R\0" "0\0 \0=\0D\0\xE9\0" "b\0u\0t\0", 22)},  // UTF-16 LE
        {std::string("\xFE\xFF", 2) + std::string("\0S\0T\0R\0" "0\0 \0=\0D\0\xE9\0b\0u\0t", 22)},      // UTF-16 BE
        {"STR0 =D\xE9" "but"},                             // Windows-1252 without mark
    };
    for (const auto& f : files) {
        dir.write("X.lng", f.bytes);
        // Reloading the defaults removes the text of the previous encoding, so each file has to
        // deliver index 0 itself.
        Load_Default_Texts();
        Load_Language_File(dir / "X.lng");
        EXPECT_EQ(T(0), "D" + e_acute_utf8 + "but");
        EXPECT_EQ(T(1), "Step 1");
    }
}

TEST_F(LanguageFiles, FallsBackToEnglishFileThenBuiltin) {
    Language_Name = "Klingon";
    Load_Language();
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(T(0), "Begin");
    // The same unknown name now meets an English file, so index 0 becomes "Start" instead of the
    // built-in "Begin".
    dir.write("English.lng", "STR0 =Start");
    Language_Name = "Klingon";
    Load_Language();
    EXPECT_EQ(T(0), "Start");
    const std::string builtin5510 = T(5510);
    dir.write("Italiano.lng", "STR0 =Inizio\nSTR5510 =never");
    Language_Name = "Italiano";
    Load_Language();
    EXPECT_EQ(T(0), "Inizio");
    EXPECT_EQ(T(5510), builtin5510);  // indices from 5500 up keep their built-in texts
    EXPECT_NE(T(5510), "never");
    EXPECT_EQ(Language_Name, "Italiano");
}

TEST_F(LanguageFiles, NameThatWouldLeaveTheFolderIsNotUsed) {
    // The file really exists below the folder, so "Begin" shows that the name was refused and not
    // that the file was missing.
    dir.write("sub/Evil.lng", "STR0 =Evil");
    Language_Name = "sub/Evil";
    Load_Language();
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(T(0), "Begin");
}

TEST_F(LanguageFiles, UnreadableFileIsReportedAndBuiltinStays) {
    std::filesystem::create_directory(dir / "Broken.lng");  // exists, cannot be read as a file
    Language_Name = "Broken";
    Load_Language();
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(T(0), "Begin");
}

TEST(BuiltinTexts, TheDataFileLoadsAsALanguageFileToTheSameTexts) {
    Load_Default_Texts();
    // A copy is needed because the load below writes into Lang_Texts itself.
    std::vector<std::string> builtin = Lang_Texts;
    Load_Language_File(std::filesystem::path(TVK_SOURCE_DIR) / "shell/texts/English.lng");
    EXPECT_EQ(Lang_Texts, builtin);
}
