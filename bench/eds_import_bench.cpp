// Import of an EtherNet/IP connection from a generated 2 MB EDS file whose configuration
// assembly has 500 members naming 500 parameters with enumerations, beside a bare read of the
// same bytes split into lines.
//   eds_import_bench [repeats]
#include "BenchTiming.h"
#include "editors/fieldbus/TargetConfig.h"
#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "platform/AtomicFile.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace tvk;

namespace {

// Sets the number of parameters, enumerations and assembly members together. The sizes 4000 and
// 500 written into the assembly and the connection depend on it and must be changed with it.
constexpr int Members = 500;
constexpr std::size_t Target_Size = 2u * 1024u * 1024u;

// Builds the file in the order parameters, spare parameters, assembly, connection. The spare ones
// only add bulk that the import must get through, while the connection leads to the assembly,
// which names the first 500 parameters.
std::string generated_eds() {
    std::string t = "[File]\r\n        DescText = \"Benchmark device\";\r\n[Device]\r\n        VendCode = 1;\r\n"
                    "        ProdType = 12;\r\n        ProdCode = 37;\r\n        MajRev = 1;\r\n        MinRev = 2;\r\n"
                    "[Params]\r\n";
    for (int p = 1; p <= Members; ++p) {
        const std::string n = std::to_string(p);
        // Spreads the fields over commented lines, so the reader meets comments and line breaks
        // inside an entry, whereas the spare parameters below stand on one line each.
        t += "        Param" + n + " =\r\n                0,                      $ reserved\r\n"
             "                ,,                      $ link path\r\n                0x0000,                 $ descriptor\r\n"
             "                0xC6,                   $ USINT\r\n                1,                      $ size\r\n"
             "                \"Parameter " + n + "\",   $ name\r\n                \"[ms]\",                 $ units\r\n"
             "                \"Help text of parameter " + n + "\",\r\n                0,100,5;                $ limits\r\n";
        // Value 5 has an entry because it is also the last number of the limits above.
        t += "        Enum" + n + " = 0,\"Off\",1,\"Slow\",2,\"Fast\",5,\"Default\";\r\n";
    }
    // Further parameters that the assembly does not name, up to the file's size.
    for (int p = Members + 1; t.size() < Target_Size - 64 * 1024; ++p)
        t += "        Param" + std::to_string(p) + " = 0,,,0x0000,0xC6,1,\"Spare " + std::to_string(p) +
             "\",\"\",\"Not used by the configuration\",0,255,0;   $ spare\r\n";
    // 4000 is the size in bits: 500 members of 8 bits each, which makes the 500 bytes given in
    // Connection1. The text ends without a member, and the loop puts a comma before each one. The
    // 64 KiB held back by the loop above are ample for this part: its member lines take about 14
    // KB, so the file ends a little below 2 MiB.
    t += "[Assembly]\r\n        Assem100 = \"Configuration\",,4000,0x0000,,";
    for (int p = 1; p <= Members; ++p) t += ",\r\n                8,Param" + std::to_string(p);
    t += ";\r\n[Connection Manager]\r\n        Connection1 = 0x04010002,0x44640405,,2,,,3,,,,500,Assem100,"
         "\"Exclusive Owner\",\"\",\"20 04 24 96 2C 64 2C 65\";\r\n";
    return t;
}

// The medians of the processor time of a and b run by turns, which other programs on a busy
// machine disturb less than the wall clock, and both alike.
template <class A, class B>
std::pair<double, double> paired_median_cpu_ms(int repeats, A&& a, B&& b) {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500000 ns give 2000.5. Time
    // the thread spends waiting, for the disk for instance, is not counted.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> va, vb;
    for (int i = 0; i < repeats; ++i) {
        const double t0 = now();
        a();
        // One reading ends the span of a and starts that of b.
        const double t1 = now();
        b();
        va.push_back(t1 - t0);
        vb.push_back(now() - t1);
    }
    return {bench::median(std::move(va)), bench::median(std::move(vb))};
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 21;
    Load_Default_Texts();
    const auto dir = std::filesystem::temp_directory_path() / "tvk-eds-bench";
    std::filesystem::create_directories(dir);
    const auto file = dir / "bench.eds";
    const std::string text = generated_eds();
    write_file_atomic(file, text);

    std::size_t lines = 0;
    // Splits at the line feed only, so a carriage return stays at the end of its line. A last line
    // without a line feed still counts, while a line feed at the very end adds no empty line.
    const auto bare_read = [&] {
        const std::string bytes = read_file_bounded(file, enip::Max_EDS_File_Size);
        std::vector<std::string> split;
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find('\n', pos);
            if (end == std::string::npos) end = bytes.size();
            split.emplace_back(bytes, pos, end - pos);
            pos = end + 1;
        }
        // Kept outside the lambda for the report, which also gives the split a result that is
        // used.
        lines = split.size();
    };
    std::string data;
    // Takes the whole path of an import: read the file, take its first connection, decode the
    // configuration and fetch its data. Picker and target are new in each run, so nothing decoded
    // earlier shortens a later one.
    const auto import_connection = [&] {
        EDS_Picker picker;
        picker.EDS_FileName = file.string();
        picker.Read();
        // The generated file has a single connection; at throws if the reading found none, instead
        // of timing an import of nothing. The reference points into picker, which must outlive it.
        const TConnData& c = picker.List_Conn.at(0);
        TTargetConfig tc;
        // Name, size and format are set before the decoding, and the bounds are asked about after
        // it. A configuration outside them leaves data empty, which the report shows as a segment
        // of 0 characters.
        tc.FileName = picker.EDS_FileName;
        tc.Size = c.TargetConfSize;
        tc.Format = c.TargetConfFormat;
        tc.DecodeTargetConf(picker.File());
        data = tc.Within_Bounds() ? tc.GetConfigStrData() : "";
    };
    // Each on its own (the bare split then always finds its memory warm), and by turns.
    const double alone_bare = paired_median_cpu_ms(repeats, bare_read, [] {}).first;
    // The empty second task fills the other half of the pair, so only the first median is of use.
    const double alone_import = paired_median_cpu_ms(repeats, import_connection, [] {}).first;
    const auto [import, bare] = paired_median_cpu_ms(repeats, import_connection, bare_read);
    std::printf("EDS import: %zu bytes, %zu lines, %d members with enumerations (median processor time of %d)\n", text.size(), lines,
                Members, repeats);
    std::printf("  alone:    import %7.2f ms, bare read and line split %6.2f ms, ratio %.2f (aim: at most 3)\n",
                alone_import, alone_bare, alone_import / alone_bare);
    std::printf("  by turns: import %7.2f ms, bare read and line split %6.2f ms, ratio %.2f\n", import, bare, import / bare);
    std::printf("  data segment of %zu characters\n", data.size());
    // Setting TVK_KEEP to any value, even an empty one, leaves the generated file in place for a
    // look at it.
    if (!std::getenv("TVK_KEEP")) std::filesystem::remove_all(dir);
    return 0;
}
