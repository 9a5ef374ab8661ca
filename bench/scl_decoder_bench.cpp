// The SCL decoder on a generated substation file of about 50 MB (2000 IEDs, 3000 templates; the
// first IED with 10 logical devices of 50 nodes and 20 data sets of 30 members), beside a bare
// pugixml load of the same file: time of each and the decoder's peak memory. Then shapes of very
// long lists at two sizes, whose times show that decoding stays linear, and files made to take
// much memory: a few KB of types that fan out (each of 40 structures holding two members of the
// next) and a file of millions of empty elements, each with its time and peak memory.
//   scl_decoder_bench [repeats]
#include "bench/BenchTiming.h"
#include "editors/network/USCL_Decoder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tvk;
using tvk::bench::median_ms;

namespace {

constexpr int Templates_Per_Kind = 1000;   // LNodeType, DOType and DAType: 3000 templates
constexpr int IEDs = 2000;
constexpr int First_LDs = 10, First_LNs = 50, DataSets = 20, Members = 30;
constexpr int Other_LDs = 5, Other_LNs = 52;
const char* const Classes[] = {"MMXU", "GGIO", "XCBR", "CSWI", "PTOC", "MMTR", "XSWI", "PDIS"};

std::string ln_line(const char* indent, int i, int t) {
    const char* cls = Classes[i % 8];
    return std::string(indent) + "<LN lnClass=\"" + cls + "\" inst=\"" + std::to_string(i / 8 + 1) + "\" lnType=\"LNT_" +
           std::to_string(t % Templates_Per_Kind) + "\" prefix=\"" + (i % 5 == 0 ? "Q1" : "") +
           "\" desc=\"Logical node number " + std::to_string(i) + "\"/>\n";
}

void write_first_ied(std::FILE* f) {
    std::fputs("  <IED name=\"IED0000\" manufacturer=\"Bench\">\n    <AccessPoint name=\"AP1\">\n      <Server>\n", f);
    for (int l = 0; l < First_LDs; ++l) {
        std::fprintf(f, "        <LDevice inst=\"LD%d\">\n          <LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LNT_0\">\n", l);
        if (l == 0) {
            for (int s = 0; s < DataSets; ++s) {
                std::fprintf(f, "            <DataSet name=\"DS%d\">\n", s);
                for (int m = 0; m < Members; ++m) {
                    const int ld = (s + m) % First_LDs, ln = (s * Members + m) % First_LNs;
                    const char* cls = Classes[ln % 8];
                    const char* prefix = ln % 5 == 0 ? "Q1" : "";
                    const char* da = m % 3 == 0 ? " daName=\"mag.f\"" : m % 3 == 1 ? " daName=\"stVal\"" : "";
                    std::fprintf(f, "              <FCDA ldInst=\"LD%d\" prefix=\"%s\" lnClass=\"%s\" lnInst=\"%d\" doName=\"Do%d\"%s fc=\"%s\"/>\n",
                                 ld, prefix, cls, ln / 8 + 1, m % 8, da, m % 3 == 1 ? "ST" : "MX");
                }
                std::fputs("            </DataSet>\n", f);
                std::fprintf(f, "            <GSEControl name=\"gcb%d\" datSet=\"DS%d\" appID=\"APP%d\"/>\n", s, s, s);
            }
        }
        std::fputs("          </LN0>\n", f);
        for (int n = 0; n < First_LNs; ++n) std::fputs(ln_line("          ", n, l * First_LNs + n).c_str(), f);
        std::fputs("        </LDevice>\n", f);
    }
    std::fputs("      </Server>\n    </AccessPoint>\n  </IED>\n", f);
}

void write_other_ied(std::FILE* f, int i) {
    std::fprintf(f, "  <IED name=\"IED%04d\" manufacturer=\"Bench\">\n    <AccessPoint name=\"AP1\">\n      <Server>\n", i);
    for (int l = 0; l < Other_LDs; ++l) {
        std::fprintf(f, "        <LDevice inst=\"LD%d\">\n          <LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LNT_0\"/>\n", l);
        for (int n = 0; n < Other_LNs; ++n) std::fputs(ln_line("          ", n, i * 7 + n).c_str(), f);
        std::fputs("        </LDevice>\n", f);
    }
    std::fputs("      </Server>\n    </AccessPoint>\n  </IED>\n", f);
}

void write_templates(std::FILE* f) {
    std::fputs("  <DataTypeTemplates>\n", f);
    for (int j = 0; j < Templates_Per_Kind; ++j) {
        std::fprintf(f, "    <LNodeType id=\"LNT_%d\" lnClass=\"%s\">\n", j, Classes[j % 8]);
        for (int k = 0; k < 8; ++k) std::fprintf(f, "      <DO name=\"Do%d\" type=\"DOT_%d\"/>\n", k, (j * 8 + k) % Templates_Per_Kind);
        std::fputs("    </LNodeType>\n", f);
    }
    for (int j = 0; j < Templates_Per_Kind; ++j)
        std::fprintf(f,
                     "    <DOType id=\"DOT_%d\" cdc=\"MV\">\n      <DA name=\"stVal\" fc=\"ST\" bType=\"BOOLEAN\" dchg=\"true\"/>\n"
                     "      <DA name=\"q\" fc=\"ST\" bType=\"Quality\" qchg=\"true\"/>\n      <DA name=\"t\" fc=\"ST\" bType=\"Timestamp\"/>\n"
                     "      <DA name=\"mag\" fc=\"MX\" bType=\"Struct\" type=\"DAT_%d\"/>\n      <DA name=\"units\" fc=\"CF\" bType=\"Struct\" type=\"DAT_%d\"/>\n"
                     "    </DOType>\n",
                     j, j, (j + 7) % Templates_Per_Kind);
    for (int j = 0; j < Templates_Per_Kind; ++j) {
        std::fprintf(f, "    <DAType id=\"DAT_%d\">\n      <BDA name=\"f\" bType=\"FLOAT32\"/>\n      <BDA name=\"i\" bType=\"INT32\"/>\n", j);
        if (j % 3 != 2 && j + 1 < Templates_Per_Kind)
            std::fprintf(f, "      <BDA name=\"sub\" bType=\"Struct\" type=\"DAT_%d\"/>\n", j + 1);
        std::fputs("    </DAType>\n", f);
    }
    std::fputs("  </DataTypeTemplates>\n", f);
}

void generate(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror("cannot write the bench file");
        std::exit(1);
    }
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" version=\"2007\">\n"
               "  <Header id=\"bench\"/>\n", f);
    write_first_ied(f);
    for (int i = 1; i < IEDs; ++i) write_other_ied(f, i);
    write_templates(f);
    std::fputs("</SCL>\n", f);
    std::fclose(f);
}

// Shapes that no real IED has but a file may hold: one logical device of n nodes named by as
// many members; one node of n data sets and as many GOOSE blocks; one data object of n
// attributes named by as many members without daName; a template of n elements that an expansion
// passes over, expanded for each of the n nodes. Each is decoded in time linear in its size. Their
// model takes about ten times the file, so beyond about 40000 entries they are refused for the
// memory their size allows.
constexpr int Wide = 30000;

std::string wide_shapes(int n) {
    std::string s = "<SCL><IED name=\"W\"><AccessPoint><Server><LDevice inst=\"LD\"><LN0 lnClass=\"LLN0\" lnType=\"T\">";
    s += "<DataSet name=\"Nodes\">";
    for (int i = 0; i < n; ++i)
        s += "<FCDA ldInst=\"LD\" lnClass=\"GGIO\" lnInst=\"" + std::to_string(n - 1 - i % 7) + "\" doName=\"Do\" daName=\"x\"/>";
    s += "</DataSet><DataSet name=\"Attrs\">";
    for (int i = 0; i < n; ++i) s += "<FCDA ldInst=\"LD\" lnClass=\"LLN0\" doName=\"Big\" fc=\"F" + std::to_string(i) + "\"/>";
    s += "</DataSet>";
    for (int i = 0; i < n; ++i) s += "<DataSet name=\"S" + std::to_string(i) + "\"/>";
    for (int i = 0; i < n; ++i) s += "<GSEControl name=\"g\" datSet=\"S" + std::to_string(n - 1) + "\"/>";
    s += "</LN0>";
    for (int i = 0; i < n; ++i) s += "<LN lnClass=\"GGIO\" inst=\"" + std::to_string(i) + "\" lnType=\"G\"/>";
    s += "</LDevice></Server></AccessPoint></IED><DataTypeTemplates><LNodeType id=\"T\"><DO name=\"Big\" type=\"B\"/>"
         "</LNodeType><LNodeType id=\"G\"><DO name=\"Do\" type=\"D\"/></LNodeType><DOType id=\"B\">";
    for (int i = 0; i < n; ++i) s += "<DA name=\"a" + std::to_string(i) + "\" fc=\"F" + std::to_string(n - 1 - i) + "\" bType=\"INT8\"/>";
    // The template of the n nodes' data object also holds n elements that an expansion passes over.
    s += "</DOType><DOType id=\"D\">";
    for (int i = 0; i < n; ++i) s += "<Private/>";
    s += "<DA name=\"x\" fc=\"ST\" bType=\"BOOLEAN\"/></DOType></DataTypeTemplates></SCL>";
    return s;
}

// Types that fan out: the attribute of one data object holds a structure of two members of the
// next structure, `levels` deep (2 to the power of levels + 1 objects in a few KB).
std::string fan_out(int levels) {
    std::string s = "<?xml version=\"1.0\"?>\n<SCL>\n  <IED name=\"Fan\"><AccessPoint name=\"AP\"><Server><LDevice inst=\"LD\">"
                    "<LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"L\"/></LDevice></Server></AccessPoint></IED>\n  <DataTypeTemplates>\n"
                    "    <LNodeType id=\"L\" lnClass=\"LLN0\"><DO name=\"D\" type=\"D\"/></LNodeType>\n"
                    "    <DOType id=\"D\"><DA name=\"a\" fc=\"MX\" bType=\"Struct\" type=\"T1\"/></DOType>\n";
    for (int i = 1; i <= levels; ++i) {
        const std::string member = i < levels ? "bType=\"Struct\" type=\"T" + std::to_string(i + 1) + "\"" : "bType=\"INT8\"";
        s += "    <DAType id=\"T" + std::to_string(i) + "\"><BDA name=\"m0\" " + member + "/><BDA name=\"m1\" " + member + "/></DAType>\n";
    }
    return s + "  </DataTypeTemplates>\n</SCL>\n";
}

// A file of n empty elements beside the IED (where nothing reads them) or inside it.
void write_empty_elements(const std::filesystem::path& path, std::size_t n, bool inIed) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror("cannot write the bench file");
        std::exit(1);
    }
    std::fputs(inIed ? "<SCL><IED name=\"E\">" : "<SCL>", f);
    const std::string block = [] {
        std::string b;
        for (int i = 0; i < 4096; ++i) b += "<a/>";
        return b;
    }();
    for (std::size_t i = 0; i < n; i += 4096) std::fwrite(block.data(), 1, 4 * std::min<std::size_t>(4096, n - i), f);
    std::fputs(inIed ? "</IED><DataTypeTemplates/></SCL>" : "<IED name=\"E\"/><DataTypeTemplates/></SCL>", f);
    std::fclose(f);
}

// The process's peak resident memory is reset to its present size, so that the next reading
// holds what came after.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A figure of /proc/self/status in kB ("VmHWM:" the peak, "VmRSS:" the present size).
long status_kb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

struct Run {
    double ms = 0, peak_mb = 0;
    std::string outcome;   // "decoded" or the refusal
};

// One decoding of a file: its time, its peak memory (the bytes of the file included) and how it ended.
Run decode_once(const std::filesystem::path& file) {
    Run r;
    const long before = status_kb("VmRSS:");
    reset_peak();
    const auto t0 = std::chrono::steady_clock::now();
    try {
        TIEC_Device d(file);
        r.outcome = "decoded, " + std::to_string(d.Object_Count()) + " objects";
    } catch (const std::exception& e) {
        r.outcome = std::string("refused: ") + e.what();
    }
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peak_mb = static_cast<double>(status_kb("VmHWM:") - before) / 1024.0;
    return r;
}

double size_mb(const std::filesystem::path& file) { return static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0); }

// The files made to take much memory: each ends well within three times its size and 100 MB.
void hostile_files(const std::filesystem::path& dir) {
    const std::filesystem::path fan = dir / "fanout.scd";
    std::ofstream(fan, std::ios::binary) << fan_out(40);
    Run r = decode_once(fan);
    std::printf("fan-out file of 40 structures of 2 members (%.1f KB): %.0f ms, peak memory %.1f MB "
                "(aim: well under 1000 ms and 300 MB)\n  %s\n",
                size_mb(fan) * 1024.0, r.ms, r.peak_mb, r.outcome.c_str());
    // A tenth of a file of 520 MB: the peak grows with the size, the aim with three times it.
    for (const bool inIed : {false, true}) {
        const std::filesystem::path empty = dir / "empty.scd";
        write_empty_elements(empty, 13'000'000, inIed);
        r = decode_once(empty);
        const double mb = size_mb(empty);
        std::printf("%.1f MB of empty elements %s: %.0f ms, peak memory %.1f MB = %.2f x the file (aim: at most 3 x the "
                    "file + 100 MB = %.0f MB)\n  %s\n",
                    mb, inIed ? "in the IED" : "beside the IED", r.ms, r.peak_mb, r.peak_mb / mb, 3 * mb + 100, r.outcome.c_str());
        std::filesystem::remove(empty);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-scl-bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "bench.scd";
    generate(file);
    const double mb = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);

    // Memory first, while nothing else has grown the process.
    const long before = status_kb("VmRSS:");
    reset_peak();
    std::size_t objects = 0, members = 0, resolved = 0;
    {
        TIEC_Device d(file);
        objects = d.Object_Count();
        for (const auto& ld : d.List_LDevice)
            for (const auto& ln : ld->List_LN)
                for (const auto& ds : ln->List_DataSet) {
                    members += ds->List_DA.size();
                    resolved += ds->List_DA.size() - ds->Unresolved.size();
                }
    }
    const double peak_mb = static_cast<double>(status_kb("VmHWM:") - before) / 1024.0;

    const double decode = median_ms(repeats, [&] { TIEC_Device d(file); });
    const double bare = median_ms(repeats, [&] {
        pugi::xml_document doc;
        doc.load_file(file.c_str());
    });
    std::printf("SCL file of %.1f MB: %d IEDs, %d templates; first IED: %zu objects, %zu data set members (%zu resolved)\n",
                mb, IEDs, 3 * Templates_Per_Kind, objects, members, resolved);
    std::printf("decoder %8.1f ms   bare pugixml load %8.1f ms   ratio %.2f (aim: at most 1.50)\n", decode, bare, decode / bare);
    std::printf("decoder peak memory %.1f MB = %.2f x the file (aim: at most 3)\n", peak_mb, peak_mb / mb);

    // Linear: twice the entries take about twice the time (a walk per member takes four times).
    const std::string half = wide_shapes(Wide / 2), wide = wide_shapes(Wide);
    const double half_decode = median_ms(repeats, [&] { TIEC_Device d(half, "half.scd"); });
    const double wide_decode = median_ms(repeats, [&] { TIEC_Device d(wide, "wide.scd"); });
    std::printf("wide shapes of %d and %d entries of each kind (%.1f and %.1f MB): decoder %.1f ms and %.1f ms, "
                "ratio %.2f (aim: at most 3; four would be quadratic)\n",
                Wide / 2, Wide, static_cast<double>(half.size()) / (1024.0 * 1024.0),
                static_cast<double>(wide.size()) / (1024.0 * 1024.0), half_decode, wide_decode, wide_decode / half_decode);
    hostile_files(dir);
    std::filesystem::remove_all(dir);
    return 0;
}
