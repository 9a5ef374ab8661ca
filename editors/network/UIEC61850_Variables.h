#pragma once
// The variables the device's own IEC 61850 server offers: name, type, length, read-only flag,
// where the value lies in the exchange array (byte and, for single bits, the bit), conversion,
// multiplication factor and byte or word swap; saved in IEC61850_Variables.xml.
#include "shell/RowListEditor.h"

namespace tvk {

class IEC61850_Variables : public RowListEditor {
public:
    static constexpr int Rules = 50;

    // Size of the exchange array for positions (set at every showing).
    int NByte_IN = 1438;

    IEC61850_Variables();

    const std::vector<std::string>& Hint_List() const { return grids[0].hints; }

    void Set_Lang() override;
    void Set_Bounds() override { NByte_IN = 1438; }
    bool Controllo_dati() override;

    // Real column of the attribute (-1: none).
    int Col(int g, const char* attr) const;

private:
    bool check_rule(int r, char separator);
};

}  // namespace tvk
