/*
 * Asks a server for a version text and decides whether it is newer than the program's own, and
 * keeps the timer that paces such checks. Check_Version chains the steps: Fetch_Version_Reply gets
 * the body, or an empty text on failure, and Is_Newer_Version compares both versions as whole
 * numbers. The timer runs no thread: its owner polls Fire_When_Due and passes in the work to run.
 */
#include "shell/VersionCheck.h"

#include "platform/Http.h"
#include "shell/UComon.h"

#include <chrono>

namespace tvk {

Version_Check_Limits Version_Check_Limit;

namespace {

constexpr const char* Accept_Header = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr const char* User_Agent = "Mozilla/3.0 (compatible; Indy Library)";

// The steady clock does not follow changes of the system time, so a corrected wall clock neither
// fires nor delays a tick.
std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string html_escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::string Version_Query_Url() {
    return Version_Check_Host + "home/download/GetversionSW.asp?nomesw=" + SW_Code_Update;
}

std::string Download_Page_Url() { return Version_Check_Host + "Home/download/download.asp#QM24124"; }

int Conv_Version(const std::string& Ver_str) {
    // "VER. 1.001" is cut after its blank, while "1.000" has none and is used whole. The length
    // test then guarantees the characters taken below: "1.000" gives "1" and "000", so 1000.
    const std::size_t blank = Ver_str.find(' ');
    const std::string v = Trim(blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1));
    if (v.size() < 5) return -1;
    // The point between the first digit and the others is not looked at.
    const std::string joined = std::string(1, v[0]) + v.substr(2, 3);
    return Str_To_Int(joined, -1);
}

bool Is_Newer_Version(const std::string& reply) {
    const std::string r = Upper(Trim(reply));
    if (r.empty() || r == "VER. 0.000") return false;
    const int local = Conv_Version(Program_Version);
    // Trimmed first, because a leading blank would otherwise be taken for the one before the
    // number.
    const int remote = Conv_Version(Trim(reply));
    return local != -1 && remote != -1 && remote > local;
}

std::string Fetch_Version_Reply() {
    http::Options opt;
    opt.http10 = true;
    opt.noProxy = true;
    opt.connectTimeoutMs = Version_Check_Limit.connectTimeoutMs;
    opt.totalTimeoutMs = Version_Check_Limit.totalTimeoutMs;
    opt.stallTimeoutMs = 0;
    opt.caFile = Network_CA_File;
    opt.headers = {Accept_Header};
    opt.userAgent = User_Agent;
    try {
        const http::Response r = http::get(Version_Query_Url(), Version_Check_Limit.maxReplyBytes, opt);
        // A truncated body counts as a failure, so a cut-off version is not compared.
        if (!r.ok || r.truncated || r.status < 200 || r.status > 299) return {};
        return r.body;
    } catch (...) {
        return {};
    }
}

bool Check_Version() { return Is_Newer_Version(Fetch_Version_Reply()); }

std::string Link_Caption(const std::string& target, const std::string& text) {
    return "<a href=\"" + html_escaped(target) + "\">" + html_escaped(text) + "</a>";
}

Version_Check_Timer::Version_Check_Timer(Clock clock) { Set_Clock(std::move(clock)); }

// An empty clock is replaced by steady_ms, so clock_ can be called without a test.
void Version_Check_Timer::Set_Clock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(steady_ms); }

void Version_Check_Timer::Set_Enabled(bool on) {
    if (on && !enabled_) started_ = clock_();
    enabled_ = on;
    if (Changed) Changed();
}

std::int64_t Version_Check_Timer::Remaining_Ms() const {
    if (!enabled_) return -1;
    const std::int64_t left = started_ + interval_ - clock_();
    return left > 0 ? left : 0;
}

bool Version_Check_Timer::Fire_When_Due(const std::function<void()>& tick) {
    // A disabled timer gives -1 here, so this one test covers both "not due" and "disabled".
    if (Remaining_Ms() != 0) return false;
    // Disabling first makes the later enabling a real change, which restarts started_ after the
    // tick has run.
    Set_Enabled(false);
    if (tick) tick();
    interval_ = Repeat_Interval_Ms;
    Set_Enabled(true);
    return true;
}

void Version_Check_Timer::Reset() {
    enabled_ = false;
    interval_ = First_Interval_Ms;
    started_ = 0;
}

Version_Check_Timer& Update_Timer() {
    static Version_Check_Timer timer;
    return timer;
}

}  // namespace tvk
