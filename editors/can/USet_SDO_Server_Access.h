#pragma once
// The manufacturer-specific objects that the converter, as CANopen SDO server, offers to other
// nodes: up to 500 entries that a client reads and 500 that it writes, each naming the object,
// its size and the exchange-array position of every data byte.
#include "editors/can/CANopenAccess.h"

namespace tvk {

class Set_SDO_Server_Access : public SDOAccessEditor {
public:
    static constexpr int SDO_Server_Rows = 500;

    Set_SDO_Server_Access();
    std::filesystem::path File() const override;
};

}  // namespace tvk
