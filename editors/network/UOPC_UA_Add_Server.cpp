/*
 * Holds the logic of the server dialog apart from its controls: Show sets the texts, clears the
 * fields unless a server is being modified, and derives Layout and Policy_Enabled from Fields,
 * which Controlla_Dati later checks.
 */
#include "editors/network/UOPC_UA_Add_Server.h"

#include "platform/UiServices.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

namespace tvk {

void OPC_UA_Add_Server::Show() {
    if (FormType == 2) {
        Caption = T(4502);
        Desc = T(4503);
    } else {
        Caption = T(4500);
        Desc = T(4501);
        Fields = OPC_UA_Server_Fields{};
    }
    Change_Fields();
    Check_Authorization();
}

// Everything below the credentials follows from secTypeTop: with Auth 1 it is 232, so the policy
// stands at 264, the mnemonic at 296 and the height is 296 + 21 + 15 + 40 = 372.
void OPC_UA_Add_Server::Change_Fields() {
    OPC_UA_Server_Layout l;
    switch (Fields.Auth) {
    case 1:
        l.userShown = true;
        l.secTypeTop = 232;
        break;
    case 2:
        l.certShown = true;
        l.secTypeTop = 368;
        break;
    default:
        break;
    }
    l.secPolicyTop = l.secTypeTop + 32;
    l.mnemonicTop = l.secTypeTop + 64;
    l.clientHeight = l.mnemonicTop + Mnemonic_Height + 15 + Button_Panel_Height;
    Layout = l;
}

void OPC_UA_Add_Server::Check_Authorization() {
    Policy_Enabled = Fields.Sec_Type != 0;
    // Going back to item 0 keeps an earlier choice from staying behind the disabled control.
    if (!Policy_Enabled) Fields.Sec_Policy = 0;
}

bool OPC_UA_Add_Server::Controlla_Dati() const {
    auto empty = [](const std::string& s) { return Trim(s).empty(); };
    int failed = -1;
    if (empty(Fields.Address)) failed = 4528;
    else if (Fields.Auth == 1 && empty(Fields.User)) failed = 4529;
    else if (Fields.Auth == 1 && empty(Fields.Pass)) failed = 4530;
    else if (Fields.Auth == 2 && empty(Fields.Certificate)) failed = 4531;
    else if (Fields.Auth == 2 && empty(Fields.Priv_Key)) failed = 4532;
    if (failed < 0) return true;
    show_error(T(failed));
    return false;
}

}  // namespace tvk
