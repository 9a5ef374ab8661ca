// The SCL decoder over small hand-made files: what the model holds, as the lines of the import.
#include "editors/network/USCL_Decoder.h"
#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tvk;
using namespace tvk::test;

namespace {

std::filesystem::path data(const std::string& name) { return std::filesystem::path(TVK_SOURCE_DIR) / "tests/data/iec61850" / name; }

// The attributes of one MMXU node of the feeder file.
std::vector<std::string> mmxu(const std::string& ln) {
    const std::string p = "DA\tIED1LD0/" + ln + ".";
    return {"LN\t" + ln,
            p + "TotW.blkEna\tBL\tBOOLEAN",
            p + "TotW.mag\tMX\tStruct",
            p + "TotW.mag.f\tMX\tFLOAT32",   // the first of two DATypes "AnalogueValue"
            p + "TotW.mag.i\tMX\tINT32",     // the second one
            p + "TotW.q\tMX\tQuality",
            p + "PhV.phsA.cVal\tMX\tStruct",
            p + "PhV.phsA.cVal.mag\tMX\tStruct",
            p + "PhV.phsA.cVal.mag.f\tMX\tFLOAT32",
            p + "PhV.phsA.cVal.mag.i\tMX\tINT32"};
}

std::vector<std::string> feeder_lines() {
    std::vector<std::string> l = {
        "LN\tLLN0",
        "DA\tIED1LD0/LLN0.Beh.stVal\tST\tEnum",   // an Enum with a type stays a leaf
        "DA\tIED1LD0/LLN0.Beh.d\t\tVisString255",  // an attribute without fc
        "DS\tIED1LD0/LLN0.DS1\tgcb2",             // the later of two control blocks
        "M\t1\tIED1LD0/MMXU2.TotW.mag.f\tFLOAT32",        // instance 2, not the first MMXU
        "M\t2\tIED1LD0/Q1MMXU1.PhV.phsA.cVal.mag.f\tFLOAT32",  // prefix, dotted doName and daName
        "M\t3\tIED1LD0/MMXU1.TotW.mag.f\tFLOAT32",        // no daName: first leaf of fc MX, not blkEna (BL)
        "M\t4\tIED1LD0/MMXU1.Nope.stVal\t",               // unresolved: keeps its place
        "M\t5\tIED1LD0/LLN0.Beh.stVal\tEnum",
        "M\t6\tIED1LD0/MMXU2.TotW.mag.f\tFLOAT32",        // the same attribute twice
        "DS\tIED1LD0/LLN0.DS2\t",
        "M\t1\tIED1LD1/GGIO1.Ind1.stVal\tBOOLEAN",        // a member in another logical device
    };
    for (const char* ln : {"MMXU1", "MMXU2", "Q1MMXU1"})
        for (auto& s : mmxu(ln)) l.push_back(s);
    for (const char* s : {"LN\tGGIO9",   // no lnType: no data objects, no data sets
                          "LN\tLLN0", "DA\tIED1LD1/LLN0.Beh.stVal\tST\tEnum", "DA\tIED1LD1/LLN0.Beh.d\t\tVisString255",
                          "LN\tGGIO1", "DA\tIED1LD1/GGIO1.Ind1.stVal\tST\tBOOLEAN", "DA\tIED1LD1/GGIO1.Ind1.t\tST\tTimestamp",
                          "DS\tIED1LD1/GGIO1.DS3\tgcb3", "M\t1\tIED1LD1/GGIO1.Ind1.stVal\tBOOLEAN"})
        l.push_back(s);
    return l;
}

struct Case {
    const char* file;
    std::size_t maxObjects;
    const char* error;          // part of the error text; nullptr: decodes
    const char* name;
    std::vector<std::string> lines;
    const char* warning = "";   // part of the decoder's message; "": none
};

}  // namespace

TEST(SclDecoder, FixturesAsModelLines) {
    const std::vector<Case> cases = {
        {"feeder.scd", SCL_Max_Objects, nullptr, "IED1", feeder_lines()},
        // A DOType and a DAType that refer to themselves are not expanded again on their own path.
        {"loops.icd", SCL_Max_Objects, nullptr, "LoopIED",
         {"LN\tLLN0", "DA\tLoopIEDCTRL/LLN0.Self.stVal\tST\tBOOLEAN", "DA\tLoopIEDCTRL/LLN0.Val.v\tMX\tStruct",
          "DA\tLoopIEDCTRL/LLN0.Val.v.x\tMX\tINT8", "DA\tLoopIEDCTRL/LLN0.Val.v.next\tMX\tStruct"},
         "2 of its data objects and attributes name a type that is being expanded around them"},
        {"no_templates.icd", SCL_Max_Objects, nullptr, "", {}},
        {"fanout.icd", 10000, "more than 10000", "", {}},
        {"broken.icd", SCL_Max_Objects, "not valid XML", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.error) {
            try {
                TIEC_Device d(data(c.file), c.maxObjects);
                ADD_FAILURE() << "decoded";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        TIEC_Device d(data(c.file), c.maxObjects);
        EXPECT_EQ(d.Name, c.name);
        EXPECT_EQ(d.FileName, c.file);
        EXPECT_EQ(SCL_Model_Lines(d), c.lines);
        if (*c.warning) EXPECT_NE(d.Decode_Warning.find(c.warning), std::string::npos) << d.Decode_Warning;
        else EXPECT_EQ(d.Decode_Warning, "");
    }
}

TEST(SclDecoder, ModelLinksAndLookups) {
    TIEC_Device d(data("feeder.scd"));
    ASSERT_EQ(d.List_LDevice.size(), 2u);
    TIEC_LDevice* ld = d.Find_LDevice("LD0");
    ASSERT_TRUE(ld);
    EXPECT_EQ(ld->Find_LN("MMXU")->Inst, "1");   // the first of its class
    EXPECT_EQ(ld->Find_LN("Q1", "MMXU", "1"), ld->List_LN[3].get());
    TIEC_LN* mmxu2 = ld->Find_LN("", "MMXU", "2");
    TIEC_DA* f = mmxu2->Find_DO("TotW")->Find_DA("f");
    ASSERT_TRUE(f);
    EXPECT_EQ(mmxu2->Find_DO("phsA")->Find_First_DA()->Reference, "IED1LD0/MMXU2.PhV.phsA.cVal.mag.f");
    EXPECT_FALSE(mmxu2->Find_DO("PhV.phsA"));   // a dotted path is no single name
    // Members are the very attributes of the tree; an unresolved one is held by the data set.
    TIEC_DataSet& ds1 = *ld->List_LN[0]->List_DataSet[0];
    EXPECT_EQ(ds1.List_DA[0], f);
    EXPECT_EQ(ds1.List_DA[5], f);
    ASSERT_EQ(ds1.Unresolved.size(), 1u);
    EXPECT_EQ(ds1.List_DA[3], ds1.Unresolved[0].get());
    EXPECT_EQ(ds1.Old_Reference, "IED1LD0/LLN0.DS1");
    EXPECT_EQ(d.List_LDevice[1]->List_LN[1]->List_DataSet[0]->Old_Reference, "IED1LD1/GGIO.DS3");
}

TEST(SclDecoder, BytesFilesAndEncodings) {
    TempDir dir;
    const std::string bytes = read_file(data("feeder.scd"));
    const auto expected = feeder_lines();
    EXPECT_EQ(SCL_Model_Lines(TIEC_Device(bytes, "x.scd")), expected);
    // The same file in UTF-16 with a byte-order mark.
    std::string u16 = "\xFF\xFE";
    for (char c : bytes) u16 += {c, '\0'};
    EXPECT_EQ(SCL_Model_Lines(TIEC_Device(u16, "x.scd")), expected);
    // A missing file is an empty device that keeps its file name.
    TIEC_Device missing(dir / "none.icd");
    EXPECT_EQ(missing.FileName, "none.icd");
    EXPECT_TRUE(missing.List_LDevice.empty());
    // Not well-formed wherever it breaks: in an IED that is not decoded, in the root, at the end.
    for (std::string bad : {bytes.substr(0, bytes.size() - 8), std::string(bytes).replace(bytes.find("<IED name=\"IED2\">"), 17, "<IED name=IED2>"),
                            std::string(bytes).replace(bytes.find("<SCL "), 5, "<SCL a=1 "), std::string("<SCL><IED></SCL></IED>"),
                            std::string("<!-- only a comment -->"), std::string("<SCL><Header/><IED name='a'><!-- open</IED></SCL>")}) {
        EXPECT_THROW(TIEC_Device(bad, "bad.scd"), Error) << bad.substr(0, 60);
    }
    // No SCL root, or a prefixed one: an empty device.
    EXPECT_EQ(TIEC_Device(std::string("<scl:SCL xmlns:scl='x'><IED name='a'/></scl:SCL>"), "p.scd").Name, "");
}

TEST(SclDecoder, LongListsResolveAsAWalkInOrder) {
    // Lists of nine and more entries are looked up through indices: the first entry of a name
    // still wins, as a walk in document order finds it.
    std::string lns, das, dss;
    for (int i = 0; i < 9; ++i) lns += "<LN lnClass='GGIO' inst='" + std::to_string(i) + "' lnType='" + (i == 7 ? "W" : "N") + "'/>";
    lns += "<LN lnClass='GGIO' inst='7' lnType='N'/>";   // the same node again: the first one wins
    for (int i = 0; i < 9; ++i) das += "<DA name='a" + std::to_string(i) + "' fc='" + (i < 2 ? "ST" : "MX") + "' bType='INT8'/>";
    das += "<DA name='a3' fc='CF' bType='INT32'/><SDO name='sub' type='S'/>";
    const char* fcdas[] = {"doName='Wide' daName='a3'", "doName='Wide' fc='MX'", "doName='Wide'", "doName='Wide' fc='SP'",
                           "doName='Wide' fc='BL'", "doName='Wide.sub' daName='b'", "doName='One' daName='x'"};
    for (const char* f : fcdas) dss += std::string("<FCDA ldInst='LD' lnClass='GGIO' lnInst='7' ") + f + "/>";
    std::string sets, pads, pads_do;
    for (int i = 0; i < 6; ++i) pads += "<LDevice inst='P" + std::to_string(i) + "'/>";
    for (int i = 0; i < 6; ++i) pads_do += "<DO name='p" + std::to_string(i) + "' type='O'/>";
    for (int i = 0; i < 9; ++i) sets += "<DataSet name='S" + std::to_string(i) + "'>" + (i == 8 ? dss : "") + "</DataSet>";
    sets += "<DataSet name='S8'/><GSEControl name='g' datSet='S8'/>";
    const std::string scl =
        "<SCL><IED name='I'><AccessPoint><Server><LDevice inst='LD'><LN0 lnClass='LLN0' lnType='N'>" + sets + "</LN0>" + lns +
        "</LDevice>" + pads + "<LDevice inst='LD'><LN lnClass='GGIO' inst='7' lnType='W'/></LDevice></Server></AccessPoint></IED>"
        "<DataTypeTemplates><LNodeType id='N'><DO name='One' type='O'/></LNodeType>"
        "<LNodeType id='W'><DO name='Wide' type='D'/><DO name='One' type='O'/><DO name='Wide' type='O'/>" + pads_do + "</LNodeType>"
        "<DOType id='O'><DA name='x' fc='ST' bType='BOOLEAN'/></DOType><DOType id='D'>" + das + "</DOType>"
        "<DOType id='S'><DA name='b' fc='SP' bType='INT16'/><DA name='c' fc='BL' bType='INT32U'/></DOType></DataTypeTemplates></SCL>";
    TIEC_Device d(scl, "long.icd");
    const auto lines = SCL_Model_Lines(d);
    std::vector<std::string> members;
    for (const auto& l : lines)
        if (l.rfind("M\t", 0) == 0 || l.rfind("DS\tILD/LLN0.S8", 0) == 0) members.push_back(l);
    const std::vector<std::string> expected = {
        "DS\tILD/LLN0.S8\tg",                     // the first of two data sets of that name
        "M\t1\tILD/GGIO7.Wide.a3\tINT8",           // the first attribute of that name
        "M\t2\tILD/GGIO7.Wide.a2\tINT8",           // the first of fc MX
        "M\t3\tILD/GGIO7.Wide.a0\tINT8",           // no fc: the first of all
        "M\t4\tILD/GGIO7.Wide.sub.b\tINT16",       // an fc found only in the sub data object
        "M\t5\tILD/GGIO7.Wide.sub.c\tINT32U",
        "M\t6\tILD/GGIO7.Wide.sub.b\tINT16",
        "M\t7\tILD/GGIO7.One.x\tBOOLEAN",
        "DS\tILD/LLN0.S8\t",
    };
    EXPECT_EQ(members, expected);
    // The members are the attributes of the first node of the key in the first logical device.
    ASSERT_EQ(d.List_LDevice.size(), 8u);
    const TIEC_LN& first = *d.List_LDevice[0]->List_LN[8];
    ASSERT_EQ(first.Inst, "7");
    EXPECT_EQ(d.List_LDevice[0]->List_LN[0]->List_DataSet[8]->List_DA[6], first.List_DO[1]->List_DA[0].get());
}

TEST(SclDecoder, NestingStopsAtTheDepthLimit) {
    // A chain of 70 structures, each holding the next: templates nested deeper than the limit
    // (the data object's own template counts) are not expanded; what refers to them stays a leaf.
    // Templates without children that an expansion reads are passed over, however many there are.
    std::string types;
    for (int i = 0; i < 70; ++i)
        types += "<DAType id='T" + std::to_string(i) + "'><BDA name='n' bType='Struct' type='T" + std::to_string(i + 1) +
                 "'/><BDA name='v' bType='INT8'/></DAType><DAType id='T" + std::to_string(i) + "'><Private/></DAType>";
    const std::string scl = "<SCL><IED name='I'><AccessPoint><Server><LDevice inst='LD'><LN0 lnClass='LLN0' lnType='L'/>"
                            "</LDevice></Server></AccessPoint></IED><DataTypeTemplates><LNodeType id='L'><DO name='D' type='D'/>"
                            "</LNodeType><DOType id='D'><Private/><DA name='a' fc='MX' bType='Struct' type='T0'/></DOType>" +
                            types + "</DataTypeTemplates></SCL>";
    TIEC_Device d(scl, "deep.icd");
    const auto lines = SCL_Model_Lines(d);
    std::string deepest = "DA\tILD/LLN0.D.a";
    for (int j = 0; j < SCL_Max_Depth - 1; ++j) deepest += ".n";
    ASSERT_EQ(lines.size(), 1u + 64 + 63);   // the node, a with 63 structures below it, 63 leaves v
    EXPECT_EQ(lines[64], deepest + "\tMX\tStruct");   // not expanded: no members
    EXPECT_EQ(lines[65], deepest.substr(0, deepest.size() - 2) + ".v\tMX\tINT8");
    EXPECT_EQ(lines.back(), "DA\tILD/LLN0.D.a.v\tMX\tINT8");
    // The cut is named: how many objects lost their members, the first of them and its type.
    EXPECT_EQ(d.Decode_Warning, "The SCL file deep.icd is decoded in part: 1 of its data objects and attributes lie below the "
                                "nesting limit of 64 types, and are left without those members; the first is " +
                                    deepest.substr(3) + " (type T63)");
}

namespace {

// A file whose types fan out: the attribute a of data object D holds a structure of `members`
// members of the next type, `levels` types deep, the last of INT8 members.
std::string fan_out(int levels, int members) {
    std::string s = "<SCL><IED name='Fan'><AccessPoint><Server><LDevice inst='LD'><LN0 lnClass='LLN0' lnType='L'/></LDevice>"
                    "</Server></AccessPoint></IED><DataTypeTemplates><LNodeType id='L'><DO name='D' type='D'/></LNodeType>"
                    "<DOType id='D'><DA name='a' fc='MX' bType='Struct' type='T1'/></DOType>";
    for (int i = 1; i <= levels; ++i) {
        s += "<DAType id='T" + std::to_string(i) + "'>";
        for (int m = 0; m < members; ++m)
            s += "<BDA name='m" + std::to_string(m) + "' bType=" + (i < levels ? "'Struct' type='T" + std::to_string(i + 1) + "'" : "'INT8'") + "/>";
        s += "</DAType>";
    }
    return s + "</DataTypeTemplates></SCL>";
}

std::string repeated(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The test fails, rather than hangs, when a decoding does not end.
struct Watchdog {
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
};

}  // namespace

// The objects are counted before any is made: a small file of types that fan out is refused as
// soon as the count passes the cap or the memory its size allows.
TEST(SclDecoder, FanOutIsCountedBeforeItIsBuilt) {
    Watchdog watchdog(60);
    const struct {
        int levels, members;
        std::size_t maxObjects;
        std::size_t objects;   // decoded: how many
        const char* error;     // refused: part of the message
    } cases[] = {
        {12, 2, SCL_Max_Objects, 2 + 8190, nullptr},
        {12, 2, 8191, 0, "describes more than 8191 data objects and attributes"},
        {40, 2, 1000, 0, "describes more than 1000 data objects and attributes"},
        // 2 to the 41st objects in 2 KB: far beyond what a file of its size may take.
        {40, 2, SCL_Max_Objects, 0, "its data objects and attributes would take more than 80 MB of memory"},
        {6, 1000, SCL_Max_Objects, 0, "would take more than 80 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " x " + std::to_string(c.members));
        const std::string scl = fan_out(c.levels, c.members);
        if (!c.error) {
            TIEC_Device d(scl, "fan.scd", c.maxObjects);
            EXPECT_EQ(d.Object_Count(), c.objects);
            EXPECT_EQ(SCL_Model_Lines(d).size(), 1 + c.objects - 1);   // the node and every attribute
            continue;
        }
        try {
            TIEC_Device d(scl, "fan.scd", c.maxObjects);
            ADD_FAILURE() << "decoded " << d.Object_Count() << " objects";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("fan.scd"), std::string::npos) << e.what();
        }
    }
}

// Parts of a file that the model does not read are checked in small pieces and cost no memory of
// their own, however many elements they hold; the parts it reads are charged before they are
// parsed. What no bound allows is refused with a message.
TEST(SclDecoder, FileBoundsAndPieces) {
    Watchdog watchdog(60);
    const std::string empties = repeated("<a/>", 2'000'000);
    const std::string ied = "<IED name='I'><AccessPoint><Server><LDevice inst='LD'><LN0 lnClass='LLN0' lnType='L'/></LDevice>"
                            "</Server></AccessPoint></IED>";
    const std::string templates = "<DataTypeTemplates><LNodeType id='L'><DO name='D' type='D'/></LNodeType><DOType id='D'>"
                                  "<DA name='x' fc='ST' bType='BOOLEAN'/></DOType></DataTypeTemplates>";
    const struct {
        const char* what;
        std::string scl;
        const char* error;   // nullptr: decodes to the one attribute
    } cases[] = {
        {"empty elements beside the IED", "<SCL>" + empties + ied + "<Communication>" + empties + "</Communication>" + templates + "</SCL>", nullptr},
        {"a fault after them", "<SCL><Communication><SubNetwork>" + empties + "<b c=d/></SubNetwork></Communication>" + ied + templates + "</SCL>",
         "not valid XML"},
        {"a fault before them", "<SCL><Communication><b c=d/>" + empties + "</Communication>" + ied + templates + "</SCL>", "not valid XML"},
        {"empty elements in the IED", "<SCL>" + ied.substr(0, ied.size() - 6) + empties + "</IED>" + templates + "</SCL>",
         "its elements would take more than"},
        {"nested 1000 deep", "<SCL>" + repeated("<a>", 999) + repeated("</a>", 999) + ied + templates + "</SCL>", nullptr},
        {"nested deeper", "<SCL>" + repeated("<a>", 1000) + repeated("</a>", 1000) + ied + templates + "</SCL>",
         "its elements are nested deeper than 1000"},
        {"an element of too many attributes", "<SCL><Private" + repeated(" a=''", 65537) + "/>" + ied + templates + "</SCL>",
         "an element has more than 65536 attributes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TIEC_Device d(c.scl, "bounds.scd");
            if (c.error) ADD_FAILURE() << "decoded";
            else EXPECT_EQ(SCL_Model_Lines(d), (std::vector<std::string>{"LN\tLLN0", "DA\tILD/LLN0.D.x\tST\tBOOLEAN"}));
        } catch (const Error& e) {
            if (!c.error) ADD_FAILURE() << e.what();
            else EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}
