#pragma once
// The configuration of the device's OPC UA client while its editor is open: one
// TOPC_UA_Server per server with the variables read from it and written to it, the
// identifier of each variable's node and its data type with the bytes it takes in the
// exchange array.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {

// One entry of the data-type table: the index is the OPC UA built-in type identifier minus one.
struct OPC_UA_Data_Type {
    const char* text;
    int size;  // bytes reserved in the exchange array by the automatic positioning
};
extern const std::array<OPC_UA_Data_Type, 15> OPC_UA_Data_Types;

// The index of a data-type text (compared upper-cased), or -1 when none matches.
int OPC_UA_Data_Type_Index(const std::string& text);

class TOPC_UA_Variable {
public:
    bool Enable = false;
    std::string DispalyName;
    std::string ReadWrite;  // kept empty
    std::string OnChange;
    std::string OnCMD;
    std::string OnTimer;
    std::string Time;
    std::string Position;
    std::string Mnemonic;
    std::uint16_t nameSpaceIndex = 0;
    std::uint16_t identifierType = 0;
    std::uint32_t numeric = 0;
    std::string stringname;
    std::uint32_t guide1 = 0;
    std::uint16_t guide2 = 0;
    std::uint16_t guide3 = 0;
    std::array<std::uint8_t, 8> guide4{};
    std::string byteString;
    std::int32_t dataType = 0;

    std::string NodeType() const;
    void NodeType(const std::string& text);
    // The identifier of the current identifier type; writing it interprets the text by the
    // identifier type in force, so write NodeType first.
    std::string NodeID() const;
    void NodeID(const std::string& text);
    std::string VarType() const;
    void VarType(const std::string& text);
};

using OPC_UA_Var_List = std::vector<std::unique_ptr<TOPC_UA_Variable>>;

class TOPC_UA_Server {
public:
    bool Enable = false;
    std::string ServerAddress;
    std::string Authorization;
    std::string UserName;
    std::string Password;
    std::string Certificate;
    std::string PrivateKey;
    std::string SecurityType;
    std::string SecurityPolicy;
    std::string Mnemonic;
    OPC_UA_Var_List Var_List_R;
    OPC_UA_Var_List Var_List_W;
};

// The most variables one list of a server holds (the rows of a variable table).
constexpr int OPC_UA_Max_Vars = 1024;
// The most servers the server table takes from a file: a bound for memory, far above what real
// configurations hold.
constexpr int OPC_UA_Max_Servers = 20000;

}  // namespace tvk
