// The BACnet client rules: the network type, the check of read and write rules, the project
// file and the placing of imported EDE objects.
#include "editors/fieldbus/UBACnetAccess.h"
#include "editors/fieldbus/UImportEDEFile.h"
#include "support/EditorFixture.h"

#include <map>

using namespace tvk;
using namespace tvk::test;

namespace {

using Ed = BACnetAccessEditor;
using Cells = std::map<int, std::string>;

// A read rule that passes the check with network type 0. The cases change only the cells they are
// about, so a message can be traced to that change. The destination cells are left out and stay
// empty, which is allowed while Enable_Destination is "N".
const Cells Good_Read = {
    {Ed::R_Enable, "Y"}, {Ed::R_Key, "192.168.1.10"}, {Ed::R_Object_Type, "Analog Input"}, {Ed::R_Instance, "3"},
    {Ed::R_Property, "Present Value (85)"}, {Ed::R_NumByte, "4"}, {Ed::R_Enable_Destination, "N"},
    {Ed::R_PollTime, "1000"}, {Ed::R_MaxError, "0"}, {Ed::R_Position, "0"}, {Ed::R_StartBit, "0"},
    {Ed::R_Mnemonic, "room"}};
// The write counterpart: Real fits the present value of an Analog Value and fills its 4 bytes.
// OnTimer is "N", so PollTime is not checked until a case switches the timer on.
const Cells Good_Write = {
    {Ed::W_Enable, "Y"}, {Ed::W_Key, "192.168.1.10"}, {Ed::W_Object_Type, "Analog Value"}, {Ed::W_Data_Type, "Real"},
    {Ed::W_Instance, "3"}, {Ed::W_Property, "Present Value (85)"}, {Ed::W_Priority, "0"}, {Ed::W_NumByte, "4"},
    {Ed::W_Enable_Destination, "N"}, {Ed::W_OnChange, "N"}, {Ed::W_OnTimer, "N"}, {Ed::W_PollTime, "1000"},
    {Ed::W_MaxError, "0"}, {Ed::W_Position, "0"}, {Ed::W_StartBit, "0"}, {Ed::W_Mnemonic, "set"}};

// The base is taken by value, so the shared constants stay as they are. Indexing the map replaces
// a cell that is there and adds one that is not, such as R_Destination_Network, which Good_Read
// lacks.
Cells with(Cells base, const Cells& changes) {
    for (const auto& [c, t] : changes) base[c] = t;
    return base;
}

// Sets only the cells named in the map; the others in the row keep what the grid already holds.
// Tests therefore start from freshly shown grids or overwrite a row on purpose.
void put(CellTable& t, int row, const Cells& cells) {
    for (const auto& [c, text] : cells) t.set(c, row, text);
}

// One editor serves a whole test and is shown many times, so the tests also rely on Show()
// replacing the grids, the network type and the column settings left by the showing before.
struct BACnetAccessTest : EditorFixture {
    Ed ed;
    // Overwrites the settings file only. The editor takes up the new type at its next Show().
    void network_type(const std::string& type) {
        dir.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>" + type + "</BACnet_Master_Type></Par_Gen>");
    }
    // Shows the editor with the network type and puts the rows into the read and write grid.
    void show(const std::string& type, const std::vector<Cells>& reads, const std::vector<Cells>& writes) {
        // The type has to be on disk before Show(), which reads it and sets up the key column by
        // it.
        network_type(type);
        ed.Show();
        // Grid rows count from 1, so reads[0] goes to row 1. That is also the row number the error
        // messages give.
        for (size_t i = 0; i < reads.size(); ++i) put(ed.ACG1(), static_cast<int>(i) + 1, reads[i]);
        for (size_t i = 0; i < writes.size(); ++i) put(ed.ACG2(), static_cast<int>(i) + 1, writes[i]);
        // Drops whatever Show() reported, so that a test sees only the messages of the call it
        // makes next.
        ui.messages.clear();
    }
};

}  // namespace

TEST_F(BACnetAccessTest, NetworkTypeFromTheCommunicationSettings) {
    // No settings file: the message, then BACnet/IP.
    ed.Show();
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(ui.errors(), std::vector<std::string>{"Select the BACnet Type in the \"Set Communication\" section"});
    EXPECT_EQ(ed.App_BACnet_Type, 0);
    EXPECT_EQ(ed.ACG1().column(2).header, "IP Address");

    dir.write("ParGen.xml", "<Par_Gen><Other>1</Other></Par_Gen>");
    // The fake interface collects messages across calls. Without clearing, the count below would
    // include the message of the first Show().
    ui.messages.clear();
    ed.Show();
    // A well-formed file without the type element is reported just as a missing file is.
    EXPECT_EQ(ui.errors().size(), 1u);

    network_type("1");
    ui.messages.clear();
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ed.App_BACnet_Type, 1);
    // Type 1 keeps the same key column but heads it as a slave number instead of an address.
    EXPECT_EQ(ed.ACG1().column(2).header, "Slave ID");
    EXPECT_EQ(ed.ACG2().column(2).header, "Slave ID");
    EXPECT_FALSE(ed.ACG1().column(2).hidden);
    // The key column decides whether a row counts as a rule: a blank cell there ends the list. It
    // is column 2 while the key is shown.
    EXPECT_EQ(ed.Key_Column(), 2);

    network_type("2");
    ed.Show();
    EXPECT_TRUE(ed.ACG1().column(2).hidden);
    EXPECT_TRUE(ed.ACG2().column(2).hidden);
    // With the key hidden the object type in column 3 takes over that part, as the key cells may
    // then be empty.
    EXPECT_EQ(ed.Key_Column(), 3);

    // A settings file that is not XML: its reason, then the request to choose the type.
    dir.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1");
    ui.messages.clear();
    ed.Show();
    // Only the number of messages and the second text are fixed; the first carries the reason the
    // file could not be read, and its wording is left open.
    ASSERT_EQ(ui.errors().size(), 2u);
    EXPECT_EQ(ui.errors()[1], "Select the BACnet Type in the \"Set Communication\" section");
    EXPECT_EQ(ed.App_BACnet_Type, 0);

    network_type("MS/TP");   // not a number: BACnet/IP without a message
    ui.messages.clear();
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ed.App_BACnet_Type, 0);
    // Type 2 hid this column earlier in the test, so this also proves that a later Show() brings
    // it back.
    EXPECT_FALSE(ed.ACG1().column(2).hidden);
    // Swap and Convertion are never shown.
    for (int c : {Ed::R_Swap, Ed::R_Convertion}) EXPECT_TRUE(ed.ACG1().column(c).hidden);
    for (int c : {Ed::W_Swap, Ed::W_Convertion}) EXPECT_TRUE(ed.ACG2().column(c).hidden);
    // Positions without "None".
    const auto& items = *ed.ACG1().column(Ed::R_Position).items;
    // One entry for each byte position from 0 to 1439, with no extra entry in front, so an entry's
    // index equals its position.
    ASSERT_EQ(items.size(), 1440u);
    EXPECT_EQ(items.front(), "0");
    EXPECT_EQ(items.back(), "1439");
}

// Each case fills both grids, runs Controllo_dati() and expects either no message or exactly one,
// that of the first fault. Many cases come in pairs around a limit: 4 bytes at position 1436 end
// at 1440 and pass, while at 1437 they end at 1441 and are refused.
TEST_F(BACnetAccessTest, FirstMessageOfABadRule) {
    // A message starts with the grid and is followed by the row, "!! " and the reason, so a fault
    // in the fourth write rule reads "Error in Write, row 4!! ...".
    const std::string R = "Error in Read, row ", W = "Error in Write, row ";
    struct Case {
        const char* name;
        // The text put into BACnet_Master_Type: "0" checks the key as an IP address, "1" as a
        // slave number from 0 to 254, and "2" hides the key and leaves it unchecked.
        const char* type;
        // Rows are filled from row 1 in this order. A row behind the end of the list may hold
        // nonsense without a message, which some cases use to show where reading stops.
        std::vector<Cells> reads;
        std::vector<Cells> writes;
        std::string expect;   // "" when every rule passes
    } cases[] = {
        {"good rules", "0", {Good_Read}, {Good_Write}, ""},
        {"slave id 255", "1", {with(Good_Read, {{Ed::R_Key, "255"}})}, {}, R + "1!! Slave ID must be between 0 and 254"},
        {"slave id 254", "1", {with(Good_Read, {{Ed::R_Key, " 254 "}})}, {}, ""},
        {"bad ip", "0", {with(Good_Read, {{Ed::R_Key, "192.168.1.300"}})}, {}, R + "1!! IP Address is not correct"},
        {"key hidden: no key check, list ends at the empty object type", "2",
         {with(Good_Read, {{Ed::R_Key, "garbage"}}), with(Good_Read, {{Ed::R_Object_Type, ""}, {Ed::R_Instance, "x"}})},
         {with(Good_Write, {{Ed::W_Key, ""}})}, ""},
        {"key hidden: an empty key does not end the list", "2",
         {with(Good_Read, {{Ed::R_Key, ""}}), with(Good_Read, {{Ed::R_Key, ""}, {Ed::R_Instance, "-1"}})}, {},
         R + "2!! Instance must be between 0 and 4194303"},
        {"disabled rule passes", "0", {with(Good_Read, {{Ed::R_Enable, "N"}, {Ed::R_Instance, "x"}})}, {}, ""},
        {"a blank key ends the list", "0", {Good_Read, with(Good_Read, {{Ed::R_Key, "  "}, {Ed::R_Instance, "x"}})}, {}, ""},
        {"object type", "0", {with(Good_Read, {{Ed::R_Object_Type, "Lamp"}})}, {},
         R + "1!! Object Type is not correct. Select one from the list"},
        {"instance 4194303", "0", {with(Good_Read, {{Ed::R_Instance, "4194303"}})}, {}, ""},
        {"instance 4194304", "0", {with(Good_Read, {{Ed::R_Instance, "4194304"}})}, {},
         R + "1!! Instance must be between 0 and 4194303"},
        {"instance 4294967295", "0", {with(Good_Read, {{Ed::R_Instance, "4294967295"}})}, {},
         R + "1!! Instance must be between 0 and 4194303"},
        {"property of another type", "0", {with(Good_Read, {{Ed::R_Property, "Scale (187)"}})}, {},
         R + "1!! Property is not correct. Select one from the list"},
        {"nbyte 256", "0", {with(Good_Read, {{Ed::R_NumByte, "256"}})}, {}, R + "1!! NByte must be between 0 and 255"},
        {"d net 0", "0", {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "0"}})}, {},
         R + "1!! Destination Network must be between 1 and 65535"},
        {"d len 3", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, " y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "3"}})},
         {}, R + "1!! Destination Lenght must be 1 or 2 or 6"},
        {"d len 6 with a port", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "6"},
                           {Ed::R_Destination_Address, "192.168.0.15:47808"}})},
         {}, ""},
        {"d len 6 without a port", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "6"},
                           {Ed::R_Destination_Address, "192.168.0.15"}})},
         {}, R + "1!! Destination Address must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)"},
        {"d len 1 address 256", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "1"},
                           {Ed::R_Destination_Address, "256"}})},
         {}, R + "1!! Destination Address must be between 0 and 255"},
        {"d len 2 address 0", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "2"},
                           {Ed::R_Destination_Address, "0"}})},
         {}, R + "1!! Destination Address must be between 1 and 65535"},
        {"m3 list", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "M3"},
                           {Ed::R_Destination_Address, "10,20,30"}})},
         {}, ""},
        {"m2 with an empty address", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}, {Ed::R_Destination_Length, "M2"}})},
         {}, R + "1!! Destination Address has too few bytes"},
        {"m9", "0", {}, {with(Good_Write, {{Ed::W_Enable_Destination, "Y"}, {Ed::W_Destination_Network, "5"},
                                          {Ed::W_Destination_Length, "M9"}, {Ed::W_Destination_Address, "1"}})},
         W + "1!! Destination Length is Wrong, choose one in List"},
        {"empty d len", "0",
         {with(Good_Read, {{Ed::R_Enable_Destination, "Y"}, {Ed::R_Destination_Network, "5"}})}, {},
         R + "1!! Destination Length is Wrong, choose one in List"},
        {"poll time", "0", {with(Good_Read, {{Ed::R_PollTime, "100000001"}})}, {},
         R + "1!! Poll Time must be between 0 and 100000000 ms"},
        {"max err 65535", "0", {with(Good_Read, {{Ed::R_MaxError, "65535"}})}, {}, ""},
        {"max err 65536", "0", {with(Good_Read, {{Ed::R_MaxError, "65536"}})}, {}, R + "1!! Max Err must be between 0 and 65535"},
        {"read position 1440", "0", {with(Good_Read, {{Ed::R_Position, "1440"}})}, {},
         R + "1!! Position must be between 0 and 1439"},
        {"read empty position", "0", {with(Good_Read, {{Ed::R_Position, ""}})}, {},
         R + "1!! Position must be between 0 and 1439"},
        {"read start bit 8", "0", {with(Good_Read, {{Ed::R_StartBit, "8"}})}, {},
         R + "1!! Start Bit must be between 0 and 7"},
        {"read 1436 + 4", "0", {with(Good_Read, {{Ed::R_Position, "1436"}})}, {}, ""},
        {"read 1437 + 4", "0", {with(Good_Read, {{Ed::R_Position, "1437"}})}, {},
         R + "1!! Position plus NByte must not be beyond 1440"},
        {"read rules are checked before write rules", "0", {with(Good_Read, {{Ed::R_MaxError, "-1"}})},
         {with(Good_Write, {{Ed::W_Object_Type, "x"}})}, R + "1!! Max Err must be between 0 and 65535"},
        {"write analog input", "0", {}, {with(Good_Write, {{Ed::W_Object_Type, "Analog Input"}})},
         W + "1!! Object Type is not correct. Select one from the list"},
        {"write instance", "1", {}, {with(Good_Write, {{Ed::W_Key, "3"}, {Ed::W_Instance, "-1"}})},
         W + "1!! Instance must be between 0 and 4194303"},
        {"write slave id", "1", {}, {with(Good_Write, {{Ed::W_Key, "-3"}})}, W + "1!! Slave ID must be between 0 and 254"},
        {"write property", "0", {}, {with(Good_Write, {{Ed::W_Property, "Units (117)"}})},
         W + "1!! Property is not correct. Select one from the list"},
        {"write double to analog value", "0", {}, {with(Good_Write, {{Ed::W_Data_Type, "Double"}})},
         W + "1!! Data Type is not correct. Aspected Data Type is Real"},
        {"life safety present value", "0", {},
         {with(Good_Write, {{Ed::W_Object_Type, "Life Safety Point"}, {Ed::W_Data_Type, "Enumerated"}})},
         W + "1!! Data Type is not correct"},
        {"life safety proprietary property", "0", {},
         {with(Good_Write, {{Ed::W_Object_Type, "Life Safety Point"}, {Ed::W_Property, "600"}, {Ed::W_Data_Type, "Null"},
                            {Ed::W_NumByte, "0"}})},
         ""},
        {"proprietary property takes any data type", "0", {},
         {with(Good_Write, {{Ed::W_Property, "1000"}, {Ed::W_Data_Type, "Character String"}, {Ed::W_NumByte, "255"},
                            {Ed::W_Position, "1000"}})},
         ""},
        {"priority 17 in row 4", "0", {}, {Good_Write, Good_Write, Good_Write, with(Good_Write, {{Ed::W_Priority, "17"}})},
         W + "4!! Priority must be between 0 and 16"},
        {"real with 5 bytes", "0", {}, {with(Good_Write, {{Ed::W_NumByte, "5"}})}, W + "1!! NByte must be between 0 and 4"},
        {"write d len", "0", {}, {with(Good_Write, {{Ed::W_Enable_Destination, "Y"}, {Ed::W_Destination_Network, "5"},
                                                   {Ed::W_Destination_Length, "3"}})},
         W + "1!! Destination Lenght must be 1 or 2 or 6"},
        {"no timer: poll time not looked at", "0", {}, {with(Good_Write, {{Ed::W_PollTime, "soon"}})}, ""},
        {"timer on: poll time", "0", {}, {with(Good_Write, {{Ed::W_OnTimer, "Y"}, {Ed::W_PollTime, "soon"}})},
         W + "1!! Poll Time must be between 0 and 100000000"},
        {"timer shown ticked as y: poll time", "0", {}, {with(Good_Write, {{Ed::W_OnTimer, " y"}, {Ed::W_PollTime, "soon"}})},
         W + "1!! Poll Time must be between 0 and 100000000"},
        {"write max err", "0", {}, {with(Good_Write, {{Ed::W_MaxError, "65536"}})}, W + "1!! Max Err must be between 0 and 65535"},
        {"write start bit", "0", {}, {with(Good_Write, {{Ed::W_StartBit, "-1"}})}, W + "1!! Start Bit must be between 0 and 7"},
        {"write 1437 + 4", "0", {}, {with(Good_Write, {{Ed::W_Position, "1437"}})},
         W + "1!! Position plus NByte must not be beyond 1440"},
    };
    for (const auto& c : cases) {
        // Shows the editor anew for each case, so rows of a longer case before do not stay behind
        // in the grids.
        show(c.type, c.reads, c.writes);
        const bool ok = ed.Controllo_dati();
        // The result and the messages are checked apart: a refusal without a message fails here or
        // below, and so does a message given along with a pass.
        EXPECT_EQ(ok, c.expect.empty()) << c.name;
        // Comparing the full list proves that the check stops at the first fault, as in the case
        // where both a read and a write rule are bad and only the read one is named.
        EXPECT_EQ(ui.errors(), c.expect.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expect})
            << c.name;
    }
}

TEST_F(BACnetAccessTest, FileDefaultsRoundTripAndDamage) {
    // A valid type keeps the request to choose one out of the messages, which are expected to be
    // empty below.
    network_type("0");
    // Missing attributes take their defaults; a missing section leaves its grid empty.
    dir.write("BACnet_Master_Access.xml",
              "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1.2.3.4\" Object_Type=\"Analog Input\"/>"
              "<item Enable=\"N\" IP_Address_Slave_ID=\" 1.2.3.5 \" Mnemonic=\"a &amp; b\"/></BACnet_Read>"
              "</BACnet_Master_Access><!--SW_VERSION = 1.000-->");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    const CellTable& rd = ed.ACG1();
    // The first row names only a key and an object type. Enable falls back to "Y" and
    // Enable_Destination to "N", while Instance has no default and stays empty.
    EXPECT_EQ(rd.cell(Ed::R_Enable, 1), "Y");
    EXPECT_EQ(rd.cell(Ed::R_Enable_Destination, 1), "N");
    EXPECT_EQ(rd.cell(Ed::R_Instance, 1), "");
    EXPECT_EQ(rd.cell(Ed::R_Object_Type, 1), "Analog Input");
    // The second element is called item, not row, and still fills row 2: the reader does not go by
    // the element's name.
    EXPECT_EQ(rd.cell(Ed::R_Enable, 2), "N");
    // Blanks around the key survive loading. The check ignores them, but the cell keeps the text
    // as it was in the file.
    EXPECT_EQ(rd.cell(Ed::R_Key, 2), " 1.2.3.5 ");
    EXPECT_EQ(rd.cell(Ed::R_Mnemonic, 2), "a & b");
    // The file has no BACnet_Write section. Even so row 1 shows the default "Y"; the empty key is
    // what marks it as no rule.
    EXPECT_EQ(ed.ACG2().cell(Ed::W_Enable, 1), "Y");
    EXPECT_EQ(ed.ACG2().cell(Ed::W_Key, 1), "");

    // Round trip: attributes in the file's order, Swap and Convertion never written.
    std::filesystem::remove(dir / "BACnet_Master_Access.xml");
    // With the file gone Show() starts from empty grids, so the rows loaded above cannot slip into
    // the saved text.
    ed.Show();
    // Both hidden columns are filled on purpose; the comparison below then proves that their
    // contents are left out of the file.
    put(ed.ACG1(), 1, with(Good_Read, {{Ed::R_Swap, "Y"}, {Ed::R_Convertion, "Float to Int"}}));
    put(ed.ACG2(), 1, Good_Write);
    // A disabled rule does not have its key checked, so "bad" must not stop the save, and the rule
    // must be kept rather than dropped.
    put(ed.ACG2(), 2, with(Good_Write, {{Ed::W_Enable, "N"}, {Ed::W_Key, "bad"}}));
    ASSERT_TRUE(ed.OK());
    const std::string file = read_file(dir / "BACnet_Master_Access.xml");
    // The comparison covers every byte: the order of the attributes, empty cells written as empty
    // attributes, the disabled row, and the version comment after the root element.
    EXPECT_EQ(file,
              "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.1.10\" "
              "Object_Type=\"Analog Input\" Instance=\"3\" Property=\"Present Value (85)\" NumByte=\"4\" "
              "Enable_Destination=\"N\" Destination_Network=\"\" Destination_Length=\"\" Destination_Address=\"\" "
              "PollTime=\"1000\" MaxError=\"0\" Position=\"0\" StartBit=\"0\" Mnemonic=\"room\"/></BACnet_Read>"
              "<BACnet_Write><row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.1.10\" Object_Type=\"Analog Value\" "
              "Data_Type=\"Real\" Instance=\"3\" Property=\"Present Value (85)\" Priority=\"0\" NumByte=\"4\" "
              "Enable_Destination=\"N\" Destination_Network=\"\" Destination_Length=\"\" Destination_Address=\"\" "
              "OnChange=\"N\" OnTimer=\"N\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" StartBit=\"0\" "
              "Mnemonic=\"set\"/><row Enable=\"N\" IP_Address_Slave_ID=\"bad\" Object_Type=\"Analog Value\" "
              "Data_Type=\"Real\" Instance=\"3\" Property=\"Present Value (85)\" Priority=\"0\" NumByte=\"4\" "
              "Enable_Destination=\"N\" Destination_Network=\"\" Destination_Length=\"\" Destination_Address=\"\" "
              "OnChange=\"N\" OnTimer=\"N\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" StartBit=\"0\" "
              "Mnemonic=\"set\"/></BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.000-->");
    ed.Show();
    // The "Y" set before saving is gone after loading, since the file has no attribute to bring it
    // back.
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Swap, 1), "");
    EXPECT_EQ(ed.ACG2().cell(Ed::W_Key, 2), "bad");

    // With the key column hidden the key cells are written all the same.
    network_type("2");
    // This loads the file just saved; the read rule in row 1 is then overwritten with one that has
    // an empty key.
    ed.Show();
    put(ed.ACG1(), 1, with(Good_Read, {{Ed::R_Key, ""}}));
    ASSERT_TRUE(ed.OK());
    // Analog Input occurs only in the read rule, so this match cannot come from one of the write
    // rows.
    EXPECT_NE(read_file(dir / "BACnet_Master_Access.xml").find("IP_Address_Slave_ID=\"\" Object_Type=\"Analog Input\""),
              std::string::npos);

    // 513 read rows: the message, the write rules still read, and the old file kept on save.
    std::string big = "<BACnet_Master_Access><BACnet_Read>";
    // The names run from r0 to r512, one rule more than the 512 rows of the grid. The rules are
    // disabled because they have no instance and would not pass the check on saving. They have no
    // key either, but network type 2 is still set, so the object type alone makes them count.
    for (int i = 0; i < 513; ++i) big += "<row Enable=\"N\" Object_Type=\"Analog Input\" Mnemonic=\"r" + std::to_string(i) + "\"/>";
    big += "</BACnet_Read><BACnet_Write><row Enable=\"N\" Object_Type=\"Binary Value\"/></BACnet_Write></BACnet_Master_Access>";
    dir.write("BACnet_Master_Access.xml", big);
    ui.messages.clear();
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    // Looks only for the limit in the message, so its wording can change without breaking the
    // test.
    EXPECT_NE(ui.errors()[0].find("512"), std::string::npos);
    // Row 512 holds the rule with index 511; r512 is the one that found no row.
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Mnemonic, 512), "r511");
    // The write section comes after the overlong read section, so this proves that reading went on
    // past the limit.
    EXPECT_EQ(ed.ACG2().cell(Ed::W_Object_Type, 1), "Binary Value");
    ASSERT_TRUE(ed.OK());
    // Saving writes only what fits the grid, so the copy must hold the old file byte for byte or
    // the last rule would be lost.
    EXPECT_EQ(read_file(dir / "BACnet_Master_Access.xml.bak"), big);

    // A file that is not XML: the framework's box, empty grids, .bak on save.
    dir.write("BACnet_Master_Access.xml", "<BACnet_Master_Access><BACnet_Read>");
    ui.messages.clear();
    ed.Show();
    EXPECT_EQ(ui.errors().size(), 1u);
    // The grid was full from the showing before, so an empty cell proves that a failed load clears
    // the old rows too.
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Object_Type, 1), "");
}

TEST_F(BACnetAccessTest, ReadHints) {
    // Each row differs from the good rule in one cell at most, so a different hint comes from that
    // object type or property.
    show("0", {Good_Read, with(Good_Read, {{Ed::R_Object_Type, "Binary Input"}}),
               with(Good_Read, {{Ed::R_Property, "Status Flags (111)"}}),
               with(Good_Read, {{Ed::R_Object_Type, "Large Analog Value"}}),
               with(Good_Read, {{Ed::R_Object_Type, "Analog Value"}}), with(Good_Read, {{Ed::R_Property, " "}})},
         {});
    // The hint is the number of bytes the value takes: 4 for an Analog Input's present value, 1
    // for a binary one or the status flags, 8 for a Large Analog Value.
    EXPECT_EQ(ed.Str_Hint_Read(1, Ed::R_NumByte), "4");
    EXPECT_EQ(ed.Str_Hint_Read(2, Ed::R_NumByte), "1");
    EXPECT_EQ(ed.Str_Hint_Read(3, Ed::R_NumByte), "1");
    EXPECT_EQ(ed.Str_Hint_Read(4, Ed::R_NumByte), "8");
    EXPECT_EQ(ed.Str_Hint_Read(5, Ed::R_NumByte), "");
    // A blank property gives nothing to derive a size from, so there is no hint.
    EXPECT_EQ(ed.Str_Hint_Read(6, Ed::R_NumByte), "");
    // Only the byte count has a hint here; a different column, row 0 and the empty write row give
    // an empty text.
    EXPECT_EQ(ed.Str_Hint_Read(1, Ed::R_Instance), "");
    EXPECT_EQ(ed.Str_Hint_Read(0, Ed::R_NumByte), "");
    EXPECT_EQ(ed.Str_Hint_Write(1, Ed::W_NumByte), "");
    // The cells carry them once shown, and follow an edit of the row.
    ed.Update_Read_Hints();
    EXPECT_EQ(ed.ACG1().at(Ed::R_NumByte, 4).hint, "8");
    ed.ACG1().set(Ed::R_Object_Type, 4, "Binary Output");
    // The test changes the cell in the table itself and then reports the edit, naming grid, column
    // and row. The hint of row 4 must drop from 8 to 1.
    ed.Cell_Edited(Ed::Read, Ed::R_Object_Type, 4);
    EXPECT_EQ(ed.ACG1().at(Ed::R_NumByte, 4).hint, "1");
}

TEST_F(BACnetAccessTest, ChoosingTheEdeFile) {
    // A known starting folder, as the calls below are judged by whether they change it.
    EDE_Import_Dir = "/start";
    // No file name is queued in ui.files, so the fake dialog answers as if the user had closed it.
    EXPECT_FALSE(ed.Choose_EDE_File());   // cancelled
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].initialDir, "/start");
    EXPECT_EQ(ui.fileRequests[0].filter, "BACnet EDE File (*.csv)|*.csv");
    // Cancelling must not touch the remembered folder.
    EXPECT_EQ(EDE_Import_Dir, "/start");
    // A file that does not exist: nothing to show, its folder remembered.
    ui.files.push_back((dir / "sub" / "none.csv").string());
    EXPECT_FALSE(ed.Choose_EDE_File());
    // The folder "sub" was never made, so the remembered folder comes from the chosen path and not
    // from what is on disk.
    EXPECT_EQ(EDE_Import_Dir, (dir / "sub").string());
    const auto file = dir.write("dev.csv", "x");
    ui.files.push_back(file.string());
    EXPECT_EQ(ed.Choose_EDE_File(), file);
    EXPECT_EQ(EDE_Import_Dir, dir.path().string());
}

TEST_F(BACnetAccessTest, ImportedObjectsFollowTheRules) {
    // Builds an object as if read from an EDE file. It can be written just when it is commandable;
    // the read and import flags keep their defaults, with which an object gives a read rule.
    auto object = [](int type, int instance, bool commandable, const char* name = "n", const char* desc = "d") {
        TBACnet_Var v;
        v.object_type = type;
        v.object_instance = instance;
        v.commandable = commandable;
        v.write = commandable;
        v.object_name = name;
        v.description = desc;
        return v;
    };
    // Two read rules at 0 (4 bytes) and 10 (2 bytes): the next starts at 12.
    show("0",
         {with(Good_Read, {{Ed::R_Position, "0"}, {Ed::R_NumByte, "4"}}),
          with(Good_Read, {{Ed::R_Position, "10"}, {Ed::R_NumByte, "2"}})},
         {});
    // The free position is the end of the data in use, not the first gap: 10 + 2 = 12, although
    // bytes 4 to 9 are unused. The empty write grid starts at row 1 and byte 0 on its own count.
    const EDE_Room room = ed.Free_Room();
    EXPECT_EQ(room.readRow, 3);
    EXPECT_EQ(room.readPos, 12);
    EXPECT_EQ(room.writeRow, 1);
    EXPECT_EQ(room.writePos, 0);
    // The three object types are Analog Input (0), Binary Value (5) and Large Analog Value (46).
    // They take read rows 3 to 5 at bytes 12, 16 and 17, each starting where the one before ends:
    // 12 + 4 = 16, 16 + 1 = 17.
    ed.Import_EDE_Objects({object(0, 3, false, "Temp", "Room"), object(5, 7, true), object(46, 1, false)}, "10.0.0.9");
    const CellTable& rd = ed.ACG1();
    const CellTable& wr = ed.ACG2();
    // Every cell of an imported rule, from column 1 on.
    const auto cells = [](const CellTable& t, int row) {
        std::vector<std::string> c;
        // Running to TotalColumns() makes the comparison cover the hidden columns too, and a
        // column added to the grid will make it fail until the expected lists are extended.
        for (int col = 1; col < t.TotalColumns(); ++col) c.push_back(t.cell(col, row));
        return c;
    };
    // The mnemonic joins name and description as "Temp - Room". The destination cells stay empty
    // because the destination is switched off.
    EXPECT_EQ(cells(rd, 3), (std::vector<std::string>{"Y", "10.0.0.9", "Analog Input", "3", "Present Value (85)", "4",
                                                      "N", "", "", "", "1000", "0", "12", "0", "N", "", "Temp - Room"}));
    // The data type is derived from the object type, as a write rule needs one that fits. OnChange
    // and OnTimer both start as "N".
    EXPECT_EQ(cells(wr, 1), (std::vector<std::string>{"Y", "10.0.0.9", "Binary Value", "Enumerated", "7",
                                                      "Present Value (85)", "0", "1", "N", "", "", "", "N", "N",
                                                      "1000", "0", "0", "0", "N", "", "n - d"}));
    // The commandable Binary Value gives a read and a write rule.
    EXPECT_EQ(rd.cell(Ed::R_Object_Type, 4), "Binary Value");
    EXPECT_EQ(rd.cell(Ed::R_NumByte, 4), "1");
    EXPECT_EQ(rd.cell(Ed::R_Position, 4), "16");
    EXPECT_EQ(rd.cell(Ed::R_Position, 5), "17");
    EXPECT_EQ(rd.cell(Ed::R_NumByte, 5), "8");
    EXPECT_EQ(wr.cell(Ed::W_Object_Type, 1), "Binary Value");
    EXPECT_EQ(wr.cell(Ed::W_Data_Type, 1), "Enumerated");
    EXPECT_EQ(wr.cell(Ed::W_NumByte, 1), "1");
    // Read and write positions are counted apart, so the write rule starts at 0 although its read
    // rule lies at 16.
    EXPECT_EQ(wr.cell(Ed::W_Position, 1), "0");
    EXPECT_EQ(wr.cell(Ed::W_OnTimer, 1), "N");
    // Only the commandable object gives a write rule, so the second write row stays empty.
    EXPECT_EQ(wr.cell(Ed::W_Object_Type, 2), "");
    // What was imported passes the check.
    ui.messages.clear();
    // The check covers the two rules put in by hand as well as the imported ones, so the import
    // must produce rules the user can save without editing.
    EXPECT_TRUE(ed.Controllo_dati()) << ui.last();

    // Objects not chosen for the import, or for neither kind of rule, give no rule.
    TBACnet_Var skipped = object(2, 9, true), neither = object(2, 10, true);
    // Clearing the import flag alone must be enough, as this object still has its read and write
    // flags.
    skipped.import = false;
    neither.read = neither.write = false;
    ed.Import_EDE_Objects({skipped, neither}, "10.0.0.9");
    // Two rules by hand and three imported fill rows 1 to 5, so row 6 is still the first free one;
    // the write grid likewise stays at row 2.
    EXPECT_EQ(ed.Free_Room().readRow, 6);
    EXPECT_EQ(ed.Free_Room().writeRow, 2);

    // Key column hidden: a second import appends below the first.
    show("2", {}, {});
    // The key is empty here, so free rows must be found by the object type. Going by the key, row
    // 1 would still look free and the second import would overwrite it.
    ed.Import_EDE_Objects({object(0, 1, false)}, "");
    ed.Import_EDE_Objects({object(1, 2, false)}, "");
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Object_Type, 2), "Analog Output");
    // The Analog Input before it takes bytes 0 to 3.
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Position, 2), "4");
    EXPECT_EQ(ed.Free_Room().readRow, 3);

    // A hand-edited rule that reaches far beyond the data leaves no byte, however large its numbers.
    show("0", {with(Good_Read, {{Ed::R_Position, "2147483647"}, {Ed::R_NumByte, "1"}})}, {});
    // 2147483647 + 1 does not fit a 32-bit int. A sum that wrapped to a negative number would look
    // like plenty of room, so the result must be zero or less.
    EXPECT_LE(ed.Free_Room().readBytes(), 0);
    // The far-off read rule must not shrink the write side, which keeps its full size.
    EXPECT_EQ(ed.Free_Room().writeBytes(), BACnet_Exchange_Bytes);

    // A full grid: nothing goes past row 512.
    show("0", {}, {});
    // Rules of 0 bytes use up rows but no data, so the import below is stopped by the row limit
    // and not by a lack of bytes.
    for (int r = 1; r <= 511; ++r) put(ed.ACG1(), r, with(Good_Read, {{Ed::R_NumByte, "0"}}));
    EXPECT_EQ(ed.Free_Room().readRows(), 1);
    ed.Import_EDE_Objects({object(0, 1, false, "last"), object(0, 2, false, "beyond")}, "1.1.1.1");
    // The first object takes the one free row, 512; the second finds none and is left out.
    EXPECT_EQ(ed.ACG1().cell(Ed::R_Mnemonic, 512), "last - d");
    EXPECT_EQ(ed.Free_Room().readRows(), 0);
}
