// Prints the BACnet numbers the client rules rely on, for the conformance script to compare with
// an independent BACnet library: one tab-separated line each.
//   type NAME NUMBER         an object type of the rule grids and its BACnet object type number
//   ede NUMBER NAME          an object type number the EDE import knows, and the type it becomes
//   property ITEM ID         a readable property and its BACnet property identifier
//   instance_max N           the largest object instance the check lets pass
//   property_max N           the largest proprietary property identifier the check lets pass
//   priority_max N           the largest write priority
#include "editors/fieldbus/UBACnetAccess.h"
#include "shell/ULanguage.h"

#include <iostream>
#include <string>

using namespace tvk;

namespace {

// The largest n in [lo, hi] for which ok(n) holds, ok being true up to some bound and false after.
template <class F>
long long largest(long long lo, long long hi, F ok) {
    while (lo < hi) {
        const long long mid = lo + (hi - lo + 1) / 2;
        if (ok(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

}  // namespace

int main() {
    Load_Default_Texts();
    for (const auto& t : BACnet_Object_Types()) {
        if (Check_Object_Type(t.name, 0) != t.code) return 1;
        std::cout << "type\t" << t.name << '\t' << t.number << '\n';
    }
    for (int n = 0; n < 1024; ++n)
        if (!Get_ObjType_EDE(n).empty()) std::cout << "ede\t" << n << '\t' << Get_ObjType_EDE(n) << '\n';
    for (const auto& p : BACnet_Properties()) std::cout << "property\t" << p.item << '\t' << p.id << '\n';
    std::cout << "instance_max\t" << BACnet_Max_Instance << '\n';
    std::cout << "property_max\t"
              << largest(512, 1LL << 31, [](long long n) { return Check_Property(std::to_string(n), 1, 12) == 200; })
              << '\n';
    std::cout << "priority_max\t" << BACnet_Max_Priority << '\n';
    return 0;
}
