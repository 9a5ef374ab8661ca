#pragma once
// The SDO requests that the converter, as CANopen SDO client, sends to other nodes: up to 256
// reads and 256 writes, each naming the node, the object and its size, a time and the
// exchange-array position of every data byte.
#include "editors/can/CANopenAccess.h"

namespace tvk {

class Set_SDO_Client_Access : public SDOAccessEditor {
public:
    static constexpr int SDO_Client_Rows = 256;

    Set_SDO_Client_Access();
    std::filesystem::path File() const override;
};

}  // namespace tvk
