/*
 * Builds the main window, does the program's set-up and sends button clicks to the editors,
 * dialogs and file generators. Buttons and labels are kept in maps by object name, and the tables
 * below use the same names for positions, texts and editors. FormCreate runs the set-up in a fixed
 * order: controls, folders, settings, update timer, language, last configuration and then the
 * texts. After that Btn_Click decides by name what a button does, and refuses work on a
 * configuration while none is open. Closing the window saves the settings and ends the program.
 */
#include "shell/ui/UTarvolineFirmWare.h"

#include "core/UIOLinkSlaveIODD.h"
#include "core/USaveBincc.h"
#include "shell/StartProgram.h"
#include "editors/can/UCANopenEDS.h"
#include "editors/fieldbus/FieldbusGenerators.h"
#include "editors/fieldbus/UBACnet_EDE_File.h"
#include "editors/network/NetworkGenerators.h"
#include "platform/Error.h"
#include "platform/ui/CommandButton.h"
#include "platform/UiServices.h"
#include "shell/Configurations.h"
#include "shell/Settings.h"
#include "shell/ULanguage.h"
#include "shell/VersionCheck.h"
#include "shell/WebLinks.h"
#include "shell/ui/Forms.h"
#include "shell/ui/FormsAll.h"
#include "shell/ui/Glyphs.h"
#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace tvk;

// Has to be set before the window is created, because FormCreate reads it once during
// construction.
Path TFTarvolineFirmWare::Exe_Dir_Override;

namespace {

// A button is created for every name here and hidden at first; Build_Steps decides which of them
// appear. Names in the other tables must match exactly, since button() returns null for an unknown
// one and Set_Lang and Lay_Out use its result directly.
const char* const Protocol_Buttons[] = {
    "Btn_IOLink_Set_Access", "Btn_IOLink_IODD", "Btn_SNMP_MIB", "Btn_Modbus_Set_Access", "Btn_BACnet_SetAccess",
    "Btn_BACnet_EDE_File", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_SDO_Server_CANopen",
    "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_DNet_Net", "Btn_DNet_Offset",
    "Btn_EtherCAT_Set_Access", "Btn_EtherCAT_ESI_File", "Btn_IEC61850_Client", "Btn_IEC61850_Access",
    "Btn_TLS_List_Certificates", "Btn_MQTT_Set_Topic", "Btn_OPC_UA_Client_Access", "Btn_OPC_UA_Server_Access",
    "Btn_PROFINET_XML", "Btn_S7_Protocol_Access", "Btn_SNMP_Manager_Access", "Btn_SNMP_Trap", "Btn_EtherNetIP_Access"};

// Caption and hint texts of the protocol buttons.
struct ProtocolText {
    const char* button;
    int caption;
    int hint;
};
// Btn_IOLink_Set_Access is absent because Set_Lang gives it its texts separately.
const ProtocolText Protocol_Texts[] = {
    {"Btn_IOLink_IODD", 26, 27},        {"Btn_Modbus_Set_Access", 28, 29},  {"Btn_BACnet_SetAccess", 30, 31},
    {"Btn_BACnet_EDE_File", 32, 33},    {"Btn_CAN_Rec_Frame", 35, 36},      {"Btn_CAN_Send_Frame", 37, 38},
    {"Btn_SDO_Server_CANopen", 43, 44}, {"Btn_SDO_Client_CANopen", 45, 46}, {"Btn_PDO_CANopen", 47, 48},
    {"Btn_CANopen_EDS", 49, 50},        {"Btn_DNet_Net", 51, 52},           {"Btn_DNet_Offset", 53, 54},
    {"Btn_EtherCAT_Set_Access", 55, 56}, {"Btn_EtherCAT_ESI_File", 57, 58}, {"Btn_IEC61850_Client", 59, 60},
    {"Btn_IEC61850_Access", 61, 62},    {"Btn_TLS_List_Certificates", 63, 64}, {"Btn_MQTT_Set_Topic", 65, 66},
    {"Btn_OPC_UA_Client_Access", 67, 68}, {"Btn_OPC_UA_Server_Access", 69, 70}, {"Btn_PROFINET_XML", 71, 72},
    {"Btn_S7_Protocol_Access", 73, 74}, {"Btn_SNMP_Manager_Access", 75, 76}, {"Btn_SNMP_Trap", 77, 78},
    {"Btn_SNMP_MIB", 79, 80},           {"Btn_EtherNetIP_Access", 81, 82}};

// The steps of this build: label top, buttons and their left, button top.
struct StepButton {
    const char* button;
    int left;
    int top;
};
// Rows are 44 pixels apart, from 112 to 376, with Btn_New and Btn_Open sharing the first. The step
// labels in Lay_Out stand 16 pixels lower than their buttons (112 and 128), so both lists have to
// change together.
const StepButton Build_Steps[] = {
    {"Btn_New", 80, 112},          {"Btn_Open", 258, 112},           {"Btn_Prm_Gen", 80, 156},
    {"Btn_IOLink_Set_Access", 80, 200}, {"Btn_CAN_Rec_Frame", 80, 244}, {"Btn_CAN_Send_Frame", 80, 288},
    {"Btn_IOLink_IODD", 80, 332},  {"Btn_CreateBin", 80, 376}};

// The editor windows each step button shows.
TVKForm* editor_of(const std::string& name) {
    Forms& f = forms();
    // Built anew on each call, so it holds the form pointers as they are at the time of the click.
    const std::pair<const char*, TVKForm*> table[] = {
        {"Btn_Prm_Gen", f.FParGen},
        {"Btn_IOLink_Set_Access", f.FIOLinkSlave},
        {"Btn_Modbus_Set_Access", f.FModbus_TCP_Master_Set_Access},
        {"Btn_BACnet_SetAccess", f.FBACnetAccess},
        {"Btn_CAN_Rec_Frame", f.FReceiveCAN},
        {"Btn_CAN_Send_Frame", f.FTransmitCAN},
        {"Btn_PDO_CANopen", f.FSet_PDO_Access},
        {"Btn_SDO_Client_CANopen", f.FSet_SDO_Client_Access},
        {"Btn_SDO_Server_CANopen", f.FSet_SDO_Server_Access},
        {"Btn_DNet_Net", f.FDNet},
        {"Btn_DNet_Offset", f.FDefOffset},
        {"Btn_EtherCAT_Set_Access", f.FEtherCATSlave},
        {"Btn_EtherNetIP_Access", f.FEtherNetIP_Master_Access},
        {"Btn_IEC61850_Client", f.FIEC_61850_Access},
        {"Btn_TLS_List_Certificates", f.FTLS_Server_Known_Cert},
        {"Btn_IEC61850_Access", f.FIEC61850_Variables},
        {"Btn_MQTT_Set_Topic", f.FMQTT_Set_Topic},
        {"Btn_OPC_UA_Client_Access", f.FOPC_UA_Client_Access},
        {"Btn_OPC_UA_Server_Access", f.FOPC_UA_Server_Access},
        {"Btn_S7_Protocol_Access", f.FS7_Protocol_Set_Access},
        {"Btn_SNMP_Manager_Access", f.FSNMPManagerAccess},
        {"Btn_SNMP_Trap", f.FSNMP_Trap_Access},
    };
    for (const auto& [button, form] : table)
        if (name == button) return form;
    // Tells Btn_Click that the button has no editor window, and it goes on to the file actions.
    return nullptr;
}

void set_line_colour(QFrame* f) {
    QPalette p = f->palette();
    // A plain frame draws its lines in the WindowText colour.
    p.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    f->setPalette(p);
}

}  // namespace

TFTarvolineFirmWare::TFTarvolineFirmWare() : QWidget(nullptr) {
    setObjectName("FTarvolineFirmWare");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF7, 0xED));
    setPalette(pal);
    // Fixes the window size, which the centring below depends on, so it must run first.
    FormCreate();
    // The window opens in the middle of the screen.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

QPushButton* TFTarvolineFirmWare::add_button(const char* name, bool glyph) {
    auto* b = new CommandButton(this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // The buttons take the focus by the Tab key but not by a click.
    b->setFocusPolicy(Qt::TabFocus);
    if (glyph) {
        b->setFixedSize(50, 50);
        b->setIconSize(QSize(32, 32));
    } else {
        b->setFixedSize(170, 36);
    }
    // The lambda keeps its own copy of the name, so the caller's text need not outlive this call.
    connect(b, &QPushButton::clicked, this, [this, n = std::string(name)] { Btn_Click(n); });
    // The map merely refers to the button; the window owns it as its parent. A second button with
    // the same name would take over the entry.
    buttons_[name] = b;
    return b;
}

// Takes top before left, the reverse of move: add_label("L_SW_Desc", 42, 16, true) puts the label
// at x 16, y 42.
QLabel* TFTarvolineFirmWare::add_label(const char* name, int top, int left, bool bold) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->move(left, top);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    set_grey(l);
    labels_[name] = l;
    return l;
}

// Returns null for an unknown name instead of adding an entry, as the map's own index operator
// would.
QPushButton* TFTarvolineFirmWare::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* TFTarvolineFirmWare::label(const std::string& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void TFTarvolineFirmWare::Lay_Out() {
    QLabel* code = add_label("L_SW_Code", 8, 16, false);
    QFont big = code->font();
    big.setPixelSize(32);
    code->setFont(big);
    add_label("L_SW_Desc", 42, 16, true);
    add_label("L_Begin", 84, 16, true);
    auto* shape2 = new QFrame(this);
    shape2->setObjectName("Shape2");
    shape2->setGeometry(80, 70, 348, 36);
    // Light grey lines drawn by the frames themselves (a style sheet would set up its style
    // engine at start for two lines).
    shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    set_line_colour(shape2);
    L_Name_Conf = add_label("L_Name_Conf", 75, 87, false);
    L_Name_Conf_L2 = add_label("L_Name_Conf_L2", 88, 87, false);

    add_button("Btn_Info", true)->move(516, 8);
    button("Btn_Info")->setIcon(glyph(Glyph::Info));
    add_button("Btn_Opz", true)->move(574, 8);
    button("Btn_Opz")->setIcon(glyph(Glyph::Options));
    add_button("Btn_Close", true)->move(632, 8);
    button("Btn_Close")->setIcon(glyph(Glyph::Close));

    const int labelTops[] = {128, 172, 216, 260, 304, 348, 392, 436};
    for (int i = 0; i < 8; ++i) {
        std::string n = "L_Step_" + std::to_string(i + 1);
        // All eight labels are made although seven are shown further down, because Set_Lang writes
        // to all eight.
        add_label(n.c_str(), labelTops[i], 16, true)->hide();
    }
    L_Tavrik = add_label("L_Tavrik", 392, 565, true);
    L_Tavrik->setCursor(Qt::PointingHandCursor);
    L_Tavrik->setText(qs(Web_Site_Text()));
    L_Tavrik->hide();
    L_Tavrik->installEventFilter(this);
    LL_Update = add_label("LL_Update", 70, 440, false);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->hide();
    // The link's address is ignored; the click handler takes the download page from
    // Download_Page_Url.
    connect(LL_Update, &QLabel::linkActivated, this, [this](const QString&) { LL_UpdateLinkClick(); });

    add_button("Btn_New");
    add_button("Btn_Open");
    add_button("Btn_Prm_Gen");
    add_button("Btn_CreateBin");
    // These stay hidden unless the loop over Build_Steps shows them. Set_Lang needs them in either
    // case.
    for (const char* b : Protocol_Buttons) add_button(b)->hide();

    // This build's steps.
    for (const auto& s : Build_Steps) {
        button(s.button)->move(s.left, s.top);
        button(s.button)->show();
    }
    for (int i = 1; i <= 7; ++i) label("L_Step_" + std::to_string(i))->show();
    // Puts the site label level with the last visible step, at 392.
    L_Tavrik->move(565, label("L_Step_7")->y());
    L_Tavrik->show();

    // The line and the window height follow the last button: at 376 the line lies at 427 and the
    // window is 528 high.
    const int binTop = button("Btn_CreateBin")->y();
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    set_line_colour(Shape1);
    Shape1->setGeometry(10, binTop + 51, 674, 1);
    setFixedSize(694, binTop + 152);
}

void TFTarvolineFirmWare::FormCreate() {
    Lang_Texts.clear();
    // The controls come first, as the steps below write to the labels and buttons.
    Lay_Out();
    Init_Program_Folders(Exe_Dir_Override.empty() ? Path(QCoreApplication::applicationDirPath().toStdString())
                                                  : Exe_Dir_Override);
    // These starting values precede Read_Settings; set after it, they would wipe out anything it
    // had stored in them.
    Conf_Name.clear();
    Last_Read_Back = true;
    Last_Update_Option = 0;
    Read_Settings();
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    // One shot per start: the callback below starts it anew with the time that remains.
    Timer_Update->setSingleShot(true);
    Timer_Update->setTimerType(Qt::PreciseTimer);
    connect(Timer_Update, &QTimer::timeout, this, &TFTarvolineFirmWare::Timer_UpdateTimer);
    Update_Timer().Reset();
    // Update_Timer() is reached through a global function, so the callback can outlive this
    // window. The QPointer turns null when the Qt timer is destroyed, and the callback then does
    // nothing.
    Update_Timer().Changed = [timer = QPointer<QTimer>(Timer_Update)] {
        if (!timer) return;
        const std::int64_t ms = Update_Timer().Remaining_Ms();
        // A negative value means there is nothing to wait for, so the timer stops. Zero is a valid
        // wait and fires as soon as the event loop runs again.
        if (ms < 0)
            timer->stop();
        else
            timer->start(static_cast<int>(ms));
    };
    // Comes after Read_Settings and after Changed is in place, so that the first start can reach
    // the Qt timer.
    Apply_Update_Timer();
    Main_Title = std::string("Tavrik - Configurator ") + SW_Code_Const + " - IO-Link Slave / CAN ";
    SW_Code = SW_Code_Const;
    SW_Desc = SW_Desc_Const;
    setWindowTitle(qs(Main_Title));
    label("L_SW_Code")->setText(qs(SW_Code));
    label("L_SW_Code")->adjustSize();
    label("L_SW_Desc")->setText(qs(SW_Desc));
    label("L_SW_Desc")->adjustSize();
    Load_Language();
    Restore_Last_Configuration();
    // Needs the loaded language for its texts and the restored configuration for the name box, so
    // it follows both.
    Set_Lang();
    Set_Files();
    Copied_Row.clear();
    Copied_Row_Is_Check.clear();
    MIB_Read_Descriptions.clear();
    MIB_Write_Descriptions.clear();
}

// Called again after the options were accepted, so a change there takes effect without a restart.
void TFTarvolineFirmWare::Apply_Update_Timer() { Update_Timer().Set_Enabled(Enable_Internet && Enable_Update); }

void TFTarvolineFirmWare::Set_Files() { tvk::Set_Files(); }

void TFTarvolineFirmWare::Show_Conf_Box() {
    // An empty Conf_Dir stands for no open configuration, the same test Btn_Click uses. The two
    // lines then show texts 9 and 10 instead of text 11 and the name.
    if (!Conf_Dir.empty()) {
        L_Name_Conf->setText(qs(T(11)));
        L_Name_Conf_L2->setText(qs(Conf_Name));
    } else {
        L_Name_Conf->setText(qs(T(9)));
        L_Name_Conf_L2->setText(qs(T(10)));
    }
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void TFTarvolineFirmWare::Set_Lang() {
    label("L_Begin")->setText(qs(T(0)));
    label("L_Begin")->adjustSize();
    // The text number equals the step number: L_Step_3 gets text 3.
    for (int i = 1; i <= 8; ++i) {
        QLabel* l = label("L_Step_" + std::to_string(i));
        l->setText(qs(T(i)));
        l->adjustSize();
    }
    button("Btn_Info")->setToolTip(qs(T(12)));
    button("Btn_Opz")->setToolTip(qs(T(13)));
    button("Btn_Close")->setToolTip(qs(T(14)));
    button("Btn_New")->setText(qs(T(15)));
    button("Btn_Open")->setText(qs(T(16)));
    button("Btn_CreateBin")->setText(qs(T(17)));
    button("Btn_Prm_Gen")->setText(qs(T(20)));
    button("Btn_IOLink_Set_Access")->setText(qs(T(21)));
    // The box holds translated texts too, so it is written again with the language.
    Show_Conf_Box();
    button("Btn_New")->setToolTip(qs(T(22)));
    button("Btn_Open")->setToolTip(qs(T(23)));
    button("Btn_Prm_Gen")->setToolTip(qs(T(24)));
    button("Btn_IOLink_Set_Access")->setToolTip(qs(T(25)));
    for (const auto& p : Protocol_Texts) {
        button(p.button)->setText(qs(T(p.caption)));
        button(p.button)->setToolTip(qs(T(p.hint)));
    }
    // The label is rich text, so the translated text is escaped; a & or < in it would otherwise be
    // read as markup. The # merely makes it a link.
    LL_Update->setText(QString("<a href=\"#\">%1</a>").arg(qs(T(19)).toHtmlEscaped()));
    LL_Update->adjustSize();
}

// A failed write is reported and not passed on. closeEvent calls this as well, so the window still
// closes when the settings can't be written.
void TFTarvolineFirmWare::Save_Setting() {
    try {
        Write_Settings();
    } catch (const std::exception& e) {
        show_framework_error(e.what());
    }
}

void TFTarvolineFirmWare::Create_New_Project() {
    if (forms().FNew_Project->ShowModal() == QDialog::Accepted) Show_Conf_Box();
}

void TFTarvolineFirmWare::Open_Project() {
    TFOpenConf* dlg = forms().FOpenConf;
    if (dlg->ShowModal() != QDialog::Accepted) return;
    // Name_Conf is filled when the dialog is shown, so it is set even if the user accepts without
    // touching the list.
    Open_Configuration(dlg->Name_Conf);
    Show_Conf_Box();
}

void TFTarvolineFirmWare::Change_Language() { change_language_all(); }

void TFTarvolineFirmWare::Update_Device() {
    // Without the images there is nothing to send, and the boot window stays closed.
    if (!Update_Device_Images()) return;
    // Has to be set beforehand, as ShowModal returns only after the window was closed.
    forms().FBoot->Form_Type = 1;
    forms().FBoot->ShowModal();
}

void TFTarvolineFirmWare::Start_Program(const std::string& NomeSW, const std::string& Parameter, unsigned char tipo) {
    tvk::Start_Program(NomeSW, Parameter, tipo);
}

void TFTarvolineFirmWare::BACnet_EDE_File() { tvk::BACnet_EDE_File(); }

void TFTarvolineFirmWare::Build_EDS_File() { Save_EDS_File(); }

void TFTarvolineFirmWare::PROFINET_XML() {
    TFProfinetFileName* dlg = forms().FProfinetFileName;
    if (dlg->ShowModal() == QDialog::Accepted) Save_GSDML_File(dlg->Name_File_XML);
}

// The order matters. The first five buttons work without a configuration and are handled before
// the test for one; then come the buttons with an editor window, and last those that write a file
// or update the device. A name that matches nothing has no effect.
void TFTarvolineFirmWare::Btn_Click(const std::string& name) {
    if (name == "Btn_New") return Create_New_Project();
    if (name == "Btn_Open") return Open_Project();
    if (name == "Btn_Close") {
        // Goes through closeEvent, so this button saves the settings just as the window's own
        // close button does.
        close();
        return;
    }
    if (name == "Btn_Info") {
        forms().FAbout->ShowModal();
        return;
    }
    if (name == "Btn_Opz") {
        // A cancelled dialog neither writes the settings nor touches the update timer.
        if (forms().FSoftOptions->ShowModal() == QDialog::Accepted) {
            Save_Setting();
            Apply_Update_Timer();
        }
        return;
    }
    // Everything below works on the open configuration, so this test stands in front of it.
    if (Conf_Dir.empty()) {
        show_error(T(18));
        return;
    }
    if (TVKForm* editor = editor_of(name)) {
        editor->ShowModal();
        return;
    }
    if (name == "Btn_BACnet_EDE_File") return BACnet_EDE_File();
    if (name == "Btn_CANopen_EDS") return Build_EDS_File();
    if (name == "Btn_EtherCAT_ESI_File") return Save_ESI_File();
    if (name == "Btn_PROFINET_XML") return PROFINET_XML();
    if (name == "Btn_SNMP_MIB") return Save_MIB_File();
    if (name == "Btn_IOLink_IODD") return Save_IODD_File();
    if (name == "Btn_CreateBin") return Update_Device();
}

void TFTarvolineFirmWare::L_TavrikClick() { Open_Web_Site(); }

void TFTarvolineFirmWare::LL_UpdateLinkClick() { Open_Link(Download_Page_Url()); }

void TFTarvolineFirmWare::Timer_UpdateTimer() {
    const bool fired = Update_Timer().Fire_When_Due([this] {
        if (forms().FSoftOptions->Check_Version()) {
            // The link text is built again on each successful check, in the language then in use.
            LL_Update->setText(qs(Link_Caption(Download_Page_Url(), T(19))));
            LL_Update->adjustSize();
            LL_Update->show();
        } else {
            LL_Update->hide();
        }
    });
    // Woken before its time: wait for the rest of the interval.
    if (!fired) Update_Timer().Set_Enabled(Update_Timer().Enabled());
}

bool TFTarvolineFirmWare::eventFilter(QObject* watched, QEvent* event) {
    // A label has no clicked signal, so the release of the mouse over the site label is taken as
    // the click.
    if (watched == L_Tavrik && event->type() == QEvent::MouseButtonRelease) {
        L_TavrikClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFTarvolineFirmWare::closeEvent(QCloseEvent* event) {
    Save_Setting();
    event->accept();
    // Ends the event loop explicitly, so the program doesn't stay alive because of another window
    // still open.
    QApplication::quit();
}
