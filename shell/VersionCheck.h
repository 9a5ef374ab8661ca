#pragma once
// The check for a newer version of the program on the maker's version server, and the timer
// that repeats it while the internet connection and the update check are both enabled.
#include <cstdint>
#include <functional>
#include <string>

namespace tvk {

// The program's own version, as the about box shows it.
inline constexpr const char* Program_Version = "1.000";

// Limits of one version request: it runs on the user-interface thread, so a dead or slow
// server must not hold the window long, and only a short reply is ever read. The bound on the
// reply lies far above a version padded with blanks or line ends, which is trimmed before it
// is compared.
struct Version_Check_Limits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxReplyBytes = 8192;
};
extern Version_Check_Limits Version_Check_Limit;   // tests shorten the time-outs

// The address of the version query and of the download page, on Version_Check_Host.
std::string Version_Query_Url();
std::string Download_Page_Url();

// The version number of a reply or version text: the first digit and the three digits after
// the point of the text after the first blank, as one whole number (1001 for "VER. 1.001");
// -1 when the text holds no version.
int Conv_Version(const std::string& Ver_str);

// Whether a reply of the version server announces a version newer than Program_Version.
bool Is_Newer_Version(const std::string& reply);

// The body of the version server's reply; empty on any failure (no connection, time-out,
// an error status, a reply longer than Version_Check_Limit.maxReplyBytes).
std::string Fetch_Version_Reply();

// True when the version server announces a newer version than this program's.
bool Check_Version();

// The caption of a link label: one anchor to target around text (shown as plain text).
std::string Link_Caption(const std::string& target, const std::string& text);

// The version-check timer: the first tick comes First_Interval_Ms after the timer is first
// enabled, later ones Repeat_Interval_Ms apart. Enabling a running timer keeps its phase;
// enabling a stopped one starts a full interval. Time comes from a clock in milliseconds,
// so tests drive it by hand; the window only wakes it up when Remaining_Ms has passed.
class Version_Check_Timer {
public:
    static constexpr std::int64_t First_Interval_Ms = 60000;
    static constexpr std::int64_t Repeat_Interval_Ms = 7200000;
    using Clock = std::function<std::int64_t()>;

    explicit Version_Check_Timer(Clock clock = {});

    void Set_Clock(Clock clock);
    void Set_Enabled(bool on);
    bool Enabled() const { return enabled_; }
    std::int64_t Interval() const { return interval_; }
    // Milliseconds until the next tick (0 when due); -1 when the timer is disabled.
    std::int64_t Remaining_Ms() const;
    // Runs the tick when it is due: the timer is disabled, tick runs, the interval becomes
    // Repeat_Interval_Ms and the timer is enabled again. Returns whether the tick ran.
    bool Fire_When_Due(const std::function<void()>& tick);
    // Back to the state of a new program run (disabled, first interval).
    void Reset();

    // Called after every change of the enabled state, so the window can re-arm its wake-up.
    std::function<void()> Changed;

private:
    Clock clock_;
    bool enabled_ = false;
    std::int64_t interval_ = First_Interval_Ms;
    std::int64_t started_ = 0;
};

// The program's one version-check timer (the main window's Timer_Update).
Version_Check_Timer& Update_Timer();

}  // namespace tvk
