// The known TLS certificates: the text kept as it stands (line breaks and blanks), the Enable
// boxes, a file with more certificates than the list, owner-only files and a masked private key.
#include "editors/network/UTLS_Server_Known_Cert.h"
#include "shell/grid/RowHelpers.h"
#include "support/EditorFixture.h"
#include "support/WellFormed.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace tvk;
using namespace tvk::test;

namespace {

struct TLSKnownCertTest : EditorFixture {
    TLS_Server_Known_Cert ed;
    void SetUp() override {
        EditorFixture::SetUp();
        ed.Set_Lang();
    }
    enum { E = TLS_Server_Known_Cert::Col_Enable, C = TLS_Server_Known_Cert::Col_Certificate, M = TLS_Server_Known_Cert::Col_Mnemonic };
    // A self-signed certificate made by openssl, with LF line ends.
    std::string make_pem() {
        const auto key = dir / "key.pem", cert = dir / "cert.pem";
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=broker.test -keyout '" +
                                key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return read_file(cert);
    }
    // The Certificate of row n as an outside reader gets it from the saved file, checked by openssl.
    int openssl_accepts_saved(int n) {
        const auto out = dir / "read_back.pem";
        const std::string cmd = "xmllint --xpath 'string(/TLS_Server_Known_Cert/row[" + std::to_string(n) +
                                "]/@Certificate)' '" + File_TLS_Known_Cert.string() + "' > '" + out.string() +
                                "' && openssl x509 -noout -in '" + out.string() + "' 2>/dev/null";
        return std::system(cmd.c_str());
    }
    static std::string crlf(const std::string& lf) {
        std::string s;
        for (char c : lf) {
            if (c == '\n') s += '\r';
            s += c;
        }
        return s;
    }
};

mode_t mode_of(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

}  // namespace

TEST_F(TLSKnownCertTest, PemSurvivesTheSaveWithEitherLineEnd) {
    const std::string pem = make_pem();
    ASSERT_NE(pem.find("BEGIN CERTIFICATE"), std::string::npos);
    ed.Show();
    CellTable& t = ed.table();
    t.set(C, 1, pem);
    t.set(C, 2, crlf(pem));
    t.set(M, 2, "broker \"A\" & <B>");
    ASSERT_TRUE(ed.OK());
    expect_well_formed(File_TLS_Known_Cert);
    EXPECT_EQ(openssl_accepts_saved(1), 0);
    EXPECT_EQ(openssl_accepts_saved(2), 0);
    // A flattened PEM is refused by the same road, so the test sees what it claims.
    t.set(C, 1, "-----BEGIN CERTIFICATE----- MIIB -----END CERTIFICATE-----");
    ASSERT_TRUE(ed.OK());
    EXPECT_NE(openssl_accepts_saved(1), 0);
    // Read back byte for byte.
    t.set(C, 1, pem);
    ASSERT_TRUE(ed.OK());
    ed.Show();
    EXPECT_EQ(ed.table().cell(C, 1), pem);
    EXPECT_EQ(ed.table().cell(C, 2), crlf(pem));
    EXPECT_EQ(ed.table().cell(M, 2), "broker \"A\" & <B>");
}

TEST_F(TLSKnownCertTest, EnableBoxesReadAndWritten) {
    const std::string fixture =
        "<TLS_Server_Known_Cert><row Enable=\"N\" Certificate=\"  cert one  \" Mnemonic=\"off\"/>"
        "<row Enable=\"Y\" Certificate=\"two&#13;&#10;lines\" Mnemonic=\"\"/></TLS_Server_Known_Cert>"
        "<!--SW_VERSION = 1.000-->";
    expect_round_trip(ed, fixture, ui);
    EXPECT_FALSE(ed.table().is_checked(E, 1));
    EXPECT_EQ(ed.table().cell(C, 1), "  cert one  ");

    // Only "N" unticks; a missing or any other Enable ticks. The root may have any name.
    dir.write("TLS_Known_Cert.xml", "<X><row Certificate=\"a\"/><row Enable=\"n\" Certificate=\"b\"/>"
                                    "<row Enable=\"\" Certificate=\"c\"/><row Enable=\"N\"/></X>");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    const CellTable& t = ed.table();
    EXPECT_TRUE(t.is_checked(E, 1));
    EXPECT_TRUE(t.is_checked(E, 2));
    EXPECT_TRUE(t.is_checked(E, 3));
    EXPECT_FALSE(t.is_checked(E, 4));
    EXPECT_TRUE(t.is_checked(E, 5));   // a reset row
    EXPECT_EQ(t.cell(M, 1), "");
    // Row 4 has no certificate: the list ends there, and row 5 is not saved.
    ed.table().set(C, 5, "lost");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_TLS_Known_Cert),
              "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"a\" Mnemonic=\"\"/>"
              "<row Enable=\"Y\" Certificate=\"b\" Mnemonic=\"\"/><row Enable=\"Y\" Certificate=\"c\" Mnemonic=\"\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->");
}

TEST_F(TLSKnownCertTest, DeleteAndInsertLeaveTheBoxTicked) {
    ed.Show();
    CellTable& t = ed.table();
    for (int r = 1; r <= 10; ++r) t.set(C, r, "cert " + std::to_string(r));
    t.at(E, 10).checked = false;
    t.Row = 3;
    ui.answers.push_back(Answer::Yes);
    ed.Delete_Row(0);
    EXPECT_EQ(ui.last(), "Are you sure to delete the Row number 3");
    EXPECT_EQ(t.cell(C, 3), "cert 4");
    EXPECT_FALSE(t.is_checked(E, 9));
    EXPECT_TRUE(t.is_checked(E, 10));
    EXPECT_EQ(t.cell(C, 10), "");
    t.Row = 2;
    ASSERT_TRUE(ed.Insert_Row(0));
    EXPECT_TRUE(t.is_checked(E, 2));
    EXPECT_EQ(t.cell(C, 2), "");
    EXPECT_EQ(t.cell(C, 3), "cert 2");
}

TEST_F(TLSKnownCertTest, ElevenCertificatesKeepACopyAndTheFileIsTheOwnersOnly) {
    std::string xml = "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= 11; ++i) xml += "<row Enable=\"Y\" Certificate=\"c" + std::to_string(i) + "\" Mnemonic=\"\"/>";
    xml += "</TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->";
    dir.write("TLS_Known_Cert.xml", xml);
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.last().find("not shown"), std::string::npos) << ui.last();
    EXPECT_EQ(ui.last().find("c11"), std::string::npos);   // no certificate text in a message
    EXPECT_EQ(ed.table().cell(C, 10), "c10");
    ASSERT_TRUE(ed.OK());
    std::filesystem::path bak = File_TLS_Known_Cert;
    bak += ".bak";
    EXPECT_EQ(read_file(bak), xml);
    EXPECT_EQ(read_file(File_TLS_Known_Cert).find("c11"), std::string::npos);
    EXPECT_EQ(mode_of(File_TLS_Known_Cert), 0600u);
    EXPECT_EQ(mode_of(bak), 0600u);
}

TEST_F(TLSKnownCertTest, GridAsBuiltAndPrivateKeyShownMasked) {
    const CellTable& t = ed.table();
    EXPECT_EQ(t.RowCount(), 11);
    EXPECT_EQ(t.TotalColumns(), 4);
    EXPECT_EQ(t.DefaultRowHeight, 60);
    EXPECT_EQ(t.at(E, 1).color, 0xFFD8B0u);
    EXPECT_EQ(t.at(C, 10).color, 0xE0FAFEu);
    EXPECT_TRUE(t.at(E, 5).hasCheck);
    EXPECT_EQ(t.column(C).header, "Certificate");
    EXPECT_EQ(ed.Hint_List().at(1), "Insert the TLS Certificate");
    ASSERT_TRUE(t.column(C).shown);

    const std::string cert = "-----BEGIN CERTIFICATE-----\r\nMIIBcert\r\n-----END CERTIFICATE-----\r\n";
    const std::string key = "-----BEGIN RSA PRIVATE KEY-----\r\nMIIEsecret\r\n-----END RSA PRIVATE KEY-----";
    EXPECT_EQ(Masked_Private_Key(cert), cert);
    EXPECT_EQ(Masked_Private_Key(cert + key),
              cert + "-----BEGIN RSA PRIVATE KEY-----\r\n**********\r\n-----END RSA PRIVATE KEY-----");
    EXPECT_EQ(Masked_Private_Key("-----BEGIN PRIVATE KEY-----\nMIIE cut off"), "-----BEGIN PRIVATE KEY-----\n************");
    EXPECT_EQ(Masked_Private_Key("-----BEGIN "), "-----BEGIN ");
    // What the cell holds is kept as entered.
    ed.Show();
    ed.table().set(C, 1, key);
    ASSERT_TRUE(ed.OK());
    ed.Show();
    EXPECT_EQ(ed.table().cell(C, 1), key);
}
