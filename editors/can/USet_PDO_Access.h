#pragma once
// The CANopen process data objects of the converter: up to 30 receive and 30 transmit PDOs,
// each with its COB-ID, length, the exchange-array position of every data byte and a time.
#include "editors/can/CANopenAccess.h"

namespace tvk {

class Set_PDO_Access : public CANopenAccessEditor {
public:
    static constexpr int PDO_Rows = 30;
    enum { Receive = 0, Transmit = 1 };

    Set_PDO_Access();
    std::filesystem::path File() const override;

    std::vector<std::string>& Hint_PDO_Receive() { return grids[Receive].hints; }
    std::vector<std::string>& Hint_PDO_Transmit() { return grids[Transmit].hints; }
    bool& Do_Copy_Receive_PDO() { return grids[Receive].Do_Copy; }
    bool& Do_Copy_Transmit_PDO() { return grids[Transmit].Do_Copy; }
};

}  // namespace tvk
