// The scan library on node-opcua against a server of the test on 127.0.0.1, and the program's
// side of the library interface against a stand-in library.
#include "editors/network/UOPC_UA_Scan_Server.h"
#include "support/CiRun.h"
#include "support/EditorFixture.h"
#include "support/LocalHttpServer.h"
#include "support/OpcUaTestServer.h"

#include <chrono>
#include <map>

using namespace tvk;
using namespace tvk::test;

namespace {

const Path Scan_Library = Path(TVK_BUILD_DIR) / "OPC_UA_Search.so";
const Path Stand_In = Path(TVK_BUILD_DIR) / "tests" / "OPC_UA_Stand_In.so";

// Runs one whole scan: start reports whether the library could be loaded, finish hands back the
// result. A start that fails is recorded with EXPECT, since an ASSERT cannot be used in a function
// that returns a value, so finish is still called.
OPC_UA_Scan_Result scan(const Path& lib, OPC_UA_Scan_Target t) {
    OPC_UA_Scan_Job job;
    EXPECT_EQ(job.start(lib, t), 0);
    return job.finish();
}

// Sets the address and leaves the other fields at their defaults; tests that need a login or a
// secure endpoint change the returned copy.
OPC_UA_Scan_Target target(const std::string& address) {
    OPC_UA_Scan_Target t;
    t.server_address = address;
    return t;
}

// The steady clock never jumps when the system time is set, so the time limits below hold on a
// machine that adjusts its clock.
double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One server is started for the suite and shared by its tests, which saves a start per test. A
// test must therefore leave it usable for the next one.
class OpcUaScanLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new OpcUaTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // Checked before each test, because a skip or fatal failure in SetUp keeps the test body
        // from running against a server that is not there.
        if (server->ready()) return;
        // CI installs node and the helper's packages: there a server that cannot start is a failure.
        TVK_SKIP_OUTSIDE_CI("the node-opcua test server did not start: node with node-opcua-server is not installed beside the program");
    }
    static OpcUaTestServer* server;
};
OpcUaTestServer* OpcUaScanLibrary::server = nullptr;

}  // namespace

TEST_F(OpcUaScanLibrary, EveryVariableWithItsFields) {
    OPC_UA_Scan_Result r = scan(Scan_Library, target(server->url()));
    // count carries either the number of variables or one of the OPC_UA_Scan_ codes, so a failed
    // scan stops here and prints its detail.
    ASSERT_GT(r.count, 0) << r.detail;
    ASSERT_EQ(r.vars.size(), static_cast<size_t>(r.count));
    std::map<std::string, OPC_UA_Scanned_Var> byName;
    // Namespace 0 holds the standard nodes of OPC UA, so the filter keeps those of the test
    // server's own namespace. The key is the display name: of two variables with the same name the
    // later would replace the earlier.
    for (const auto& v : r.vars)
        if (v.rec.nameSpaceIndex == 1) byName[v.displayName] = v;

    const auto& big = byName.at("Big");
    // identifierType tells which field holds the identifier: here 0 goes with numeric, 3 with
    // stringname, 4 with a GUID and 5 with byteString.
    EXPECT_EQ(big.rec.identifierType, 0);
    // The value lies above 2147483647, so passing it through a signed 32-bit field would show up
    // as -1294967296.
    EXPECT_EQ(big.rec.numeric, 3000000000u);
    EXPECT_EQ(big.rec.dataType, 6);  // UInt32

    const auto& cyr = byName.at("Температура");
    EXPECT_EQ(cyr.rec.identifierType, 3);
    EXPECT_EQ(cyr.stringname, "Температура");
    EXPECT_EQ(cyr.rec.dataType, 10);

    const auto& guid = byName.at("GuidVar");
    EXPECT_EQ(guid.rec.identifierType, 4);
    EXPECT_EQ(guid.Node_Id_Text(), "72962B91-FA75-4AE6-8D28-B404DC7DAF63");
    EXPECT_EQ(guid.rec.dataType, 3);

    // A byte-string identifier is its own bytes; one that is no text leaves its variable out.
    const auto& bytes = byName.at("BytesText");
    EXPECT_EQ(bytes.rec.identifierType, 5);
    EXPECT_EQ(bytes.byteString, "bs3");
    EXPECT_EQ(bytes.Node_Id_Text(), "bs3");
    EXPECT_EQ(bytes.rec.dataType, 14);
    for (const char* out : {"BytesNul", "BytesNotUtf8", "BytesControl"}) EXPECT_EQ(byName.count(out), 0u) << out;

    // A string identifier beyond 4096 bytes is never cut: its variable is left out. A display
    // name is cut at the last character boundary within 4096 bytes.
    EXPECT_EQ(byName.count("LongId"), 0u);
    EXPECT_EQ(byName.at("Id4096").stringname, std::string(4096, 'J'));
    // The map is keyed by names that are already cut, so this one is looked up at its shortened
    // length of 4095 bytes.
    EXPECT_EQ(byName.count(std::string(4095, 'L')), 1u);
    EXPECT_EQ(r.leftOut, 4) << "three byte strings and the long identifier";

    // The access level is a set of bits: 1 is read, 2 is write, and 3 is both together.
    EXPECT_EQ(byName.at("ReadOnly").rec.accessLevel, 1);
    EXPECT_EQ(byName.at("WriteOnly").rec.accessLevel, 2);
    EXPECT_EQ(byName.at("ReadWrite").rec.accessLevel, 3);
    EXPECT_EQ(byName.at("ReadWrite").rec.dataType, 9);
    EXPECT_EQ(byName.at("Interval").rec.dataType, 10) << "a Duration is scanned as its base type Double";
    EXPECT_EQ(byName.count("Array"), 0u) << "only scalars are kept";
}

TEST_F(OpcUaScanLibrary, LoginWithUserNameAndPassword) {
    OPC_UA_Scan_Target t = target(server->url());
    t.user_pass_auth_flag = 1;
    t.username = "operator";
    // The umlaut takes two bytes in UTF-8, so a login that succeeds also shows that text beyond
    // ASCII reaches the server unchanged.
    t.password = "Pässwort-1";
    EXPECT_GT(scan(Scan_Library, t).count, 0);
    // Nothing but the password changes, so the refusal can be put down to it.
    t.password = "wrong";
    EXPECT_EQ(scan(Scan_Library, t).count, OPC_UA_Scan_Login_Refused);
}

TEST_F(OpcUaScanLibrary, ClosedPortAndSilentListenerEndInTime) {
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(scan(Scan_Library, target("opc.tcp://127.0.0.1:" + std::to_string(OpcUaTestServer::free_port()))).count,
              OPC_UA_Scan_No_Connection);
    EXPECT_LT(seconds_since(t0), 10.0);

    // A listener that accepts and stays silent gives no refusal to react to, so the scan has to
    // give up by itself; hence the wider bound than for the closed port.
    LocalHttpServer silent({200, "", true});
    t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(scan(Scan_Library, target("opc.tcp://127.0.0.1:" + std::to_string(silent.port()))).count,
              OPC_UA_Scan_No_Connection);
    EXPECT_LT(seconds_since(t0), 20.0);
}

TEST_F(OpcUaScanLibrary, CancelEndsTheScanAtOnce) {
    LocalHttpServer silent({200, "", true});
    OPC_UA_Scan_Job job;
    ASSERT_EQ(job.start(Scan_Library, target("opc.tcp://127.0.0.1:" + std::to_string(silent.port()))), 0);
    // The pause lets the scan get under way, so that cancel meets one that is waiting on the
    // silent listener.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto t0 = std::chrono::steady_clock::now();
    // cancel has to come before finish, which waits for the result. The clock starts just before
    // it, so the 2 seconds measure the reaction to the cancel and not the pause.
    job.cancel();
    OPC_UA_Scan_Result r = job.finish();
    EXPECT_EQ(r.count, OPC_UA_Scan_Cancelled);
    EXPECT_LT(seconds_since(t0), 2.0);
}

TEST(OpcUaScanLibraryAlone, WithoutItsHelperTheScannerIsMissing) {
    TempDir dir;
    // Copied alone into an empty folder, the library still loads, so start returns 0; the missing
    // helper is reported through count and named in detail.
    std::filesystem::copy_file(Scan_Library, dir / "OPC_UA_Search.so");
    OPC_UA_Scan_Result r = scan(dir / "OPC_UA_Search.so", target("opc.tcp://127.0.0.1:4840"));
    EXPECT_EQ(r.count, OPC_UA_Scan_Scanner_Missing);
    EXPECT_NE(r.detail.find("opcua_scan.js"), std::string::npos) << r.detail;
}

// The two text rules of the scan, as the library and the program both apply them.
TEST(OpcUaScanTexts, IdentifiersNameTheirNodeExactlyAndNamesAreCutAtACharacter) {
    // The length limit is inclusive: 4096 bytes pass, 4097 do not. Tab, line breaks and 0x7F pass
    // while other control bytes fail, and a lone lead byte or the noncharacter U+FFFF fails too.
    // The entry with a zero byte gives its length of 3, as the string would otherwise end after
    // "a".
    const struct {
        std::string id;
        bool text;
    } ids[] = {
        {"", true},
        {"bs3", true},
        {"Temp\tA\r\nB", true},
        {"\xD0\xA2\xF0\x9F\x99\x82", true},
        {std::string(4096, 'x'), true},
        {std::string(4097, 'x'), false},
        {std::string("a\0b", 3), false},
        {"\xFF\xFEx", false},
        {"\xC3", false},
        {"\x01\x02\x03", false},
        {"\x7F", true},
        {"\xEF\xBF\xBF", false},
        {"\xED\xA0\x80", false},   // a surrogate
    };
    for (const auto& c : ids) EXPECT_EQ(OPC_UA_Id_Is_Text(c.id), c.text) << c.id.size() << " bytes: " << c.id.substr(0, 12);

    EXPECT_EQ(OPC_UA_Bounded_Name(std::string(4096, 'L')), std::string(4096, 'L'));
    // The two-byte character would fill bytes 4096 and 4097, so it is dropped whole and 4095 bytes
    // remain. In the next line the first such character ends exactly at 4096 and stays.
    EXPECT_EQ(OPC_UA_Bounded_Name(std::string(4095, 'L') + "\xD0\x96"), std::string(4095, 'L'));
    EXPECT_EQ(OPC_UA_Bounded_Name(std::string(4094, 'L') + "\xD0\x96\xD0\x96"), std::string(4094, 'L') + "\xD0\x96");
    EXPECT_EQ(OPC_UA_Bounded_Name(std::string(4093, 'L') + "\xF0\x9F\x99\x82"), std::string(4093, 'L'));
    // No character boundary can be found among continuation bytes, so the cut goes back three
    // bytes at most, from 4096 to 4093.
    EXPECT_EQ(OPC_UA_Bounded_Name(std::string(4097, '\x80')).size(), 4093u) << "a run of stray bytes is cut all the same";
}

TEST(OpcUaScanStandIn, RecordsAreTakenBounded) {
    // The count a library reports is no measure of what is taken: it claims 2147483647 here, and
    // the list stops at OPC_UA_Scan_Max_Vars.
    OPC_UA_Scan_Result huge = scan(Stand_In, target("huge"));
    EXPECT_EQ(huge.count, 2147483647);
    EXPECT_EQ(huge.vars.size(), static_cast<size_t>(OPC_UA_Scan_Max_Vars));
    EXPECT_EQ(huge.vars[5].displayName, "0") << "a nameless variable takes its node id text";

    OPC_UA_Scan_Result nulls = scan(Stand_In, target("nulls"));
    // An empty name falls back to the node id text. The first variable has an empty stringname as
    // well, so its name stays empty, while the third gets "77".
    ASSERT_EQ(nulls.vars.size(), 3u);
    EXPECT_EQ(nulls.vars[0].stringname, "");
    EXPECT_EQ(nulls.vars[0].displayName, "");
    EXPECT_EQ(nulls.vars[1].byteString, "");
    EXPECT_EQ(nulls.vars[2].displayName, "77");

    OPC_UA_Scan_Result kinds = scan(Stand_In, target("kinds"));
    ASSERT_EQ(kinds.vars.size(), 2u) << "identifier kinds other than 0, 3, 4, 5 are not taken";
    EXPECT_EQ(kinds.vars[0].rec.identifierType, 0);
    EXPECT_EQ(kinds.vars[1].rec.identifierType, 3);
    EXPECT_EQ(kinds.leftOut, 2);
    // Variables beyond the maximum do not count as left out, although the reported count is far
    // above the size of the list.
    EXPECT_EQ(huge.leftOut, 0);

    // Identifiers from any library: taken only as texts of at most 4096 bytes; names cut at a
    // character boundary. The library's own left-out ones are counted with those.
    OPC_UA_Scan_Result texts = scan(Stand_In, target("texts"));
    ASSERT_EQ(texts.vars.size(), 3u);
    EXPECT_EQ(texts.vars[0].stringname, std::string(4096, 's'));
    EXPECT_EQ(texts.vars[1].byteString, "bs3");
    EXPECT_EQ(texts.vars[2].displayName, std::string(4095, 'L'));
    EXPECT_EQ(texts.leftOut, 3 + 2);
}

struct OpcUaScanDialog : EditorFixture {};

TEST_F(OpcUaScanDialog, LeftOutVariablesAreNamedInOneMessage) {
    Exe_Dir = dir.path();
    std::filesystem::copy_file(Stand_In, dir / "OPC_UA_Search.so");
    OPC_UA_Scan_Server scanner;
    scanner.Server.server_address = "texts";
    scanner.Show();
    scanner.Scan_Now();
    EXPECT_EQ(scanner.List_Var.size(), 3u);
    // Grid rows are counted from 1 for the variables, so row 2 shows the second one, vars[1] in
    // the test above.
    EXPECT_EQ(scanner.ACG_OPC_UA_Scan_Var.cell(OPC_UA_Scan_Server::Col_Node_Id, 2), "bs3");
    EXPECT_EQ(ui.errors(), std::vector<std::string>{
                               "5 variables of the OPC UA Server were left out: their node identifier is not a text of "
                               "at most 4096 bytes (a byte string with a zero byte or not in UTF-8, a control "
                               "character, an identifier of an unknown kind)"});

    // Cleared so that the last check sees messages of the second scan alone. The list then holds 3
    // variables and not 6, as a new scan replaces the old result.
    ui.messages.clear();
    scanner.Server.server_address = "vars:3";
    scanner.Show();
    scanner.Scan_Now();
    EXPECT_EQ(scanner.List_Var.size(), 3u);
    EXPECT_TRUE(ui.messages.empty()) << "nothing left out, nothing said";
}

TEST(OpcUaScanStandIn, LibraryThatCannotBeUsed) {
    OPC_UA_Scan_Job job;
    // 4630 stands for a library that cannot be loaded, 4631 for one that loads but lacks the
    // needed functions. A failed start leaves the job idle, so the same job can be started again.
    EXPECT_EQ(job.start(Path(TVK_BUILD_DIR) / "tests" / "no_such_library.so", target("x")), 4630);
    EXPECT_EQ(job.start(Path(TVK_BUILD_DIR) / "tests" / "OPC_UA_No_Functions.so", target("x")), 4631);
    EXPECT_EQ(job.start("OPC_UA_Stand_In.so", target("x")), 4630) << "a library is loaded by absolute path only";
    EXPECT_FALSE(job.running());
}

TEST_F(OpcUaScanLibrary, UntrustedServerCertificateIsRefusedBeforeTheLogin) {
    TempDir data;
    // The certificate folders lie below XDG_DATA_HOME, so a fresh folder gives the scan an empty
    // trust list and leaves the user's own alone. It must be set before the scan.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    OPC_UA_Scan_Target t = target(server->url());
    t.security_type = 2;    // Sign and Encrypt
    t.security_policy = 3;  // Basic 256 SHA 256
    t.user_pass_auth_flag = 1;
    t.username = "operator";
    t.password = "Pässwort-1";
    // The login data are those accepted in the login test, so the result here comes from the
    // certificate and not from the password.
    OPC_UA_Scan_Result r = scan(Scan_Library, t);
    EXPECT_EQ(r.count, OPC_UA_Scan_Untrusted_Server);
    const Path trusted = data.path() / "OPC_UA_Search" / "pki" / "trusted" / "certs";
    EXPECT_NE(r.detail.find("Thumbprint"), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find("Subject"), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find(trusted.string()), std::string::npos) << r.detail;

    // Once the user has put the certificate into the trust folder the secure scan runs.
    const Path rejected = data.path() / "OPC_UA_Search" / "pki" / "rejected" / "certs";
    // The refused scan has itself stored the server's certificate in the rejected folder; copying
    // it to the trusted one is what the user would do by hand.
    ASSERT_TRUE(std::filesystem::exists(rejected));
    std::filesystem::create_directories(trusted);
    for (const auto& e : std::filesystem::directory_iterator(rejected))
        std::filesystem::copy_file(e.path(), trusted / e.path().filename());
    r = scan(Scan_Library, t);
    EXPECT_GT(r.count, 0) << r.count << " " << r.detail;
    t.security_policy = 1;  // an endpoint the server does not offer
    EXPECT_EQ(scan(Scan_Library, t).count, OPC_UA_Scan_No_Endpoint);
    unsetenv("XDG_DATA_HOME");
}
