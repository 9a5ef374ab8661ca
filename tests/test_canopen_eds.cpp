/*
 * Checks the EDS text that Create_EDS_File makes from the PDO and SDO project files. A test
 * composes XML with the row and file builders, files() puts it under Conf_Dir, generate() runs the
 * generator with a fixed time, and section() and count() pick the result apart. The generator is
 * given only a target path and a clock, so its input reaches it through shared program state,
 * which the fixture resets before each test. One test compares a whole file with a stored one; the
 * others look at single sections, limits and refusals.
 */
#include "editors/can/UCANopenEDS.h"
#include "platform/Error.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace tvk;
using namespace tvk::test;

namespace {

// The project files live in the conf folder of the temporary directory while generated files go
// beside that folder, so output never mixes with input.
struct CANopenEdsTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    void SetUp() override {
        // The reset comes first because Conf_Dir is shared state: a value assigned before it could
        // be lost, and a value left by an earlier test would point to another folder.
        Reset_Shared_State();
        Conf_Dir = dir.path() / "conf";
        std::filesystem::create_directories(Conf_Dir);
        Set_Files();
    }
    // Writes the project files (an empty text: no file).
    void files(const std::string& pdo, const std::string& sdo) {
        // An empty text skips the write but does not delete a file left by an earlier call. A test
        // that calls files() repeatedly must remove the old files itself.
        if (!pdo.empty()) dir.write("conf/PDO_CANopen.xml", pdo);
        if (!sdo.empty()) dir.write("conf/SDO_Server_CANopen.xml", sdo);
    }
    // Generates the EDS at the given time and returns its bytes.
    std::string generate(const std::string& name = "out.eds", EDS_Stamp at = {2025, 3, 5, 14, 5}) {
        const auto path = dir / name;
        // The time is handed over as a callable, so the date and time lines of the output are the
        // same on every run.
        Create_EDS_File(path.string(), [at] { return at; });
        return read_file(path);
    }
};

// Values go into the attributes without escaping or checking, which lets a test pass texts such as
// "zz" where a number is expected.
std::string pdo_rows(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string s;
    for (const auto& [cob, dim] : rows) s += "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\"/>";
    return s;
}

// Both arguments are ready row markup, so a test can also pass a hand-written row that lacks an
// attribute.
std::string pdo_file(const std::string& receive, const std::string& transmit) {
    return "<PDO_CANopen><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit +
           "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.003-->";
}

// Each inner list must hold at least three texts, in the order index, sub-index, byte count; they
// are read without a length check.
std::string sdo_rows(const std::vector<std::vector<std::string>>& rows) {
    std::string s;
    for (const auto& r : rows)
        s += "<row Index=\"" + r[0] + "\" SubIndex=\"" + r[1] + "\" NByte=\"" + r[2] +
             "\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>";
    return s;
}

std::string sdo_file(const std::string& read, const std::string& write) {
    return "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
           "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.003-->";
}

// Drops a carriage return only when a line feed follows. A stray one stays in the text and still
// makes a comparison fail.
std::string unix_lines(const std::string& crlf) {
    std::string s;
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) s += crlf[i];
    return s;
}

// The lines of one section, without its name and the empty line after it.
std::vector<std::string> section(const std::string& eds, const std::string& name) {
    // A section that is absent and one that has no lines both come back as an empty list. Line
    // ends are normalised first, so expected lines are written without a carriage return.
    std::istringstream in(unix_lines(eds));
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            // The next header also ends the section, so a missing empty line cannot pull the
            // following section's lines into the result.
            if (inside) break;
            // The whole header is compared, including case: "2000" does not match "[2000sub1]",
            // and "706D" would not match "[706d]".
            inside = line == "[" + name + "]";
        } else if (inside) {
            if (line.empty()) break;
            lines.push_back(line);
        }
    }
    return lines;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(CANopenEdsTest, GoldenFileOfOneConfiguration) {
    // The rows are out of order on purpose: sub-index 3 stands before 1, and sub-index 2 of the
    // same object comes from the write section. One index is written with $ instead of 0x.
    files(pdo_file(pdo_rows({{"0x201", "2"}}), pdo_rows({{"0x181", "1"}})),
          sdo_file(sdo_rows({{"0x2000", "3", "1"}, {"0x2000", "1", "2"}, {"$2100", "10", "4"}}),
                   sdo_rows({{"0x2000", "2", "4"}, {"0x3000", "0", "2"}})));
    const std::string eds = generate("golden.eds");
    // Equal counts mean that no line feed stands without its carriage return. This has to be
    // tested on the raw bytes, because the comparison below removes the difference.
    EXPECT_EQ(count(eds, "\n"), count(eds, "\r\n"));
    EXPECT_EQ(unix_lines(eds), read_file(std::filesystem::path(TVK_SOURCE_DIR) / "tests/data/canopen/golden.eds"));
}

TEST_F(CANopenEdsTest, TimeOfDayOnTheTwelveHourClock) {
    // The cases sit on the edges of the clock: hours 0 and 12 both print as 12, and 13 is the
    // first hour that has 12 subtracted, giving 01.
    const struct {
        int h, m;
        const char* text;
    } cases[] = {{0, 0, "12:00AM"},  {0, 15, "12:15AM"}, {1, 5, "01:05AM"},  {11, 59, "11:59AM"},
                 {12, 0, "12:00PM"}, {12, 30, "12:30PM"}, {13, 0, "01:00PM"}, {23, 59, "11:59PM"}};
    for (const auto& c : cases) EXPECT_EQ(EDS_Time_Text(c.h, c.m), c.text) << c.h << ":" << c.m;
    // The month comes first, so 5 March gives 03-05.
    EXPECT_EQ(EDS_Date_Text(2025, 3, 5), "03-05-2025");
    const std::string eds = generate("t.eds", {2024, 12, 31, 0, 7});
    const auto info = section(eds, "FileInfo");
    EXPECT_NE(std::find(info.begin(), info.end(), "CreationTime=12:07AM"), info.end());
    EXPECT_NE(std::find(info.begin(), info.end(), "ModificationDate=12-31-2024"), info.end());
}

TEST_F(CANopenEdsTest, MissingProjectFilesGiveOnlyTheFixedObjects) {
    // Nothing was written to the conf folder here, and that counts as an empty configuration, not
    // as an error.
    const std::string eds = unix_lines(generate());
    EXPECT_EQ(section(eds, "OptionalObjects").front(), "SupportedObjects=8");
    EXPECT_EQ(section(eds, "ManufacturerObjects"), (std::vector<std::string>{"SupportedObjects=0"}));
    const auto info = section(eds, "DeviceInfo");
    EXPECT_EQ(info.back(), "NrOfTXPDO=0");
    const std::string tail = "[1280sub3]\nParameterName=Node ID of the SDO Server\nObjectType=0x07\nDataType=0x0005\n"
                             "AccessType=rw\nPDOMapping=0\n\n";
    ASSERT_GE(eds.size(), tail.size());
    // Comparing the end of the text shows that nothing follows the last fixed object when there
    // are no rows.
    EXPECT_EQ(eds.substr(eds.size() - tail.size()), tail);
    // Only one of the two files: the other one's part stays empty.
    files("", sdo_file(sdo_rows({{"0x2000", "0", "1"}}), ""));
    EXPECT_EQ(section(generate(), "ManufacturerObjects"), (std::vector<std::string>{"SupportedObjects=1", "1=0x2000"}));
}

TEST_F(CANopenEdsTest, SameObjectInSeveralRowsIsOneEntry) {
    // Object 0x2000 sub-index 1 appears three times, twice read with 1 byte and once written with
    // 2. The rows merge into one entry that takes the widest type and the read-write access.
    files("", sdo_file(sdo_rows({{"0x2000", "1", "1"}, {"0x2000", "1", "1"}, {"0x2001", "4", "1"}, {"0x2003", "2", "2"}}),
                       sdo_rows({{"0x2000", "1", "2"}, {"0x2002", "0", "1"}, {"0x2002", "0", "4"}, {"0x2001", "0", "1"}})));
    const std::string eds = generate();
    EXPECT_EQ(count(eds, "[2000sub1]"), 1u);
    // The two entries are the generated sub-index 0 and sub-index 1.
    EXPECT_EQ(section(eds, "2000").front(), "SubNumber=2");
    const auto sub1 = section(eds, "2000sub1");
    EXPECT_EQ(sub1.at(2), "DataType=0x0006");     // wide enough for both rows
    EXPECT_EQ(sub1.at(6), "AccessType=rw");       // written by one of them
    // The user's sub 0 of a record takes the place of the generated count; SubNumber counts the entries.
    EXPECT_EQ(section(eds, "2001").front(), "SubNumber=2");
    EXPECT_EQ(section(eds, "2001sub0"),
              (std::vector<std::string>{"ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0005",
                                        "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00", "AccessType=rw",
                                        "PDOMapping=0"}));
    EXPECT_EQ(section(eds, "2001sub4").at(0), "ParameterName=Application Variable");
    EXPECT_EQ(count(eds, "Largest Sub-Index supported"), 2u);   // 0x2000 and 0x2003 only
    EXPECT_EQ(section(eds, "2003").front(), "SubNumber=2");
    // The generated count holds the highest sub-index in use, here 2, and is read-only.
    EXPECT_EQ(section(eds, "2003sub0"),
              (std::vector<std::string>{"ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
                                        "AccessType=ro", "DefaultValue=0x02", "PDOMapping=0"}));
    // An index with only sub 0 is a simple variable.
    const auto var = section(eds, "2002");
    EXPECT_EQ(var.at(1), "ObjectType=0x7");
    // The two rows for 0x2002 have 1 and 4 bytes, and the type for 4 bytes wins.
    EXPECT_EQ(var.at(2), "DataType=0x0007");
    EXPECT_EQ(count(eds, "[2002sub"), 0u);
}

TEST_F(CANopenEdsTest, PdoValuesFromTheFile) {
    std::vector<std::pair<std::string, std::string>> many;
    // Fills the transmit side exactly to its limit of 30; one more row is refused in the damaged
    // files test.
    for (int i = 0; i < EDS_Max_PDO; ++i) many.push_back({std::to_string(i), "1"});
    files(pdo_file(pdo_rows({{"zz", "x"}, {"0x201", "12"}}), pdo_rows(many)), "");
    const std::string eds = generate();
    // The COB-ID "zz" is not a number and becomes 0 instead of stopping the run.
    EXPECT_EQ(section(eds, "1400sub1").at(4), "DefaultValue=0x00000000");
    // Nine entries are sub-index 0 plus one for each of the 8 bytes.
    EXPECT_EQ(section(eds, "1600").front(), "SubNumber=9");      // not a number: 8 bytes
    EXPECT_EQ(section(eds, "1601").front(), "SubNumber=9");      // beyond 8: 8 bytes
    // The mapping value packs object 0x7001, sub-index 02 and a length of 08 bits.
    EXPECT_EQ(section(eds, "1601sub2").at(4), "DefaultValue=0x70010208");
    EXPECT_EQ(section(eds, "DeviceInfo").back(), "NrOfTXPDO=30");
    // Each PDO adds three objects: its parameters, its mapping and its data. With 2 receive and 30
    // transmit PDOs that is 32 * 3 = 96, plus the 8 fixed ones.
    EXPECT_EQ(section(eds, "OptionalObjects").front(), "SupportedObjects=104");
    // Transmit data objects start at 0x7050, so the thirtieth is 0x7050 + 29 = 0x706D and 0x706E
    // must not exist.
    EXPECT_EQ(count(eds, "[706D]"), 1u);
    EXPECT_EQ(count(eds, "[706E]"), 0u);
    EXPECT_EQ(section(eds, "706Dsub1").at(0), "ParameterName=cv1");
    // The count of a data object is read-write on the transmit side, read-only on the receive side.
    EXPECT_EQ(section(eds, "7050sub0").at(3), "AccessType=rw");
    EXPECT_EQ(section(eds, "706Dsub0").at(3), "AccessType=rw");
    EXPECT_EQ(section(eds, "7000sub0").at(3), "AccessType=ro");
}

TEST_F(CANopenEdsTest, EverySdoRowIsWritten) {
    std::vector<std::vector<std::string>> read, write;
    // 600 rows fill six objects, 0x2000 to 0x2005, with sub-indexes 1 to 100 each.
    for (int i = 0; i < 600; ++i) read.push_back({std::to_string(0x2000 + i / 100), std::to_string(1 + i % 100), "1"});
    // 550 rows fill 0x3000 and 0x3001 with 250 sub-indexes each and leave 50 for 0x3002. Together
    // with the six read objects this gives the 9 expected below.
    for (int i = 0; i < 550; ++i) write.push_back({std::to_string(0x3000 + i / 250), std::to_string(1 + i % 250), "2"});
    files("", sdo_file(sdo_rows(read), sdo_rows(write)));
    const std::string eds = generate();
    EXPECT_EQ(section(eds, "ManufacturerObjects").front(), "SupportedObjects=9");
    EXPECT_EQ(count(eds, "ParameterName=Application Variable"), 1150u);
    EXPECT_EQ(section(eds, "2005").front(), "SubNumber=101");
    // Section names carry the sub-index in hexadecimal, so sub64 is the hundredth and last one of
    // this object. In the same way sub32 below is number 50.
    EXPECT_EQ(section(eds, "2005sub64").at(0), "ParameterName=Application Variable");
    EXPECT_EQ(section(eds, "3002sub32").at(6), "AccessType=rw");
    EXPECT_EQ(count(eds, "[3002sub33]"), 0u);
}

TEST_F(CANopenEdsTest, FileNameNamesTheWrittenFile) {
    // The control character turns into an underscore, and the two UTF-8 bytes of the accented
    // letter become the single byte E9.
    std::string eds = generate("Line\x01one \xC3\xA9.eds");
    EXPECT_EQ(section(eds, "FileInfo").front(), "FileName=Line_one \xE9.eds");
}

TEST_F(CANopenEdsTest, DamagedFilesStopTheRunWithoutWriting) {
    // The named text has to occur in the error message, so a run that fails for some other reason
    // does not pass as the expected refusal.
    const struct {
        const char* what;
        std::string pdo, sdo;
        const char* named;
    } cases[] = {
        {"no transmit section", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", "", "Transmit_PDO"},
        {"row without dimension", pdo_file("<row COB-ID=\"1\"/>", ""), "", "Dimension"},
        {"not XML", "<PDO_CANopen>", "", "PDO_CANopen.xml"},
        {"sub-index not a number", "", sdo_file(sdo_rows({{"0x2000", "1 ", "1"}}), ""), "SubIndex"},
        {"no read section", "", "<SDO_Server_CANopen><SDO_Write/></SDO_Server_CANopen>", "SDO_Read"},
        {"index outside the manufacturer area", "", sdo_file("", sdo_rows({{"0x1000", "0", "4"}})), "0x1000"},
        // What the file cannot hold stops the run: no row is left out of it.
        {"more transmit PDOs than the file describes",
         pdo_file("", pdo_rows(std::vector(EDS_Max_PDO + 1, std::pair<std::string, std::string>{"1", "1"}))), "",
         "\"Transmit_PDO\" holds more than 30 PDOs"},
        {"a sub-index 0 of 2 bytes beside other sub-indexes", "",
         sdo_file(sdo_rows({{"0x2001", "4", "1"}}), sdo_rows({{"0x2001", "0", "2"}})),
         "the object 0x2001 has further sub-indexes, so its sub-index 0 holds their count and must be 1 byte"},
        {"more SDO rows than the bound", "",
         sdo_file(sdo_rows(std::vector(EDS_Max_SDO_Rows + 1, std::vector<std::string>{"0x2000", "1", "1"})), ""),
         "\"SDO_Read\" holds more than 65536 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case, because files() leaves an old one in place when its text
        // is empty and the case would then fail on its predecessor's damage.
        std::filesystem::remove(Conf_Dir / "PDO_CANopen.xml");
        std::filesystem::remove(Conf_Dir / "SDO_Server_CANopen.xml");
        files(c.pdo, c.sdo);
        // The target already exists with known content, which shows that a refused run leaves an
        // earlier EDS file untouched.
        const auto target = dir.write("kept.eds", "old");
        try {
            Create_EDS_File(target.string(), [] { return EDS_Stamp{}; });
            // Reached only when the generator did not throw.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(read_file(target), "old");
    }
    // The last case leaves its oversized SDO file behind. Without this removal the row limit could
    // stop the run before the missing target folder does.
    std::filesystem::remove(Conf_Dir / "SDO_Server_CANopen.xml");
    EXPECT_THROW(Create_EDS_File((dir / "gone" / "x.eds").string(), [] { return EDS_Stamp{}; }), FileError);
}
