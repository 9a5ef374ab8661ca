/*
 * Edits the list of SNMP requests as one grid built from a column specification, and checks it
 * before it is accepted. The order of the columns in the specification, the column enum and the
 * header and hint lists must agree, because cells are read by enum value and texts are handed over
 * by position. The check walks the enabled rows twice: first for the fields of each row while
 * adding up the text they use, then for two rows that make the same request. Its first failure
 * ends it with a message.
 */
#include "editors/network/USNMPManagerAccess.h"

#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/OpcUaSnmpConverters.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <unordered_map>

namespace tvk {

using namespace snmp_manager;

namespace {

// Text indices of the window.
enum Txt {
    // Several groups are reached by adding an offset, so their numbers must stay consecutive:
    // header 5108 plus column 13 gives 5121 for Number_Bytes, just before T_Header_Mnemonic, and
    // the OID messages fill 5139 to 5144.
    T_Caption = 5100, T_Desc = 5101, T_Btn_OK = 5102, T_Header_N = 5108, T_Header_Mnemonic = 5122,
    T_Hint_Enable = 5123, T_Hint_Mnemonic = 5136, T_Error_Row = 5137, T_Bad_IP = 5138, T_OID_First = 5139,
    T_Bad_Time = 5145, T_Bad_NumBytes = 5146, T_Delete = 5147, T_Btn_Hint_OK = 5148, T_Header_Conversion = 5154,
    T_Hint_Conversion = 5155, T_No_Conversion = 5156, T_Header_Cancel = 5160, T_Hint_Cancel = 5161,
    T_Header_User = 5162, T_Hint_User = 5168, T_No_Security_Level = 5183, T_No_Auth_Mode = 5184,
    T_No_Priv_Mode = 5185, T_Rows = 5186, T_And = 5187, T_Same_Request = 5188, T_Budget = 5189
};

ListColumn Check_Column_Default(int width, std::string attr, std::string def) {
    ListColumn c = Check_Column(width, std::move(attr));
    c.def = std::move(def);
    return c;
}

ListEditorSpec manager_spec() {
    ListEditorSpec s;
    s.gridName = "ACG_SNMP";
    s.ruleRows = 512;
    s.keyCol = IP_Address;
    s.enableCol = Enable;
    s.keyEnd = KeyEnd::Blank;
    s.root = "SNMP_Agent_Access";
    s.file = &File_SNMP_Manager;
    s.textBase = T_Caption;
    s.deleteText = T_Delete;
    s.clientWidth = 1230;
    s.clientHeight = 337;
    s.ownerOnly = true;
    // One entry per value of Col, in the same order; a column added here without its enum value
    // shifts the cells that the check reads.
    s.columns = {Fixed_Column(40),
                 Check_Column_Default(50, "Enable", "Y"),
                 Text_Column(90, "IP_Address"),
                 Combo_Column(60, "Version", Make_Items({"1", "2", "3"})),
                 Edit_Combo_Column(106, "Community_String", Make_Items({"Kestra", "Morvane"})),
                 Text_Column(100, "OID"),
                 Combo_Column(65, "Type", Make_Items({"String", "Int"})),
                 Combo_Column(65, "Mode", Make_Items({"Get", "Set", "Trap"})),
                 Check_Column(75, "On_Change"),
                 Check_Column(50, "On_Command"),
                 Check_Column(65, "On_Timer"),
                 Text_Column(65, "Time"),
                 Combo_Column(75, "Position", Position_Range_Items(0, 1439)),
                 Text_Column(75, "Number_Bytes"),
                 Combo_Column(95, "ConvertFrom", Make_Items({"None", "Float", "Float * 10", "Float * 100"})),
                 Check_Column(50, "Cancel"),
                 Text_Column(70, "User"),
                 Text_Column(70, "Auth_Pass"),
                 Text_Column(70, "Priv_Pass"),
                 Combo_Column(100, "Security_Level", Make_Items({"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"})),
                 Combo_Column(75, "Auth_Mode", Make_Items({"MD5", "SHA"})),
                 Combo_Column(75, "Priv_Mode", Make_Items({"DES", "AES"})),
                 Text_Column(80, "Mnemonic")};
    // A row read without ConvertFrom gets "None", which satisfies the check's demand for a
    // non-blank conversion.
    s.columns[ConvertFrom].def = "None";
    return s;
}

// Characters of a non-empty text, plus one for its end.
int counted(const std::string& text) { return text.empty() ? 0 : static_cast<int>(text.size()) + 1; }

}  // namespace

SNMPManagerEditor::SNMPManagerEditor() : RowListEditor(manager_spec()) {
    table().column(Auth_Pass).masked = true;
    table().column(Priv_Pass).masked = true;
}

void SNMPManagerEditor::Set_Bounds() { table().column(Position).items = Position_Range_Items(0, 1439); }

void SNMPManagerEditor::Set_Lang() {
    set_standard_texts(T_Caption, T_Desc, T_Btn_OK, T_Btn_Hint_OK);
    // Headers cover all 23 columns from N on, hints only 22, because they start at Enable. The
    // pushes follow column order although the text numbers of ConvertFrom, Cancel and the version
    // 3 columns lie elsewhere.
    std::vector<int> headers, hints;
    for (int c = N; c <= Number_Bytes; ++c) headers.push_back(T_Header_N + c);
    headers.push_back(T_Header_Conversion);
    headers.push_back(T_Header_Cancel);
    for (int c = User; c <= Priv_Mode; ++c) headers.push_back(T_Header_User + (c - User));
    headers.push_back(T_Header_Mnemonic);
    for (int c = Enable; c <= Number_Bytes; ++c) hints.push_back(T_Hint_Enable + (c - Enable));
    hints.push_back(T_Hint_Conversion);
    hints.push_back(T_Hint_Cancel);
    for (int c = User; c <= Priv_Mode; ++c) hints.push_back(T_Hint_User + (c - User));
    hints.push_back(T_Hint_Mnemonic);
    set_headers(0, headers, hints);
}

bool SNMPManagerEditor::Controllo_dati() {
    const CellTable& t = table();
    const int end = List_End();
    auto error = [&](int r, int msg) { return row_error(T(T_Error_Row), r, T(msg)); };
    // The count starts at 1 and must stay below Budget_Limit, so the texts may cost at most 47103
    // together. Disabled rows add nothing.
    long long budget = 1;
    for (int r = 1; r < end; ++r) {
        if (!t.is_checked(Enable, r)) continue;
        std::uint8_t b[4];
        if (Err_IP_To_Bytes(t.cell(IP_Address, r), b[0], b[1], b[2], b[3])) return error(r, T_Bad_IP);
        const std::string& oid = t.cell(OID, r);
        // An empty OID is no object at all: refused with the text of a character that is not allowed.
        const int code = oid.empty() ? 2 : Err_Check_OID(oid);
        // Codes count from 1, so code 1 selects T_OID_First itself and the empty OID's code 2
        // selects 5140.
        if (code != 0) return error(r, T_OID_First + code - 1);
        budget += counted(oid);
        // Time matters only for a timed request; otherwise the cell may hold anything. A text that
        // is no number becomes -1 and fails the lower limit.
        if (t.is_checked(On_Timer, r)) {
            const int time = Str_To_Int(t.cell(Time, r), -1);
            if (time < 1 || time > 100000000) return error(r, T_Bad_Time);
        }
        // Zero is accepted here, unlike for Time; only an unreadable, negative or larger than 1024
        // count is refused.
        const int bytes = Str_To_Int(t.cell(Number_Bytes, r), -1);
        if (bytes < 0 || bytes > 1024) return error(r, T_Bad_NumBytes);
        if (Trim(t.cell(ConvertFrom, r)).empty()) return error(r, T_No_Conversion);
        // Just the credentials that the version uses are counted: user and passwords for 3, the
        // community for the others. A community left over in a version 3 row costs nothing.
        if (Str_To_Int(t.cell(Version, r), -1) == 3) {
            budget += counted(t.cell(User, r));
            const int level = Conv_Security_Level(t.cell(Security_Level, r));
            // This test must come before the bit tests: -1 has all its bits set and would pass for
            // a level with both authentication and privacy.
            if (level == -1) return error(r, T_No_Security_Level);
            if (level & 1) {
                budget += counted(t.cell(Auth_Pass, r));
                if (Trim(t.cell(Auth_Mode, r)).empty()) return error(r, T_No_Auth_Mode);
            }
            if (level & 2) {
                budget += counted(t.cell(Priv_Pass, r));
                if (Trim(t.cell(Priv_Mode, r)).empty()) return error(r, T_No_Priv_Mode);
            }
        } else {
            budget += counted(t.cell(Community_String, r));
        }
    }
    // The first pair in the order of its first row, then of its second: per request, the row that
    // first names it and the next row that names it again.
    struct Pair {
        int first = 0, second = 0;
    };
    std::unordered_map<std::string, Pair> requests;
    requests.reserve(static_cast<size_t>(end));
    int c = 0, d = 0;
    for (int r = 1; r < end; ++r) {
        if (!t.is_checked(Enable, r)) continue;
        // Address, version and OID are trimmed, so stray spaces do not hide a repeat, and joined
        // by line ends, so that the end of one part cannot run into the next. Mode and Type are
        // left out: a Get and a Set of the same object count as the same request.
        std::string key = Trim(t.cell(IP_Address, r));
        key += '\n';
        key += Trim(t.cell(Version, r));
        key += '\n';
        key += Trim(t.cell(OID, r));
        Pair& p = requests[key];
        // Rows start at 1, so 0 means that no row is noted yet. A third row with the same key
        // changes nothing.
        if (p.first == 0) p.first = r;
        else if (p.second == 0) {
            p.second = r;
            // With key A in rows 2 and 5 and key B in rows 3 and 4, row 4 first gives the pair 3
            // and 4; row 5 then replaces it by 2 and 5, since A began earlier.
            if (c == 0 || p.first < c) c = p.first, d = r;
        }
    }
    if (c != 0) return fail(T(T_Rows) + std::to_string(c) + T(T_And) + std::to_string(d) + T(T_Same_Request));
    if (budget >= Budget_Limit) return fail(T(T_Budget));
    return true;
}

TVK_HEADLESS_CHECK(TFSNMPManagerAccess, headless::Check_Editor<SNMPManagerEditor>);

}  // namespace tvk
