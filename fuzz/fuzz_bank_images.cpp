// The image compiler's readers of its four files: the first byte picks the file (ParGen.xml, the
// CAN receive and send frames, IOLink_Slave.xml) that takes the other bytes; the other three
// are sound. The images written are read back as the update program takes them: bank1 with its
// checksum, bank2 with as many IO-Link records as it names.
#include "FuzzSupport.h"

#include "core/USaveBincc.h"

namespace {

std::uint32_t le32(const std::string& b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tvk;
    fuzz::setup();
    if (size == 0) return 0;
    write_file_atomic(File_ParGen, "<Par_Gen><CAN_BAUDRATE>6</CAN_BAUDRATE><Ethernet_IP1>10</Ethernet_IP1></Par_Gen>");
    write_file_atomic(File_CAN_Rec_Frames, "<Receive_Frames><row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" "
                                           "Dim=\"2\" TimeOut=\"100\" Byte1=\"0\" Byte2=\"1\"/></Receive_Frames>");
    write_file_atomic(File_CAN_Send_Frames, "<Transmit_Frames/>");
    write_file_atomic(File_IOLink_Slave, "<IOLinkSlave><Variables/></IOLinkSlave>");
    const Path* files[] = {&File_ParGen, &File_CAN_Rec_Frames, &File_CAN_Send_Frames, &File_IOLink_Slave};
    write_file_atomic(*files[data[0] % 4], fuzz::bytes_of(data + 1, size - 1));
    std::error_code ec;
    std::filesystem::remove(Conf_Dir / "bin" / "bank1.bin", ec);
    std::filesystem::remove(Conf_Dir / "bin" / "bank2.bin", ec);
    if (!Update_Device_Images()) return 0;
    const std::string b1 = fuzz::file_bytes(Conf_Dir / "bin" / "bank1.bin");
    if (b1.size() != Par_Gen_Block_Size) fuzz::finding("bank1 is not one parameter block");
    if (Par_Gen_Checksum(reinterpret_cast<const std::uint8_t*>(b1.data())) != le32(b1, pgb::Checksum))
        fuzz::finding("bank1's checksum is wrong");
    const std::string b2 = fuzz::file_bytes(Conf_Dir / "bin" / "bank2.bin");
    if (b2.size() < Bank2_Base_Size || Bank2_Base_Size + IOLink_Par_Size * le32(b2, CAN_Table_Size + 4) != b2.size())
        fuzz::finding("bank2 holds another number of IO-Link records than it names");
    return 0;
}
