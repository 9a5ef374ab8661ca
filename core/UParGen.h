#pragma once
// The communication settings of the device ("Set Communication"): the values of the dialog's
// controls as plain data, the file ParGen.xml, the check on OK, the "." key chains and the panel
// engine of the whole product family (which panels a model shows, in which order, with which
// numbered captions, heights and enabled controls). The window (core/ui/UParGen.h) only shows it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tvk::pargen {

// ---------------------------------------------------------------------------------------------
// The controls of the family's panels.

enum class Kind { Label, Edit, Combo, Check, Link, Dot };

struct Control_Def {
    std::string name;
    Kind kind = Kind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // as designed, inside the panel
    int caption = -1;                 // Lang_Texts index of the caption; -1: fixed_caption
    int hint = -1;                    // Lang_Texts index of the hint; -1: none
    std::string fixed_caption;        // caption that no text replaces ("." labels, fixed boxes)
    std::vector<std::string> items;   // drop-down items as designed
    int item_index = 0;               // designed selection of a drop-down list
    int max_length = 0;               // edits: typing limit, 0 none
    bool octet = false;               // an octet edit: a typed "." never reaches it
    bool secret = false;              // a password: masked on screen
    int row = -1;                     // index of its row in the panel
};

// One row of a panel: a label or check box at the left and the values beside it.
struct Row_Def {
    std::string tag;                  // what the panel's re-layout rule calls it
    int top = 0;                      // designed Top of the row's label
    std::vector<int> controls;        // indices into Panel_Def::controls
};

enum class Relayout {
    Stack,   // shown rows are stacked 28 apart, hidden rows take no room
    Fixed,   // rows keep their designed place; hidden rows leave their place empty
    None,    // the panel keeps its designed height
};

enum class Address_Rule {
    None,
    Octets,          // address, mask and gateway octet edits disabled while cable DHCP is on
    Octets_And_Box,  // the same and the gateway check box with them
};

struct Panel_Def {
    std::string name;                 // "CP_<protocol>"
    int caption = -1;                 // caption text of the numbered caption
    Relayout relayout = Relayout::Stack;
    Address_Rule address = Address_Rule::None;
    int designed_height = 0;          // height as designed (used by Relayout::None)
    std::vector<Control_Def> controls;
    std::vector<Row_Def> rows;

    const Control_Def* control(const std::string& name) const;
};

inline constexpr int Header_Height = 24;   // the panel group's header height
inline constexpr int Row_Step = 28;
inline constexpr int Client_Width = 460;
inline constexpr int Client_Height = 700;

// Every panel of the family, in the order the window holds them.
const std::vector<Panel_Def>& Family_Panels();
const Panel_Def* Find_Panel(const std::string& name);
// The control of any panel with that name (nullptr when none).
const Control_Def* Find_Control(const std::string& name);

// ---------------------------------------------------------------------------------------------
// The values of the controls.

struct Control_Values {
    std::map<std::string, std::string> text;   // edits
    std::map<std::string, bool> checked;       // check boxes
    std::map<std::string, int> index;          // drop-down lists; -1: nothing selected

    std::string Text(const std::string& name) const;
    bool Checked(const std::string& name) const;
    int Index(const std::string& name) const;  // -1 when the list has no value
};

// Every control of the family with its designed value (texts empty, boxes clear, lists at
// their designed item).
Control_Values Designed_Values();

// ---------------------------------------------------------------------------------------------
// ParGen.xml

enum class Value_Kind { Text, Check, Item_Text, Item_Index };

struct ParGen_Element {
    const char* element;
    const char* control;
    Value_Kind kind;
    const char* def;   // the reader's default: text, "1"/"0", item text or index
};

// The 29 elements in the order they are written.
const std::vector<ParGen_Element>& ParGen_Elements();

inline constexpr const char* ParGen_Root = "Par_Gen";
inline constexpr const char* ParGen_Comment = "SW_VERSION = 1.000";

// The index in the IO-Link rate list: "COM2" 1, "COM3" 2 (blanks around ignored, letter case
// respected), anything else 0.
int Get_IOLink_Slave_Baudrate(const std::string& Baud);

// The values of this build's five panels when there is no file.
Control_Values ParGen_Defaults();

// Reads ParGen.xml into values element by element; a missing element (or one whose text cannot
// be used) gives that control its default. No file: every default. Throws Error when the file
// exists but cannot be read or parsed; values then hold every default.
void Read_ParGen(const std::filesystem::path& path, Control_Values& values);

// Writes the 29 elements in their order, replacing the file. Throws FileError.
void Write_ParGen(const std::filesystem::path& path, const Control_Values& values);

// The check on OK: 0 when every checked value is valid, else the text index of the first failure.
int Check_ParGen(const Control_Values& values);
// The same, showing the failure's text in an error box; true when valid.
bool Controllo_Dati(const Control_Values& values);

// What the dialog does when it opens: the file's values, or the defaults when it is missing or
// damaged (a damaged file is reported in the framework's error box).
Control_Values Show_ParGen(const std::filesystem::path& path);
// What OK does: check, then write; a write failure is reported in the framework's error box.
// True when the dialog may close.
bool OK_ParGen(const std::filesystem::path& path, const Control_Values& values);

// ---------------------------------------------------------------------------------------------
// The "." key: swallowed by every octet edit of the family; in the two chains of this build it
// moves the focus on. Next_In_Chain gives the next edit, or "" at the end of a chain and outside.
bool Swallows_Dot(const std::string& control);
std::string Next_In_Chain(const std::string& control);

// ---------------------------------------------------------------------------------------------
// The panel engine.

inline constexpr const char* Build_Model = "24124";

// A model's extra re-layout step after its panels' own.
enum class Model_Extra {
    None,
    Ethernet_By_BACnet_Master,   // the Ethernet panel only for BACnet MS/TP (master type list)
    Ethernet_By_BACnet_Slave,    // the same by the slave type list
    Select_Device,               // the Wi-Fi and GSM panels by the device selection
};

struct Model_Def {
    const char* model;
    std::vector<const char*> panels;   // in their order
    Model_Extra extra = Model_Extra::None;
};
const std::vector<Model_Def>& Family_Models();
const Model_Def* Find_Model(const std::string& model);

// What the build's device has (Device_Has_WiFi, Get_Num_IP_Address).
struct Build_Info {
    bool has_wifi = false;
    int num_ip = 1;
    std::string name1, name2;
};
Build_Info This_Build();

struct Panel_Caption {
    std::string panel;
    std::string caption;   // "n. " + the caption text as it stands now
    int tab_order = 0;
};
// The model's panels in order with their numbered captions (composed from Lang_Texts now).
std::vector<Panel_Caption> Order_TAB_Panels(const std::string& model);

struct Control_State {
    bool visible = true;
    bool enabled = true;
    int top = 0;
    std::optional<std::string> caption;   // set where the re-layout composes a caption
};

struct Panel_State {
    std::string name;
    bool visible = false;
    bool enabled = true;
    bool collapsed = false;
    int height = 0;   // expanded height: bottom of the last shown control + header + 12
    int top = 0;      // where the group stacks it (hidden panels keep 0)
    std::map<std::string, Control_State> controls;

    int shown_height() const { return collapsed ? Header_Height : height; }
};

struct Layout {
    std::vector<Panel_State> panels;   // every panel of the family, in Family_Panels order
    int total_height = 0;              // of the stacked shown panels

    const Panel_State* panel(const std::string& name) const;
    const Control_State* control(const std::string& name) const;
};

// The layout of the model's panels for the given control values.
Layout Move_GroupBoxs(const std::string& model, const Control_Values& values, const Build_Info& build);
inline Layout Move_GroupBoxs(const Control_Values& values) { return Move_GroupBoxs(Build_Model, values, This_Build()); }

// Controls whose change or click re-lays out the panels.
bool Is_Layout_Trigger(const std::string& control);

// ---------------------------------------------------------------------------------------------
// Texts.

enum class Binding_Kind { Caption, Hint, Item };
struct Text_Binding {
    int index;
    std::string control;
    Binding_Kind kind;
};
// Every binding of the family's panels in the order Set_Lang applies them.
const std::vector<Text_Binding>& Set_Lang_Bindings();

}  // namespace tvk::pargen
