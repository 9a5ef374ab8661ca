// The OPC UA client configuration: node identifiers and types, the server dialog's check and
// layout, the client editor's tables, check, positioning, scan and file.
#include "editors/network/OPC_UA_Model.h"
#include "editors/network/UOPC_UA_Add_Server.h"
#include "editors/network/UOPC_UA_Client_Access.h"
#include "editors/network/UOPC_UA_Scan_Server.h"
#include "support/EditorFixture.h"

#include <sys/stat.h>

using namespace tvk;
using namespace tvk::test;

TEST(OpcUaModel, NodeTypeNodeIdAndVarTypeTexts) {
    struct Case {
        const char* type;
        const char* id;
        const char* readBack;
    } cases[] = {
        {"Numeric", "42", "42"},
        {"numeric", " 42", "42"},
        {"Numeric", "42 ", "0"},
        {"Numeric", "4.2", "0"},
        {"Numeric", "007", "7"},
        {"Numeric", "$FF", "255"},
        {"Numeric", "3000000000", "3000000000"},
        {"Numeric", "4294967295", "4294967295"},
        {"Numeric", "4294967296", "0"},
        {"Numeric", "-1", "0"},
        {"Int", "12", "12"},
        {"", "13", "13"},
        {"String", " a b ", " a b "},
        {"BYTESTRING", "abc", "abc"},
        {"guid", "72962b91-fa75-4ae6-8d28-b404dc7daf63", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
        {"Guid", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"},
        {"Guid", "00000001-0002-0003-0405-060708090A0B", "00000001-0002-0003-0405-060708090A0B"},
        {"Guid", "123456789", "00000000-0000-0000-0000-000000000000"},
        {"Guid", "12", "00000012-0000-0000-0000-000000000000"},
        {"Guid", "1-2-3-0405-060708090a0b", "00000001-0002-0003-0405-060708090A0B"},
        {"Guid", "1-x-3", "00000001-0000-0003-0000-000000000000"},
    };
    for (const auto& c : cases) {
        TOPC_UA_Variable v;
        v.NodeType(c.type);
        v.NodeID(c.id);
        EXPECT_EQ(v.NodeID(), c.readBack) << c.type << " " << c.id;
    }
    TOPC_UA_Variable v;
    v.NodeType("guid");
    EXPECT_EQ(v.identifierType, 4);
    v.NodeID("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF");
    EXPECT_EQ(v.guide1, 4294967295u);
    EXPECT_EQ(v.guide4[7], 0xFF);

    // The identifier is not converted between types.
    TOPC_UA_Variable keep;
    keep.stringname = "old";
    keep.NodeID("5");
    keep.NodeType("String");
    EXPECT_EQ(keep.NodeID(), "old");

    struct TypeCase {
        const char* text;
        int index;
        const char* readBack;
    } types[] = {{"float", 9, "Float"}, {"Real", 0, "Boolean"}, {"BYTESTRING", 14, "ByteString"}, {"", 0, "Boolean"}};
    for (const auto& t : types) {
        TOPC_UA_Variable x;
        x.VarType(t.text);
        EXPECT_EQ(x.dataType, t.index) << t.text;
        EXPECT_EQ(x.VarType(), t.readBack);
    }
    TOPC_UA_Variable out;
    out.dataType = 15;
    EXPECT_EQ(out.VarType(), "Boolean");
}

TEST(OpcUaAddServer, LayoutPolicyAndCheck) {
    test::FakeUi ui;
    Load_Default_Texts();
    OPC_UA_Add_Server d;
    d.FormType = 1;
    d.Fields.Address = "kept?";
    d.Show();
    EXPECT_EQ(d.Caption, "Add OPC UA Server");
    EXPECT_EQ(d.Fields.Address, "") << "adding resets the fields";
    EXPECT_TRUE(d.Fields.Enable);
    EXPECT_EQ(d.Layout.clientHeight, 308);
    EXPECT_FALSE(d.Layout.userShown || d.Layout.certShown);

    d.Fields.Auth = 1;
    d.Change_Fields();
    EXPECT_TRUE(d.Layout.userShown);
    EXPECT_EQ(d.Layout.secTypeTop, 232);
    EXPECT_EQ(d.Layout.mnemonicTop, 296);
    EXPECT_EQ(d.Layout.clientHeight, 372);
    d.Fields.Auth = 2;
    d.Change_Fields();
    EXPECT_TRUE(d.Layout.certShown);
    EXPECT_EQ(d.Layout.secPolicyTop, 400);
    EXPECT_EQ(d.Layout.clientHeight, 508);

    d.Fields.Sec_Type = 1;
    d.Check_Authorization();
    d.Fields.Sec_Policy = 2;
    EXPECT_TRUE(d.Policy_Enabled);
    d.Fields.Sec_Type = 0;
    d.Check_Authorization();
    EXPECT_EQ(d.Fields.Sec_Policy, 0);
    EXPECT_FALSE(d.Policy_Enabled);

    struct Case {
        int auth;
        const char *address, *user, *pass, *cert, *key;
        const char* message;
    } cases[] = {
        {0, "   ", "", "", "", "", "Error!! The Server Address cannot be empty"},
        {0, " opc.tcp://a", "", "", "", "", ""},
        {1, "a", " ", "p", "", "", "Error!! The Username cannot be empty"},
        {1, "a", "u", "", "", "", "Error!! The Password cannot be empty"},
        {2, "a", "", "", "", "", "Error!! The Certificate cannot be empty"},
        {2, "a", "", "", "CERT", "", "Error!! The Private Key cannot be empty"},
        {2, "a", "", "", "CERT", "KEY", ""},
    };
    for (const auto& c : cases) {
        d.Fields = {true, c.address, c.auth, c.user, c.pass, c.cert, c.key, 0, 0, ""};
        ui.messages.clear();
        EXPECT_EQ(d.Controlla_Dati(), std::string(c.message).empty()) << c.message;
        if (*c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
    }
    // Switching to Anonymous keeps the user fields and does not check them.
    d.Fields = {true, "a", 0, "", "", "", "", 0, 0, ""};
    EXPECT_TRUE(d.Controlla_Dati());

    d.FormType = 2;
    d.Fields.Address = "kept";
    d.Fields.Sec_Policy = 2;  // a file may hold "None" with "Basic 256"
    d.Show();
    EXPECT_EQ(d.Caption, "Modify OPC UA Server");
    EXPECT_EQ(d.Fields.Address, "kept");
    EXPECT_EQ(d.Fields.Sec_Policy, 0);
}

namespace {

struct OpcUaClientTest : EditorFixture {
    OPC_UA_Client_Access ed;
    OPC_UA_Add_Server dialog;
    OPC_UA_Scan_Server scanner;
    std::function<bool()> onServerDialog;   // what the user does in the server dialog
    std::function<bool()> onScanDialog;

    void SetUp() override {
        EditorFixture::SetUp();
        ed.Server_Dialog = &dialog;
        ed.Scan_Dialog = &scanner;
        ed.Show_Server_Dialog = [this] {
            dialog.Show();
            return onServerDialog ? onServerDialog() : false;
        };
        ed.Show_Scan_Dialog = [this] {
            scanner.Show();
            if (scanner.Scan_Pending) scanner.Scan_Now();
            return onScanDialog ? onScanDialog() : true;
        };
        ed.Show();
    }
    TOPC_UA_Server& add_server(const std::string& address) {
        onServerDialog = [&, address] {
            dialog.Fields.Address = address;
            return true;
        };
        ed.Add_Server();
        return *ed.OPC_UA_Server_List.back();
    }
    static void var(OPC_UA_Var_List& list, const std::string& type, const std::string& time = "100",
                    const std::string& pos = "0", bool enable = true) {
        auto v = std::make_unique<TOPC_UA_Variable>();
        v->Enable = enable;
        v->DispalyName = "v" + std::to_string(list.size());
        v->VarType(type);
        v->Time = time;
        v->Position = pos;
        v->OnTimer = "N";
        list.push_back(std::move(v));
    }
    // Puts the stand-in scan library beside the program.
    void install_stand_in() {
        Exe_Dir = dir.path();
        std::filesystem::copy_file(Path(TVK_BUILD_DIR) / "tests" / "OPC_UA_Stand_In.so", dir / "OPC_UA_Search.so");
    }
};

}  // namespace

TEST_F(OpcUaClientTest, FileRoundTripKeepsEveryField) {
    TOPC_UA_Server& a = add_server("opc.tcp://10.0.0.1:4840");
    TOPC_UA_Server& b = add_server("opc.tcp://second");
    b.Enable = false;
    a.Authorization = "Username and Password";
    a.UserName = "user";
    a.Password = "p\"<&>w";
    a.Certificate = "-----BEGIN CERTIFICATE-----\nMIIB\nAAAA\n-----END CERTIFICATE-----\n";
    a.PrivateKey = "-----BEGIN PRIVATE KEY-----\nKEY\n-----END PRIVATE KEY-----\n";
    a.SecurityType = "Sign";
    a.SecurityPolicy = "Basic 256";
    a.Mnemonic = "first";
    const char* kinds[][2] = {{"Numeric", "3000000000"}, {"String", "Температура"}, {"Guid", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"}, {"ByteString", "abc"}};
    for (auto& k : kinds) {
        var(a.Var_List_R, "Double", "50", "8", k[1][0] != 'a');
        a.Var_List_R.back()->NodeType(k[0]);
        a.Var_List_R.back()->NodeID(k[1]);
        a.Var_List_R.back()->nameSpaceIndex = 65535;
    }
    var(a.Var_List_W, "Guid", "10", "12");
    a.Var_List_W.back()->OnChange = "Y";
    a.Var_List_W.back()->OnTimer = "Y";
    ed.Show_OPC_UA_Var_List();
    ASSERT_TRUE(ed.OK());

    struct stat st {};
    ASSERT_EQ(stat(File_OPC_UA_Client.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file holds passwords and keys";
    const std::string text = read_file(File_OPC_UA_Client);
    EXPECT_EQ(text.find("SW_VERSION"), std::string::npos);
    EXPECT_EQ(text.rfind("<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=", 0), 0u) << text;

    OPC_UA_Client_Access again;
    again.Show();
    ASSERT_EQ(again.OPC_UA_Server_List.size(), 2u);
    const TOPC_UA_Server& ra = *again.OPC_UA_Server_List[0];
    EXPECT_EQ(ra.Password, a.Password);
    EXPECT_EQ(ra.Certificate, a.Certificate);
    EXPECT_EQ(ra.PrivateKey, a.PrivateKey);
    EXPECT_EQ(ra.SecurityPolicy, "Basic 256");
    ASSERT_EQ(ra.Var_List_R.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ra.Var_List_R[i]->NodeType(), kinds[i][0]);
        EXPECT_EQ(ra.Var_List_R[i]->NodeID(), kinds[i][1]);
        EXPECT_EQ(ra.Var_List_R[i]->nameSpaceIndex, 65535);
        EXPECT_EQ(ra.Var_List_R[i]->OnChange, "N");
    }
    EXPECT_FALSE(ra.Var_List_R[3]->Enable);
    EXPECT_EQ(ra.Var_List_W[0]->VarType(), "Guid");
    EXPECT_EQ(ra.Var_List_W[0]->OnChange, "Y");
    EXPECT_EQ(ra.Var_List_W[0]->OnCMD, "N");
    EXPECT_FALSE(again.OPC_UA_Server_List[1]->Enable);
    // The server table never shows the secrets.
    EXPECT_EQ(again.ACG_OPC_UA_Server.cell(5, 1), "********");
    EXPECT_EQ(again.ACG_OPC_UA_Server.cell(7, 1), "********");
    EXPECT_EQ(again.ACG_OPC_UA_Server.cell(5, 2), "");
    EXPECT_EQ(again.Read_Table().cell(OPC_UA_Client_Access::Col_Node_Id, 2), "Температура");
}

TEST_F(OpcUaClientTest, ReaderDefaultsAndBounds) {
    std::string many;
    for (int i = 0; i < OPC_UA_Max_Vars + 5; ++i) many += "<Variable Enable=\"1\" DisplayName=\"x\"/>";
    dir.write("OPC_UA_Client.xml",
              "<OPC_UA_Client><OPC_UA_Server_List><Anything Enable=\"Y\"><OPC_UA_Variables><OPC_UA_Read_Var>"
              "<Variable Enable=\"Y\" NodeType=\"Guid\" NodeID=\"zz\" VarType=\"Real\" NameSpaceIndex=\"70000\" OnTimer=\"1\"/>"
              "</OPC_UA_Read_Var></OPC_UA_Variables></Anything><OPC_UA_Server Enable=\"1\"/>"
              "<OPC_UA_Server><OPC_UA_Variables><OPC_UA_Write_Var>" + many +
              "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
              "<OPC_UA_Server ServerAddress=\"after\"><OPC_UA_Variables><OPC_UA_Write_Var>"
              "<Variable Enable=\"0\" DisplayName=\"w\"/></OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
              "</OPC_UA_Server_List></OPC_UA_Client>");
    ui.messages.clear();
    ed.Show();
    ASSERT_EQ(ed.OPC_UA_Server_List.size(), 4u) << "the servers after a list too long are loaded";
    EXPECT_EQ(ed.OPC_UA_Server_List[3]->ServerAddress, "after");
    EXPECT_EQ(ed.OPC_UA_Server_List[3]->Var_List_W.size(), 1u);
    const TOPC_UA_Server& s = *ed.OPC_UA_Server_List[0];
    EXPECT_FALSE(s.Enable) << "only \"1\" enables";
    ASSERT_EQ(s.Var_List_R.size(), 1u);
    const TOPC_UA_Variable& v = *s.Var_List_R[0];
    EXPECT_FALSE(v.Enable);
    EXPECT_EQ(v.NodeID(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(v.VarType(), "Boolean");
    EXPECT_EQ(v.nameSpaceIndex, 70000 & 0xFFFF);
    EXPECT_EQ(v.OnTimer, "Y");
    EXPECT_EQ(v.OnCMD, "N");
    EXPECT_TRUE(ed.OPC_UA_Server_List[1]->Enable);
    EXPECT_EQ(ed.OPC_UA_Server_List[1]->ServerAddress, "");
    // A list beyond the table loads incomplete, with a message, and the file is kept as .bak on save.
    EXPECT_EQ(ed.OPC_UA_Server_List[2]->Var_List_W.size(), static_cast<size_t>(OPC_UA_Max_Vars));
    ASSERT_EQ(ui.messages.size(), 1u);
    ed.OPC_UA_Server_List[2]->Var_List_W.clear();
    ed.Server_Row = 1;
    ed.Show_OPC_UA_Var_List();
    ASSERT_TRUE(ed.OK());
    EXPECT_TRUE(std::filesystem::exists(dir / "OPC_UA_Client.xml.bak"));
}

// Two servers, each reading "a" (its triggers set, which the read table does not show), a disabled
// variable without a display name and "c": OK without an edit gives the file back byte for byte,
// and an edit of "c" in the second server leaves everything else as it was loaded.
TEST_F(OpcUaClientTest, WhatWasNotEditedIsSavedAsItWasLoaded) {
    auto variable = [](const char* enable, const char* name, const char* type, const char* id, const char* triggers,
                       const char* position) {
        return std::string("<Variable Enable=\"") + enable + "\" DisplayName=\"" + name + "\" NodeType=\"" + type +
               "\" NodeID=\"" + id + "\" VarType=\"Int32\" NameSpaceIndex=\"2\" " + triggers + " Time=\"100\" Position=\"" +
               position + "\" Mnemonic=\"m\"/>";
    };
    const char* set = "OnChange=\"1\" OnCMD=\"0\" OnTimer=\"1\"";
    const char* clear = "OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\"";
    auto server = [&](const std::string& address, const std::string& cPosition) {
        const std::string reads = variable("1", "a", "Numeric", "5", set, "0") + variable("0", "", "String", "ns-b", set, "") +
                                  variable("1", "c", "Numeric", "7", clear, cPosition.c_str());
        return "<OPC_UA_Server Enable=\"1\" ServerAddress=\"" + address +
               "\" Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
               "SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
               reads + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + variable("1", "w", "Numeric", "9", set, "8") +
               "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>";
    };
    auto file = [&](const std::string& cPosition) {
        return "<OPC_UA_Client><OPC_UA_Server_List>" + server("opc.tcp://one", "4") + server("opc.tcp://two", cPosition) +
               "</OPC_UA_Server_List></OPC_UA_Client>";
    };
    dir.write("OPC_UA_Client.xml", file("4"));
    ed.Show();
    ed.Select_Server(2);   // both servers' tables shown and stored, none edited
    ed.Select_Server(1);
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_OPC_UA_Client), file("4"));

    ed.Show();
    ed.Select_Server(2);
    ed.Read_Table().set(OPC_UA_Client_Access::R_Position, 3, "20");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_OPC_UA_Client), file("20"));
}

TEST_F(OpcUaClientTest, ChecksOfTheVariables) {
    struct Case {
        const char* name;
        bool write;
        std::string time, pos, onTimer;
        bool enable;
        const char* message;
    } cases[] = {
        {"read time empty", false, " ", "0", "N", true, "Error in Server Number 2 in Read Variable 2!! Time cannot be empty"},
        {"read time 0", false, "0", "0", "N", true, "Error in Server Number 2 in Read Variable 2!! Time must be major to 0"},
        {"read time text", false, "x", "0", "N", true, "Error in Server Number 2 in Read Variable 2!! Time must be major to 0"},
        {"read pos empty", false, "1", "", "N", true, "Error in Server Number 2 in Read Variable 2!! Position cannot be empty"},
        {"read pos 1500", false, "1", "1500", "N", true, "Error in Server Number 2 in Read Variable 2!! Position must be between 0 and 1499"},
        {"read pos 1499 Double", false, "1", "1499", "N", true, ""},
        {"disabled read", false, "", "", "N", false, ""},
        {"write no timer no time", true, "", "3", "N", true, ""},
        {"write timer no time", true, "", "3", "Y", true, "Error in Server Number 2 in Write Variable 2!! Time cannot be empty"},
        {"write timer time 0", true, "0", "3", "Y", true, "Error in Server Number 2 in Write Variable 2!! Time must be major to 0"},
        {"write pos empty", true, "", " ", "N", true, "Error in Server Number 2 in Write Variable 2!! Position cannot be empty"},
        {"write pos 1500", true, "", "1500", "N", true, "Error in Server Number 2 in Write Variable 2!! Position must be between 0 and 1499"},
        {"write pos -1", true, "", "-1", "N", true, "Error in Server Number 2 in Write Variable 2!! Position must be between 0 and 1499"},
    };
    add_server("a");
    add_server("b");
    for (const auto& c : cases) {
        for (auto& s : ed.OPC_UA_Server_List) s->Var_List_R.clear(), s->Var_List_W.clear();
        TOPC_UA_Server& s = *ed.OPC_UA_Server_List[1];
        var(ed.OPC_UA_Server_List[0]->Var_List_R, "Int8", "", "", false);
        OPC_UA_Var_List& list = c.write ? s.Var_List_W : s.Var_List_R;
        var(list, "Double");
        var(list, "Double", c.time, c.pos, c.enable);
        list.back()->OnTimer = c.onTimer;
        ed.Server_Row = 1;
        ed.Show_OPC_UA_Var_List();  // the tables show the first server; the second is checked from its objects
        ui.messages.clear();
        EXPECT_EQ(ed.Controllo_dati(), std::string(c.message).empty()) << c.name;
        if (*c.message) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
    }
}

TEST_F(OpcUaClientTest, TablesAreStoredIntoTheServerTheyShow) {
    add_server("a");
    add_server("b");
    ed.Select_Server(1);
    CellTable& r = ed.Read_Table();
    for (int row = 1; row <= 5; ++row) {
        r.set(OPC_UA_Client_Access::Col_Name, row, "n" + std::to_string(row));
        r.set(OPC_UA_Client_Access::Col_Node_Type, row, "Numeric");
        r.set(OPC_UA_Client_Access::Col_Node_Id, row, "007");
    }
    r.set(OPC_UA_Client_Access::Col_Name, 3, "");
    ed.Select_Server(2);  // the first server's table is stored before the second is shown
    ASSERT_EQ(ed.OPC_UA_Server_List[0]->Var_List_R.size(), 5u) << "every row up to the last one in use is stored";
    EXPECT_EQ(ed.OPC_UA_Server_List[0]->Var_List_R[2]->DispalyName, "7") << "a nameless variable takes its node id";
    EXPECT_EQ(ed.Read_Table().cell(OPC_UA_Client_Access::Col_Name, 1), "");
    ed.Select_Server(1);
    EXPECT_EQ(ed.Read_Table().cell(OPC_UA_Client_Access::Col_Node_Id, 1), "7");
    EXPECT_EQ(ed.OPC_UA_Server_List[0]->Var_List_R[0]->OnTimer, "N");

    // Deleting the selected server shows the one that moved into its row.
    add_server("c");
    ed.Select_Server(2);
    ed.Read_Table().set(OPC_UA_Client_Access::Col_Name, 1, "of b");
    ed.Select_Server(3);
    ed.Read_Table().set(OPC_UA_Client_Access::Col_Name, 1, "of c");
    ed.Select_Server(2);
    ui.answers = {Answer::Cancel};
    ed.Delete_Server();
    EXPECT_EQ(ed.OPC_UA_Server_List.size(), 3u);
    ui.answers = {Answer::Yes};
    ed.Delete_Server();
    ASSERT_EQ(ed.OPC_UA_Server_List.size(), 2u);
    EXPECT_EQ(ed.Read_Table().cell(OPC_UA_Client_Access::Col_Name, 1), "of c");
    EXPECT_EQ(ed.ACG_OPC_UA_Server.RowCount(), 3);

    // A row button stores the table after its action.
    ed.active = OPC_UA_Client_Access::Grid_Read;
    ed.Read_Table().Row = 1;
    ed.Row_Action([&](int g) { ed.Insert_Row(g); });
    // The inserted row, before a row in use, is a variable named by its node id; the row below stays.
    const OPC_UA_Var_List& stored = ed.OPC_UA_Server_List[1]->Var_List_R;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->DispalyName, "0");
    EXPECT_EQ(stored[1]->DispalyName, "of c");
}

TEST_F(OpcUaClientTest, AutoPosition) {
    add_server("a");
    add_server("b");
    add_server("c");
    for (const char* t : {"Int32", "Double", "Boolean"}) var(ed.OPC_UA_Server_List[0]->Var_List_R, t);
    for (const char* t : {"DateTime", "String", "Guid", "Real"}) var(ed.OPC_UA_Server_List[1]->Var_List_R, t);
    var(ed.OPC_UA_Server_List[2]->Var_List_W, "Int16");
    ed.Server_Row = 1;
    ed.Show_OPC_UA_Var_List();
    ui.answers = {Answer::No};
    ed.Auto_Position();
    ed.Server_Row = 2;
    ed.Show_OPC_UA_Var_List();
    ui.answers = {Answer::Yes};
    ed.Select_Server(1);
    ed.Auto_Position();
    auto positions = [&](const OPC_UA_Var_List& l) {
        std::vector<std::string> p;
        for (const auto& v : l) p.push_back(v->Position);
        return p;
    };
    EXPECT_EQ(positions(ed.OPC_UA_Server_List[0]->Var_List_R), (std::vector<std::string>{"0", "4", "12"}));
    EXPECT_EQ(ed.Read_Table().cell(OPC_UA_Client_Access::R_Position, 3), "12");
    ui.answers = {Answer::Yes};
    ed.Select_Server(2);
    ed.Auto_Position();
    EXPECT_EQ(positions(ed.OPC_UA_Server_List[1]->Var_List_R), (std::vector<std::string>{"13", "21", "41", "57"}));
    ui.answers = {Answer::Yes};
    ed.Select_Server(3);
    ed.Auto_Position();
    EXPECT_EQ(positions(ed.OPC_UA_Server_List[2]->Var_List_W), (std::vector<std::string>{"0"}))
        << "a neighbour without write variables starts the write variables at 0";

    // A neighbour whose file position is near the largest number: the count stays sound, and
    // the positions it gives fail the check.
    ed.OPC_UA_Server_List[1]->Var_List_R[3]->Position = "2147483647";
    ed.OPC_UA_Server_List[1]->Var_List_R[3]->VarType("String");
    var(ed.OPC_UA_Server_List[2]->Var_List_R, "Double");
    var(ed.OPC_UA_Server_List[2]->Var_List_R, "Int32");
    ed.Show_OPC_UA_Var_List();
    ui.answers = {Answer::Yes};
    ed.Auto_Position();
    const auto far = positions(ed.OPC_UA_Server_List[2]->Var_List_R);
    ASSERT_EQ(far.size(), 2u);
    EXPECT_GT(std::stoll(far[0]), 1499);
    EXPECT_EQ(std::stoll(far[1]), std::stoll(far[0]) + 8);
}

TEST_F(OpcUaClientTest, ScanAppendsReplacesOrKeeps) {
    install_stand_in();
    ui.messages.clear();
    ed.Scan_Server();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error!! Select one Server OPC UA before use the Scan operation");

    TOPC_UA_Server& s = add_server("access:1,2,0,5");
    ed.Select_Server(1);
    ed.Scan_Server();
    ASSERT_EQ(scanner.ACG_OPC_UA_Scan_Var.RowCount(), 5);
    const CellTable& t = scanner.ACG_OPC_UA_Scan_Var;
    EXPECT_EQ(t.cell(1, 1) + t.cell(2, 1) + t.cell(8, 1), "YRead");
    EXPECT_EQ(t.cell(1, 2) + t.cell(2, 2) + t.cell(8, 2), "YWrite");
    EXPECT_EQ(t.cell(1, 3) + t.cell(2, 3) + t.cell(8, 3), "YYRead/Write");
    EXPECT_EQ(t.cell(1, 4) + t.cell(2, 4) + t.cell(8, 4), "YRead/Write");
    EXPECT_EQ(t.cell(5, 1), "1000");
    EXPECT_EQ(t.cell(6, 1), "Int32");
    ASSERT_EQ(s.Var_List_R.size(), 3u) << "an empty list takes the ticked variables without a question";
    ASSERT_EQ(s.Var_List_W.size(), 2u);
    EXPECT_EQ(s.Var_List_R[0]->DispalyName, "v0");
    EXPECT_EQ(s.Var_List_R[0]->NodeID(), "1000");
    EXPECT_EQ(s.Var_List_R[0]->Position, "");
    EXPECT_EQ(ed.Read_Table().cell(OPC_UA_Client_Access::Col_Name, 3), "v3");

    // Read: No replaces; write: Cancel keeps.
    ui.answers = {Answer::No, Answer::Cancel};
    ed.Scan_Server();
    EXPECT_EQ(s.Var_List_R.size(), 3u);
    EXPECT_EQ(s.Var_List_W.size(), 2u);
    ui.answers = {Answer::Yes, Answer::Yes};
    ed.Scan_Server();
    EXPECT_EQ(s.Var_List_R.size(), 6u);
    EXPECT_EQ(s.Var_List_W.size(), 4u);

    // Nothing ticked in Write: no question about that list.
    onScanDialog = [&] {
        scanner.Set_All(OPC_UA_Scan_Server::Col_Write, false);
        return true;
    };
    ui.answers = {Answer::Yes};
    ui.messages.clear();
    ed.Scan_Server();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(s.Var_List_W.size(), 4u);

    // Cancel of the dialog adds nothing.
    onScanDialog = [] { return false; };
    ed.Scan_Server();
    EXPECT_EQ(s.Var_List_R.size(), 9u);
}

TEST_F(OpcUaClientTest, ScanReasonsAndTheListCap) {
    install_stand_in();
    add_server("fail:0");
    ed.Select_Server(1);
    ui.messages.clear();
    ed.Scan_Server();
    EXPECT_TRUE(ui.messages.empty()) << "no variables is no failure";
    ed.OPC_UA_Server_List[0]->ServerAddress = "fail:-2";
    ed.Scan_Server();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error!! The OPC UA Server refused the login");

    ed.OPC_UA_Server_List[0]->ServerAddress = "vars:1400";
    ui.messages.clear();
    ed.Scan_Server();
    EXPECT_EQ(ed.OPC_UA_Server_List[0]->Var_List_R.size(), static_cast<size_t>(OPC_UA_Max_Vars));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "26 scanned variables were not added in Read: a list holds at most 1024 variables");
}

TEST_F(OpcUaClientTest, ScanDialogWithoutLibraryOrAddress) {
    Exe_Dir = dir.path();
    scanner.Server = OPC_UA_Scan_Target{};
    scanner.Server.server_address = "opc.tcp://x";
    scanner.Show();
    ASSERT_TRUE(scanner.Scan_Pending);
    ui.messages.clear();
    scanner.Scan_Now();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error DLL not Found!!");
    EXPECT_TRUE(scanner.Waiting);
    EXPECT_TRUE(scanner.List_Var.empty());
    scanner.Set_All(OPC_UA_Scan_Server::Col_Write, true);
    EXPECT_EQ(scanner.ACG_OPC_UA_Scan_Var.cell(2, 1), "") << "Select All W with no scan result changes nothing";

    install_stand_in();
    scanner.Server.server_address = "vars:2";
    scanner.Show();
    scanner.Scan_Now();
    EXPECT_EQ(scanner.List_Var.size(), 2u);
    scanner.Server.server_address.clear();
    scanner.Show();
    EXPECT_FALSE(scanner.Scan_Pending);
    EXPECT_TRUE(scanner.List_Var.empty()) << "a server without an address starts empty";
    EXPECT_EQ(scanner.ACG_OPC_UA_Scan_Var.RowCount(), 2);
}
