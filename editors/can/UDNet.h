#pragma once
// The DeviceNet slave list: up to 64 slaves of the device's DeviceNet master, each with its
// node address, its numbers of input and output bytes and a description, saved in DNETM_Net.xml.
// The offsets window matches its per-slave data to these rows by position.
#include "shell/RowListEditor.h"

namespace tvk {

inline constexpr int DNet_Max_Slaves = 64;
inline constexpr int DNet_Max_ID = 63;
inline constexpr int DNet_Max_Bytes = 65535;
// The bytes of the exchange array in each direction: a slave cannot have more bytes of one
// direction than it can place there (the offsets window gives each byte a position or None).
inline constexpr int DNet_Exchange_Bytes = 1440;

class DNetEditor : public RowListEditor {
public:
    DNetEditor();

    // The hints of columns 1-4.
    const std::vector<std::string>& Hint_DeviceNet() const { return grids[0].hints; }

    bool Controllo_dati() override;
};

}  // namespace tvk
