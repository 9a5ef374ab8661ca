#pragma once
// The EtherNet/IP EDS connection picker: reads the device identity from [Device] and every
// connection entry of [Connection Manager], decodes each connection path into the instances and
// connection points of both directions and lists the connections for the user to pick one.
#include "editors/fieldbus/EdsText.h"
#include "shell/grid/CellTable.h"
#include "editors/fieldbus/DialogTexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvk {

// One decoded connection.
struct TConnData {
    std::int32_t ConnIndex = 0;
    std::string ConnName;
    std::string HelpStr;
    std::uint8_t DimHeaderTO = 0;
    std::uint8_t DimHeaderOT = 4;
    std::uint8_t NumClass = 4;
    std::uint32_t InstanceTO = 30;
    std::uint32_t ConnPointTO = 0;
    std::uint32_t InstanceOT = 30;
    std::uint32_t ConnPointOT = 0;
    std::string TargetConfSize;
    std::string TargetConfFormat;
};

// The decoded bytes of one connection path. Reading beyond the decoded bytes gives 0, so a
// segment cut off at the end of the path never reads past it.
class TConnPath {
public:
    static constexpr int Max_Bytes = 1001;
    // The hexadecimal byte tokens of a path text (quotes removed); unusable tokens are skipped.
    void Decode_Text(const std::string& text);
    void Clear() { n_ = 0; }
    void Add(std::uint8_t b) {
        if (n_ < Max_Bytes) bytes_[static_cast<size_t>(n_++)] = b;
    }
    int Count() const { return n_; }
    std::uint8_t At(long long i) const { return i >= 0 && i < n_ ? bytes_[static_cast<size_t>(i)] : 0; }

private:
    std::array<std::uint8_t, Max_Bytes> bytes_{};
    int n_ = 0;
};

// Why an entry yields no connection.
enum class ConnSkip { None, FewFields, ShortPath, NoClass, NoConnPoint };

// Reads a path segment (instance or connection point) at the cursor; see Decode_Path.
void Get_Instance(const TConnPath& Path, int& index1, std::uint32_t& app_InstanceOT, std::uint32_t& app_InstanceTO,
                  bool BoolInsOT, bool BoolInsTO);
void Get_ConnectionPoint(const TConnPath& Path, int& index1, std::uint32_t& ConnPoint);
// Decodes the instances and connection points of both directions into conn.
ConnSkip Decode_Path(const TConnPath& Path, TConnData& conn);

// Splits an entry's value at "," and ";" outside double quotes (the quotes stay); each field is
// trimmed of the blanks outside quotes at its ends.
void Split_EDS_Fields(std::string_view Text, std::vector<std::string>& List);

// The picker's core: what the dialog shows and what its caller reads after OK.
class EDS_Picker {
public:
    EDS_Picker();

    std::string EDS_FileName;
    std::vector<TConnData> List_Conn;
    std::uint16_t VendCode = 0;
    std::uint16_t ProdType = 0;
    std::uint16_t ProdCode = 0;
    std::uint8_t MajRev = 0;
    std::uint8_t MinRev = 0;

    // The table of the dialog: a header row and one row per connection.
    CellTable ACG;
    DialogTexts texts;

    void Set_Lang();
    // Reads EDS_FileName afresh and fills the table. False when no connection was found; the
    // dialog then shows No_Connection_Text() and closes with Cancel.
    bool Read();
    // The same from the decoded text of a file.
    bool Read_Text(const std::string& text);
    // [5415] and the reason why the file gave no connection.
    std::string No_Connection_Text() const;
    // The parsed file of the last read (the import decodes the target configuration from it).
    const enip::EdsFile& File() const { return file_; }

    // Decodes one connection entry and appends it to List_Conn when it yields one.
    ConnSkip DecodeConnStr(std::string_view ConnStr);
    // The electronic key text of the identity (empty when every value is 0 or one was refused).
    std::string Electronic_Key() const;
    // The identity values out of range of the key, each named with its text and bound (empty
    // when there is none); those values stay 0.
    std::string Identity_Error() const;

private:
    enip::EdsFile file_;
    std::string reason_;
    std::vector<std::string> refusedIdentity_;
    void Read_Device(const enip::EdsSection& sec);
    void Set_Identity(int k, std::int64_t v);
    void Read_Parsed();
    void Clear();
    void ShowDatainGrid();
};

// The texts shown for the cells of a connection (columns 0 to 8 of the table).
std::vector<std::string> Conn_Row_Texts(const TConnData& c, int row);

}  // namespace tvk
