/*
 * Supplies the TCP flavour of the shared Modbus master editor purely as data: one constant
 * specification holds the settings file, XML root, text numbers, table columns and check messages.
 * The constructor hands that specification to ModbusMasterEditor, which does the editing work from
 * it. Set_Lang then runs the base version and replaces two button captions that the specification
 * leaves without a text number. The editor adds no state of its own, so a change to a column or
 * message is made in the table, not in a method.
 */
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

// Built on the first call and kept until the program ends, so the reference handed to the base
// class stays valid however long an editor lives.
const ModbusSpec& tcp_spec() {
    // Designated initializers must follow the member order of ModbusSpec. The column widths add up
    // to 1115 in each table, 35 less than clientWidth, so a column widened by more than that
    // outgrows the client area. The numbers cannot be derived by offset: the read poll time
    // message is 2099 between 2044 and 2046, and SwapWord uses 2100 to 2103. The tables also
    // differ in columns: Index_Topic is in the read table, OnChange and OnCMD in the write table.
    static const ModbusSpec spec = {
        .root = "PROFINET_Master_to_Modbus_TCP_Master",
        .version = "SW_VERSION = 1.000",
        .file = &File_ModbusTCPM_SetAccess,
        .caption = 2000,
        .desc = 2001,
        .buttons = {2002, 2003, 2004, 2005, -1, -1},
        .buttonHints = {2063, 2064, 2065, 2066, 2067, 2068},
        .prefix = 2038,
        .deleteQuestion = 2061,
        .clientWidth = 1150,
        .topicAsIndex = true,
        .read = {.tab = 2006,
                 .columns = {{.attr = nullptr, .header = 2008, .hint = -1, .width = 40},
                             {.attr = "Enable", .header = 2009, .hint = 2069, .width = 50},
                             {.attr = "IP_Address", .header = 2010, .hint = 2070, .width = 101},
                             {.attr = "Port", .header = 2011, .hint = 2071, .width = 45},
                             {.attr = "Slave_ID", .header = 2012, .hint = 2072, .width = 55},
                             {.attr = "Type", .header = 2013, .hint = 2073, .width = 100},
                             {.attr = "Address", .header = 2014, .hint = 2074, .width = 55},
                             {.attr = "NPoint", .header = 2015, .hint = 2075, .width = 45},
                             {.attr = "PollTime", .header = 2016, .hint = 2076, .width = 60},
                             {.attr = "MaxError", .header = 2017, .hint = 2077, .width = 64},
                             {.attr = "Position", .header = 2018, .hint = 2078, .width = 60},
                             {.attr = "Bit", .header = 2019, .hint = 2079, .width = 60},
                             {.attr = "Swap", .header = 2020, .hint = 2080, .width = 40},
                             {.attr = "SwapWord", .header = 2100, .hint = 2102, .width = 80},
                             {.attr = "Index_Topic", .header = 2062, .hint = 2081, .width = 120},
                             {.attr = "Mnemonic", .header = 2021, .hint = 2082, .width = 140}},
                 .messages = {.ipAddress = 2039, .port = 2040, .slaveId = 2041, .type = 2042, .address = 2043,
                              .nPoint = 2044, .pollTime = 2099, .maxError = 2046, .position = 2047, .bit = 2048,
                              .tooMany = 2049}},
        .write = {.tab = 2007,
                  .columns = {{.attr = nullptr, .header = 2022, .hint = -1, .width = 40},
                              {.attr = "Enable", .header = 2023, .hint = 2083, .width = 50},
                              {.attr = "IP_Address", .header = 2024, .hint = 2084, .width = 101},
                              {.attr = "Port", .header = 2025, .hint = 2085, .width = 45},
                              {.attr = "Slave_ID", .header = 2026, .hint = 2086, .width = 55},
                              {.attr = "Type", .header = 2027, .hint = 2087, .width = 100},
                              {.attr = "Address", .header = 2028, .hint = 2088, .width = 55},
                              {.attr = "NPoint", .header = 2029, .hint = 2089, .width = 45},
                              {.attr = "PollTime", .header = 2030, .hint = 2090, .width = 60},
                              {.attr = "OnChange", .header = 2031, .hint = 2091, .width = 66},
                              {.attr = "OnCMD", .header = 2032, .hint = 2092, .width = 56},
                              {.attr = "MaxError", .header = 2033, .hint = 2093, .width = 62},
                              {.attr = "Position", .header = 2034, .hint = 2094, .width = 55},
                              {.attr = "Bit", .header = 2035, .hint = 2095, .width = 55},
                              {.attr = "Swap", .header = 2036, .hint = 2096, .width = 40},
                              {.attr = "SwapWord", .header = 2101, .hint = 2103, .width = 80},
                              {.attr = "Mnemonic", .header = 2037, .hint = 2097, .width = 150}},
                  .messages = {.ipAddress = 2050, .port = 2051, .slaveId = 2052, .type = 2053, .address = 2054,
                               .nPoint = 2055, .pollTime = 2056, .maxError = 2057, .position = 2058, .bit = 2059,
                               .tooMany = 2060}},
    };
    return spec;
}

}  // namespace

// Calling the function, rather than naming a global object, guarantees the specification is built
// before the base constructor receives it, even if an editor is created during static
// initialization.
Modbus_TCP_Master_Set_Access::Modbus_TCP_Master_Set_Access() : ModbusMasterEditor(tcp_spec()) {}

void Modbus_TCP_Master_Set_Access::Set_Lang() {
    // Runs first so that the two assignments below have the last word on those captions, whatever
    // the base puts there.
    ModbusMasterEditor::Set_Lang();
    // Entries 4 and 5 are the ones whose button text is -1 in the specification; their hints are
    // still the numbered texts 2067 and 2068. Reordering the buttons there means changing these
    // indexes too.
    texts.buttons[4].caption = "Copy Row";
    texts.buttons[5].caption = "Paste Row";
}

TVK_HEADLESS_CHECK(TFModbus_TCP_Master_Set_Access, headless::Check_Editor<Modbus_TCP_Master_Set_Access>);

}  // namespace tvk
