// Writes the IODD packages of a few fixture configurations, each first accepted by the IO-Link
// slave editor's check and saved by the editor, for the independent IODD checker.
// Usage: iodd_fixtures OUT_DIR PICTURES_DIR
// Prints the path of every package written; exits non-zero when a fixture is refused or fails.
#include "core/UIOLinkSlave.h"
#include "core/UIOLinkSlaveIODD.h"
#include "platform/AtomicFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

using namespace tvk;
namespace fs = std::filesystem;

namespace {

using Editor = IOLinkSlaveEditor;

// Members left out of an initializer keep their defaults, so {"Ready", "1"} is a one-bit value
// with gradient 1, offset 0 and an empty description.
struct Pd {
    std::string name, length, gradient = "1", offset = "0", description;
};
struct Var {
    std::string index, name, access, length, gradient = "1", offset = "0", def = "0", description;
};

void add_pd(CellTable& t, int row, const Pd& p) {
    t.set(Editor::PD_Enable, row, "Y");
    t.set(Editor::PD_Name, row, p.name);
    t.set(Editor::PD_Length, row, p.length);
    t.set(Editor::PD_Gradient, row, p.gradient);
    t.set(Editor::PD_Offset, row, p.offset);
    t.set(Editor::PD_UnitCode, row, "1000");
    t.set(Editor::PD_Description, row, p.description);
}

void add_var(CellTable& t, int row, const Var& v) {
    // The texts stand in the order of the editor's columns, and the loop takes column c from
    // cells[c - 1]. That holds only while V_Enable is 1 and V_Mnemonic is 15; a column added
    // between them needs its text at the same place here.
    const std::string cells[] = {"Y", v.index, v.name, v.access, v.length, v.gradient, v.offset, "1001",
                                 v.def, "100", "0", "200", "3", v.description, "M"};
    for (int c = Editor::V_Enable; c <= Editor::V_Mnemonic; ++c) t.set(c, row, cells[c - 1]);
}

void small(Editor& e) {
    add_pd(e.ACG_ProcessData_In(), 1, {"Speed", "16", "0.5", "-10", "Motor speed"});
    add_pd(e.ACG_ProcessData_In(), 2, {"Ready", "1"});
    add_pd(e.ACG_ProcessData_Out(), 1, {"Set point", "8"});
    add_var(e.ACG_Variable(), 1, {"100", "Mode", "Read Write", "8", "1", "0", "3", "Operating mode"});
    add_var(e.ACG_Variable(), 2, {"101", "Alarm", "Read Only", "1", "1", "0", "1"});
}

void large(Editor& e) {
    // The gradient is written with a decimal comma here, while the variables below use a point.
    for (int i = 1; i <= 32; ++i) add_pd(e.ACG_ProcessData_In(), i, {"In " + std::to_string(i), "8", "0,25", "1"});
    for (int i = 1; i <= 255; ++i) add_pd(e.ACG_ProcessData_Out(), i, {"Out " + std::to_string(i), "1"});
    const char* access[] = {"Read Only", "Write Only", "Read Write"};
    for (int i = 1; i <= Editor::Rule_Rows; ++i) {
        // As 7 and 64 have no common factor, any 64 rows in a row take each length from 1 to 64
        // once: row 1 gets 8, row 9 gets 64 and row 64 gets 1.
        int length = 1 + (i * 7) % 64;
        // The step of 127 keeps the indexes distinct, starting at 187 in row 1. The default is "1"
        // just where the length is one bit, as in row 64.
        add_var(e.ACG_Variable(), i, {std::to_string(60 + i * 127), "Parameter " + std::to_string(i), access[i % 3],
                                      std::to_string(length), "2.5", std::to_string(-i), length == 1 ? "1" : "0",
                                      "Parameter number " + std::to_string(i)});
    }
}

void empty(Editor&) {}

void variables_only(Editor& e) {
    // The index is given in hexadecimal, and the default is the largest signed 32-bit number.
    add_var(e.ACG_Variable(), 1, {"0x1000", "Counter", "Read Only", "32", "1", "0", "2147483647"});
}

void process_data_only(Editor& e) {
    // The inputs add up to 13 + 4 = 17 bits and the output has 17, so neither direction ends on a
    // byte boundary.
    add_pd(e.ACG_ProcessData_In(), 1, {"Level", "13"});
    add_pd(e.ACG_ProcessData_In(), 2, {"Flag", "4"});
    add_pd(e.ACG_ProcessData_Out(), 1, {"Valve", "17"});
}

void non_ascii(Editor& e) {
    add_pd(e.ACG_ProcessData_In(), 1, {"Temperatur Wärme", "16", "1", "0", "Température °C"});
    add_pd(e.ACG_ProcessData_Out(), 1, {"温度 <&> \"q\" 'a'", "8", "1", "0", "Ω – ünïcödé ✓"});
    add_var(e.ACG_Variable(), 1, {"60", "Größe & <Maß>", "Read Write", "16", "1", "0", "7", "Описание \"x\""});
}

void decimal_gradients(Editor& e) {
    // Decimal comma and point, a negative value, an exponent, fifteen digits and zero each go
    // through both tables: row n holds the same gradient as process data and as variable 1000 + n.
    const char* gradients[] = {"0,1", "0.01", "-2,5", "0.00002", "123456789012345", "1e-3", "3,14159", "0"};
    int row = 1;
    for (const char* g : gradients) {
        add_pd(e.ACG_ProcessData_In(), row, {std::string("G ") + g, "8", g, "0"});
        add_var(e.ACG_Variable(), row, {std::to_string(1000 + row), std::string("V ") + g, "Read Only", "16", g, "-5", "0"});
        ++row;
    }
}

struct Fixture {
    const char* name;
    const char* bitrate;  // "" writes no ParGen.xml
    std::function<void(Editor&)> fill;
};

// Sets the configuration folder first, then writes the optional ParGen.xml, and only then opens
// the editor, fills it, checks it and saves it. The package is made last, from what was saved.
bool make(const Fixture& f, const fs::path& out) {
    Conf_Dir = out / "config" / f.name;
    fs::create_directories(Conf_Dir);
    Set_Files();
    if (*f.bitrate)
        write_file_atomic(File_ParGen, std::string("<Par_Gen><IOLink_Slave_Baudrate>") + f.bitrate +
                                           "</IOLink_Slave_Baudrate></Par_Gen><!--SW_VERSION = 1.000-->");
    Editor e;
    e.Show();
    f.fill(e);
    if (!e.Controllo_dati()) {
        std::fprintf(stderr, "fixture %s: refused by the editor's check\n", f.name);
        return false;
    }
    if (!e.OK()) return false;
    const fs::path folder = out / f.name;
    fs::create_directories(folder);
    // A fixed date keeps the package name the same from run to run. The path printed below is
    // built from this same date, so both must go on using one value.
    const IODD_Date date{2026, 12, 20};
    if (!Make_IODD_Package(folder, date)) {
        std::fprintf(stderr, "fixture %s: no package written\n", f.name);
        return false;
    }
    std::printf("%s\n", (folder / (IODD_Base_Name(date) + ".zip")).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR PICTURES_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    Load_Default_Texts();
    IODD_Dir = out / "IODD";
    fs::create_directories(IODD_Dir);
    // The pictures are in place before the first package is made. Overwriting lets the program run
    // again into the same folder.
    for (const char* picture : IODD_Pictures)
        fs::copy_file(fs::path(argv[2]) / picture, IODD_Dir / picture, fs::copy_options::overwrite_existing);
    const Fixture fixtures[] = {
        {"small", "COM2", small},
        {"large", "COM3", large},
        {"empty", "", empty},
        {"variables_only", "COM1", variables_only},
        {"process_data_only", " com2 ", process_data_only},
        {"non_ascii", "COM1", non_ascii},
        {"decimal_gradients", "COM2", decimal_gradients},
    };
    bool ok = true;
    // make stands left of && so that it runs for every fixture, even after one has failed.
    for (const Fixture& f : fixtures) ok = make(f, out) && ok;
    return ok ? 0 : 1;
}
