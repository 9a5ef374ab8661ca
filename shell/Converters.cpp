/*
 * Converts number, address, rate and type texts into values and works out the cycle time code.
 * Address parsing rests on Address_Part_Value, while the three parsers differ in how they treat
 * blanks and what they leave in their outputs on failure. Two of them return true for a valid text
 * but Err_IP_To_Bytes returns true for an error, so one cannot simply replace another.
 */
#include "shell/Converters.h"

#include "shell/UComon.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>

namespace tvk {

// newlocale reads the environment into a separate locale object, so the program's current locale
// stays as it is.
char Get_Decimal_Separator() {
    // The radix character of the numeric locale the user's environment names.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (!loc) return ',';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // radix points into the data of loc, so the character is copied before freelocale.
    char r = (radix && (*radix == '.' || *radix == ',')) ? *radix : ',';
    freelocale(loc);
    return r;
}

bool Conv_Str_To_Float(const std::string& Text, char Separator, float& Value) {
    // Both separators are accepted; the number is read in the program's own C locale.
    (void)Separator;
    double d = 0;
    // The range is tested before the cast, since converting a double beyond the range of float is
    // undefined.
    if (!Try_Str_To_Real(Trim(Text), d) || std::fabs(d) > FLT_MAX) {
        Value = 1.0f;
        return false;
    }
    Value = static_cast<float>(d);
    return true;
}

void Fix_Decimal_Separator(const std::string& Text, char Separator, std::string& Result) {
    Result = Text;
    for (auto& c : Result) {
        if (Separator == '.' && c == ',') c = '.';
        else if (Separator != '.' && c == '.') c = ',';
    }
}

int Conv_COM_Baudrate(const std::string& Text) {
    std::string t = Trim(Text);
    if (t == "COM2") return 2;
    if (t == "COM3") return 3;
    return 1;
}

int Conv_PLC_Type(const std::string& Text) {
    if (Text == "Local") return 1;
    if (Text == "Remote") return 2;
    if (Text == "Local + Remote") return 3;
    return 0;
}

int Address_Part_Value(const std::string& part, int max) {
    if (part.empty()) return -1;
    int v = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
        // Testing after each digit stops a long text before v can overflow; with max 255, "256"
        // goes 2, 25, 256 and fails.
        if (v > max) return -1;
    }
    return v;
}

int IP_Part_Value(const std::string& part) { return Address_Part_Value(part, 255); }

bool Split_IP_Address(const std::string& Text, std::string& P1, std::string& P2, std::string& P3, std::string& P4) {
    std::string s = Trim(Text);
    auto cut = [&](std::string& part) {
        size_t p = s.find('.');
        if (p == std::string::npos) return false;
        part = Trim(s.substr(0, p));
        s = Trim(s.substr(p + 1));
        return true;
    };
    if (!cut(P1)) return false;
    if (s.find('.') == std::string::npos) return false;
    if (!cut(P2)) return false;
    if (s.find('.') == std::string::npos) return false;
    if (!cut(P3)) return false;
    // P4 takes the whole remainder, so a fifth group as in "1.2.3.4.5" leaves "4.5", which fails
    // the digit test.
    P4 = s;
    // The whole text and each part are trimmed; what stays of a part is digits alone.
    auto ok = [](const std::string& p) { return IP_Part_Value(p) >= 0; };
    return ok(P1) && ok(P2) && ok(P3) && ok(P4);
}

bool Err_IP_To_Bytes(const std::string& Text, std::uint8_t& B1, std::uint8_t& B2, std::uint8_t& B3,
                     std::uint8_t& B4) {
    // An empty text is an error that leaves the four bytes untouched; other errors zero the bad
    // part and keep the good ones.
    if (Text.empty()) return true;
    bool err = false;
    std::string t = Text;
    std::uint8_t* out[4] = {&B1, &B2, &B3, &B4};
    for (int k = 0; k < 4; ++k) {
        size_t p = t.find('.');
        // "1.2.3" runs out of dots at k = 2, so that part is empty and B3 is 0, while the last
        // round takes the remaining "3" as B4: the bytes are 1, 2, 0, 3 with an error.
        std::string part = (k == 3) ? t : (p == std::string::npos ? std::string() : t.substr(0, p));
        const int v = IP_Part_Value(part);   // untrimmed: a blank makes the part invalid
        if (v >= 0) {
            *out[k] = static_cast<std::uint8_t>(v);
        } else {
            *out[k] = 0;
            err = true;
        }
        if (p != std::string::npos) t = t.substr(p + 1);
    }
    return err;
}

bool IP_Port_To_Bytes(const std::string& Text, std::uint8_t& B1, std::uint8_t& B2, std::uint8_t& B3,
                      std::uint8_t& B4, std::uint16_t& Port) {
    B1 = B2 = B3 = B4 = 0;
    Port = 0;
    if (Text.empty() || Text.find('.') == std::string::npos) return false;
    std::string rest = Text;
    int v[4];
    for (int k = 0; k < 3; ++k) {
        size_t p = rest.find('.');
        if (p == std::string::npos) return false;
        v[k] = IP_Part_Value(Trim(rest.substr(0, p)));
        rest = Trim(rest.substr(p + 1));
        if (v[k] < 0) return false;
        const char need = (k < 2) ? '.' : ':';
        if (rest.find(need) == std::string::npos) return false;
    }
    size_t c = rest.find(':');
    v[3] = IP_Part_Value(Trim(rest.substr(0, c)));
    const int port = Address_Part_Value(Trim(rest.substr(c + 1)), 65535);
    if (v[3] < 0 || port < 0) return false;
    // Written only once all five values are valid, so a failure leaves the zeros set at the start.
    B1 = static_cast<std::uint8_t>(v[0]);
    B2 = static_cast<std::uint8_t>(v[1]);
    B3 = static_cast<std::uint8_t>(v[2]);
    B4 = static_cast<std::uint8_t>(v[3]);
    Port = static_cast<std::uint16_t>(port);
    return true;
}

std::vector<std::string> List_COM_Ports() {
    std::vector<std::string> ports;
    std::error_code ec;
    for (int n = 0; n < 256; ++n) {
        std::filesystem::path dev = "/dev/ttyS" + std::to_string(n);
        if (std::filesystem::exists(dev, ec)) ports.push_back(std::to_string(n));
    }
    return ports;
}

bool Device_Has_WiFi() { return false; }

int Get_Num_IP_Address(std::string& Name1, std::string& Name2) {
    Name1.clear();
    Name2.clear();
    return 1;
}

std::uint8_t Calc_Min_Cycle_Time(const std::string& COM_Rate, int PD_In_Bits, int PD_Out_Bits, int& Cycle_us) {
    std::string rate = Upper(Trim(COM_Rate));
    // Nanoseconds per bit; any rate other than COM2 and COM3 keeps this slowest value.
    std::int64_t T = 208330;
    if (rate == "COM2") T = 26040;
    else if (rate == "COM3") T = 4340;
    std::int64_t inBytes = (static_cast<std::int64_t>(PD_In_Bits) + 7) / 8;
    std::int64_t outBytes = (static_cast<std::int64_t>(PD_Out_Bits) + 7) / 8;
    // With COM2, 16 bits in and 8 out make 2 and 1 bytes: (24 + 14 + 61) * 26040 = 2577960 ns,
    // rounded up to 26 steps of 100 µs, so code 26 and 2600 µs.
    std::int64_t t = (12 * inBytes + 14 * outBytes + 61) * T;
    auto ceil_div = [](std::int64_t a, std::int64_t b) { return (a + b - 1) / b; };
    if (t <= 400000) {
        Cycle_us = 400;
        return 4;
    }
    if (t <= 6300000) {
        std::int64_t m = ceil_div(t, 100000);
        Cycle_us = static_cast<int>(100 * m);
        return static_cast<std::uint8_t>(m);
    }
    if (t <= 6400000) {
        Cycle_us = 6400;
        return 64;
    }
    if (t <= 31600000) {
        // The same data at the default rate takes 20624670 ns; the 14224670 above the base need 36
        // steps of 400 µs, giving code 100 and 20800 µs.
        std::int64_t d = ceil_div(t - 6400000, 400000);
        Cycle_us = static_cast<int>(6400 + 400 * d);
        return static_cast<std::uint8_t>(64 + d);
    }
    if (t <= 32000000) {
        Cycle_us = 32000;
        return 128;
    }
    if (t <= 132800000) {
        std::int64_t d = ceil_div(t - 32000000, 1600000);
        Cycle_us = static_cast<int>(32000 + 1600 * d);
        return static_cast<std::uint8_t>(128 + d);
    }
    // Times above 132.8 ms all give the highest code, 128 + 63.
    Cycle_us = 132800;
    return 191;
}

}  // namespace tvk
