// The two device images, checked byte by byte against their documented layout: literal offsets
// and values here, never the compiler's own constants.
#include "core/USaveBincc.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace tvk;
using namespace tvk::test;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// The cast keeps bytes from 0x80 up positive: where char is signed, 0xFF would otherwise widen to
// 0xFFFFFFFF. The at() call throws on an offset past the end, so a short image fails the test
// instead of reading foreign memory.
std::uint32_t u8(const std::string& b, size_t off) { return static_cast<unsigned char>(b.at(off)); }
// Little-endian, low byte first: the bytes 0x34 0x12 read as 0x1234.
std::uint32_t u16(const std::string& b, size_t off) { return u8(b, off) | u8(b, off + 1) << 8; }
std::uint32_t u32(const std::string& b, size_t off) { return u16(b, off) | u16(b, off + 2) << 16; }
std::string octets(const std::string& b, size_t off) {
    return std::to_string(u8(b, off)) + "." + std::to_string(u8(b, off + 1)) + "." + std::to_string(u8(b, off + 2)) +
           "." + std::to_string(u8(b, off + 3));
}

// A test writes its project files into dir, calls compile() and then inspects bank1 and bank2.
// Both strings are copies taken by the latest compile(), so a file changed afterwards shows up
// only after another call.
struct ImageFixture : EditorFixture {
    std::string bank1, bank2;

    // Values go into the XML as they are, without escaping, so a test value must not contain "<"
    // or "&".
    void par_gen(const Keys& keys) {
        std::string x = "<Par_Gen>";
        for (const auto& [k, v] : keys) x += "<" + k + ">" + v + "</" + k + ">";
        dir.write("ParGen.xml", x + "</Par_Gen><!--SW_VERSION = 1.000-->");
    }
    // An ASSERT leaves only this function, not the calling test. The smallest bank 2 is 1024 CAN
    // entries of 32 bytes plus a 28-byte header: 32768 + 28 = 32796.
    void compile() {
        ASSERT_TRUE(Update_Device_Images()) << ui.last();
        bank1 = read_file(dir / "bin/bank1.bin");
        bank2 = read_file(dir / "bin/bank2.bin");
        ASSERT_EQ(bank1.size(), 2048u);
        ASSERT_GE(bank2.size(), 32796u);
    }
    // Adds the bytes 0 to 0x7FB as unsigned values. The last four bytes of bank 1 hold the stored
    // sum itself and must stay out of it.
    std::uint32_t checksum() const {
        std::uint32_t sum = 0;
        for (size_t i = 0; i < 0x7FC; ++i) sum += u8(bank1, i);
        return sum;
    }
    // Entry i of the CAN table.
    std::string entry(int i) const { return bank2.substr(static_cast<size_t>(i) * 32, 32); }
};

std::string rows(const char* root, const std::vector<std::string>& attrs) {
    std::string x = std::string("<") + root + ">";
    for (const auto& a : attrs) x += "<row " + a + "/>";
    return x + "</" + root + ">";
}

}  // namespace

TEST_F(ImageFixture, WithoutProjectFilesOnlyTheInitialValues) {
    compile();
    // Starting from zeros makes each byte not set below an expected zero, so a stray write
    // anywhere before the checksum is caught.
    std::string expect(2048, '\0');
    // Writes the low n bytes of v, lowest first: 9600 is 0x2580 and goes in as 80 25 00 00.
    auto put = [&](size_t off, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) expect[off + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    put(0x000, 250000, 4);
    put(0x004, 250000, 4);
    put(0x00C, 9600, 4);
    put(0x028, 0xCD02A8C0, 4);   // 192.168.2.205
    put(0x02C, 0x00FFFFFF, 4);   // 255.255.255.0
    put(0x030, 0xFFFFFFFF, 4);
    put(0x034, 10000, 2);
    put(0x036, 10001, 2);
    put(0x038, 10001, 2);
    put(0x0C8, 0x80000, 4);
    put(0x660, 0x88000, 4);
    for (size_t i = 0x1B4; i <= 0x1BB; ++i) expect[i] = 8;
    // The comparison stops before the checksum, which is tested on its own.
    EXPECT_EQ(bank1.substr(0, 0x7FC), expect.substr(0, 0x7FC));
    EXPECT_EQ(u32(bank1, 0x7FC), checksum());
    EXPECT_EQ(u32(bank1, 0x070), 0u);

    ASSERT_EQ(bank2.size(), 32796u);
    // An unused entry has zeros in its first half and 0xFF in its second, so all eight positions
    // read 0xFFFF, the value for "no position".
    const std::string empty = std::string(16, '\0') + std::string(16, '\xFF');
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(entry(i), empty) << i;
    // The header follows the CAN table: 1024 x 32 = 0x8000.
    std::string header = bank2.substr(0x8000);
    EXPECT_EQ(u8(header, 0), 0u);        // com: no ParGen.xml
    EXPECT_EQ(u32(header, 4), 0u);       // n_par
    // This is 0x80000, the value at 0x0C8 in bank 1, plus 0x801C, the offset just behind the
    // 28-byte header where the parameter records begin.
    EXPECT_EQ(u32(header, 12), 0x8801Cu);
    EXPECT_EQ(header.substr(16), std::string(12, '\0'));
}

TEST_F(ImageFixture, ParGenFieldsAtTheirOffsets) {
    // The name has 40 characters for a field of 32 bytes, so it must be cut to 31 and end with a
    // zero byte.
    const std::string name40 = "Line-7-Gateway-0123456789-abcdefghijklmn";
    par_gen({{"Eth_Conn_Device_Name", name40},
             {"Eth_Conn_DHCP_Cable", "1"},
             {"Eth_Conn_DHCP_WiFi", "1"},
             {"Eth_Conn_Enable_DNS", "1"},
             {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Primary_DNS2", "2"},
             {"Eth_Conn_Primary_DNS3", "3"}, {"Eth_Conn_Primary_DNS4", "4"},
             {"Eth_Conn_Secondary_DNS1", "5"}, {"Eth_Conn_Secondary_DNS2", "6"},
             {"Eth_Conn_Secondary_DNS3", "7"}, {"Eth_Conn_Secondary_DNS4", "0x10"},
             {"IOLink_Slave_Baudrate", " COM3 "},
             {"CAN_BAUDRATE", "3"},
             {"Ethernet_IP1", "10"}, {"Ethernet_IP2", "1"}, {"Ethernet_IP3", "300"}, {"Ethernet_IP4", "-1"},
             {"Ethernet_SM1", "255"}, {"Ethernet_SM2", "255"}, {"Ethernet_SM3", "0"}, {"Ethernet_SM4", "0"},
             {"Ethernet_GAT1", "10"}, {"Ethernet_GAT2", "1"}, {"Ethernet_GAT3", "0"}, {"Ethernet_GAT4", "254"},
             {"Ethernet_EN_GAT", "1"},
             {"PLC_ENABLE", "1"},
             {"PLC_TYPE", "Remote"}});
    compile();
    // Index 3 gives 62500; CanBitRates covers the other indexes.
    EXPECT_EQ(u32(bank1, 0x000), 62500u);
    EXPECT_EQ(u32(bank1, 0x004), 62500u);
    // Each part keeps only its low byte: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(octets(bank1, 0x028), "10.1.44.255");
    EXPECT_EQ(octets(bank1, 0x02C), "255.255.0.0");
    EXPECT_EQ(octets(bank1, 0x030), "10.1.0.254");
    // Both DHCP switches are on, yet the word is 1, the same as with the cable switch alone.
    EXPECT_EQ(u16(bank1, 0x4E8), 1u);
    EXPECT_EQ(bank1.substr(0x514, 32), name40.substr(0, 31) + std::string(1, '\0'));
    EXPECT_EQ(octets(bank1, 0x58C), "1.2.3.4");
    EXPECT_EQ(octets(bank1, 0x53C), "5.6.7.16");
    // The explicit length is needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(bank1.substr(0x66C, 8), std::string("1.000\0\0\0", 8));
    EXPECT_EQ(u32(bank1, 0x6DC), 0xE0000u);
    EXPECT_EQ(u32(bank1, 0x6E0), 2u);
    EXPECT_EQ(u32(bank1, 0x0C8), 0x80000u);
    EXPECT_EQ(u32(bank1, 0x660), 0x88000u);
    EXPECT_EQ(u32(bank1, 0x7FC), checksum());
    EXPECT_EQ(u8(bank2, 0x8000), 3u);   // IO-Link rate COM3
}

// Each case checks what missing keys, switches that are off and odd spellings turn into. Text
// values are matched by case: "com2" falls back to 1, and "remote" leaves the PLC type at 0 while
// the PLC stays enabled. A switch counts as on only with "1", so "Y" for DHCP gives 0. A single
// key such as Ethernet_IP4 replaces its own part of the default address, giving 192.168.0.5.
TEST_F(ImageFixture, ParGenDefaultsAndSwitches) {
    struct Case {
        const char* what;
        Keys keys;
        const char* ip;
        const char* gateway;
        const char* dns1;
        const char* dns2;
        std::uint32_t dhcp, plcEnable, plcType, com;
    } cases[] = {
        {"empty file", {}, "192.168.0.10", "255.255.255.255", "0.0.0.0", "0.0.0.0", 0, 0, 0, 1},
        {"gateway and DNS on, keys missing",
         {{"Ethernet_EN_GAT", "1"}, {"Eth_Conn_Enable_DNS", "1"}, {"Ethernet_IP4", "5"}, {"IOLink_Slave_Baudrate", "com2"}},
         "192.168.0.5", "192.168.0.1", "8.8.8.8", "8.8.4.4", 0, 0, 0, 1},
        {"switches off whatever the keys hold",
         {{"Ethernet_EN_GAT", "0"}, {"Ethernet_GAT1", "1"}, {"Eth_Conn_Enable_DNS", "0"}, {"Eth_Conn_Primary_DNS1", "1"},
          {"Eth_Conn_DHCP_Cable", "Y"}, {"PLC_ENABLE", "0"}, {"PLC_TYPE", "Remote"}, {"IOLink_Slave_Baudrate", "COM2"}},
         "192.168.0.10", "255.255.255.255", "0.0.0.0", "0.0.0.0", 0, 0, 0, 2},
        {"PLC type in lower case",
         {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "remote"}, {"Eth_Conn_DHCP_Cable", "1"}},
         "192.168.0.10", "255.255.255.255", "0.0.0.0", "0.0.0.0", 1, 0xE0000, 0, 1},
        {"PLC local and remote", {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "Local + Remote"}},
         "192.168.0.10", "255.255.255.255", "0.0.0.0", "0.0.0.0", 0, 0xE0000, 3, 1},
    };
    for (const auto& c : cases) {
        par_gen(c.keys);
        compile();
        EXPECT_EQ(octets(bank1, 0x028), c.ip) << c.what;
        EXPECT_EQ(octets(bank1, 0x02C), "255.255.255.0") << c.what;
        EXPECT_EQ(octets(bank1, 0x030), c.gateway) << c.what;
        EXPECT_EQ(octets(bank1, 0x58C), c.dns1) << c.what;
        EXPECT_EQ(octets(bank1, 0x53C), c.dns2) << c.what;
        EXPECT_EQ(u16(bank1, 0x4E8), c.dhcp) << c.what;
        EXPECT_EQ(u32(bank1, 0x6DC), c.plcEnable) << c.what;
        EXPECT_EQ(u32(bank1, 0x6E0), c.plcType) << c.what;
        // No case sets CAN_BAUDRATE, so the rate for a missing key is expected throughout.
        EXPECT_EQ(u32(bank1, 0x000), 1000000u) << c.what;
        EXPECT_EQ(bank1.substr(0x66C, 5), "1.000") << c.what;
        EXPECT_EQ(u8(bank2, 0x8000), c.com) << c.what;
        EXPECT_EQ(u32(bank1, 0x7FC), checksum()) << c.what;
    }
}

// Index 9 is 1000000, and so is the fallback for an index that is too high, negative or not a
// number.
TEST_F(ImageFixture, CanBitRates) {
    const std::pair<const char*, std::uint32_t> cases[] = {{"0", 10000},  {"1", 20000},  {"2", 50000},   {"4", 100000},
                                                           {"5", 125000}, {"6", 250000}, {"7", 500000},  {"8", 800000},
                                                           {"9", 1000000}, {"10", 1000000}, {"-1", 1000000}, {"abc", 1000000}};
    for (const auto& [index, rate] : cases) {
        par_gen({{"CAN_BAUDRATE", index}});
        compile();
        EXPECT_EQ(u32(bank1, 0x000), rate) << index;
        EXPECT_EQ(u32(bank1, 0x004), rate) << index;
    }
}

TEST_F(ImageFixture, DeviceNameKeepsTheLowByteOfEachCharacter) {
    par_gen({{"Eth_Conn_Device_Name", "Pump\xE2\x82\xAC\xC3\xA9"}});   // "Pump" U+20AC U+00E9
    compile();
    // The euro sign takes three bytes in UTF-8 but is one character, U+20AC, so it fills a single
    // byte, 0xAC. U+00E9 becomes 0xE9 in the same way.
    EXPECT_EQ(bank1.substr(0x514, 8), std::string("Pump\xAC\xE9\0\0", 8));
}

// Accepted receive rules come first and send rules follow without a gap. A skipped row leaves no
// empty entry: of the six receive rows, those with Enable "y", "N" and "" drop out, while the row
// without the attribute is taken. That leaves 3 + 3 = 6 entries.
TEST_F(ImageFixture, CanFramesReceiveThenSend) {
    dir.write("CAN_Rec_Frames.xml",
              rows("Receive_Frames",
                   {"Enable=\"Y\" COBID=\"0x123\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" TimeOut=\"500\" Byte1=\"10\" "
                    "Byte2=\"11\" Byte3=\"12\" Byte4=\"13\" Byte5=\"14\" Byte6=\"15\" Byte7=\"16\" Byte8=\"17\"",
                    "COBID=\"0x1ABCDEF\" CAN_Type=\" 2.0B (29 bits) \"",
                    "Enable=\"y\" COBID=\"1\"", "Enable=\"N\" COBID=\"2\"", "Enable=\"\" COBID=\"3\"",
                    "Enable=\"Y\" COBID=\"100\" Dim=\"1\" Byte1=\"None\""}));
    dir.write("CAN_Send_Frames.xml",
              rows("Transmit_Frames",
                   {"Enable=\"Y\" COBID=\"5\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" OnChange=\"Y\" OnCMD=\"N\" "
                    "OnTimer=\"Y\" Time=\"250\" Byte1=\"2699\" Byte2=\"None\"",
                    "Enable=\"Y\" COBID=\"6\" Dim=\"1\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Byte1=\"\"",
                    "Enable=\"Y\" COBID=\"7\" CAN_Type=\"2.0B (29 bits)\" Dim=\"8\" OnCMD=\"Y\" Byte8=\"9\""}));
    compile();
    EXPECT_EQ(u32(bank1, 0x070), 6u);
    // Positions count from 1 as in the attribute names: Byte1 is at offset 16 and Byte8 at 30.
    auto pos = [](const std::string& e, int k) { return u16(e, 16 + 2 * static_cast<size_t>(k - 1)); };

    std::string e = entry(0);   // 11-bit, 3 bytes
    EXPECT_EQ(u32(e, 0), 0x123u);
    EXPECT_EQ(u32(e, 4), 0u);
    EXPECT_EQ(u32(e, 8), 500u);
    EXPECT_EQ(u8(e, 12), 0u);
    EXPECT_EQ(u8(e, 13), 0u);
    EXPECT_EQ(u8(e, 14), 3u);
    EXPECT_EQ(u8(e, 15), 0u);
    EXPECT_EQ(pos(e, 1), 10u);
    EXPECT_EQ(pos(e, 3), 12u);
    // The row does give Byte4 to Byte8, but its length is 3, so positions beyond it must be
    // dropped.
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(pos(e, k), 0xFFFFu) << k;

    e = entry(1);   // no Enable: taken; blanks around the 29-bit type; no Dim: 8
    // The top bit marks a 29-bit identifier: 0x01ABCDEF with 0x80000000 gives 0x81ABCDEF.
    EXPECT_EQ(u32(e, 0), 0x81ABCDEFu);
    EXPECT_EQ(u8(e, 14), 8u);
    EXPECT_EQ(pos(e, 1), 0xFFFFu);

    e = entry(2);   // receive rule without a type: checked as 29-bit, compiled as 29-bit
    EXPECT_EQ(u32(e, 0), 0x80000064u);
    EXPECT_EQ(pos(e, 1), 0xFFFFu);

    e = entry(3);   // first send rule
    EXPECT_EQ(u32(e, 0), 5u);
    EXPECT_EQ(u32(e, 4), 250u);
    EXPECT_EQ(u32(e, 8), 0u);
    // The flag byte adds 1 for a send rule, 2 for OnChange, 4 for OnTimer and 8 for OnCMD. Change
    // and timer give 1 + 2 + 4 = 7 here. A rule with no switch keeps 1, and the last one gives 1 +
    // 8 = 9, so its missing OnChange counts as off.
    EXPECT_EQ(u8(e, 13), 0x07u);
    EXPECT_EQ(u8(e, 14), 2u);
    EXPECT_EQ(pos(e, 1), 2699u);
    EXPECT_EQ(pos(e, 2), 0xFFFFu);

    e = entry(4);   // send rule without a type: its window shows 2.0A
    EXPECT_EQ(u32(e, 0), 6u);
    EXPECT_EQ(u8(e, 13), 0x01u);

    e = entry(5);
    EXPECT_EQ(u32(e, 0), 0x80000007u);
    EXPECT_EQ(u8(e, 13), 0x09u);
    EXPECT_EQ(pos(e, 8), 9u);
    // The entry after the last rule must still have the unused pattern.
    EXPECT_EQ(entry(6), std::string(16, '\0') + std::string(16, '\xFF'));
    EXPECT_EQ(u32(bank1, 0x7FC), checksum());
}

// Each direction may fill at most half of the 1024 entries. With 600 rows the surplus is dropped:
// the last receive rule kept is 511 and the last send rule is 10511, just as with exactly 512
// rows.
TEST_F(ImageFixture, CanTableNeverOverruns) {
    for (int n : {512, 600}) {
        std::vector<std::string> rec, snd;
        for (int i = 0; i < n; ++i) {
            rec.push_back("COBID=\"" + std::to_string(i) + "\" Dim=\"1\" TimeOut=\"1\"");
            snd.push_back("COBID=\"" + std::to_string(10000 + i) + "\" Dim=\"1\" OnTimer=\"Y\"");
        }
        dir.write("CAN_Rec_Frames.xml", rows("Receive_Frames", rec));
        dir.write("CAN_Send_Frames.xml", rows("Transmit_Frames", snd));
        compile();
        EXPECT_EQ(u32(bank1, 0x070), 1024u) << n;
        EXPECT_EQ(bank2.size(), 32796u) << n;
        // A receive rule without a type is compiled as 29-bit, so the mask removes the marker bit
        // before the identifier is compared.
        EXPECT_EQ(u32(entry(511), 0) & 0xFFFF, 511u) << n;
        EXPECT_EQ(u32(entry(511), 8), 1u) << n;
        EXPECT_EQ(u32(entry(512), 0), 10000u) << n;
        EXPECT_EQ(u8(entry(512), 13), 0x05u) << n;
        EXPECT_EQ(u32(entry(1023), 0), 10511u) << n;
    }
}

// Three of the five variables become records. Enable works differently here than for CAN rows: "y"
// is accepted and a missing attribute means off, so index 103 is left out. The same holds for
// process data, where the input adds up to 8 + 8 = 16 bits.
TEST_F(ImageFixture, IOLinkBlock) {
    par_gen({{"IOLink_Slave_Baudrate", "COM2"}});
    dir.write("IOLink_Slave.xml",
              "<IOLinkSlave>" +
                  rows("Variables",
                       {"Enable=\"Y\" Index=\"100\" Access=\"Read Write\" Length=\"16\" DefaultValue=\"-2\" "
                        "PositionRead=\"2\" StartBitRead=\"3\" PositionWrite=\"4\" StartBitWrite=\"5\"",
                        "Enable=\"N\" Index=\"101\"",
                        "Enable=\"y\" Index=\"0x1234\" Access=\"read only\" Length=\"8\" DefaultValue=\"3000000000\"",
                        "Index=\"103\"",
                        "Enable=\"Y\" Index=\"70000\" Access=\"Write Only\" Length=\"abc\" PositionWrite=\"1399\""}) +
                  "<Process_Data>" +
                  rows("Process_Data_Input", {"Enable=\"Y\" Length=\"8\"", "Enable=\"y\" Length=\"8\"",
                                              "Enable=\"N\" Length=\"16\"", "Length=\"8\""}) +
                  rows("Process_Data_Output", {"Enable=\"Y\" Length=\"16\""}) +
                  "</Process_Data></IOLinkSlave><!--SW_VERSION = 1.000-->");
    compile();
    // 32796 + 3 records x 20 bytes = 32856.
    ASSERT_EQ(bank2.size(), 32856u);
    std::string h = bank2.substr(0x8000, 28);
    EXPECT_EQ(u8(h, 0), 2u);             // com
    // The byte counts steps of 0.1 ms, rounded up: 2.94 ms becomes 30.
    EXPECT_EQ(u8(h, 1), 30u);            // COM2, 16 bits in and out: 2942520 ns
    EXPECT_EQ(u16(h, 2), 0u);
    EXPECT_EQ(u32(h, 4), 3u);            // n_par
    EXPECT_EQ(u32(h, 8), 0u);
    EXPECT_EQ(u32(h, 12), 0x8801Cu);
    EXPECT_EQ(u32(h, 16), 0u);
    EXPECT_EQ(u32(h, 20), 16u);
    EXPECT_EQ(u32(h, 24), 16u);
    // Access is 3 for read and write, 2 for read only and 1 for write only, whatever the case.
    // Index 70000 keeps its low 16 bits, 70000 - 65536 = 4464. The default 3000000000 doesn't fit
    // a signed 32-bit number and gives 0, as does the length "abc", while -2 is stored as
    // 0xFFFFFFFE.
    struct Rec {
        std::uint32_t index, access, bitWrite, bitRead, posRead, posWrite, length, def;
    } want[] = {{100, 3, 5, 3, 2, 4, 16, 0xFFFFFFFE}, {0x1234, 2, 0, 0, 0, 0, 8, 0}, {4464, 1, 0, 0, 0, 1399, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        // Records are 20 bytes each and start right behind the header, so record 2 is at 0x801C +
        // 40.
        std::string r = bank2.substr(0x801C + 20 * static_cast<size_t>(i), 20);
        EXPECT_EQ(u16(r, 0), want[i].index) << i;
        EXPECT_EQ(u8(r, 2), 0u) << i;
        EXPECT_EQ(u8(r, 3), want[i].access) << i;
        EXPECT_EQ(u8(r, 4), want[i].bitWrite) << i;
        EXPECT_EQ(u8(r, 5), want[i].bitRead) << i;
        EXPECT_EQ(u16(r, 6), 0u) << i;
        EXPECT_EQ(u16(r, 8), want[i].posRead) << i;
        EXPECT_EQ(u16(r, 10), want[i].posWrite) << i;
        EXPECT_EQ(u32(r, 12), want[i].length) << i;
        EXPECT_EQ(u32(r, 16), want[i].def) << i;
    }
}

TEST_F(ImageFixture, IOLinkRecordsStopAtTheListSize) {
    std::vector<std::string> vars(600, "Enable=\"Y\" Index=\"60\" Access=\"Read Only\" Length=\"1\"");
    dir.write("IOLink_Slave.xml", "<IOLinkSlave>" + rows("Variables", vars) + "</IOLinkSlave>");
    compile();
    EXPECT_EQ(bank2.size(), 32796u + 20u * 512u);
    EXPECT_EQ(u32(bank2, 0x8004), 512u);
    EXPECT_EQ(u8(bank2, 0x8000), 0u);   // no ParGen.xml
    // From 6.4 ms on, the IO-Link cycle time byte adds 64 and counts steps of 0.4 ms above 6.4.
    // 12.71 ms rounds up to 6.4 + 16 x 0.4 = 12.8 ms, so the byte is 64 + 16 = 80.
    EXPECT_EQ(u8(bank2, 0x8001), 80u);  // COM1 without process data: 61 x 208330 ns = 12708130 ns
}

TEST_F(ImageFixture, DamagedFileStopsBeforeAnyImageIsWritten) {
    // The row element is never closed, so the XML can't be parsed.
    dir.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\"");
    EXPECT_FALSE(Update_Device_Images());
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "bin/bank1.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir / "bin/bank2.bin"));
}

TEST_F(ImageFixture, ImagesThatCannotBeWrittenAreReported) {
    // A plain file takes the name of the output folder, so neither image can be created inside it.
    dir.write("bin", "not a folder");
    EXPECT_FALSE(Update_Device_Images());
    ASSERT_EQ(ui.errors().size(), 1u);
    // Searching backwards from position 0 tests whether the message starts with this text; what
    // follows is left open.
    EXPECT_EQ(ui.errors()[0].rfind("Error!!! The device images could not be written", 0), 0u) << ui.errors()[0];
    EXPECT_EQ(read_file(dir / "bin"), "not a folder");
}

// Nothing may carry over between compiles in one process: once both files are gone, the frame
// count, the first entry and the size of bank 2 must be back at their initial values.
TEST_F(ImageFixture, EachCompileStartsFromTheDefaults) {
    dir.write("CAN_Rec_Frames.xml", rows("Receive_Frames", {"COBID=\"9\" Dim=\"1\""}));
    dir.write("IOLink_Slave.xml", "<IOLinkSlave>" + rows("Variables", {"Enable=\"Y\" Index=\"60\""}) + "</IOLinkSlave>");
    compile();
    EXPECT_EQ(u32(bank1, 0x070), 1u);
    std::filesystem::remove(dir / "CAN_Rec_Frames.xml");
    std::filesystem::remove(dir / "IOLink_Slave.xml");
    compile();
    EXPECT_EQ(u32(bank1, 0x070), 0u);
    EXPECT_EQ(u32(entry(0), 0), 0u);
    EXPECT_EQ(bank2.size(), 32796u);
}

// Rows are read the same whatever the order of their attributes, with attributes the compile does
// not know among them, and the first of a repeated attribute counts.
TEST_F(ImageFixture, AttributeOrderDoesNotChangeTheImage) {
    const std::vector<std::string> written = {
        "Enable=\"Y\" COBID=\"5\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" "
        "Time=\"250\" Byte1=\"1\" Byte2=\"2\" Byte3=\"3\" Byte4=\"4\" Byte5=\"5\" Byte6=\"6\" Byte7=\"7\" Byte8=\"8\" Mnemonic=\"m\"",
        "Enable=\"Y\" COBID=\"0x1ABCDEF\" Dim=\"2\" OnCMD=\"Y\" Byte2=\"9\" Byte1=\"7\"",
        "Enable=\"Y\" COBID=\"0x1ABCDEF\" Dim=\"2\" OnCMD=\"Y\" Byte2=\"9\" Byte1=\"7\""};
    // The second and third rows repeat COBID and Dim at the end with other values, which must be
    // ignored. The third also puts ten unknown attributes in front of the known ones.
    const std::vector<std::string> shuffled = {
        "Mnemonic=\"m\" Byte8=\"8\" Byte7=\"7\" Byte6=\"6\" Byte5=\"5\" Byte4=\"4\" Byte3=\"3\" Byte2=\"2\" Byte1=\"1\" "
        "Time=\"250\" OnTimer=\"Y\" OnCMD=\"N\" OnChange=\"Y\" Dim=\"3\" CAN_Type=\"2.0A (11 bits)\" COBID=\"5\" Enable=\"Y\"",
        "Dim=\"2\" Enable=\"Y\" COBID=\"0x1ABCDEF\" OnCMD=\"Y\" Byte1=\"7\" Byte2=\"9\" COBID=\"1\" Dim=\"8\"",
        "A1=\"\" A2=\"\" A3=\"\" A4=\"\" A5=\"\" A6=\"\" A7=\"\" A8=\"\" A9=\"\" A10=\"\" Byte1=\"7\" Dim=\"2\" "
        "COBID=\"0x1ABCDEF\" Byte2=\"9\" OnCMD=\"Y\" Enable=\"Y\" COBID=\"1\" Dim=\"8\""};
    dir.write("CAN_Send_Frames.xml", rows("Transmit_Frames", written));
    compile();
    const std::string first = bank2.substr(0, 96);
    // Checking some literal values first makes sure that the final comparison isn't between two
    // equally wrong images.
    EXPECT_EQ(u32(first, 0), 5u);
    EXPECT_EQ(u8(first, 13), 0x07u);
    EXPECT_EQ(u32(first, 32), 0x1ABCDEFu);   // a send rule without a type is 2.0A
    EXPECT_EQ(u8(first, 32 + 14), 2u);
    EXPECT_EQ(u16(first, 32 + 18), 9u);
    dir.write("CAN_Send_Frames.xml", rows("Transmit_Frames", shuffled));
    compile();
    EXPECT_EQ(bank2.substr(0, 96), first);
}
