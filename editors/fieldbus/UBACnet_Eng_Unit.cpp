/*
 * Turns BACnet engineering unit codes into names and drives a picker that selects a code by
 * category. One table gives the name of each code by its position, and a second groups the same
 * codes into categories that hold numbers only, so a name is written in one place. The picker
 * keeps two indices, one into the categories and one into the units of the chosen category.
 * Choosing a category resets the unit index, and confirming resolves both indices to a code, which
 * is stored as decimal text together with its label. Opening the picker for a cell takes over the
 * text and label but leaves both indices as they were.
 */
#include "editors/fieldbus/UBACnet_Eng_Unit.h"

#include "shell/UComon.h"

#include <iterator>

namespace tvk {

namespace {

// BACnetEngineeringUnits 0..236, as the standard spells them.
const char* const Unit_Names[] = {
    "square-meters",                            // 0
    "square-feet",
    "milliamperes",
    "amperes",
    "ohms",
    "volts",
    "kilovolts",
    "megavolts",
    "volt-amperes",
    "kilovolt-amperes",
    "megavolt-amperes",                         // 10
    "volt-amperes-reactive",
    "kilovolt-amperes-reactive",
    "megavolt-amperes-reactive",
    "degrees-phase",
    "power-factor",
    "joules",
    "kilojoules",
    "watt-hours",
    "kilowatt-hours",
    "btus",                                     // 20
    "therms",
    "ton-hours",
    "joules-per-kilogram-dry-air",
    "btus-per-pound-dry-air",
    "cycles-per-hour",
    "cycles-per-minute",
    "hertz",
    "grams-of-water-per-kilogram-dry-air",
    "percent-relative-humidity",
    "millimeters",                              // 30
    "meters",
    "inches",
    "feet",
    "watts-per-square-foot",
    "watts-per-square-meter",
    "lumens",
    "luxes",
    "foot-candles",
    "kilograms",
    "pounds-mass",                              // 40
    "tons",
    "kilograms-per-second",
    "kilograms-per-minute",
    "kilograms-per-hour",
    "pounds-mass-per-minute",
    "pounds-mass-per-hour",
    "watts",
    "kilowatts",
    "megawatts",
    "btus-per-hour",                            // 50
    "horsepower",
    "tons-refrigeration",
    "pascals",
    "kilopascals",
    "bars",
    "pounds-force-per-square-inch",
    "centimeters-of-water",
    "inches-of-water",
    "millimeters-of-mercury",
    "centimeters-of-mercury",                   // 60
    "inches-of-mercury",
    "degrees-Celsius",
    "degrees-Kelvin",
    "degrees-Fahrenheit",
    "degree-days-Celsius",
    "degree-days-Fahrenheit",
    "years",
    "months",
    "weeks",
    "days",                                     // 70
    "hours",
    "minutes",
    "seconds",
    "meters-per-second",
    "kilometers-per-hour",
    "feet-per-second",
    "feet-per-minute",
    "miles-per-hour",
    "cubic-feet",
    "cubic-meters",                             // 80
    "imperial-gallons",
    "liters",
    "us-gallons",
    "cubic-feet-per-minute",
    "cubic-meters-per-second",
    "imperial-gallons-per-minute",
    "liters-per-second",
    "liters-per-minute",
    "us-gallons-per-minute",
    "degrees-angular",                          // 90
    "degrees-Celsius-per-hour",
    "degrees-Celsius-per-minute",
    "degrees-Fahrenheit-per-hour",
    "degrees-Fahrenheit-per-minute",
    "no-units",
    "parts-per-million",
    "parts-per-billion",
    "percent",
    "percent-per-second",
    "per-minute",                               // 100
    "per-second",
    "psi-per-degree-Fahrenheit",
    "radians",
    "revolutions-per-minute",
    "currency1",
    "currency2",
    "currency3",
    "currency4",
    "currency5",
    "currency6",                                // 110
    "currency7",
    "currency8",
    "currency9",
    "currency10",
    "square-inches",
    "square-centimeters",
    "btus-per-pound",
    "centimeters",
    "pounds-mass-per-second",
    "delta-degrees-Fahrenheit",                 // 120
    "delta-degrees-Kelvin",
    "kilohms",
    "megohms",
    "millivolts",
    "kilojoules-per-kilogram",
    "megajoules",
    "joules-per-degree-Kelvin",
    "joules-per-kilogram-degree-Kelvin",
    "kilohertz",
    "megahertz",                                // 130
    "per-hour",
    "milliwatts",
    "hectopascals",
    "millibars",
    "cubic-meters-per-hour",
    "liters-per-hour",
    "kilowatt-hours-per-square-meter",
    "kilowatt-hours-per-square-foot",
    "megajoules-per-square-meter",
    "megajoules-per-square-foot",               // 140
    "watts-per-square-meter-degree-kelvin",
    "cubic-feet-per-second",
    "percent-obscuration-per-foot",
    "percent-obscuration-per-meter",
    "milliohms",
    "megawatt-hours",
    "kilo-btus",
    "mega-btus",
    "kilojoules-per-kilogram-dry-air",
    "megajoules-per-kilogram-dry-air",          // 150
    "kilojoules-per-degree-Kelvin",
    "megajoules-per-degree-Kelvin",
    "newton",
    "grams-per-second",
    "grams-per-minute",
    "tons-per-hour",
    "kilo-btus-per-hour",
    "hundredths-seconds",
    "milliseconds",
    "newton-meters",                            // 160
    "millimeters-per-second",
    "millimeters-per-minute",
    "meters-per-minute",
    "meters-per-hour",
    "cubic-meters-per-minute",
    "meters-per-second-per-second",
    "amperes-per-meter",
    "amperes-per-square-meter",
    "ampere-square-meters",
    "farads",                                   // 170
    "henrys",
    "ohm-meters",
    "siemens",
    "siemens-per-meter",
    "teslas",
    "volts-per-degree-Kelvin",
    "volts-per-meter",
    "webers",
    "candelas",
    "candelas-per-square-meter",                // 180
    "degrees-Kelvin-per-hour",
    "degrees-Kelvin-per-minute",
    "joule-seconds",
    "radians-per-second",
    "square-meters-per-Newton",
    "kilograms-per-cubic-meter",
    "newton-seconds",
    "newtons-per-meter",
    "watts-per-meter-per-degree-Kelvin",
    "micro-siemens",                            // 190
    "cubic-feet-per-hour",
    "us-gallons-per-hour",
    "kilometers",
    "micrometers",
    "grams",
    "milligrams",
    "milliliters",
    "milliliters-per-second",
    "decibels",
    "decibels-millivolt",                       // 200
    "decibels-volt",
    "millisiemens",
    "watt-hours-reactive",
    "kilowatt-hours-reactive",
    "megawatt-hours-reactive",
    "millimeters-of-water",
    "per-mille",
    "grams-per-gram",
    "kilograms-per-kilogram",
    "grams-per-kilogram",                       // 210
    "milligrams-per-gram",
    "milligrams-per-kilogram",
    "grams-per-milliliter",
    "grams-per-liter",
    "milligrams-per-liter",
    "micrograms-per-liter",
    "grams-per-cubic-meter",
    "milligrams-per-cubic-meter",
    "micrograms-per-cubic-meter",
    "nanograms-per-cubic-meter",                // 220
    "grams-per-cubic-centimeter",
    "becquerels",
    "kilobecquerels",
    "megabecquerels",
    "gray",
    "milligray",
    "microgray",
    "sieverts",
    "millisieverts",
    "microsieverts",                            // 230
    "microsieverts-per-hour",
    "decibels-a",
    "nephelometric-turbidity-unit",
    "pH",
    "grams-per-square-meter",
    "minutes-per-degree-kelvin",                // 236
};
// The code is the array position, so the entry count must match the highest code plus one. A
// dropped entry, or a forgotten comma that joins two names into one string, stops the build here.
// Two names swapped would still compile, which is what the numbers beside every tenth entry help
// to spot.
static_assert(std::size(Unit_Names) == Eng_Unit_Last + 1);

// Builds the list of the last category: 29 codes that fit none of the named groups, in display
// order, followed by the whole tail from 207 upwards. With 236 as the last code that makes 59
// units.
std::vector<int> other_units() {
    std::vector<int> u = {90,  91,  92,  93,  94,  183, 186, 137, 138, 139, 140, 95,  187, 188, 96,
                          97,  98,  143, 144, 99,  100, 101, 102, 103, 184, 104, 185, 189, 141};
    // The bound is inclusive and follows Eng_Unit_Last, so a code added at the end of the name
    // table shows up here by itself. If it is also put into a named category, it is listed twice.
    for (int n = 207; n <= Eng_Unit_Last; ++n) u.push_back(n);
    return u;
}

}  // namespace

// Both ends are tested before the cast, because a negative number turned into size_t would index
// far outside the array. For example, 62 gives "degrees-Celsius", while -1 and 237 give "unknown".
std::string Desc_Unit(int Num_Unit) {
    if (Num_Unit < 0 || Num_Unit > Eng_Unit_Last) return "unknown";
    return Unit_Names[static_cast<size_t>(Num_Unit)];
}

// The order of the categories and of the codes inside them matters, since the picker addresses
// both by position. Taken together the lists hold each code from 0 to 236 exactly once; a new code
// has to keep to that, or it cannot be picked or appears twice.
const std::vector<Eng_Unit_Category>& Eng_Unit_Categories() {
    // Built on the first call and kept until the program ends, so callers may hold references into
    // the lists between calls.
    static const std::vector<Eng_Unit_Category> categories = {
        {"Acceleration", {166}},
        {"Area", {0, 116, 1, 115}},
        {"Currency", {105, 106, 107, 108, 109, 110, 111, 112, 113, 114}},
        {"Electrical", {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4,   172, 145, 122, 123, 190, 202, 173,
                        174, 175, 5,   124, 6,   7,   8,   9,   10,  11,  12,  13,  176, 177, 14,  15,  178}},
        {"Energy", {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22}},
        {"Enthalpy", {23, 149, 150, 24, 117}},
        {"Entropy", {127, 151, 152, 128}},
        {"Force", {153}},
        {"Frequency", {25, 26, 27, 129, 130, 131}},
        {"Humidity", {28, 29}},
        {"Length", {194, 30, 118, 193, 31, 32, 33}},
        {"Light", {179, 180, 34, 35, 36, 37, 38}},
        {"Mass", {196, 195, 39, 40, 41}},
        {"Mass Flow", {154, 155, 42, 43, 44, 119, 45, 46, 156}},
        {"Power", {132, 47, 48, 49, 50, 157, 51, 52}},
        {"Pressure", {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61}},
        {"Temperature", {62, 63, 181, 182, 64, 65, 66, 120, 121}},
        {"Time", {67, 68, 69, 70, 71, 72, 73, 158, 159}},
        {"Torque", {160}},
        {"Velocity", {161, 162, 74, 163, 164, 75, 76, 77, 78}},
        {"Volume", {79, 80, 81, 197, 82, 83}},
        {"Volumetric Flow", {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192}},
        {"Other", other_units()},
    };
    return categories;
}

// The cell text is kept exactly as given, even when it is not a valid code; only the label depends
// on reading it as a number.
void BACnet_Eng_Unit_Picker::Open_For(const std::string& cellText) {
    E_Selected_EU = cellText;
    Label5 = Label_For(Str_To_Int(cellText, -1));
}

// Position k in the result belongs to position k in the category's code list, which is what lets
// Unit_Index select from either. Inside the class this method's name hides the name table, so the
// names come through Desc_Unit.
std::vector<std::string> BACnet_Eng_Unit_Picker::Unit_Names() const {
    std::vector<std::string> names;
    // An invalid Type_Index makes at() throw std::out_of_range; a negative one does too, as the
    // cast turns it into a huge value.
    for (int n : Eng_Unit_Categories().at(static_cast<size_t>(Type_Index)).units) names.push_back(Desc_Unit(n));
    return names;
}

// An index outside the list, such as -1 for no selection, keeps the previous category.
void BACnet_Eng_Unit_Picker::CB_Select_TypeSelect(int index) {
    if (index >= 0 && index < static_cast<int>(Eng_Unit_Categories().size())) Type_Index = index;
    // Reset in either case, because the old position may not exist in the new category: position
    // 20 fits Electrical with 35 units but not Area with 4. Position 0 is valid everywhere, as no
    // category is empty.
    Unit_Index = 0;
}

// Resolves the two indices to a code. With Type_Index 1 (Area) and Unit_Index 1 the code is 116,
// square-centimeters, so E_Selected_EU becomes "116".
void BACnet_Eng_Unit_Picker::Btn_Select_Eng_UnitClick() {
    const auto& units = Eng_Unit_Categories().at(static_cast<size_t>(Type_Index)).units;
    // Without a valid unit position the earlier selection and its label both stay unchanged.
    if (Unit_Index < 0 || Unit_Index >= static_cast<int>(units.size())) return;
    const int unit = units[static_cast<size_t>(Unit_Index)];
    // Text and label are set from the same code, so they agree after each confirmed choice.
    E_Selected_EU = std::to_string(unit);
    Label5 = Label_For(unit);
}

}  // namespace tvk
