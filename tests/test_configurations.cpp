/*
 * Checks how configurations are created, listed and restored as folders under Projects_Dir, and
 * which file names the exports accept. The functions return an error text, empty on success, and
 * report the open configuration through the shared Conf_Name and Conf_Dir. The fixture therefore
 * resets that state, loads the texts and sets up the program folders in a temporary directory
 * before each test. The tests of pure name functions need no fixture.
 */
#include "editors/fieldbus/FieldbusGenerators.h"
#include "editors/fieldbus/UBACnet_EDE_File.h"
#include "platform/Names.h"
#include "shell/Configurations.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

struct ConfigurationsTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    void SetUp() override {
        Reset_Shared_State();
        // The tests compare whole messages, so the default texts have to be loaded before a
        // configuration function runs.
        Load_Default_Texts();
        Init_Program_Folders(dir.path());
    }
};

}  // namespace

TEST(PathComponent, AcceptedAndRefusedNames) {
    const char* accepted[] = {"Plant A", "line-3_v2", "Impianto \xC3\xA8", "a.b", "..x"};
    // Only the exact names "." and ".." are refused as such; "..x" above is an ordinary name. A
    // blank or a dot at the end is refused as well.
    const char* refused[] = {"", ".", "..", "../up", "a/b", "a\\b", "C:x", "a*b", "a?b", "a|b", "a\"b", "<a>",
                             "tab\there", "trailing ", "trailing."};
    for (const char* n : accepted) EXPECT_EQ(check_path_component(n), "") << n;
    for (const char* n : refused) EXPECT_NE(check_path_component(n), "") << n;
}

TEST_F(ConfigurationsTest, FoldersAreCreatedAtStart) {
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE", "IODD"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / sub)) << sub;
    EXPECT_EQ(Projects_Dir, dir / "PROJECTS");
}

TEST_F(ConfigurationsTest, CreateOpensTheNewConfigurationWithBin) {
    EXPECT_EQ(Create_Configuration("Line1"), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PROJECTS" / "Line1" / "bin"));
    EXPECT_EQ(Conf_Name, "Line1");
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Line1");
    EXPECT_EQ(File_CAN_Rec_Frames, Projects_Dir / "Line1" / "CAN_Rec_Frames.xml");
    EXPECT_EQ(Create_Configuration("Line2"), "");
    // Opening Line2 must move every project file path. One left behind would make an editor work
    // on Line1's data.
    for (const auto& f : Project_Files()) EXPECT_EQ(f.path->parent_path(), Projects_Dir / "Line2") << f.fileName;
    EXPECT_EQ(Project_Files().size(), 28u);
}

TEST_F(ConfigurationsTest, RefusedNamesChangeNothing) {
    ASSERT_EQ(Create_Configuration("Line1"), "");
    EXPECT_EQ(Create_Configuration(""), "Error! Name Project is not valid");
    EXPECT_EQ(Create_Configuration("Line1"), "Error! Name project is not valid because directory already exists");
    EXPECT_EQ(Create_Configuration("LINE1"), "Error! Name project is not valid because directory already exists");  // names compare without regard to case
    // Only the start is compared, because the message may go on with a reason after it.
    EXPECT_EQ(Create_Configuration("../escape").rfind("Error! Name project is not valid", 0), 0u);
    EXPECT_EQ(Create_Configuration("a/b").rfind("Error! Name project is not valid", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
    // The refusals above must leave Line1 open, not close it or switch half of the state.
    EXPECT_EQ(Conf_Name, "Line1");
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Line1");
}

TEST_F(ConfigurationsTest, APlainFileOfThatNameIsNotAnExistingConfiguration) {
    dir.write("PROJECTS/Notes", "x");
    EXPECT_EQ(Create_Configuration("Notes"), "Error! Name project is not valid");  // the folder cannot be created
    EXPECT_TRUE(Conf_Dir.empty());
}

TEST_F(ConfigurationsTest, ListIsSortedWithoutHiddenFoldersAndSearchIgnoresCase) {
    for (const char* n : {"beta", "Alpha", ".hidden", "gamma"}) std::filesystem::create_directory(Projects_Dir / n);
    dir.write("PROJECTS/file.txt", "x");
    auto list = Load_Existing_Configuration();
    EXPECT_EQ(list, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // The result is the zero-based place in the list, and -1 means not found.
    EXPECT_EQ(Search_Open_Conf(list, "BETA"), 1);
    EXPECT_EQ(Search_Open_Conf(list, "delta"), -1);
}

TEST_F(ConfigurationsTest, LastConfigurationComesBackOnlyWhenItsFolderExists) {
    std::filesystem::create_directory(Projects_Dir / "Kept");
    Conf_Name = "Kept";
    Restore_Last_Configuration();
    EXPECT_EQ(Conf_Dir, Projects_Dir / "Kept");
    // Without its folder the configuration is not opened, yet its name is kept.
    Conf_Name = "Deleted";
    Restore_Last_Configuration();
    EXPECT_TRUE(Conf_Dir.empty());
    EXPECT_EQ(Conf_Name, "Deleted");
    // The folder PROJECTS/.. does exist, so this case shows that existence alone is not enough:
    // the name has to be a valid one too.
    Conf_Name = "..";
    Restore_Last_Configuration();
    EXPECT_TRUE(Conf_Dir.empty());
}


TEST(EdeFileName, CsvIsAppendedUnlessPresentInAnyCase) {
    EXPECT_EQ(EDE_File_Name("/p/plant"), "/p/plant.csv");
    EXPECT_EQ(EDE_File_Name("/p/plant.CSV"), "/p/plant.CSV");
    EXPECT_EQ(EDE_File_Name("/p/plant.Csv"), "/p/plant.Csv");
    EXPECT_EQ(EDE_File_Name("/p/plant.txt"), "/p/plant.txt.csv");
    // The ending counts only with its dot, so a file called just "csv" still gets one.
    EXPECT_EQ(EDE_File_Name("csv"), "csv.csv");
}
