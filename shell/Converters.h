#pragma once
// Small converters shared by the editors, the image compiler and the generators.
// None of them keeps state, shows a message or throws.
#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

// The radix character of the user's numeric locale: ',' or '.' (',' for anything else).
char Get_Decimal_Separator();

// Accepts both ',' and '.' as separator; false (and Value = 1.0) when not a number or
// beyond the single-precision range.
bool Conv_Str_To_Float(const std::string& Text, char Separator, float& Value);
void Fix_Decimal_Separator(const std::string& Text, char Separator, std::string& Result);

int Conv_COM_Baudrate(const std::string& Text);
int Conv_PLC_Type(const std::string& Text);

// A part of an address text: decimal digits alone (no blank, sign or hexadecimal form) with a
// value from 0 to max; -1 for anything else. Leading zeros are allowed ("007" is 7).
int Address_Part_Value(const std::string& part, int max);
// A part of a dotted IPv4 address: Address_Part_Value up to 255.
int IP_Part_Value(const std::string& part);

// The address parsers below take the parts between the dots by IP_Part_Value.
// True = valid.
bool Split_IP_Address(const std::string& Text, std::string& P1, std::string& P2, std::string& P3, std::string& P4);
// True = error.
bool Err_IP_To_Bytes(const std::string& Text, std::uint8_t& B1, std::uint8_t& B2, std::uint8_t& B3, std::uint8_t& B4);
// True = valid.
bool IP_Port_To_Bytes(const std::string& Text, std::uint8_t& B1, std::uint8_t& B2, std::uint8_t& B3, std::uint8_t& B4,
                      std::uint16_t& Port);

// Numbers of the serial ports present, as decimal texts ("0" for /dev/ttyS0 ...).
std::vector<std::string> List_COM_Ports();

bool Device_Has_WiFi();
int Get_Num_IP_Address(std::string& Name1, std::string& Name2);

// The IO-Link minimum cycle time: the MinCycleTime code, and microseconds through Cycle_us.
std::uint8_t Calc_Min_Cycle_Time(const std::string& COM_Rate, int PD_In_Bits, int PD_Out_Bits, int& Cycle_us);

}  // namespace tvk
