// The ParGen.xml keys of the BACnet, EtherCAT and PROFINET readers: defaults, found, empty texts.
#include "core/ParGenKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

// The keys as one line: value and found ("+" found, "-" not) of each, in declaration order.
std::string line(const ParGen_Keys& k) {
    std::string s;
    // The "#" is added when the number flag is set, so "1+" (element present, default kept)
    // differs from "1+#" (element present and its number read), though both values are 1.
    auto i = [&](const ParGen_Int& v) { s += std::to_string(v.value) + (v.found ? "+" : "-") + (v.number ? "#" : "") + " "; };
    // The brackets make blanks and empty texts visible: " 88 " comes out as "[ 88 ]+" and an empty
    // element as "[]+".
    auto t = [&](const ParGen_Text& v) { s += "[" + v.value + "]" + (v.found ? "+" : "-") + " "; };
    i(k.BACnet_Master_Type);
    i(k.BACnet_Type);
    t(k.BACnet_DEV_IDE);
    t(k.BACnet_Ser_DEV_IDE);
    t(k.BACnet_Desc_Chars_Limit);
    i(k.EtherCAT_Slave_Revision_Number);
    t(k.EtherCAT_Slave_Name);
    i(k.EtherCAT_Slave_Node_Address);
    i(k.PROFINET_NB_IN);
    i(k.PROFINET_NB_OUT);
    t(k.PROFINET_NAME_STA);
    return s;
}

// Follows the order and the trailing blank of line(). The cases compare whole strings, so a new
// key or a changed default must be entered here and in the rows below that spell the line out.
const std::string Defaults = "0- 0- []- []- []- 0- [EtherCAT Slave]- 1- 1438- 1438- [SERIAL]- ";

}  // namespace

TEST(ParGenKeys, MissingEmptyPresentAndDamagedFiles) {
    struct Case {
        const char* name;
        const char* content;   // nullptr: no file
        std::string keys;
        // False for the damaged and the empty file as well as for a missing one; the error text is
        // what tells them apart.
        bool fileFound;
        bool error;
    } cases[] = {
        {"missing", nullptr, Defaults, false, false},
        {"no keys", "<Par_Gen><Other>5</Other></Par_Gen>", Defaults, true, false},
        {"damaged", "<Par_Gen><BACnet_Type>1</BACnet_Type>", Defaults, false, true},
        {"empty file", "", Defaults, false, true},
        {"empty elements",
         "<Par_Gen><BACnet_Master_Type/><BACnet_Type></BACnet_Type><BACnet_DEV_IDE/><BACnet_Ser_DEV_IDE/>"
         "<BACnet_Desc_Chars_Limit/><EtherCAT_Slave_Revision_Number/><EtherCAT_Slave_Name/>"
         "<EtherCAT_Slave_Node_Address/><PROFINET_NB_IN/><PROFINET_NB_OUT/><PROFINET_NAME_STA>  </PROFINET_NAME_STA>"
         "</Par_Gen>",
         "0+ 0+ []+ []+ []+ 0+ []+ 1+ 1438+ 1438+ [SERIAL]+ ", true, false},
        {"present",
         "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type><BACnet_Type>1</BACnet_Type>"
         "<BACnet_DEV_IDE>77</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE> 88 </BACnet_Ser_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><EtherCAT_Slave_Revision_Number>$10</EtherCAT_Slave_Revision_Number>"
         "<EtherCAT_Slave_Name>Gate A</EtherCAT_Slave_Name><EtherCAT_Slave_Node_Address>70000</EtherCAT_Slave_Node_Address>"
         "<PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>-2</PROFINET_NB_OUT>"
         "<PROFINET_NAME_STA> st-1</PROFINET_NAME_STA></Par_Gen><!--SW_VERSION = 1.000-->",
         "1+# 1+# [77]+ [ 88 ]+ [1]+ 16+# [Gate A]+ 70000+# 100+# -2+# [ st-1]+ ", true, false},
        {"not numbers",
         "<Par_Gen><BACnet_Master_Type>x</BACnet_Master_Type><EtherCAT_Slave_Node_Address>1.5</EtherCAT_Slave_Node_Address>"
         "<PROFINET_NB_IN>12 </PROFINET_NB_IN></Par_Gen>",
         "0+ 0- []- []- []- 0- [EtherCAT Slave]- 1+ 1438+ 1438- [SERIAL]- ", true, false},
    };
    // An empty EtherCAT name stays empty, but a blank PROFINET name falls back to SERIAL. Numbers
    // accept the "$" hex form ($10 gives 16), and 70000 and -2 pass unchanged, while "x", "1.5"
    // and "12 " with its trailing blank leave the default and no "#".
    for (const auto& c : cases) {
        TempDir dir;
        if (c.content) dir.write("ParGen.xml", c.content);
        ParGen_Keys k = Read_ParGen_Keys(dir / "ParGen.xml");
        EXPECT_EQ(line(k), c.keys) << c.name;
        EXPECT_EQ(k.file_found, c.fileFound) << c.name;
        EXPECT_EQ(!k.error.empty(), c.error) << c.name << ": " << k.error;
    }
}

TEST(ParGenKeys, WhatTheReadersDeriveFromThem) {
    TempDir dir;
    dir.write("ParGen.xml",
              "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>9</BACnet_Ser_DEV_IDE>"
              "<BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit><EtherCAT_Slave_Node_Address>-1</EtherCAT_Slave_Node_Address></Par_Gen>");
    ParGen_Keys k = Read_ParGen_Keys(dir / "ParGen.xml");
    // With BACnet_Type 1 the instance comes from BACnet_Ser_DEV_IDE, with 0 from BACnet_DEV_IDE.
    EXPECT_EQ(k.Device_Instance(), "9");
    EXPECT_FALSE(k.Long_Object_Names());  // exactly "1" only
    // The -1 read from the file wraps to 16 bits, which gives 0xFFFF.
    EXPECT_EQ(k.Station_Alias(), 0xFFFF);
    // The derived methods work from the current fields, so a change made after reading shows at
    // the next call without another read.
    k.BACnet_Type.value = 0;
    EXPECT_EQ(k.Device_Instance(), "5");
    k.BACnet_Desc_Chars_Limit.value = "1";
    EXPECT_TRUE(k.Long_Object_Names());
}
