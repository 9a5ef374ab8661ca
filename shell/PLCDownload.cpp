/*
 * Downloads the PLC software archive in a fixed order: build and check the address, ask the user,
 * choose the file, confirm replacing an existing one, then transfer. Each step that stops the
 * sequence returns its own outcome, so a bad host setting is reported before any question and the
 * transfer starts only after all answers are in. Guard objects set the shared running flag and
 * drive the progress window, so both are reset on each way out of the transfer.
 */
#include "shell/PLCDownload.h"

#include "platform/Error.h"
#include "platform/Http.h"
#include "platform/UiServices.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace tvk {

namespace {

// Tested at the start of each download. The progress window processes events during a transfer, so
// a second request can arrive while the first is still on the stack.
bool running = false;

// Marks the transfer as running for as long as it lives.
struct Running_Guard {
    Running_Guard() { running = true; }
    ~Running_Guard() { running = false; }
};

// Shows the progress window and closes it again, however the transfer ends.
struct Progress_Window_Guard {
    Download_Progress& p;
    explicit Progress_Window_Guard(Download_Progress& progress) : p(progress) { p.Download_Started(); }
    ~Progress_Window_Guard() { p.Download_Ended(); }
};

// The error code overload turns a failed lookup into false instead of an exception.
bool is_dir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// An existing file the download may replace: a plain file that we may write, in a folder that
// we may write (the new file is renamed over it there).
bool can_replace(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // A bare file name has an empty parent path, which access could not look up; "." stands for
    // the current folder.
    std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    return access(file.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0;
}

// Step 3: the chosen file exists. True when the download may go on.
bool may_overwrite(const std::filesystem::path& file, Download_Outcome& outcome) {
    if (ui().message(T(1507), MsgIcon::Confirmation, Buttons::YesNoCancel) != Answer::Yes) {
        outcome = Download_Outcome::Kept_Old;
        return false;
    }
    if (!can_replace(file)) {
        show_error(T(1508));
        outcome = Download_Outcome::Not_Replaced;
        return false;
    }
    return true;
}

Download_Outcome transfer(const std::string& url, const std::filesystem::path& file, Download_Progress& progress) {
    Running_Guard busy;
    bool cancelled = false;
    http::Options opt;
    opt.caFile = Network_CA_File;
    opt.httpsOnly = true;
    http::DownloadResult r;
    {
        // This inner block closes the progress window before any result message is shown.
        Progress_Window_Guard window(progress);
        r = http::download(
            url, file,
            [&](std::uint64_t done, std::uint64_t total) {
                // The flag is kept outside the callback because it is what tells a stop by the
                // user from a failed transfer afterwards.
                cancelled = !progress.Download_Step(Download_Percent(done, total));
                return !cancelled;
            },
            opt);
    }
    if (r.ok) {
        // The temporary file was created for the owner only; a download gets the usual rights.
        mode_t mask = umask(0);
        // umask can only be read by setting it, so the old value is put back at once.
        umask(mask);
        // With a mask of 022 this gives 0644.
        chmod(file.c_str(), 0666 & ~mask);
        show_info(T(1509));
        return Download_Outcome::Done;
    }
    if (cancelled) return Download_Outcome::Cancelled;
    show_framework_error("The PLC Software could not be downloaded from " + url + ": " + r.error);
    return Download_Outcome::Failed;
}

// isalnum is undefined for negative values, hence the cast to unsigned char.
bool is_host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// ":port" with a number from 1 to 65535, or nothing.
bool is_port_part(std::string_view p) {
    if (p.empty()) return true;
    // Both callers pass either nothing or a text that begins with ':', so the first character can
    // be dropped unseen.
    p.remove_prefix(1);
    // At most five digits and nothing else get through, so stoi can neither throw nor overflow;
    // 99999 still fits and fails the range test below.
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const int n = std::stoi(std::string(p));
    return n >= 1 && n <= 65535;
}

// "host[:port]" or "[v6 address][:port]", nothing else.
bool is_host_and_port(std::string_view a) {
    if (a.size() > 2 && a.front() == '[') {
        const std::size_t close = a.find(']');
        // The closing bracket at position 1 means an empty address, "[]".
        if (close == std::string_view::npos || close < 2) return false;
        if (a.substr(1, close - 1).find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) return false;
        return (close + 1 == a.size() || a[close + 1] == ':') && is_port_part(a.substr(close + 1));
    }
    // Without a colon the host is the whole text and the port part is empty. A path or user fails
    // here, since '/' and '@' are neither host characters nor port digits.
    const std::size_t colon = std::min(a.find(':'), a.size());
    const std::string_view host = a.substr(0, colon);
    return !host.empty() && std::all_of(host.begin(), host.end(), is_host_char) && is_port_part(a.substr(colon));
}

}  // namespace

std::string PLC_Download_URL() {
    // Only the view is shortened, so the error messages quote the setting as it was entered.
    std::string_view host = PLC_Download_Host;
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    const std::string setting = "The download host setting \"" + PLC_Download_Host + "\" ";
    if (const std::size_t s = host.find("://"); s != std::string_view::npos) {
        std::string scheme(host.substr(0, s));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme != "https")
            throw Error(setting + "names the scheme \"" + std::string(host.substr(0, s)) +
                        "\": the PLC Software is downloaded over HTTPS only");
        host.remove_prefix(s + 3);
    }
    if (!is_host_and_port(host))
        throw Error(setting + "is not a host with an optional port (https://host[:port]): the PLC Software is "
                              "downloaded from that host only");
    return "https://" + std::string(host) + PLC_Download_Path;
}

std::string User_Download_Folder() {
    std::filesystem::path dir;
    // A set XDG_DOWNLOAD_DIR wins even when its folder does not exist; the result is then empty,
    // without a fallback to HOME.
    if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && *xdg) dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) dir = std::filesystem::path(home) / "Downloads";
    return !dir.empty() && is_dir(dir) ? dir.string() : std::string();
}

int Download_Percent(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return -1;
    // Also caps the bar when more bytes arrive than were announced.
    if (done >= total) return 100;
    // Multiplying first keeps the fraction: 1 of 3 gives 33, where dividing first would give 0.
    return static_cast<int>(done * 100 / total);
}

bool PLC_Download_Running() { return running; }

Download_Outcome Download_PLC_Software(Download_Progress& progress) {
    if (running) return Download_Outcome::Busy;
    std::string url;
    try {
        url = PLC_Download_URL();
    } catch (const Error& e) {
        show_error(e.what());
        return Download_Outcome::Bad_Address;
    }
    if (ui().message(T(1506), MsgIcon::Confirmation, Buttons::YesNoCancel) != Answer::Yes)
        return Download_Outcome::Declined;
    FileDialogRequest req;
    req.fileName = PLC_Download_File_Name;
    req.initialDir = User_Download_Folder();
    std::optional<std::string> chosen = ui().save_file(req);
    if (!chosen || chosen->empty()) return Download_Outcome::No_File;
    std::filesystem::path file = *chosen;
    std::error_code ec;
    Download_Outcome refused = Download_Outcome::Kept_Old;
    // The overwrite question comes only for an existing file, and may_overwrite sets refused
    // whenever it returns false.
    if (std::filesystem::exists(file, ec) && !may_overwrite(file, refused)) return refused;
    return transfer(url, file, progress);
}

}  // namespace tvk
