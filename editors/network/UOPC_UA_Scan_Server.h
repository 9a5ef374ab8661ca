#pragma once
// The core of the scan dialog: the server to browse, the variables the scan library found and
// the table in which the user ticks which of them go into the read and the write list. The scan
// itself runs on a thread of its own (OPC_UA_Scan_Job), so the window keeps painting and its
// Cancel ends the scan at once.
#include "editors/network/OPC_UA_Search_Api.h"
#include "platform/Library.h"
#include "shell/UComon.h"
#include "shell/grid/CellTable.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tvk {

// The server of a scan, with the texts the record points to (UTF-8, owned here).
struct OPC_UA_Scan_Target {
    std::string server_address, username, password, cert, priv_key;
    std::int32_t user_pass_auth_flag = 0;
    std::int32_t security_type = 0;
    std::int32_t security_policy = 0;
    // The record passed to the library; valid while this object lives unchanged.
    opcua_server_to_discover record() const;
};

// One scanned variable with copies of its texts, readable after the library is released.
struct OPC_UA_Scanned_Var {
    opcua_structure rec{};   // text pointers cleared; see record()
    std::string displayName, stringname, byteString;
    // The record with its text pointers into the copies above.
    opcua_structure record() const;
    std::string Node_Id_Text() const;
};

// Copies a record filled by the library: null pointers read as empty, the display name bounded
// (OPC_UA_Bounded_Name), a missing one replaced by the node identifier text. False, and the
// variable is left out, for identifier kinds other than 0, 3, 4, 5 and for a string or
// byte-string identifier that is no text (OPC_UA_Id_Is_Text).
bool Take_Scanned_Var(const opcua_structure& filled, OPC_UA_Scanned_Var& out);

// The scan library, loaded from an absolute path for one scan and released after it.
class OPC_UA_Search_Library {
public:
    enum class Status { Loaded, Not_Found, No_Functions };
    explicit OPC_UA_Search_Library(const Path& path);
    OPC_UA_Search_Library(const OPC_UA_Search_Library&) = delete;
    OPC_UA_Search_Library& operator=(const OPC_UA_Search_Library&) = delete;

    Status status = Status::Not_Found;
    opcua_client_begin_fn begin = nullptr;
    opcua_return_variable_fn return_variable = nullptr;
    opcua_client_cancel_fn cancel = nullptr;    // optional
    opcua_last_error_fn last_error = nullptr;   // optional
    opcua_left_out_fn left_out = nullptr;       // optional

private:
    std::unique_ptr<Library> lib_;
};

struct OPC_UA_Scan_Result {
    std::int32_t count = 0;          // as the library returned it
    std::string detail;              // the library's text for a failure
    std::vector<OPC_UA_Scanned_Var> vars;
    std::int32_t leftOut = 0;        // variables left out by the library and by Take_Scanned_Var
};

// Runs one scan on a thread of its own.
class OPC_UA_Scan_Job {
public:
    OPC_UA_Scan_Job() = default;
    ~OPC_UA_Scan_Job();
    // Loads the library and starts the scan; 0, or the text index of the failure (4630 library
    // not found, 4631 functions not found), in which case nothing runs.
    int start(const Path& library, const OPC_UA_Scan_Target& target);
    bool running() const { return thread_.joinable(); }
    bool done() const { return done_; }
    // Ends a running scan at once (the library's helper is stopped).
    void cancel();
    // Waits for the scan's end and releases the library.
    OPC_UA_Scan_Result finish();

private:
    std::unique_ptr<OPC_UA_Search_Library> lib_;
    OPC_UA_Scan_Target target_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    OPC_UA_Scan_Result result_;
};

class OPC_UA_Scan_Server {
public:
    OPC_UA_Scan_Server();

    enum Column { Col_N, Col_Read, Col_Write, Col_Name, Col_Node_Type, Col_Node_Id, Col_Data_Type, Col_NS, Col_Access };

    OPC_UA_Scan_Target Server;
    std::vector<OPC_UA_Scanned_Var> List_Var;
    CellTable ACG_OPC_UA_Scan_Var;
    bool Waiting = false;        // LWaiting shown
    bool Scan_Pending = false;   // Timer_Scan started
    OPC_UA_Scan_Job Job;

    std::string Caption, Desc, Waiting_Text;
    struct Button { std::string caption, hint; };
    Button Btn_OK, Btn_Cancel, Btn_SelectAllRead, Btn_ClearAllRead, Btn_SelectAllWrite, Btn_ClearAllWrite;

    void Set_Lang();
    // The showing: empty table; a server with an address gets a scan, any other starts empty.
    void Show();
    void Erase_Table();
    void Show_Variables_List();
    // "Y" or "N" into the Read (col 1) or Write (col 2) column of every variable row.
    void Set_All(int col, bool on);

    // The library beside the program.
    static Path Library_Path();
    // The first tick of Timer_Scan: loads the library and starts the scan job (messages [4630],
    // [4631] when it cannot).
    void Start_Scan();
    // When the job has ended: the variables into List_Var and the table, or the reason in an
    // error box; variables left out of the scan are counted in one message [4639].
    void Finish_Scan();
    // Ends a running scan (Cancel, closing the window).
    void Cancel_Scan();
    // The whole scan on the calling thread (Start_Scan, wait, Finish_Scan).
    void Scan_Now();

    // Whether row r's Read or Write cell is ticked.
    bool Ticked(int col, int r) const { return ACG_OPC_UA_Scan_Var.is_checked(col, r); }
};

// The text index of the reason of a negative count.
int OPC_UA_Scan_Reason_Text(std::int32_t count);

}  // namespace tvk
