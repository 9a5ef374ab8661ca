// Prints every BACnet engineering unit the picker knows, one "number<TAB>name" a line, 0..236.
#include "editors/fieldbus/UBACnet_Eng_Unit.h"

#include <iostream>

int main() {
    for (int n = 0; n <= tvk::Eng_Unit_Last; ++n) std::cout << n << '\t' << tvk::Desc_Unit(n) << '\n';
    return 0;
}
