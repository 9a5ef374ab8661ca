#pragma once
// The SNMP manager requests: up to 512 rules, each one request (Get, Set or Trap) to an agent at
// an IP address, with version 1/2 communities or version 3 credentials, saved in SNMP_Manager.xml.
// The file holds the device's passwords and communities, so it is written readable by its owner only.
#include "shell/RowListEditor.h"

namespace tvk {

namespace snmp_manager {
// Columns of ACG_SNMP.
enum Col {
    N = 0, Enable, IP_Address, Version, Community_String, OID, Type, Mode, On_Change, On_Command, On_Timer,
    Time, Position, Number_Bytes, ConvertFrom, Cancel, User, Auth_Pass, Priv_Pass, Security_Level, Auth_Mode,
    Priv_Mode, Mnemonic, Count
};
// The characters that the device keeps for communities, users, OIDs and passwords together.
inline constexpr int Budget_Limit = 47105;
}  // namespace snmp_manager

class SNMPManagerEditor : public RowListEditor {
public:
    SNMPManagerEditor();

    void Set_Lang() override;
    bool Controllo_dati() override;
    void Set_Bounds() override;
};

}  // namespace tvk
