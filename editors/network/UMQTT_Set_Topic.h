#pragma once
// The MQTT topics of the device: topics it publishes (a value of the exchange array, formatted
// through a template, sent on a change or by a timer) and topics it subscribes to (the received
// value, read through a template, placed into the array); saved in MQTT_Set_Topic.xml.
#include "editors/fieldbus/MasterRuleGrid.h"
#include "editors/network/UTopicTemplate.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tvk {

class MQTT_Set_Topic : public RuleEditor {
public:
    enum { Pub = 0, Sub = 1 };
    static constexpr int Rules = 1024;
    static constexpr int Pub_Template_Col = 9;
    static constexpr int Sub_Template_Col = 11;

    int Byte_IN = 1500;
    int Byte_OUT = 1500;
    int Working_Mode = 1;

    // Shows the template dialog over the given request; true when it closed with OK (its Text
    // then holds the edited text). Without one, a double click on a template opens nothing.
    std::function<bool(TopicTemplate_Editor&)> Template_Dialog;

    MQTT_Set_Topic();

    bool& Do_Copy_Pub() { return grids[Pub].Do_Copy; }
    bool& Do_Copy_Sub() { return grids[Sub].Do_Copy; }
    const std::vector<std::string>& Hint_MQTT_Set_Topic_Pub() const { return grids[Pub].hints; }
    const std::vector<std::string>& Hint_MQTT_Set_Topic_Sub() const { return grids[Sub].hints; }

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &layout_; }
    void Show() override;
    void Set_Bounds() override;
    void Section_Read(const SectionLayout& s, pugi::xml_node section) override;
    bool Cell_Double_Click(int g, int col, int row) override;

    // True when Str holds an odd number of "$".
    static bool Error_In_Topic_Template(const std::string& Str);
    // Edits cell (ACol, ARow) of grid g in the template dialog.
    void Show_Form_Topic(int g, int ARow, int ACol);

    // Real column of the attribute in grid g (-1 when the grid has none).
    int Col(int g, const char* attr) const { return Column_Of(columns_[g], attr); }

private:
    RuleColumns columns_[2];
    FileLayout layout_;
    bool check_rule(int g, int r);
    void Not_Stored_Defaults(int g, int rows);
};

}  // namespace tvk
