/*
 * Builds the home page address and its label text from one host setting, and passes links to the
 * user-interface service to open.
 */
#include "shell/WebLinks.h"

#include "platform/UiServices.h"
#include "shell/UComon.h"

namespace tvk {

std::string Web_Site_Host = "http://www.tavrik.example/";

std::string Web_Site_Url() { return Web_Site_Host + "HOME/default.asp?frompg=" + SW_Code_Const; }

std::string Web_Site_Text() {
    std::string t = Web_Site_Host;
    // A host without "://" keeps its beginning; the loop below removes all trailing slashes.
    const std::size_t scheme = t.find("://");
    if (scheme != std::string::npos) t.erase(0, scheme + 3);
    while (!t.empty() && t.back() == '/') t.pop_back();
    return t;
}

void Open_Web_Site() { Open_Link(Web_Site_Url()); }

void Open_Link(const std::string& link) { ui().open_url(link); }

}  // namespace tvk
