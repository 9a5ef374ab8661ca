#pragma once
// The compiler of the two device images of the open configuration:
//   bin/bank1.bin  the 2048-byte general parameter block with its additive checksum, from ParGen.xml;
//   bin/bank2.bin  the table of 1024 CAN frame entries (receive frames, then send frames) followed by
//                  the IO-Link block (header and one record per enabled IO-Link variable).
// All multi-byte values are little-endian. A missing project file or key leaves its default in the
// image; a project file that exists but cannot be read stops the compile with an Error.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

inline constexpr std::size_t Par_Gen_Block_Size = 2048;
inline constexpr std::size_t Bank1_Buffer_Size = 131072;
inline constexpr std::size_t Bank2_Buffer_Size = 524288;
inline constexpr int CAN_Table_Entries = 1024;
inline constexpr std::size_t CAN_Entry_Size = 32;
inline constexpr std::size_t CAN_Table_Size = CAN_Table_Entries * CAN_Entry_Size;   // 32768
inline constexpr std::size_t IOLink_Header_Size = 28;
inline constexpr std::size_t IOLink_Par_Size = 20;
inline constexpr std::size_t Bank2_Base_Size = CAN_Table_Size + IOLink_Header_Size;  // 32796
inline constexpr int Max_CAN_Rows_Per_File = 512;   // the rows a CAN frame window holds
inline constexpr int Max_IOLink_Rows = 512;         // the rows an IO-Link list holds
inline constexpr std::uint32_t CAN_Table_Address = 0x80000;     // where bank2 is loaded
inline constexpr std::uint32_t IOLink_Block_Address = 0x88000;  // bank2 offset 0x8000
inline constexpr std::uint32_t Bank1_Address = 0x07000;         // where bank1 is loaded
inline constexpr const char* Block_Version = "1.000";
inline constexpr std::uint16_t No_Position = 0xFFFF;

// Offsets of the parameter block fields that the compile fills or initialises.
namespace pgb {
inline constexpr std::size_t CAN_Baudrate = 0x000;
inline constexpr std::size_t CAN_Baudrate_Copy = 0x004;
inline constexpr std::size_t Serial_Baudrate = 0x00C;
inline constexpr std::size_t IP_Address = 0x028;
inline constexpr std::size_t Subnet_Mask = 0x02C;
inline constexpr std::size_t Gateway = 0x030;
inline constexpr std::size_t Port_1 = 0x034;
inline constexpr std::size_t Port_2 = 0x036;
inline constexpr std::size_t Port_3 = 0x038;
inline constexpr std::size_t CAN_Count = 0x070;
inline constexpr std::size_t CAN_Table_Addr = 0x0C8;
inline constexpr std::size_t Eight_Bytes = 0x1B4;
inline constexpr std::size_t Net_Flags = 0x4E8;
inline constexpr std::size_t Device_Name = 0x514;
inline constexpr std::size_t Device_Name_Size = 32;
inline constexpr std::size_t Secondary_DNS = 0x53C;
inline constexpr std::size_t Primary_DNS = 0x58C;
inline constexpr std::size_t IOLink_Block_Addr = 0x660;
inline constexpr std::size_t Version = 0x66C;
inline constexpr std::size_t Version_Size = 8;
inline constexpr std::size_t PLC_Enable = 0x6DC;
inline constexpr std::size_t PLC_Type = 0x6E0;
inline constexpr std::size_t Reserved_7F8 = 0x7F8;
inline constexpr std::size_t Checksum = 0x7FC;
inline constexpr std::uint32_t PLC_Enable_Word = 0xE0000;
}  // namespace pgb

// Flags of a CAN entry (offset 13).
inline constexpr std::uint8_t CAN_Flag_Send = 0x01;
inline constexpr std::uint8_t CAN_Flag_On_Change = 0x02;
inline constexpr std::uint8_t CAN_Flag_On_Timer = 0x04;
inline constexpr std::uint8_t CAN_Flag_On_CMD = 0x08;
inline constexpr std::uint32_t CAN_Id_29_Bit = 0x80000000u;

struct TCAN_Frame_Entry {
    std::uint32_t id = 0;        // bit 31: 29-bit frame
    std::uint32_t period = 0;    // send period, ms
    std::uint32_t timeout = 0;   // receive time-out, ms
    std::uint8_t flags = 0;
    std::uint8_t dim = 0;
    std::array<std::uint16_t, 8> pos{No_Position, No_Position, No_Position, No_Position,
                                     No_Position, No_Position, No_Position, No_Position};
};

struct TIO_Link_Slave_Par {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::uint8_t access = 0;
    std::uint8_t bit_address_write = 0;
    std::uint8_t bit_address_read = 0;
    std::uint16_t position_read = 0;
    std::uint16_t position_write = 0;
    std::uint32_t bit_length = 0;
    std::uint32_t default_value = 0;
};

struct TIO_Link_Slave_Dev {
    std::uint8_t com = 0;
    std::uint8_t min_cycle_time = 0;
    std::uint32_t n_par = 0;
    std::uint32_t n_events = 0;
    std::uint32_t add_parameters = 0;
    std::vector<TIO_Link_Slave_Par> parameter;
    std::uint32_t add_event = 0;
    std::uint32_t pd_in_bit_length = 0;
    std::uint32_t pd_out_bit_length = 0;
};

// The compiler's state; each compile rebuilds it from the defaults.
struct Bin_Module {
    std::array<std::uint8_t, Par_Gen_Block_Size> Par_Gen_Block{};
    std::vector<std::uint8_t> Bank1_Image = std::vector<std::uint8_t>(Bank1_Buffer_Size);
    int Bank1_Length = 0;
    std::vector<std::uint8_t> Bank2_Image = std::vector<std::uint8_t>(Bank2_Buffer_Size);
    int Bank2_Length = 0;
    TIO_Link_Slave_Dev IOLink_Dev;
    std::array<TCAN_Frame_Entry, CAN_Table_Entries> CAN_Frame_Table{};
};
Bin_Module& Bin_State();

// Compiles both images from the project files. Throws Error when a file that exists cannot be read.
void Compile_Bin();
// Writes bin/bank1.bin, then bin/bank2.bin, each through the atomic writer (the folder bin is made
// when the configuration folder lacks it). Throws FileError; when bank1 fails, bank2 is not written,
// so the pair on disk stays the one of one compile.
void Save_Bin();
// Compile_Bin then Save_Bin; false, after a clear message, when either failed.
bool Update_Device_Images();

// The steps of the compile, in the order Compile_Bin runs them.
void Compile_Bin_Banks();
void Init_Par_Gen_Block();
void Init_IOLink_Dev();
void Init_CAN_Table();
void Load_Par_Gen();
void Set_Block_Version();
int Load_CAN_Frames();
void Load_IOLink_Slave(std::uint32_t Block_Address);
int Put_Par_Gen_Block(int Pos, std::vector<std::uint8_t>& Image);
int Put_CAN_Table(int Pos, std::vector<std::uint8_t>& Image);
int Put_IOLink_Block(int Pos, std::vector<std::uint8_t>& Image);
void Save_Bin_Banks();

std::uint8_t Get_Access_Code(const std::string& Text);
// The CAN bit rate of a CAN_BAUDRATE index (1000000 for anything outside 0 to 9).
std::uint32_t CAN_Baudrate_Of_Index(int index);
// The additive checksum of a parameter block: the byte sum of offsets 0x000 to 0x7FB.
std::uint32_t Par_Gen_Checksum(const std::uint8_t* block);

}  // namespace tvk
