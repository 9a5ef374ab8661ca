#pragma once
#include <vector>
// The windows of the program, created once at start in a fixed order and kept until the end.

class TFTarvolineFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFIOLinkSlave;
class TFBoot;
class TFSetAccess;
class TFModbus_TCP_Master_Set_Access;
class TFBACnetAccess;
class TFImportEDEFile;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;
class TFReceiveCAN;
class TFTransmitCAN;
class TFSet_PDO_Access;
class TFSet_SDO_Client_Access;
class TFSet_SDO_Server_Access;
class TFDefOffset;
class TFDNet;
class TFEtherCATSlave;
class TFIEC_61850_Access;
class TFIEC61850_Variables;
class TFTLS_Server_Known_Cert;
class TFReceiveJ1939;
class TFTransmitJ1939;
class TFMQTT_Set_Topic;
class TFTopicTemplate;
class TFReceiveNMEA;
class TFTransmitNMEA;
class TFOPC_UA_Add_Server;
class TFOPC_UA_Client_Access;
class TFOPC_UA_Scan_Server;
class TFOPC_UA_Server_Access;
class TFProfinetFileName;
class TFS7_Protocol_Set_Access;
class TFSNMPManagerAccess;
class TFSNMP_Trap_Access;
class TFEtherNEtIP_EDS;
class TFEtherNetIP_Master_Access;
class TFEtherNetIP_Data_Seg;
class TFDownloadProgress;

namespace tvk {

class TVKForm;

struct Forms {
    TFTarvolineFirmWare* FTarvolineFirmWare = nullptr;
    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFAbout* FAbout = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;
    TFParGen* FParGen = nullptr;
    TFIOLinkSlave* FIOLinkSlave = nullptr;
    TFBoot* FBoot = nullptr;
    TFSetAccess* FSetAccess = nullptr;
    TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access = nullptr;
    TFBACnetAccess* FBACnetAccess = nullptr;
    TFImportEDEFile* FImportEDEFile = nullptr;
    TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;
    TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess = nullptr;
    TFReceiveCAN* FReceiveCAN = nullptr;
    TFTransmitCAN* FTransmitCAN = nullptr;
    TFSet_PDO_Access* FSet_PDO_Access = nullptr;
    TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;
    TFSet_SDO_Server_Access* FSet_SDO_Server_Access = nullptr;
    TFDefOffset* FDefOffset = nullptr;
    TFDNet* FDNet = nullptr;
    TFEtherCATSlave* FEtherCATSlave = nullptr;
    TFIEC_61850_Access* FIEC_61850_Access = nullptr;
    TFIEC61850_Variables* FIEC61850_Variables = nullptr;
    TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert = nullptr;
    TFReceiveJ1939* FReceiveJ1939 = nullptr;
    TFTransmitJ1939* FTransmitJ1939 = nullptr;
    TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;
    TFTopicTemplate* FTopicTemplate = nullptr;
    TFReceiveNMEA* FReceiveNMEA = nullptr;
    TFTransmitNMEA* FTransmitNMEA = nullptr;
    TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;
    TFOPC_UA_Client_Access* FOPC_UA_Client_Access = nullptr;
    TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;
    TFOPC_UA_Server_Access* FOPC_UA_Server_Access = nullptr;
    TFProfinetFileName* FProfinetFileName = nullptr;
    TFS7_Protocol_Set_Access* FS7_Protocol_Set_Access = nullptr;
    TFSNMPManagerAccess* FSNMPManagerAccess = nullptr;
    TFSNMP_Trap_Access* FSNMP_Trap_Access = nullptr;
    TFEtherNEtIP_EDS* FEtherNEtIP_EDS = nullptr;
    TFEtherNetIP_Master_Access* FEtherNetIP_Master_Access = nullptr;
    TFEtherNetIP_Data_Seg* FEtherNetIP_Data_Seg = nullptr;
    TFDownloadProgress* FDownloadProgress = nullptr;
};

// The windows in force (all null before create_all_forms).
Forms& forms();

// Creates the 43 windows in their order, the main window first, and shows nothing.
void create_all_forms();
// The 39 windows a language change re-texts after the main window, in their order.

std::vector<TVKForm*> language_windows();
// Re-applies the texts of the main window and of those windows.
void change_language_all();
// Destroys them all (at the end of the program and between tests).
void destroy_all_forms();

}  // namespace tvk
