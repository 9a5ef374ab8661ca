// The flag rule of check-box cells is one for what a grid shows and for what every check takes:
// a rule whose Enable cell reads "y" or " Y " is shown ticked and is checked like one that
// reads "Y".
#include "core/UIOLinkSlave.h"
#include "editors/can/UReceiveCAN.h"
#include "editors/can/UTransmitCAN.h"
#include "editors/fieldbus/UBACnetAccess.h"
#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "editors/fieldbus/US7_Protocol_Set_Access.h"
#include "editors/fieldbus/USetAccess.h"
#include "editors/network/UIEC61850_Variables.h"
#include "editors/network/USNMPManagerAccess.h"
#include "editors/network/USNMP_Trap_Access.h"
#include "support/EditorFixture.h"

#include <functional>
#include <memory>

using namespace tvk;
using namespace tvk::test;

namespace {

struct FlagRuleTest : EditorFixture {};

template <class Core>
std::function<std::unique_ptr<RuleEditor>()> make() {
    return [] { return std::make_unique<Core>(); };
}

}  // namespace

TEST(FlagRule, TrimmedUpperCasedYIsTicked) {
    for (const char* on : {"Y", "y", " y ", "\tY", "Y\r\n"}) EXPECT_TRUE(Ticked_Text(on)) << '"' << on << '"';
    for (const char* off : {"N", "n", "", " ", "YES", "Y Y", "1", "x"}) EXPECT_FALSE(Ticked_Text(off)) << '"' << off << '"';
}

// Every grid with an Enable column: a rule of nothing but its key fails its check when its Enable
// reads "Y"; read as "y", " y " or "Y " the grid shows it ticked and the check gives the same
// message; "N" skips it.
TEST_F(FlagRuleTest, EveryEditorChecksTheRulesItShowsTicked) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<RuleEditor>()> make;
    } editors[] = {
        {"Modbus serial", make<SetAccess>()},
        {"Modbus TCP", make<Modbus_TCP_Master_Set_Access>()},
        {"S7", make<S7_Protocol_Set_Access>()},
        {"BACnet client", make<BACnetAccessEditor>()},
        {"EtherNet/IP scanner", make<EtherNetIP_Master_Access>()},
        {"SNMP manager", make<SNMPManagerEditor>()},
        {"SNMP agent", make<SNMPTrapEditor>()},
        {"IEC 61850 variables", make<IEC61850_Variables>()},
        {"CAN receive", make<ReceiveCAN_Editor>()},
        {"CAN send", make<TransmitCAN_Editor>()},
        {"IO-Link slave", make<IOLinkSlaveEditor>()},
    };
    for (const auto& e : editors) {
        std::unique_ptr<RuleEditor> ed = e.make();
        ed->Set_Lang();
        int grids = 0;
        for (size_t g = 0; g < ed->grids.size(); ++g) {
            const GridDef& grid = ed->grids[g];
            if (grid.enableCol < 1 || grid.keyCol < 1) continue;
            ++grids;
            SCOPED_TRACE(std::string(e.name) + ", " + grid.name);
            // The first message of the check with row 1 holding the key and this Enable text.
            auto check = [&](const std::string& enable) {
                ed->Show();
                CellTable& t = ed->grids[g].table;
                t.set(grid.keyCol, 1, "1");
                t.set(grid.enableCol, 1, enable);
                EXPECT_EQ(t.is_checked(grid.enableCol, 1), Ticked_Text(enable)) << '"' << enable << '"';
                ui.messages.clear();
                const bool ok = ed->Controllo_dati();
                EXPECT_EQ(ok, ui.messages.empty());
                return ok ? std::string() : ui.last();
            };
            const std::string ticked = check("Y");
            EXPECT_FALSE(ticked.empty()) << "an enabled rule of a key alone is refused";
            for (const char* same : {"y", " y ", "Y "}) EXPECT_EQ(check(same), ticked) << '"' << same << '"';
            EXPECT_EQ(check("N"), "");
        }
        EXPECT_GT(grids, 0) << e.name;
    }
}
