// The EDE import of a 50,000-object file (read, decode, split, objects and the dialog's grid)
// beside a bare read, decode and split into fields of the same bytes.
//   ede_import_bench [repeats]
#include "editors/fieldbus/UImportEDEFile.h"
#include "bench/BenchTiming.h"
#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tvk;
using tvk::bench::median_ms;

namespace {

// A usual EDE file: the header, then objects of the common types with names, descriptions and
// units, every tenth with a quoted field.
std::string ede_text(int objects) {
    std::string s = "#Engineering-Data-Exchange - B.I.G.-EU\r\nPROJECT_NAME;Bench\r\nVERSION_OF_REFERENCEFILE;1\r\n"
                    "TIMESTAMP_OF_LAST_CHANGE;2026-01-01\r\nAUTHOR_OF_LAST_CHANGE;bench\r\nVERSION_OF_LAYOUT;2\r\n"
                    "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;"
                    "optional;optional;optional;optional;optional;optional;\r\n"
                    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                    "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;"
                    "low-limit;state-text-reference;unit-code;vendor-specific-address;\r\n";
    static const int types[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 45};
    for (int i = 0; i < objects; ++i) {
        const std::string n = std::to_string(i);
        const bool quoted = i % 10 == 0;
        s += "OBJ" + n + ";1000;" + (quoted ? "\"Point; " + n + "\"" : "Point " + n) + ";" +
             std::to_string(types[i % 10]) + ";" + n + ";Description of point " + n + ";0;0;100;" +
             (i % 3 ? "N" : "Y") + ";N;;;;62;;\r\n";
    }
    return s;
}

// What any reader of the file has to do: read it, check its encoding, cut it into lines and fields.
size_t bare_split(const std::filesystem::path& file) {
    const std::string bytes = read_file_bounded(file, Max_Input_File_Size);
    const std::string text = is_utf8(bytes) ? bytes : cp1252_to_utf8(bytes);
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> fields;
        size_t f = start;
        for (size_t i = start; i <= end; ++i) {
            if (i == end || text[i] == ';') {
                fields.emplace_back(text, f, i - f);
                f = i + 1;
            }
        }
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    return rows.size();
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    Load_Default_Texts();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-ede-bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "big.csv";
    write_file_atomic(file, ede_text(EDE_Max_Objects));

    size_t shown = 0;
    const double import = median_ms(repeats, [&] {
        ImportEDEFile d;
        d.EDE_File = file.string();
        d.Load_EDE_File();
        d.Show_Data_in_Grid();
        shown = d.List_EDE_Var.size();
    });
    size_t lines = 0;
    const double bare = median_ms(repeats, [&] { lines = bare_split(file); });
    std::printf("EDE import of %zu objects (%zu lines, %.1f MB), median of %d\n", shown, lines,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6, repeats);
    std::printf("Load_EDE_File + Show_Data_in_Grid %8.2f ms\n", import);
    std::printf("bare read, decode and split       %8.2f ms\n", bare);
    std::printf("ratio %.2f (aim: at most 2)\n", import / bare);
    std::filesystem::remove_all(dir);
    return 0;
}
