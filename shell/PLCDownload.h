#pragma once
// The download of the maker's PLC software setup archive over HTTPS, started from the PLC panel
// of the communication settings: it asks, lets the user choose the file, downloads it while a
// progress window shows how far it got, and reports the end or the reason of a failure.
#include <cstdint>
#include <string>

namespace tvk {

inline constexpr const char* PLC_Download_Path = "/download/Setup_TVK_PLC.zip";
inline constexpr const char* PLC_Download_File_Name = "Setup_TVK_PLC.zip";

// The progress window as the download sees it.
class Download_Progress {
public:
    virtual ~Download_Progress() = default;
    // The transfer begins: the bar at 0, the window shown (not modal).
    virtual void Download_Started() = 0;
    // During the transfer; percent is -1 while the length is unknown. The window processes
    // pending events here. Returns false when the user closed the window to stop the download.
    virtual bool Download_Step(int percent) = 0;
    // The transfer has ended, however it ended: the window closes.
    virtual void Download_Ended() = 0;
};

enum class Download_Outcome {
    Busy,         // a transfer runs already: nothing happens
    Declined,     // No or Cancel at the first question
    No_File,      // the save dialog was cancelled
    Kept_Old,     // the chosen file exists and the user kept it
    Bad_Address,  // the download host setting is no https host: refused with a message, nothing asked
    Not_Replaced, // the chosen file exists but cannot be replaced (text 1508)
    Cancelled,    // the user closed the progress window
    Failed,       // the transfer failed (the reason was shown)
    Done,         // the file arrived whole (text 1509 was shown)
};

// The address of the archive: the scheme https, the host and port of the download host setting
// ("https://host[:port]" or "host[:port]"), then the path. The archive is fetched over HTTPS only:
// a setting that names another scheme, a path, a user or anything but a host with an optional
// port throws Error with the reason.
std::string PLC_Download_URL();

// The folder the save dialog proposes: the user's download folder ("" when it does not exist).
std::string User_Download_Folder();

// The bar position for done of total bytes; -1 when the total is unknown.
int Download_Percent(std::uint64_t done, std::uint64_t total);

// True while a transfer runs.
bool PLC_Download_Running();

Download_Outcome Download_PLC_Software(Download_Progress& progress);

}  // namespace tvk
