#pragma once
// The links to the maker's web site: the home page, told which configurator sent the user.
#include <string>

namespace tvk {

// "http://host[:port]/" prefix of the maker's web site (a setting; tests point it elsewhere).
extern std::string Web_Site_Host;

// The home page address: the host, "HOME/default.asp" and the software code as "frompg".
std::string Web_Site_Url();
// The site's address as shown on a label: the host without scheme and final slash.
std::string Web_Site_Text();
// Opens the home page in the user's browser; a failure is not reported.
void Open_Web_Site();
// Opens a link of a link label in the user's browser; a failure is not reported.
void Open_Link(const std::string& link);

}  // namespace tvk
