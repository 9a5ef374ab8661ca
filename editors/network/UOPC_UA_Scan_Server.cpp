/*
 * Browses an OPC UA server through a library loaded at run time and turns the variables it reports
 * into rows to tick. Show only notes that a scan is due; Start_Scan hands the target to the job,
 * whose thread calls begin, fetches the records one by one and leaves copies in result_. finish
 * joins that thread, releases the library and moves the result out, and Finish_Scan then fills
 * List_Var and the table. The thread touches neither of those two, so the dialog's data needs no
 * lock; the atomic flags carry cancelling and completion between the threads.
 */
#include "editors/network/UOPC_UA_Scan_Server.h"

#include "platform/UiServices.h"
#include "shell/TextFormat.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tvk {

namespace {

// A text of the library: empty for a null pointer, at most OPC_UA_Scan_Max_Text bytes.
std::string bounded_text(const char* p) {
    if (!p) return {};
    return std::string(p, strnlen(p, OPC_UA_Scan_Max_Text));
}

// A text of a record: empty for a null pointer; one byte beyond the bound tells a longer one.
std::string record_text(const char* p) {
    if (!p) return {};
    // Cut at the bound itself, a longer identifier would look like one that just fits.
    return std::string(p, strnlen(p, OPC_UA_Scan_Max_Text + 1));
}

constexpr int Text_Left_Out = 4639;

const char* c_or_empty(const std::string& s) { return s.c_str(); }

}  // namespace

// No text is copied: the pointers lead into this object's strings, and an unset one becomes a
// pointer to an empty text, not null.
opcua_server_to_discover OPC_UA_Scan_Target::record() const {
    opcua_server_to_discover r{};
    r.server_address = c_or_empty(server_address);
    r.user_pass_auth_flag = user_pass_auth_flag;
    r.username = c_or_empty(username);
    r.password = c_or_empty(password);
    r.cert = c_or_empty(cert);
    r.priv_key = c_or_empty(priv_key);
    r.security_type = security_type;
    r.security_policy = security_policy;
    return r;
}

opcua_structure OPC_UA_Scanned_Var::record() const {
    // The pointers are made anew at each call because the strings may have moved with the object
    // since the last one; rec supplies the other fields.
    opcua_structure r = rec;
    r.stringname = stringname.c_str();
    r.byteString = byteString.c_str();
    r.displayName = displayName.c_str();
    return r;
}

std::string OPC_UA_Scanned_Var::Node_Id_Text() const {
    std::string t;
    NodeId_To_Str(record(), t);
    return t;
}

bool Take_Scanned_Var(const opcua_structure& filled, OPC_UA_Scanned_Var& out) {
    const unsigned kind = filled.identifierType;
    if (kind != 0 && kind != 3 && kind != 4 && kind != 5) return false;
    out.rec = filled;
    // The library's pointers must not outlive it, so they are dropped here and the texts are
    // copied from filled instead.
    out.rec.stringname = nullptr;
    out.rec.byteString = nullptr;
    out.rec.displayName = nullptr;
    out.stringname = kind == 3 ? record_text(filled.stringname) : std::string();
    out.byteString = kind == 5 ? record_text(filled.byteString) : std::string();
    // A refusal at this point leaves out partly filled, so the caller has to discard it.
    if (!OPC_UA_Id_Is_Text(kind == 3 ? out.stringname : out.byteString)) return false;
    out.displayName = OPC_UA_Bounded_Name(record_text(filled.displayName));
    // This has to follow the identifier copies above, since Node_Id_Text builds its text from
    // them.
    if (out.displayName.empty()) out.displayName = out.Node_Id_Text();
    return true;
}

OPC_UA_Search_Library::OPC_UA_Search_Library(const Path& path) {
    try {
        lib_ = Library::Open(path);
    } catch (const std::exception&) {
        // status still holds Not_Found and the function pointers are null, so the caller sees the
        // failure without an exception.
        return;
    }
    begin = lib_->function<opcua_client_begin_fn>("opcua_client_begin");
    return_variable = lib_->function<opcua_return_variable_fn>("opcua_return_variable");
    cancel = lib_->function<opcua_client_cancel_fn>("opcua_client_cancel");
    last_error = lib_->function<opcua_last_error_fn>("opcua_last_error");
    left_out = lib_->function<opcua_left_out_fn>("opcua_left_out");
    // Only these two are needed for a scan; the job tests each of the others for null before
    // calling it.
    status = (begin && return_variable) ? Status::Loaded : Status::No_Functions;
}

// Destroying a joinable std::thread ends the program, and the thread works on this object's
// members. Cancelling first keeps the wait in finish short.
OPC_UA_Scan_Job::~OPC_UA_Scan_Job() {
    if (running()) {
        cancel();
        finish();
    }
}

int OPC_UA_Scan_Job::start(const Path& library, const OPC_UA_Scan_Target& target) {
    // A thread that has ended stays joinable until it is joined, and assigning over it would end
    // the program. A scan still at work is waited for here, and its result is dropped.
    if (running()) finish();
    auto lib = std::make_unique<OPC_UA_Search_Library>(library);
    if (lib->status == OPC_UA_Search_Library::Status::Not_Found) return 4630;
    if (lib->status == OPC_UA_Search_Library::Status::No_Functions) return 4631;
    // The library moves into lib_ only after both checks, so a failed start leaves no thread and
    // no half-usable library behind.
    lib_ = std::move(lib);
    target_ = target;
    result_ = OPC_UA_Scan_Result{};
    done_ = false;
    // Both flags are reset before the thread exists; a leftover cancelled_ would make it throw
    // away the new scan.
    cancelled_ = false;
    thread_ = std::thread([this] {
        OPC_UA_Scan_Result r;
        r.count = lib_->begin(target_.record());
        if (r.count > 0 && !cancelled_) {
            // Only the number of records fetched is bounded; r.count keeps the library's own
            // figure.
            const std::int32_t n = r.count > OPC_UA_Scan_Max_Vars ? OPC_UA_Scan_Max_Vars : r.count;
            r.vars.reserve(static_cast<size_t>(n));
            for (std::int32_t i = 0; i < n && !cancelled_; ++i) {
                opcua_structure rec{};
                lib_->return_variable(&rec, i);
                OPC_UA_Scanned_Var v;
                if (Take_Scanned_Var(rec, v)) r.vars.push_back(std::move(v));
                else ++r.leftOut;
            }
        } else if (r.count < 0 && lib_->last_error) {
            // The text is copied here, while the library is still loaded.
            r.detail = bounded_text(lib_->last_error());
        }
        // With 2 records refused above and 3 reported by the library, leftOut becomes 5. The clamp
        // turns a negative report into 0 and bounds a huge one.
        if (r.count >= 0 && lib_->left_out) r.leftOut += std::clamp(lib_->left_out(), 0, OPC_UA_Scan_Max_Vars);
        // A cancel that arrives after the last record still wins: the variables already collected
        // are discarded.
        if (cancelled_) r = OPC_UA_Scan_Result{OPC_UA_Scan_Cancelled, {}, {}};
        result_ = std::move(r);
        // Set last, so that whoever sees done() finds result_ already stored.
        done_ = true;
    });
    return 0;
}

void OPC_UA_Scan_Job::cancel() {
    // Raised before the library is told, so the fetch loop stops even when the library offers no
    // cancel function. The thread is not joined here; that is left to finish.
    cancelled_ = true;
    if (lib_ && lib_->cancel) lib_->cancel();
}

OPC_UA_Scan_Result OPC_UA_Scan_Job::finish() {
    // A cancel that came before the library's scan began is repeated until the scan has ended.
    while (cancelled_ && thread_.joinable() && !done_) {
        if (lib_->cancel) lib_->cancel();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (thread_.joinable()) thread_.join();
    // Released only after the join, because the thread calls into the library through lib_.
    lib_.reset();
    return std::move(result_);
}

int OPC_UA_Scan_Reason_Text(std::int32_t count) {
    switch (count) {
    case OPC_UA_Scan_No_Connection: return 4632;
    case OPC_UA_Scan_Login_Refused: return 4633;
    case OPC_UA_Scan_No_Endpoint: return 4634;
    case OPC_UA_Scan_Time_Limit: return 4635;
    case OPC_UA_Scan_Scanner_Missing: return 4636;
    case OPC_UA_Scan_Untrusted_Server: return 4637;
    // Any code without a text of its own ends here. Finish_Scan filters out a cancelled scan
    // before it asks for a reason.
    default: return 4638;
    }
}

OPC_UA_Scan_Server::OPC_UA_Scan_Server() {
    auto col = [](int width, CellKind kind, bool ro) {
        ColumnSpec c;
        c.width = width;
        c.kind = kind;
        c.readOnly = ro;
        return c;
    };
    // The columns stand in the order of enum Column, and the 2 rows are the header and one blank
    // row.
    ACG_OPC_UA_Scan_Var = CellTable(2, {col(40, CellKind::Text, true), col(50, CellKind::Check, false),
                                        col(50, CellKind::Check, false), col(165, CellKind::Text, true),
                                        col(115, CellKind::Text, true), col(245, CellKind::Text, true),
                                        col(115, CellKind::Text, true), col(115, CellKind::Text, true),
                                        col(113, CellKind::Text, true)});
    ACG_OPC_UA_Scan_Var.column(Col_Access).header = "Read/Write";
    Set_Lang();
}

void OPC_UA_Scan_Server::Set_Lang() {
    Caption = T(4600);
    Desc = T(4601);
    Btn_OK = {T(4602), T(4606)};
    Btn_Cancel = {T(4603), T(4607)};
    Btn_SelectAllRead = {T(4604), T(4608)};
    Btn_ClearAllRead = {T(4605), T(4609)};
    Btn_SelectAllWrite = {T(4626), T(4628)};
    Btn_ClearAllWrite = {T(4627), T(4629)};
    const int headers[] = {4610, 4611, 4624, 4612, 4613, 4614, 4615, 4616};
    // The loop ends before Col_Access, which keeps the fixed header given in the constructor.
    for (int c = 0; c < 8; ++c) ACG_OPC_UA_Scan_Var.column(c).header = T(headers[c]);
    Waiting_Text = T(4623);
}

void OPC_UA_Scan_Server::Erase_Table() {
    ACG_OPC_UA_Scan_Var.SetRowCount(2);
    for (int c = 0; c < ACG_OPC_UA_Scan_Var.TotalColumns(); ++c) ACG_OPC_UA_Scan_Var.set(c, 1, "");
}

void OPC_UA_Scan_Server::Show() {
    Erase_Table();
    // Each showing starts empty: a server without an address shows no variables of another one.
    List_Var.clear();
    Waiting = false;
    // Nothing is loaded here; the scan waits for Start_Scan, so the dialog can appear with its
    // waiting text first.
    Scan_Pending = !Server.server_address.empty();
    if (Scan_Pending) Waiting = true;
    else Show_Variables_List();
}

void OPC_UA_Scan_Server::Show_Variables_List() {
    if (List_Var.empty()) {
        Erase_Table();
        return;
    }
    CellTable& t = ACG_OPC_UA_Scan_Var;
    t.SetRowCount(static_cast<int>(List_Var.size()) + 1);
    for (size_t i = 0; i < List_Var.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const OPC_UA_Scanned_Var& v = List_Var[i];
        const unsigned access = v.rec.accessLevel;
        t.set(Col_N, r, std::to_string(r));
        // The boxes start ticked according to the access bits: 1 ticks Read, 2 ticks Write, 3
        // ticks both. A level of 0 is treated as unknown and ticks both.
        t.set(Col_Read, r, (access == 0 || (access & 1)) ? "Y" : "");
        t.set(Col_Write, r, (access == 0 || (access & 2)) ? "Y" : "");
        t.set(Col_Name, r, v.displayName);
        std::string text;
        NodeId_Type_To_Str(v.rec.identifierType, text);
        t.set(Col_Node_Type, r, text);
        t.set(Col_Node_Id, r, v.Node_Id_Text());
        Data_Type_To_Str(v.rec.dataType, text);
        t.set(Col_Data_Type, r, text);
        t.set(Col_NS, r, std::to_string(v.rec.nameSpaceIndex));
        t.set(Col_Access, r, access == 1 ? "Read" : access == 2 ? "Write" : "Read/Write");
    }
}

void OPC_UA_Scan_Server::Set_All(int col, bool on) {
    // The blank row of an empty table stands for no variable and must not get a tick.
    if (List_Var.empty()) return;
    for (int r = 1; r < ACG_OPC_UA_Scan_Var.RowCount(); ++r) ACG_OPC_UA_Scan_Var.set(col, r, on ? "Y" : "N");
}

Path OPC_UA_Scan_Server::Library_Path() { return Exe_Dir / "OPC_UA_Search.so"; }

void OPC_UA_Scan_Server::Start_Scan() {
    // Cleared before the start, so a library that cannot be loaded does not leave the scan
    // pending.
    Scan_Pending = false;
    if (int failed = Job.start(Library_Path(), Server)) show_error(T(failed));
}

void OPC_UA_Scan_Server::Finish_Scan() {
    // Blocks until the thread has ended, so a window that must keep painting calls this only once
    // the job is done.
    OPC_UA_Scan_Result r = Job.finish();
    Waiting = false;
    if (r.count > 0) {
        // May hold fewer entries than r.count, because refused records and those beyond the bound
        // are not in it.
        List_Var = std::move(r.vars);
    } else if (r.count < 0 && r.count != OPC_UA_Scan_Cancelled) {
        std::string text = T(OPC_UA_Scan_Reason_Text(r.count));
        if (!r.detail.empty()) text += " " + r.detail;
        show_error(text);
    }
    if (r.count >= 0 && r.leftOut > 0)
        show_error(Format_Numbers(T(Text_Left_Out), {r.leftOut, static_cast<int>(OPC_UA_Scan_Max_Text)}));
    Show_Variables_List();
}

void OPC_UA_Scan_Server::Cancel_Scan() {
    if (!Job.running()) return;
    Job.cancel();
    // The returned result is dropped, so List_Var and the table stay as they were.
    Job.finish();
    Waiting = false;
}

void OPC_UA_Scan_Server::Scan_Now() {
    Start_Scan();
    // After a failed start there is no thread and so no result to collect.
    if (Job.running()) Finish_Scan();
}

}  // namespace tvk
