/*
 * Supplies the fixed description of the Modbus serial master rules and constructs the editor from
 * it. One constant table holds the XML root and version strings, the column lists and the text and
 * message numbers of a read and a write grid. SetAccess hands this table to ModbusMasterEditor and
 * adds no behaviour here, so the columns and texts of the serial grids are changed in the table.
 */
#include "editors/fieldbus/USetAccess.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

// The table is a function-local static: it is built at the first call and lives until the program
// ends, so the returned reference stays valid after the call.
const ModbusSpec& serial_spec() {
    // Designated initialisers have to follow the member order of ModbusSpec. The same attribute
    // can sit at different positions in the two grids: counting from 0, MaxError is entry 7 for
    // reading but 9 for writing, where OnChange and OnCMD come before it. The widths of each list
    // add up to 1002, which leaves 38 of the client width of 1040 when a column is to be widened.
    // Equal columns carry separate numbers: the header of Slave_ID is 1918 for reading and 1930
    // for writing.
    static const ModbusSpec spec = {
        .root = "EtherNetIP_to_Modbus",
        .version = "SW_VERSION = 1.001",
        .file = &File_ModbusM_SetAccess,
        .caption = 1900,
        .desc = 1901,
        .buttons = {1902, 1903, 1904, 1905, 1906, 1907},
        .buttonHints = {1908, 1909, 1910, 1911, 1912, 1913},
        .prefix = 1968,
        .deleteQuestion = 1988,
        .clientWidth = 1040,
        .topicAsIndex = false,
        .read = {.tab = 1914,
                 .columns = {{.attr = nullptr, .header = 1916, .hint = -1, .width = 40},
                             {.attr = "Enable", .header = 1917, .hint = 1943, .width = 50},
                             {.attr = "Slave_ID", .header = 1918, .hint = 1944, .width = 60},
                             {.attr = "Type", .header = 1919, .hint = 1945, .width = 115},
                             {.attr = "Address", .header = 1920, .hint = 1946, .width = 60},
                             {.attr = "NPoint", .header = 1921, .hint = 1947, .width = 64},
                             {.attr = "PollTime", .header = 1922, .hint = 1948, .width = 64},
                             {.attr = "MaxError", .header = 1923, .hint = 1949, .width = 64},
                             {.attr = "Position", .header = 1924, .hint = 1950, .width = 61},
                             {.attr = "Bit", .header = 1925, .hint = 1951, .width = 64},
                             {.attr = "Swap", .header = 1926, .hint = 1952, .width = 40},
                             {.attr = "SwapWord", .header = 1990, .hint = 1992, .width = 80},
                             {.attr = "Index_Topic", .header = 1942, .hint = 1953, .width = 120},
                             {.attr = "Mnemonic", .header = 1927, .hint = 1954, .width = 120}},
                 .messages = {.slaveId = 1969, .type = 1970, .address = 1971, .nPoint = 1972, .pollTime = 1973,
                              .maxError = 1974, .position = 1975, .bit = 1976, .tooMany = 1977}},
        .write = {.tab = 1915,
                  .columns = {{.attr = nullptr, .header = 1928, .hint = -1, .width = 40},
                              {.attr = "Enable", .header = 1929, .hint = 1955, .width = 50},
                              {.attr = "Slave_ID", .header = 1930, .hint = 1956, .width = 60},
                              {.attr = "Type", .header = 1931, .hint = 1957, .width = 115},
                              {.attr = "Address", .header = 1932, .hint = 1958, .width = 60},
                              {.attr = "NPoint", .header = 1933, .hint = 1959, .width = 64},
                              {.attr = "PollTime", .header = 1934, .hint = 1960, .width = 64},
                              {.attr = "OnChange", .header = 1935, .hint = 1961, .width = 68},
                              {.attr = "OnCMD", .header = 1936, .hint = 1962, .width = 56},
                              {.attr = "MaxError", .header = 1937, .hint = 1963, .width = 64},
                              {.attr = "Position", .header = 1938, .hint = 1964, .width = 64},
                              {.attr = "Bit", .header = 1939, .hint = 1965, .width = 64},
                              {.attr = "Swap", .header = 1940, .hint = 1966, .width = 40},
                              {.attr = "SwapWord", .header = 1991, .hint = 1993, .width = 80},
                              {.attr = "Mnemonic", .header = 1941, .hint = 1967, .width = 113}},
                  .messages = {.slaveId = 1979, .type = 1980, .address = 1981, .nPoint = 1982, .pollTime = 1983,
                               .maxError = 1984, .position = 1985, .bit = 1986, .tooMany = 1987}},
    };
    return spec;
}

}  // namespace

// serial_spec() runs before the base is constructed, which works because it needs nothing from
// this object.
SetAccess::SetAccess() : ModbusMasterEditor(serial_spec()) {}

// The check goes by the name TFSetAccess, while the type it instantiates is SetAccess.
TVK_HEADLESS_CHECK(TFSetAccess, headless::Check_Editor<SetAccess>);

}  // namespace tvk
