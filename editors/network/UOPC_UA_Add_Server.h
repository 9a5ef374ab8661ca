#pragma once
// The core of the dialog in which an OPC UA server of the device's client is added or changed:
// what its controls hold, where they stand for the chosen authorization, and the check of OK.
#include <string>

namespace tvk {

struct OPC_UA_Server_Fields {
    bool Enable = true;
    std::string Address;
    int Auth = 0;         // item of CB_Auth: 0 anonymous, 1 user name and password, 2 certificate
    std::string User;
    std::string Pass;
    std::string Certificate;
    std::string Priv_Key;
    int Sec_Type = 0;     // item of CB_Sec_Type
    int Sec_Policy = 0;   // item of CB_Sec_Policy
    std::string Mnemonic;
};

// Where the controls below the authorization stand (tops of the entry controls; each label
// sits 3 pixels lower) and which credential rows are shown.
struct OPC_UA_Server_Layout {
    bool userShown = false;   // user name and password
    bool certShown = false;   // certificate and private key
    int userTop = 168, passTop = 200, certTop = 168, keyTop = 268;
    int secTypeTop = 168, secPolicyTop = 200, mnemonicTop = 232;
    int clientHeight = 308;
};

class OPC_UA_Add_Server {
public:
    static constexpr int Client_Width = 407;
    static constexpr int Mnemonic_Height = 21;
    static constexpr int Button_Panel_Height = 40;

    int FormType = 1;     // 1 add a server, 2 modify one
    OPC_UA_Server_Fields Fields;
    OPC_UA_Server_Layout Layout;
    bool Policy_Enabled = false;

    std::string Caption;
    std::string Desc;

    // The showing: caption and description by FormType (adding resets the fields), then the
    // placement of the controls and the coupling of the policy to the mode.
    void Show();
    void Change_Fields();
    void Check_Authorization();
    // The check of OK: the first failure is shown in an error box and gives false.
    bool Controlla_Dati() const;
};

}  // namespace tvk
