/*
 * Checks how the program settings travel between shared global variables and Tarvolin.xml in the
 * folder Exe_Dir names. Write_Settings turns the globals into one line of XML, and Read_Settings
 * fills them again, with a default for a value the file lacks. The fixture gives each test a
 * temporary folder and a fake user interface that records messages. The tests cover a full round
 * trip, absent or damaged input and a write that fails.
 */
#include "platform/Error.h"
#include "shell/Settings.h"
#include "shell/UComon.h"
#include "support/FailingWrites.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

struct SettingsTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    // The globals outlive a test, so they are reset first. Exe_Dir is set after the reset, so that
    // reads and writes stay in the temporary folder.
    void SetUp() override {
        Reset_Shared_State();
        Exe_Dir = dir.path();
    }
    void write(const std::string& xml) { dir.write("Tarvolin.xml", xml); }
};

}  // namespace

TEST_F(SettingsTest, RoundTripWritesTheExactForm) {
    Conf_Name = "Plant A";
    Last_IP_Address = "10.1.2.3";
    Language_Name = "Italiano";
    Enable_Internet = true;
    Enable_Update = false;
    Enable_Jump_Field_Tables = true;
    Double_Click_Auto_Size = true;
    Write_Settings();
    EXPECT_EQ(read_file(dir / "Tarvolin.xml"),
              "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj><lastipadd><ipaddress>10.1.2.3"
              "</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang><lastinternet>"
              "<enable_internet>1</enable_internet><enable_update>0</enable_update><enable_jump_field_tables>1"
              "</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"
              "</Conf_Settings>");
    // Clears the values set above, so that what is compared below can only come from the file.
    Reset_Shared_State();
    Exe_Dir = dir.path();
    Read_Settings();
    EXPECT_EQ(Conf_Name, "Plant A");
    EXPECT_EQ(Last_IP_Address, "10.1.2.3");
    EXPECT_EQ(Language_Name, "Italiano");
    EXPECT_TRUE(Enable_Internet);
    EXPECT_FALSE(Enable_Update);
    EXPECT_TRUE(Enable_Jump_Field_Tables);
    EXPECT_TRUE(Double_Click_Auto_Size);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsTest, MissingFileGivesDefaultsWithoutMessage) {
    Read_Settings();
    EXPECT_EQ(Conf_Name, "");
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(Enable_Internet || Enable_Update || Enable_Jump_Field_Tables || Double_Click_Auto_Size);
    EXPECT_TRUE(ui.messages.empty());
}

// An element that is present but empty gives an empty value, an absent one the default: the
// address becomes "" and the language "English". A flag needs exactly "1", so "yes" and " 1 " with
// its blanks both read as off.
TEST_F(SettingsTest, EachValueIsReadOnItsOwn) {
    // Other root name, empty ip address, no language, no enable_update, a word as a flag.
    write("<Other><lastproj><projectname>P1</projectname></lastproj><lastipadd><ipaddress></ipaddress></lastipadd>"
          "<lastinternet><enable_internet>1</enable_internet><enable_jump_field_tables>yes"
          "</enable_jump_field_tables><Double_Click_Auto_Size> 1 </Double_Click_Auto_Size></lastinternet></Other>");
    Read_Settings();
    EXPECT_EQ(Conf_Name, "P1");
    EXPECT_EQ(Last_IP_Address, "");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_TRUE(Enable_Internet);
    EXPECT_FALSE(Enable_Update);
    EXPECT_FALSE(Enable_Jump_Field_Tables);
    EXPECT_FALSE(Double_Click_Auto_Size);
}

TEST_F(SettingsTest, NoInternetSectionClearsAllFlags) {
    write("<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    // Both start as true to show that the read clears flags the file does not hold, rather than
    // leaving them alone.
    Enable_Internet = Enable_Update = true;
    Read_Settings();
    EXPECT_EQ(Language_Name, "Deutsch");
    EXPECT_FALSE(Enable_Internet || Enable_Update || Enable_Jump_Field_Tables || Double_Click_Auto_Size);
}

TEST_F(SettingsTest, DamagedFileIsReportedAndDefaultsApply) {
    write("<Conf_Settings><lastproj><projectname>P1</projectname>");
    Read_Settings();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("Tarvolin.xml"), std::string::npos);
    EXPECT_EQ(Conf_Name, "");
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

TEST_F(SettingsTest, UnwritableFolderThrowsAndKeepsOldFile) {
    write("<Conf_Settings/>");
    Conf_Name = "Plant B";
    // One directory entry means that the failed write left no partial or temporary file beside the
    // old one.
    const auto only_the_old_file = [this] {
        EXPECT_EQ(read_file(dir / "Tarvolin.xml"), "<Conf_Settings/>");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    };
    {
        // The inner block limits the simulated full disk to this one write.
        FullDisk full;
        EXPECT_THROW(Write_Settings(), FileError);
    }
    only_the_old_file();
    with_read_only_folder(dir.path(), [] { EXPECT_THROW(Write_Settings(), FileError); });
    only_the_old_file();
    Write_Settings();   // the same write succeeds once the disk takes it
    EXPECT_NE(read_file(dir / "Tarvolin.xml").find("<projectname>Plant B</projectname>"), std::string::npos);
}
