/*
 * Creates, hands out and destroys the program's windows, held as raw pointers in one process-wide
 * Forms object. create_all_forms has to run before change_language_all, which calls through the
 * pointers without a null test. destroy_all_forms deletes in the reverse order of creation and
 * leaves the pointers null, after which the windows can be created anew.
 */
#include "shell/ui/Forms.h"

#include "shell/ui/FormsAll.h"

namespace tvk {

Forms& forms() {
    // Built at the first call, so it does not depend on the order in which the globals of other
    // source files are set up. Its own end frees no window, since the members are plain pointers;
    // that is the job of destroy_all_forms.
    static Forms f;
    return f;
}

void create_all_forms() {
    Forms& f = forms();
    // Each pointer is set once its constructor has returned, so a constructor that looks into
    // forms() finds the windows made before it and null for itself and the later ones. A second
    // call needs destroy_all_forms in between, because the old pointers are overwritten.
    f.FTarvolineFirmWare = new TFTarvolineFirmWare();
    f.FNew_Project = new TFNew_Project();
    f.FOpenConf = new TFOpenConf();
    f.FAbout = new TFAbout();
    f.FSoftOptions = new TFSoftOptions();
    f.FParGen = new TFParGen();
    f.FIOLinkSlave = new TFIOLinkSlave();
    f.FBoot = new TFBoot();
    f.FSetAccess = new TFSetAccess();
    f.FModbus_TCP_Master_Set_Access = new TFModbus_TCP_Master_Set_Access();
    f.FBACnetAccess = new TFBACnetAccess();
    f.FImportEDEFile = new TFImportEDEFile();
    f.FBACnet_Eng_Unit = new TFBACnet_Eng_Unit();
    f.FBACnetSlaveSetAccess = new TFBACnetSlaveSetAccess();
    f.FReceiveCAN = new TFReceiveCAN();
    f.FTransmitCAN = new TFTransmitCAN();
    f.FSet_PDO_Access = new TFSet_PDO_Access();
    f.FSet_SDO_Client_Access = new TFSet_SDO_Client_Access();
    f.FSet_SDO_Server_Access = new TFSet_SDO_Server_Access();
    f.FDefOffset = new TFDefOffset();
    f.FDNet = new TFDNet();
    f.FEtherCATSlave = new TFEtherCATSlave();
    f.FIEC_61850_Access = new TFIEC_61850_Access();
    f.FIEC61850_Variables = new TFIEC61850_Variables();
    f.FTLS_Server_Known_Cert = new TFTLS_Server_Known_Cert();
    f.FReceiveJ1939 = new TFReceiveJ1939();
    f.FTransmitJ1939 = new TFTransmitJ1939();
    f.FMQTT_Set_Topic = new TFMQTT_Set_Topic();
    f.FTopicTemplate = new TFTopicTemplate();
    f.FReceiveNMEA = new TFReceiveNMEA();
    f.FTransmitNMEA = new TFTransmitNMEA();
    f.FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
    f.FOPC_UA_Client_Access = new TFOPC_UA_Client_Access();
    f.FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server();
    f.FOPC_UA_Server_Access = new TFOPC_UA_Server_Access();
    f.FProfinetFileName = new TFProfinetFileName();
    f.FS7_Protocol_Set_Access = new TFS7_Protocol_Set_Access();
    f.FSNMPManagerAccess = new TFSNMPManagerAccess();
    f.FSNMP_Trap_Access = new TFSNMP_Trap_Access();
    f.FEtherNEtIP_EDS = new TFEtherNEtIP_EDS();
    f.FEtherNetIP_Master_Access = new TFEtherNetIP_Master_Access();
    f.FEtherNetIP_Data_Seg = new TFEtherNetIP_Data_Seg();
    f.FDownloadProgress = new TFDownloadProgress();
}

void destroy_all_forms() {
    Forms& f = forms();
    // The last created goes first, so the windows made earlier still exist while a later one is
    // being destroyed. Deleting a null pointer does nothing, which lets this run before any window
    // was created.
    delete f.FDownloadProgress;
    delete f.FEtherNetIP_Data_Seg;
    delete f.FEtherNetIP_Master_Access;
    delete f.FEtherNEtIP_EDS;
    delete f.FSNMP_Trap_Access;
    delete f.FSNMPManagerAccess;
    delete f.FS7_Protocol_Set_Access;
    delete f.FProfinetFileName;
    delete f.FOPC_UA_Server_Access;
    delete f.FOPC_UA_Scan_Server;
    delete f.FOPC_UA_Client_Access;
    delete f.FOPC_UA_Add_Server;
    delete f.FTransmitNMEA;
    delete f.FReceiveNMEA;
    delete f.FTopicTemplate;
    delete f.FMQTT_Set_Topic;
    delete f.FTransmitJ1939;
    delete f.FReceiveJ1939;
    delete f.FTLS_Server_Known_Cert;
    delete f.FIEC61850_Variables;
    delete f.FIEC_61850_Access;
    delete f.FEtherCATSlave;
    delete f.FDNet;
    delete f.FDefOffset;
    delete f.FSet_SDO_Server_Access;
    delete f.FSet_SDO_Client_Access;
    delete f.FSet_PDO_Access;
    delete f.FTransmitCAN;
    delete f.FReceiveCAN;
    delete f.FBACnetSlaveSetAccess;
    delete f.FBACnet_Eng_Unit;
    delete f.FImportEDEFile;
    delete f.FBACnetAccess;
    delete f.FModbus_TCP_Master_Set_Access;
    delete f.FSetAccess;
    delete f.FBoot;
    delete f.FIOLinkSlave;
    delete f.FParGen;
    delete f.FSoftOptions;
    delete f.FAbout;
    delete f.FOpenConf;
    delete f.FNew_Project;
    delete f.FTarvolineFirmWare;
    // Nulls all the pointers in one step. Until then those of deleted windows keep their old
    // addresses, so a window's destructor must not reach through forms() to one created after it.
    f = Forms{};
}

// Leaves out the main window, FAbout, FEtherNetIP_Data_Seg and FDownloadProgress. The list is
// built from the current pointers at each call, so a result must not be kept past
// destroy_all_forms. A new window whose texts follow the language needs an entry here besides
// those in the create and destroy functions.
std::vector<TVKForm*> language_windows() {
    Forms& f = forms();
    return {f.FNew_Project, f.FOpenConf, f.FSoftOptions, f.FBoot, f.FParGen, f.FIOLinkSlave, f.FSetAccess, f.FModbus_TCP_Master_Set_Access, f.FBACnetAccess, f.FImportEDEFile, f.FBACnetSlaveSetAccess, f.FBACnet_Eng_Unit, f.FReceiveCAN, f.FTransmitCAN, f.FSet_PDO_Access, f.FSet_SDO_Client_Access, f.FSet_SDO_Server_Access, f.FDNet, f.FDefOffset, f.FEtherCATSlave, f.FEtherNetIP_Master_Access, f.FEtherNEtIP_EDS, f.FIEC_61850_Access, f.FTLS_Server_Known_Cert, f.FIEC61850_Variables, f.FReceiveJ1939, f.FTransmitJ1939, f.FMQTT_Set_Topic, f.FTopicTemplate, f.FReceiveNMEA, f.FTransmitNMEA, f.FOPC_UA_Client_Access, f.FOPC_UA_Add_Server, f.FOPC_UA_Scan_Server, f.FOPC_UA_Server_Access, f.FProfinetFileName, f.FS7_Protocol_Set_Access, f.FSNMPManagerAccess, f.FSNMP_Trap_Access};
}

void change_language_all() {
    // The main window is not in the list, so it gets its own call, ahead of the others.
    forms().FTarvolineFirmWare->Set_Lang();
    for (TVKForm* w : language_windows()) w->Set_Lang();
}

}  // namespace tvk
