/*
 * Edits the known TLS certificates as a short list with tall, multi-line cells, and supplies the
 * display text that hides private keys. The constructor hands the specification to the base class
 * and then adjusts the finished table; after a load, the enable cells are brought to "Y" or "N".
 * Masking works on a copy, so the text held in the cell stays as it was pasted.
 */
#include "editors/network/UTLS_Server_Known_Cert.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

ListEditorSpec certificates_spec() {
    ListColumn enable = Check_Column(50, "Enable");
    enable.def = "Y";  // a row read without Enable is ticked
    enable.color = 0xFFD8B0;
    ListColumn certificate = Text_Column(500, "Certificate");
    certificate.color = 0xE0FAFE;
    ListColumn mnemonic = Text_Column(160, "Mnemonic");
    mnemonic.color = 0xFFFFFF;
    ListEditorSpec s;
    s.gridName = "ASG";
    s.ruleRows = TLS_Server_Known_Cert::Rules;
    s.keyCol = TLS_Server_Known_Cert::Col_Certificate;
    s.enableCol = TLS_Server_Known_Cert::Col_Enable;
    s.keyEnd = KeyEnd::Blank;
    s.root = "TLS_Server_Known_Cert";
    s.file = &File_TLS_Known_Cert;
    s.textBase = 3600;
    s.deleteText = 3621;
    s.clientWidth = 800;
    s.clientHeight = 337;
    s.columns = {Fixed_Column(40), enable, certificate, mnemonic};
    s.ownerOnly = true;
    s.stringGrid = true;
    return s;
}

}  // namespace

TLS_Server_Known_Cert::TLS_Server_Known_Cert() : RowListEditor(certificates_spec()) { Init_Table(); }

void TLS_Server_Known_Cert::Init_Table() {
    CellTable& t = table();
    t.DefaultRowHeight = Row_Height;
    ColumnSpec& cert = t.column(Col_Certificate);
    cert.multiLine = true;
    // The cell keeps its own text; this function only supplies what is drawn in its place.
    cert.shown = &Masked_Private_Key;
}

void TLS_Server_Known_Cert::Loaded(pugi::xml_node root) {
    // Only "N" unticks a row; any other Enable text ticks it.
    CellTable& t = table();
    int r = 1;
    for (pugi::xml_node n = root.first_child(); n && r < t.RowCount(); n = n.next_sibling()) {
        // Rows are paired with elements by order, so a comment or text node must not advance r.
        // The comparison is exact: "n" or an empty text becomes "Y".
        if (n.type() != pugi::node_element) continue;
        Cell& enable = t.at(Col_Enable, r++);
        enable.text = enable.text == "N" ? "N" : "Y";
    }
}

std::string Masked_Private_Key(const std::string& text) {
    static const std::string begin = "-----BEGIN ", end = "-----END ", key = "PRIVATE KEY-----";
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t b = text.find(begin, pos);
        if (b == std::string::npos) break;
        // The search starts behind the BEGIN mark, or it would find that mark's own dashes.
        const size_t head_end = text.find("-----", b + begin.size());
        if (head_end == std::string::npos) break;
        const size_t body = head_end + 5;
        // The subtraction cannot go below zero: the BEGIN mark has 11 characters and the closing
        // dashes 5, together the 16 of key. Comparing only the end of the line also catches
        // headers with a word before PRIVATE KEY.
        if (text.compare(body - key.size(), key.size(), key) != 0) {
            out.append(text, pos, body - pos);
            // Another kind of block is copied up to its BEGIN line only; its body goes along with
            // the next piece copied.
            pos = body;
            continue;
        }
        // The body runs to the END line, or to the end of the text when that line is missing.
        size_t e = text.find(end, body);
        if (e == std::string::npos) e = text.size();
        out.append(text, pos, body - pos);
        // Line ends are kept and every other character becomes one asterisk, so the masked text
        // has the same length and lines.
        for (size_t i = body; i < e; ++i) out += (text[i] == '\r' || text[i] == '\n') ? text[i] : '*';
        pos = e;
        if (e < text.size()) {
            const size_t tail = text.find("-----", e + end.size());
            const size_t stop = tail == std::string::npos ? text.size() : tail + 5;
            out.append(text, e, stop - e);
            pos = stop;
        }
    }
    // Copies what follows the last block, or the whole text if it has none; at the very end this
    // adds nothing.
    out.append(text, pos, std::string::npos);
    return out;
}

TVK_HEADLESS_CHECK(TFTLS_Server_Known_Cert, headless::Check_Editor<TLS_Server_Known_Cert>);

}  // namespace tvk
