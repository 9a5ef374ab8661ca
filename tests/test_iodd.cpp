/*
 * Checks the IODD generator from the bottom up: first the text forms of numbers, dates, access
 * words and escaped strings, then the whole XML document, then loading the project files and
 * packing the archive. The document tests build an IODD_Data by hand and pass it to
 * Build_IODD_Document or Stamped_IODD_Document, while the package tests write XML into a temporary
 * conf folder and let Load_IODD_Data or Make_IODD_Package read it. The IODDRun fixture points the
 * global Conf_Dir and IODD_Dir at that temporary tree, so its set-up has to run before a loader is
 * called. Finished documents and archives also go to an external checker, which judges them
 * independently of the generator's own code.
 */
#include "core/UIOLinkSlaveIODD.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"
#include "support/Validators.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <regex>

using namespace tvk;
using namespace tvk::test;
namespace fs = std::filesystem;

namespace {

// ---- number forms -----------------------------------------------------------------------

TEST(IODDForms, GradientTable) {
    // Literals with an f suffix are rounded to single precision and then widened to double, so the
    // expected text shows 15 significant digits of the float's real value. That is why 0.1f gives
    // 0.100000001490116, while the double 0.123456789012345678 is only cut to 15 digits.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {2.5f, "2.5"},
        {0.1f, "0.100000001490116"},
        {0.01f, "0.00999999977648258"},
        {3.14159f, "3.1415901184082"},
        {0.00002f, "0.0000199999994947575"},
        {1e-5, "0.00001"},                      // not below 0.00001
        {1e-5f, "9.99999974737875E-6"},         // the single-precision value is below it
        {1e-6f, "9.99999997475243E-7"},
        {-1e-7f, "-1.0000000116861E-7"},
        {-2.5e-5f, "-0.0000249999993684469"},
        {-0.5f, "-0.5"},
        {-40.0f, "-40"},
        {123456789.0f, "123456792"},
        {1e15f, "999999986991104"},              // 15 integer digits
        {1e15, "1E15"},                          // 16 integer digits
        {999999999999999.4, "999999999999999"},
        {999999999999999.6, "1E15"},             // rounding to 15 digits carries into a 16th
        {7e20f, "6.99999978844242E20"},
        {0.123456789012345678, "0.123456789012346"},
        {1.0000000000000002, "1"},
        {0.0, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format_Gradient(c.value), c.text) << c.value;
}

// 0.25 has an exact binary value, so it prints without the trailing digits that 0.1f would show.
// Each separator setting is tried with both spellings, which proves that the setting does not make
// the other spelling fail.
TEST(IODDForms, GradientTypedWithEitherSeparator) {
    for (char sep : {',', '.'})
        for (const char* typed : {"0,25", "0.25"}) {
            float g = 0;
            ASSERT_TRUE(Conv_Str_To_Float(typed, sep, g));
            EXPECT_EQ(Format_Gradient(g), "0.25") << typed << " " << sep;
        }
    // Decimal here means that Format_Gradient writes no exponent. The float 0.00001f is really
    // 9.99999974737875E-6, just under the lower limit, and -1e16f has 17 integer digits, so both
    // are refused; zero is accepted although it lies below the limit.
    EXPECT_TRUE(Gradient_Is_Decimal(0.00002f));
    EXPECT_TRUE(Gradient_Is_Decimal(0.0f));
    EXPECT_FALSE(Gradient_Is_Decimal(0.00001f));
    EXPECT_FALSE(Gradient_Is_Decimal(-1e16f));
}

TEST(IODDForms, RecordBitLengthRule) {
    // Up to 16 bits the length is written unchanged; above that it is rounded up to whole bytes,
    // so 17 becomes 24 and 30 becomes 32. The pairs sit on both sides of the switch at 16 and at
    // the top end of 256.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {13, 13}, {16, 16}, {17, 24}, {24, 24}, {30, 32}, {255, 256}, {256, 256}};
    for (auto [bits, written] : cases) EXPECT_EQ(PD_Record_Bits(bits), written) << bits;
}

TEST(IODDForms, CrcDatesNamesAccess) {
    // This is the published check value of the standard CRC-32. An empty input gives 0 because the
    // all-ones start value is inverted again at the end.
    EXPECT_EQ(Calc_CRC32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Calc_CRC32(""), 0u);
    EXPECT_EQ(Get_Date_Compact({2026, 12, 20}), "20261220");
    EXPECT_EQ(Get_Date_ISO({2027, 1, 5}), "2027-01-05");
    EXPECT_EQ(IODD_Base_Name({2026, 12, 20}), "Tavrik-QM24124-20261220-IODD1.1");
    EXPECT_EQ(Conv_Access_IODD("Read Only"), "ro");
    EXPECT_EQ(Conv_Access_IODD("Write Only"), "wo");
    EXPECT_EQ(Conv_Access_IODD("Read Write"), "rw");
    // The access words must match exactly. Another letter case or a leading blank yields an empty
    // string and no guess at the nearest word.
    EXPECT_EQ(Conv_Access_IODD("read only"), "");
    EXPECT_EQ(Conv_Access_IODD(" Read Only"), "");
}

TEST(IODDForms, TextsAreEscapedForAttributes) {
    // The UTF-8 bytes of U+FFFD, the replacement character that stands in the output for bytes or
    // control characters XML cannot carry.
    const std::string bad = "\xEF\xBF\xBD";
    EXPECT_EQ(xml::escape_attr("A&B <\"x\"> 'y'"), "A&amp;B &lt;&quot;x&quot;> 'y'");
    // Text content differs from attributes in that > is escaped too, which keeps the sequence ]]>
    // from appearing in character data. The apostrophe is left alone in both forms.
    EXPECT_EQ(xml::escape_text("A&B <\"x\"> ]]> 'y'\x01"), "A&amp;B &lt;&quot;x&quot;&gt; ]]&gt; 'y'" + bad);
    // A parser turns raw tabs and line breaks inside an attribute into blanks, so they are written
    // as character references to survive a round trip.
    EXPECT_EQ(xml::escape_attr("a\tb\r\nc"), "a&#9;b&#13;&#10;c");
    // The explicit length of 3 keeps the final NUL in the string; without it the constructor would
    // stop there and that byte would go untested.
    EXPECT_EQ(xml::escape_attr(std::string("\x01z\0", 3)), bad + "z" + bad);
    // Replacement works byte by byte. C3 lacks its continuation byte and gives one mark while the
    // bracket after it survives, the encoded surrogate ED A0 80 gives three marks, and the valid
    // pair C3 A4 passes through.
    EXPECT_EQ(xml::escape_attr("\xC3(\xED\xA0\x80\xC3\xA4"), bad + "(" + bad + bad + bad + "\xC3\xA4");
    EXPECT_TRUE(xml::is_xml_text("Größe 温度 ✓ <&>"));
    // is_xml_text is stricter than the XML rules, as it also refuses a tab and DEL. The others are
    // a cut-off sequence, the noncharacter U+FFFE and an overlong encoding of a slash.
    for (std::string t : {"a\tb", "\x7F", "\xC3", "\xEF\xBF\xBE", "\xC0\xAF"}) EXPECT_FALSE(xml::is_xml_text(t)) << t;
}

// ---- the document -----------------------------------------------------------------------

IODD_Data golden_data() {
    // The sample mixes markup characters, non-ASCII text, empty descriptions, one-bit items and
    // gradients with and without decimals. Changing a value here changes the document, so the
    // stored golden file has to change with it.
    IODD_Data d;
    d.IODD_Bitrate = "COM2";
    d.IODD_Var_List = {{100, "Speed & Feed", "Motor \"A\" <1>", "rw", 16, 0.1f, -5, 1010, 7},
                       {4096, "Alarm", "", "ro", 1, 1.0f, 0, 1000, 1}};
    d.IODD_PD_In_List = {{"Temp", "Température", 8, 0.5f, -40, 1001}, {"Level", "", 5, 1.0f, 0, 1000}};
    d.IODD_PD_Out_List = {{"Valve 1", "", 8, 2.5f, 0, 1000}, {"Valve 2", "", 8, 1.0f, 0, 1000}, {"On", "", 1, 1.0f, 0, 1000}};
    // The totals are set by hand because no loader runs here, and they must agree with the lists:
    // 8 + 5 = 13 input bits and 8 + 8 + 1 = 17 output bits. The 17 also exercises the rounding of
    // record lengths to 24.
    d.IODD_PD_In_Bits = 13;
    d.IODD_PD_Out_Bits = 17;
    Calc_Min_Cycle_Time(d.IODD_Bitrate, 13, 17, d.IODD_Min_Cycle_Time);
    return d;
}

// A fixed date keeps file names, document bytes and the CRC stamp the same on every run.
const IODD_Date Golden_Date{2026, 12, 20};

// The independent checker takes the document: the official schema, the stamp, every reference.
void expect_valid_document(const IODD_Data& d) {
    TempDir dir;
    // The name is what IODD_Base_Name gives for Golden_Date, plus the extension, so the checker
    // sees the document under its real file name.
    const fs::path file = dir.write("Tavrik-QM24124-20261220-IODD1.1.xml", Stamped_IODD_Document(d, Golden_Date));
    EXPECT_VALIDATED("iodd/check-iodd", file);
}

// The standard CRC-32, bit by bit.
std::uint32_t crc32_bitwise(const std::string& s) {
    // Written without a table so that it shares no code with Calc_CRC32 and can expose a mistake
    // there.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        // Subtracting the low bit from 0 gives a mask: all ones if the bit is 1, zero if it is 0.
        // The polynomial is therefore applied only when a 1 is shifted out, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Splits at CR LF and drops the separators: "a\r\nb\r\n" gives a and b and leaves pos at 6, the
// size. Text after the last CR LF is not returned, but it makes pos fall short and fails the check
// below.
std::vector<std::string> lines_of(const std::string& doc) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = doc.find("\r\n", pos)) != std::string::npos; pos = end + 2) lines.push_back(doc.substr(pos, end - pos));
    EXPECT_EQ(pos, doc.size()) << "the last line ends with CR LF";
    return lines;
}

TEST(IODDDocument, GoldenFileByteForByte) {
    std::string doc = Stamped_IODD_Document(golden_data(), Golden_Date);
    const fs::path golden = fs::path(TVK_SOURCE_DIR) / "tests/data/iodd_golden.xml";
    EXPECT_EQ(doc, read_file(golden));
    // The stored file itself goes to the checker, so an outdated or wrongly edited golden file
    // cannot pass merely because the generator agrees with it.
    EXPECT_VALIDATED("iodd/check-iodd", golden);
}

TEST(IODDDocument, StampIsTheCrcOfTheBytesWithoutItsValue) {
    std::string doc = Stamped_IODD_Document(golden_data(), Golden_Date);
    // The match keeps iterators into doc, so doc has to stay alive and unchanged while m is in
    // use.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(doc, m, std::regex("<Stamp crc=\"([0-9]+)\">")));
    // Only the digits are cut out and the quotes stay, leaving crc="". The CRC covers exactly
    // these bytes, which must also equal a document built with an empty stamp, as the last check
    // confirms.
    std::string without = doc.substr(0, static_cast<size_t>(m.position(1))) + doc.substr(static_cast<size_t>(m.position(1) + m.length(1)));
    EXPECT_EQ(m.str(1), std::to_string(crc32_bitwise(without)));
    EXPECT_EQ(without, Build_IODD_Document(golden_data(), Golden_Date, ""));
}

TEST(IODDDocument, FileForm) {
    std::string doc = Stamped_IODD_Document(golden_data(), Golden_Date);
    // compare returns 0 on equality, so this line demands that there is no UTF-8 byte order mark,
    // and the next one that the XML declaration comes first.
    EXPECT_NE(doc.compare(0, 3, "\xEF\xBB\xBF"), 0);
    EXPECT_EQ(doc.compare(0, 38, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), 0);
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\n') {
            ASSERT_TRUE(i > 0 && doc[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
    auto lines = lines_of(doc);
    // The count is asserted, not just expected, because the indexed access below would run past
    // the end of a shorter list.
    ASSERT_EQ(lines.size(), 207u);
    EXPECT_EQ(lines[48], "");
    EXPECT_EQ(lines.back(), "</IODevice>");
    EXPECT_NE(doc.find("<Text id=\"TN_par_0\" value=\"Speed &amp; Feed\"/>"), std::string::npos);
    EXPECT_NE(doc.find("<Text id=\"TD_par_0\" value=\"Motor &quot;A&quot; &lt;1>\"/>"), std::string::npos);
}

TEST(IODDDocument, EmptyListsLeaveOutRecordsAndEmptyMenus) {
    IODD_Data d;
    // With no process data on either side and the default bit rate, the cycle time comes out as
    // 12800, the value looked for in the document below.
    Calc_Min_Cycle_Time(d.IODD_Bitrate, 0, 0, d.IODD_Min_Cycle_Time);
    std::string doc = Build_IODD_Document(d, Golden_Date, "");
    auto lines = lines_of(doc);
    EXPECT_EQ(lines.size(), 125u);
    for (const char* absent : {"<ProcessDataIn ", "<ProcessDataOut ", "<Variable ", "M_Par", "M_Observe", "TN_par_"})
        EXPECT_EQ(doc.find(absent), std::string::npos) << absent;
    // The ProcessData element stays even when it has no records, with its tags on separate lines,
    // and so does the TN_PD_In text. Only the records, the variables and the menus that would be
    // empty disappear.
    EXPECT_NE(doc.find("\t\t\t\t<ProcessData id=\"PD\">\r\n\t\t\t\t</ProcessData>\r\n"), std::string::npos);
    EXPECT_NE(doc.find("minCycleTime=\"12800\""), std::string::npos);
    EXPECT_NE(doc.find("\t\t\t<Text id=\"TN_PD_In\" value=\"Process data input\"/>"), std::string::npos);
    expect_valid_document(d);
}

TEST(IODDDocument, BitrateIsWrittenInTheSchemaForm) {
    IODD_Data d;
    // The rate is trimmed and put in capitals, so " com2 " becomes COM2. Unknown or empty text
    // falls back to COM1, because the document must still name a rate the schema knows.
    for (auto [read, written] : {std::pair{"COM3", "COM3"}, {" com2 ", "COM2"}, {"fast", "COM1"}, {"", "COM1"}}) {
        d.IODD_Bitrate = read;
        EXPECT_NE(Build_IODD_Document(d, Golden_Date, "").find(std::string("bitrate=\"") + written + "\""), std::string::npos) << read;
        expect_valid_document(d);
    }
}

// ---- loading and the package ------------------------------------------------------------

struct IODDRun : ::testing::Test {
    // Each test gets its own tree: conf for the project files, IODD for pictures and the document,
    // and out for the archive.
    TempDir dir;
    FakeUi ui;
    fs::path target;
    void SetUp() override {
        // The order matters: shared state is reset before the folders are assigned, and Set_Files
        // runs after Conf_Dir is set because the project file paths follow that folder.
        Reset_Shared_State();
        Load_Default_Texts();
        Conf_Dir = dir / "conf";
        fs::create_directories(Conf_Dir);
        Set_Files();
        IODD_Dir = dir / "IODD";
        fs::create_directories(IODD_Dir);
        // copy_file throws if the destination exists, so a test that calls SetUp again must first
        // remove the IODD folder.
        for (const char* p : IODD_Pictures) fs::copy_file(fs::path(TVK_SOURCE_DIR) / "resources/IODD" / p, IODD_Dir / p);
        target = dir / "out";
        fs::create_directories(target);
    }
    // The archive lands in the folder the user chose, while the document it contains is written
    // beside the pictures in IODD_Dir. Tests for "nothing written" therefore have to look in both
    // places.
    fs::path zip_path() const { return target / (IODD_Base_Name(Golden_Date) + ".zip"); }
    fs::path xml_path() const { return IODD_Dir / (IODD_Base_Name(Golden_Date) + ".xml"); }
    // The rate is COM3, not the COM1 fallback, so a test can tell a rate that was read from one
    // that was assumed.
    void write_config(const std::string& iolink) {
        dir.write("conf/ParGen.xml", "<Par_Gen><IOLink_Slave_Baudrate>COM3</IOLink_Slave_Baudrate></Par_Gen>");
        dir.write("conf/IOLink_Slave.xml", iolink);
    }
};

// The archive's members in order, with their compression method and bytes.
struct Entry {
    std::string name;
    int method;
    std::string bytes;
};
std::vector<Entry> read_zip(const fs::path& p) {
    std::vector<Entry> out;
    int err = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &err);
    // An unreadable archive gives an empty list, so the caller's check on the number of entries
    // fails instead of the process crashing.
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, and zip_fread delivers unpacked data, so the bytes
        // compare directly with the source files.
        std::string bytes(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // st.name points into memory owned by the archive; it is copied into a std::string here,
        // before zip_close releases it.
        out.push_back({st.name, st.comp_method, bytes});
    }
    zip_close(z);
    return out;
}

TEST_F(IODDRun, LoadTakesEnabledRowsWithDefaults) {
    // Four variable rows, two of them taken. "y " counts as enabled after trimming and ignoring
    // case, a row without Enable and one with N are dropped, and the last shows what unreadable
    // values turn into.
    write_config(
        "<IOLinkSlave><Variables><row Enable=\"y \" Index=\"abc\" Name=\"A\" Access=\"read only\" Length=\"8\" "
        "Gradient=\"0,5\"/><row Index=\"70\"/><row Enable=\"N\" Index=\"71\"/><row Enable=\"Y\" Index=\"0x50\" "
        "Access=\"Write Only\" Gradient=\"x\" Offset=\"1.5\" DefaultValue=\"-3\"/></Variables><Process_Data>"
        "<Process_Data_Input><row Enable=\"Y\" Length=\"12\"/><row Enable=\"Y\" Length=\"5\"/></Process_Data_Input>"
        "<Process_Data_Output><row Length=\"8\"/></Process_Data_Output></Process_Data></IOLinkSlave>");
    IODD_Data d = Load_IODD_Data();
    ASSERT_EQ(d.IODD_Var_List.size(), 2u);
    const TVariable& a = d.IODD_Var_List[0];
    // The text abc is not a number, so Index takes its default of 60, the lowest index the editor
    // accepts.
    EXPECT_EQ(a.Index, 60);
    EXPECT_EQ(a.Access, "");
    EXPECT_EQ(a.Length, 8);
    EXPECT_FLOAT_EQ(a.Gradient, 0.5f);
    const TVariable& b = d.IODD_Var_List[1];
    // Hexadecimal input is understood: 0x50 is 80.
    EXPECT_EQ(b.Index, 80);
    EXPECT_EQ(b.Access, "wo");
    EXPECT_FLOAT_EQ(b.Gradient, 1.0f);
    EXPECT_EQ(b.Offset, 0);
    EXPECT_EQ(b.DefaultValue, -3);
    EXPECT_EQ(b.Length, 0);
    EXPECT_EQ(d.IODD_PD_In_List.size(), 2u);
    // 12 + 5 = 17; the total is kept as it is, and rounding to 24 happens only when the record
    // length is written.
    EXPECT_EQ(d.IODD_PD_In_Bits, 17);
    EXPECT_TRUE(d.IODD_PD_Out_List.empty());   // a row without Enable is left out
    EXPECT_EQ(d.IODD_Bitrate, "COM3");
    int us = 0;
    // Calculated from the expected inputs, this proves that the loader passes on the file's rate
    // together with 17 input and 0 output bits.
    Calc_Min_Cycle_Time("COM3", 17, 0, us);
    EXPECT_EQ(d.IODD_Min_Cycle_Time, us);
}

TEST_F(IODDRun, LoadWithoutFilesOrRate) {
    IODD_Data d = Load_IODD_Data();
    EXPECT_EQ(d.IODD_Bitrate, "COM1");
    EXPECT_TRUE(d.IODD_Var_List.empty());
    EXPECT_EQ(d.IODD_Min_Cycle_Time, 12800);
    // A ParGen.xml without the slave's own rate key behaves like a missing file; the CAN rate is
    // not used in its place.
    dir.write("conf/ParGen.xml", "<Par_Gen><CAN_BAUDRATE>3</CAN_BAUDRATE></Par_Gen>");
    EXPECT_EQ(Load_IODD_Data().IODD_Bitrate, "COM1");
    // A missing file means defaults, but a damaged one throws, so that broken XML is not mistaken
    // for an empty project.
    dir.write("conf/IOLink_Slave.xml", "<IOLinkSlave><Variables>");
    EXPECT_THROW(Load_IODD_Data(), Error);
}

TEST_F(IODDRun, SectionWithMoreRowsThanTheEditorIsRefused) {
    std::string rows;
    // 512 is the number of rows the editor's grid can hold, and a length of 0 keeps the bit total
    // out of the question.
    for (int i = 0; i < 512; ++i) rows += "<row Enable=\"Y\" Length=\"0\"/>";
    dir.write("conf/IOLink_Slave.xml", "<IOLinkSlave><Process_Data><Process_Data_Output>" + rows + "</Process_Data_Output></Process_Data></IOLinkSlave>");
    EXPECT_EQ(Load_IODD_Data().IODD_PD_Out_List.size(), 512u);
    // The 513th row has no Enable and would be left out of the list, yet it still counts towards
    // the limit.
    dir.write("conf/IOLink_Slave.xml", "<IOLinkSlave><Process_Data><Process_Data_Output>" + rows + "<row/></Process_Data_Output></Process_Data></IOLinkSlave>");
    EXPECT_THROW(Load_IODD_Data(), Error);
}

TEST_F(IODDRun, BitTotalsOfHandEditedLengthsStayInRangeAndNoDocumentIsMade) {
    write_config("<IOLinkSlave><Process_Data><Process_Data_Input><row Enable=\"Y\" Name=\"a\" Length=\"2000000000\"/>"
                 "<row Enable=\"Y\" Length=\"2000000000\"/></Process_Data_Input><Process_Data_Output>"
                 "<row Enable=\"Y\" Length=\"-2000000000\"/><row Enable=\"Y\" Length=\"-2000000000\"/>"
                 "</Process_Data_Output></Process_Data></IOLinkSlave>");
    // The sums would be 4000000000 and -4000000000, both outside an int. They stop at the nearest
    // limit instead of wrapping round to a plausible small total.
    IODD_Data d = Load_IODD_Data();
    EXPECT_EQ(d.IODD_PD_In_Bits, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only be applied after the literal.
    EXPECT_EQ(d.IODD_PD_Out_Bits, -2147483647 - 1);
    EXPECT_FALSE(Make_IODD_Package(target, Golden_Date));
    EXPECT_EQ(ui.errors(), std::vector<std::string>{"Error row 1!! [Process Data Input] Length must be between 1 and 256"});
    EXPECT_FALSE(fs::exists(xml_path()));
    EXPECT_FALSE(fs::exists(zip_path()));
}

// A row as the editor writes it, with attributes replaced (nullptr: left out).
std::string var_row(const std::vector<std::pair<std::string, const char*>>& changes = {}) {
    std::vector<std::pair<std::string, const char*>> attrs = {
        {"Enable", "Y"},     {"Index", "100"},  {"Name", "Speed"}, {"Access", "Read Write"}, {"Length", "16"},
        {"Gradient", "0,5"}, {"Offset", "-5"},  {"UnitCode", "1010"}, {"DefaultValue", "7"}, {"Description", "d"}};
    // A change only replaces an attribute already in the list; a misspelt name is ignored without
    // notice and leaves the row valid.
    for (const auto& [name, value] : changes)
        for (auto& a : attrs)
            if (a.first == name) a.second = value;
    std::string row = "<row";
    for (const auto& [name, value] : attrs)
        if (value) row += " " + name + "=\"" + value + "\"";
    return row + "/>";
}
std::string pd_row(const char* length, const char* gradient = "1") {
    return std::string("<row Enable=\"Y\" Name=\"T\" Length=\"") + length + "\" Gradient=\"" + gradient +
           "\" Offset=\"0\" UnitCode=\"1000\"/>";
}
// The three parts are inserted as raw XML, so callers must escape special characters themselves.
std::string iolink_file(const std::string& vars, const std::string& in, const std::string& out) {
    return "<IOLinkSlave><Variables>" + vars + "</Variables><Process_Data><Process_Data_Input>" + in +
           "</Process_Data_Input><Process_Data_Output>" + out + "</Process_Data_Output></Process_Data></IOLinkSlave>";
}

// Values typed into IOLink_Slave.xml by hand that the editor refuses: the generator shows the
// editor's message for the first bad row and writes nothing.
TEST_F(IODDRun, HandEditedValuesTheEditorRefusesWriteNothing) {
    // Each file has one bad value among valid ones, so the expected message can only come from
    // that value. 1e40 is beyond the range of a float, and nan parses in many libraries but is
    // refused as a gradient. The process data gradients use 4 bits because one-bit items are not
    // held to the gradient form.
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {iolink_file(var_row({{"Length", "300"}}), "", ""), "Error row 1!! [Variables] Length must be between 1 and 256"},
        {iolink_file(var_row({{"Length", "0"}}), "", ""), "Error row 1!! [Variables] Length must be between 1 and 256"},
        {iolink_file(var_row({{"Length", "-8"}}), "", ""), "Error row 1!! [Variables] Length must be between 1 and 256"},
        {iolink_file(var_row({{"Index", "70000"}}), "", ""), "Error row 1!! [Variables] Index must be between 60 and 65535"},
        // past a disabled row without a key, which does not end the list
        {iolink_file("<row Enable=\"N\"/>" + var_row({{"Index", "-5"}}), "", ""),
         "Error row 2!! [Variables] Index must be between 60 and 65535"},
        {iolink_file(var_row({{"Gradient", "1e40"}}), "", ""), "Error row 1!! [Variables] Gradient must be a valid float value"},
        {iolink_file(var_row({{"Gradient", "nan"}}), "", ""), "Error row 1!! [Variables] Gradient must be a valid float value"},
        {iolink_file(var_row({{"Access", nullptr}}), "", ""), "Error row 1!! [Variables] Access Cannot be Empty"},
        {iolink_file(var_row(), pd_row("8") + pd_row("-8") + pd_row("8"), ""),   // the third item's bit offset: 0
         "Error row 2!! [Process Data Input] Length must be between 1 and 256"},
        {iolink_file(var_row(), pd_row("8") + "<row Enable=\"Y\" Name=\"T\"/>", ""),   // no Length: 0 bits
         "Error row 2!! [Process Data Input] Length must be between 1 and 256"},
        {iolink_file(var_row(), "", pd_row("4", "1e40")), "Error row 1!! [Process Data Output] Gradient must be a valid float value"},
        {iolink_file(var_row(), "", pd_row("4", "nan")), "Error row 1!! [Process Data Output] Gradient must be a valid float value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The same configuration files are overwritten on every pass, so only the message list
        // needs clearing. No archive exists yet, so no overwrite question mixes with the errors.
        ui.messages.clear();
        write_config(c.file);
        EXPECT_FALSE(Make_IODD_Package(target, Golden_Date));
        EXPECT_EQ(ui.errors(), std::vector<std::string>{c.message});
        EXPECT_FALSE(fs::exists(xml_path()));
        EXPECT_FALSE(fs::exists(zip_path()));
    }
    // The same rows as the editor writes them make a document the checker takes.
    write_config(iolink_file("<row Enable=\"N\"/>" + var_row() + var_row({{"Index", "abc"}, {"Enable", "N"}}),
                             pd_row("8") + pd_row("5"), pd_row("1")));
    // The disabled row with Index abc does not block the run, since only enabled rows are checked.
    // The items add up to 13 input bits and 1 output bit.
    ASSERT_TRUE(Make_IODD_Package(target, Golden_Date)) << ui.last();
    EXPECT_VALIDATED("iodd/check-iodd", zip_path());
}

TEST_F(IODDRun, PackageHoldsTheDocumentAndThePicturesDeflated) {
    write_config("<IOLinkSlave><Variables><row Enable=\"Y\" Index=\"100\" Name=\"A&amp;B\" Access=\"Read Only\" "
                 "Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" DefaultValue=\"0\"/></Variables></IOLinkSlave>");
    ASSERT_TRUE(Make_IODD_Package(target, Golden_Date));
    EXPECT_TRUE(ui.messages.empty());
    auto entries = read_zip(zip_path());
    ASSERT_EQ(entries.size(), 4u);
    // Order is part of the check: the document comes first and the pictures follow.
    const char* names[] = {"Tavrik-QM24124-20261220-IODD1.1.xml", "Tavrik-pic.png", "Tavrik-icon.png", "Tavrik-logo.png"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].method, ZIP_CM_DEFLATE);
    }
    // The packed copy must equal the document left in IODD_Dir. The name A&amp;B is decoded on
    // loading and escaped again on writing, so it must not turn up escaped twice.
    EXPECT_EQ(entries[0].bytes, read_file(xml_path()));
    EXPECT_NE(entries[0].bytes.find("value=\"A&amp;B\""), std::string::npos);
    EXPECT_EQ(entries[3].bytes, read_file(IODD_Dir / "Tavrik-logo.png"));
    EXPECT_VALIDATED("iodd/check-iodd", zip_path());
}

TEST_F(IODDRun, CancelledFolderDialogWritesNothing) {
    // No folder is queued in the fake interface, which acts as a cancelled dialog. The three
    // entries counted at the end are the pictures that SetUp copied.
    Save_IODD_File();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].initialDir, Conf_Dir.string());
    EXPECT_FALSE(fs::exists(xml_path()));
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(IODD_Dir), fs::directory_iterator()), 3);
}

TEST_F(IODDRun, ExistingArchiveIsReplacedOnYes) {
    // The old content is not a zip file, so reading four entries afterwards proves a real
    // replacement. No project files are written either: a package can be made from defaults alone.
    dir.write("out/" + zip_path().filename().string(), "old");
    ui.answers.push_back(Answer::Yes);
    EXPECT_TRUE(Make_IODD_Package(target, Golden_Date));
    EXPECT_EQ(ui.last(), "File already exists. Do you want to overwrite?");
    EXPECT_EQ(read_zip(zip_path()).size(), 4u);
    EXPECT_VALIDATED("iodd/check-iodd", zip_path());
}

// Runs that stop before the archive: an earlier archive stays as it was, and no document is left.
TEST_F(IODDRun, NoArchiveIsWritten) {
    // prepare spoils one thing after a fresh SetUp, and expect inspects the messages the run has
    // shown. With no answer queued, the fake interface replies No.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void(const std::vector<ShownMessage>&)> expect;
    } cases[] = {
        {"No to the overwrite question", [] {},
         [](const std::vector<ShownMessage>& m) {
             ASSERT_EQ(m.size(), 1u);
             EXPECT_EQ(m[0].text, "File already exists. Do you want to overwrite?");
         }},
        {"missing picture",
         [this] {
             // The overwrite question comes before the pictures are looked for, so a Yes is needed
             // to get that far, and the error is the second message.
             fs::remove(IODD_Dir / "Tavrik-icon.png");
             ui.answers.push_back(Answer::Yes);
         },
         [this](const std::vector<ShownMessage>& m) {
             ASSERT_EQ(m.size(), 2u);
             EXPECT_EQ(m[1].text, "Error!! The IODD package was not made: a picture is missing: " +
                                      (IODD_Dir / "Tavrik-icon.png").string());
         }},
        {"damaged project file",
         [this] {
             dir.write("conf/IOLink_Slave.xml", "<IOLinkSlave");
             ui.answers.push_back(Answer::Yes);
         },
         [](const std::vector<ShownMessage>& m) {
             ASSERT_EQ(m.size(), 2u);
             EXPECT_NE(m[1].text.find("not valid XML"), std::string::npos) << m[1].text;
         }},
        {"document that cannot be written",
         [this] {
             fs::create_directory(xml_path());   // a folder stands where the document would go
             ui.answers.push_back(Answer::Yes);
         },
         [this](const std::vector<ShownMessage>& m) {
             ASSERT_EQ(m.size(), 2u);
             EXPECT_NE(m[1].text.find(xml_path().string()), std::string::npos) << m[1].text;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;   // a fresh configuration and program folder
        // The folders go first because SetUp copies the pictures again and would throw on existing
        // ones. The error code variant keeps a folder that is already missing from ending the
        // test.
        fs::remove_all(IODD_Dir, ec);
        fs::remove_all(dir / "conf", ec);
        fs::remove_all(target, ec);
        SetUp();
        dir.write("out/" + zip_path().filename().string(), "old");
        c.prepare();
        EXPECT_FALSE(Make_IODD_Package(target, Golden_Date));
        c.expect(ui.messages);
        ui.messages.clear();
        // Every failure must leave the earlier archive untouched, even after the user agreed to
        // overwrite it.
        EXPECT_EQ(read_file(zip_path()), "old");
        // The directory is allowed because the last case puts one at that path itself; a regular
        // file there would be a leftover document.
        EXPECT_TRUE(!fs::exists(xml_path()) || fs::is_directory(xml_path()));
    }
}

}  // namespace
