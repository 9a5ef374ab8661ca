#pragma once
// The TLS server certificates the device knows: up to ten, each with an enable flag and a
// description, kept as the text the engineer pasted; saved in TLS_Known_Cert.xml. A pasted
// private key may stand in a cell, so the file is written for its owner only and a key block is
// shown masked.
#include "shell/RowListEditor.h"

#include <string>

namespace tvk {

class TLS_Server_Known_Cert : public RowListEditor {
public:
    static constexpr int Rules = 10;
    static constexpr int Row_Height = 60;
    enum { Col_Enable = 1, Col_Certificate = 2, Col_Mnemonic = 3 };

    TLS_Server_Known_Cert();

    const std::vector<std::string>& Hint_List() const { return grids[0].hints; }
    // The grid as the window's creation builds it: columns, rows, row heights, check boxes, colours.
    void Init_Table();
    // The list has no checks: every certificate text is taken as it stands.
    bool Controllo_dati() override { return true; }

protected:
    void Loaded(pugi::xml_node root) override;
};

// What a certificate cell shows: the text with the body of every private-key block replaced by
// asterisks (its BEGIN and END lines stay, so the engineer sees what the cell holds).
std::string Masked_Private_Key(const std::string& text);

}  // namespace tvk
