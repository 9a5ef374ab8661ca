// The OPC UA windows offscreen: adding a server, scanning it through a stand-in library,
// ticking, appending, replacing and cancelling, the 1024 cap, and the server variables.
#include "editors/network/ui/UOPC_UA_Add_Server.h"
#include "editors/network/ui/UOPC_UA_Client_Access.h"
#include "editors/network/ui/UOPC_UA_Scan_Server.h"
#include "editors/network/ui/UOPC_UA_Server_Access.h"
#include "shell/ui/GridView.h"
#include "AppFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <chrono>
#include <thread>

using namespace tvk;
using namespace tvk::test;

namespace {

// onShow plays the user for windows opened by a button: it works on the form it is given and
// returns the dialog's result. Tests steer the scan dialog through inScan and scanResult, without
// replacing the hook.
struct OpcUaWindows : AppFixture {
    TFOPC_UA_Client_Access* client = nullptr;
    TFOPC_UA_Scan_Server* scan = nullptr;
    TFOPC_UA_Add_Server* server = nullptr;
    std::function<void(TFOPC_UA_Scan_Server*)> inScan;   // what the user does once the scan ended
    int scanResult = QDialog::Accepted;

    void SetUp() override {
        AppFixture::SetUp();
        start();
        std::filesystem::copy_file(Path(TVK_BUILD_DIR) / "tests" / "OPC_UA_Stand_In.so", dir / "OPC_UA_Search.so");
        std::filesystem::create_directories(dir / "conf");
        Conf_Dir = dir / "conf";
        Set_Files();
        client = forms().FOPC_UA_Client_Access;
        scan = forms().FOPC_UA_Scan_Server;
        server = forms().FOPC_UA_Add_Server;
        // The wait comes before inScan because the rows a test ticks are there only after the scan
        // has ended. Any other form gets 0, the value of QDialog::Rejected.
        onShow = [this](TVKForm* f) -> int {
            if (f == scan) {
                wait_for_scan();
                if (inScan) inScan(scan);
                return scanResult;
            }
            return 0;
        };
        client->FormShow();
    }
    // Pumps Qt events until the scan ends, so that queued results can arrive. After ten seconds it
    // returns without a failure of its own; the caller's checks then fail instead of the test
    // hanging.
    void wait_for_scan() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (scan->scanning() && std::chrono::steady_clock::now() < until) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void add_server(const std::string& address) {
        auto saved = onShow;
        // The address is captured by value, so the hook does not depend on the caller's string.
        onShow = [this, address](TVKForm* f) -> int {
            EXPECT_EQ(f, server);
            server->E_Server_Add->setText(QString::fromStdString(address));
            server->Btn_OKClick();
            return server->result();
        };
        client->Btn_Add_Server->click();
        // Without this the next scan dialog would meet the hook that expects the server dialog.
        onShow = saved;
    }
    TOPC_UA_Server& first() { return *client->core().OPC_UA_Server_List.at(0); }
};

}  // namespace

TEST_F(OpcUaWindows, AddServerScanTickAndAppend) {
    add_server("access:1,2,3");
    ASSERT_EQ(client->core().OPC_UA_Server_List.size(), 1u);
    EXPECT_EQ(first().Authorization, "Anonymous");
    EXPECT_EQ(client->ACG_OPC_UA_Server->model()->data(client->ACG_OPC_UA_Server->model()->index(0, 2)).toString(),
              "access:1,2,3");

    bool waitingShown = false;
    inScan = [&](TFOPC_UA_Scan_Server* s) {
        waitingShown = s->LWaiting->isVisible();
        // Row 0 is the header, so three variables make four rows.
        EXPECT_EQ(s->core().ACG_OPC_UA_Scan_Var.RowCount(), 4);
        s->Btn_ClearAllRead->click();
        // Set after the clearing, so row 3 is the one read tick left: the third variable, v2, as
        // names count from v0.
        s->core().ACG_OPC_UA_Scan_Var.set(OPC_UA_Scan_Server::Col_Read, 3, "Y");
    };
    client->Btn_Scan_Server->click();
    EXPECT_FALSE(waitingShown) << "the waiting label is gone once the scan has ended";
    ASSERT_EQ(first().Var_List_R.size(), 1u);
    EXPECT_EQ(first().Var_List_R[0]->DispalyName, "v2");
    EXPECT_EQ(first().Var_List_W.size(), 2u);
    // Access 1 reads, 2 writes and 3 does both, so the write list is v1, v2 and its second row is
    // v2.
    EXPECT_EQ(client->core().Write_Table().cell(OPC_UA_Client_Access::Col_Name, 2), "v2");

    // An edit in the shown table reaches the server before the next action.
    client->core().Read_Table().set(OPC_UA_Client_Access::R_Time, 1, "250");
    inScan = nullptr;
    // The answers are used in order, first for Read and then for Write. Yes appends the two
    // readable variables, 1 + 2 = 3; No replaces, so Write stays at 2 and does not grow to 4.
    ui.answers = {Answer::Yes, Answer::No};
    client->Btn_Scan_Server->click();
    EXPECT_EQ(first().Var_List_R.size(), 3u);
    EXPECT_EQ(first().Var_List_R[0]->Time, "250");
    EXPECT_EQ(first().Var_List_W.size(), 2u) << "No replaces the write list";

    // Cancel in the scan dialog changes nothing.
    scanResult = QDialog::Rejected;
    client->Btn_Scan_Server->click();
    EXPECT_EQ(first().Var_List_R.size(), 3u);
}

TEST_F(OpcUaWindows, CapOfAListAndOk) {
    add_server("vars:1100");
    client->Btn_Scan_Server->click();
    EXPECT_EQ(first().Var_List_R.size(), 825u);
    ui.messages.clear();
    ui.answers = {Answer::Yes, Answer::Cancel};
    client->Btn_Scan_Server->click();
    // The second scan brings 825 again, but only 1024 - 825 = 199 fit and 626 are left out. The
    // Cancel given to the second question does not undo the Read part.
    EXPECT_EQ(first().Var_List_R.size(), static_cast<size_t>(OPC_UA_Max_Vars));
    ASSERT_EQ(ui.messages.size(), 3u);  // the two questions asked, and what was left out
    EXPECT_EQ(ui.messages[1].text, "626 scanned variables were not added in Read: a list holds at most 1024 variables");
    // The 199th added variable. 825 of 1100 is three in four, so 198 variables use up 66 groups of
    // four and the next is v264.
    EXPECT_EQ(client->core().Read_Table().cell(OPC_UA_Client_Access::Col_Name, 1024), "v264");

    // OK needs a time and a position for every enabled read variable.
    ui.messages.clear();
    client->Btn_OK->click();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, "Error in Server Number 1 in Read Variable 1!! Time cannot be empty");
}

TEST_F(OpcUaWindows, CancelDuringTheScanEndsIt) {
    add_server("vars:3");
    scan->core().Server = OPC_UA_Scan_Target{};
    scan->core().Server.server_address = "vars:3";
    // Called directly, past the onShow hook, so nothing waits for the scan and it is still running
    // at the checks below.
    scan->FormShow();
    EXPECT_TRUE(scan->LWaiting->isVisible() || !scan->isVisible());
    EXPECT_TRUE(scan->scanning());
    EXPECT_FALSE(scan->Btn_OK->isEnabled());
    // No events are processed between this click and the checks, so Cancel must have ended the
    // scan by the time it returns.
    scan->Btn_Cancel->click();
    EXPECT_FALSE(scan->scanning());
    EXPECT_TRUE(scan->core().List_Var.empty());
}

TEST_F(OpcUaWindows, ServerDialogFollowsTheAuthorization) {
    server->core().FormType = 1;
    server->FormShow();
    EXPECT_EQ(server->height(), 308);
    server->CB_Auth->setCurrentIndex(2);
    EXPECT_EQ(server->height(), 508);
    // isVisibleTo tells whether the field would show if the dialog did, so the dialog need not be
    // on screen.
    EXPECT_FALSE(server->E_User->isVisibleTo(server));
    EXPECT_TRUE(server->RE_Certificate->isVisibleTo(server));
    server->CB_Sec_Type->setCurrentIndex(1);
    EXPECT_TRUE(server->CB_Sec_Policy->isEnabled());
    server->CB_Sec_Policy->setCurrentIndex(2);
    // Going back to the first security type must both reset the policy chosen above and lock it.
    server->CB_Sec_Type->setCurrentIndex(0);
    EXPECT_EQ(server->CB_Sec_Policy->currentIndex(), 0);
    EXPECT_FALSE(server->CB_Sec_Policy->isEnabled());
}

TEST_F(OpcUaWindows, ServerVariablesWindow) {
    auto* w = forms().FOPC_UA_Server_Access;
    w->FormShow();
    auto* model = w->grid(0)->cellModel();
    // Edited through the model, as in the grid, so that the dependent cells are filled. Model row
    // 0 is table row 1, since the model leaves out the header.
    model->setData(model->index(0, 2), "Double", Qt::EditRole);
    EXPECT_EQ(w->core().ASG().cell(OPC_UA_Server_Access::Col_Length, 1), "8");
    EXPECT_EQ(w->core().ASG().cell(OPC_UA_Server_Access::Col_RW, 1), "Read/Write");
    w->core().ASG().set(OPC_UA_Server_Access::Col_Position, 1, "1999");
    w->Btn_OKClick();
    EXPECT_TRUE(std::filesystem::exists(File_OPC_UA_Server));
}
