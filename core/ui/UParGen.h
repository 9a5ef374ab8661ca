#pragma once
// The communication settings dialog: the family's category panels stacked in a scroll area,
// the build's five shown, over the core in core/UParGen.h.
#include "core/UParGen.h"
#include "shell/ui/TVKForm.h"

#include <map>
#include <string>
#include <vector>

class QComboBox;
class QCheckBox;
class QLineEdit;

namespace tvk {
class TCategoryPanel;
class TCategoryPanelGroup;
}  // namespace tvk

class TFParGen : public tvk::TVKForm {
    Q_OBJECT
public:
    TFParGen();

    void Set_Lang() override;
    void FormShow() override;
    void Btn_OKClick();
    void L_PLC_DiownloadClick();
    // Re-lays out the panels for the values the controls hold now.
    void Move_GroupBoxs();
    bool Controllo_Dati();

    // The values of every control of the family, and putting values into them.
    tvk::pargen::Control_Values Read_Controls() const;
    void Write_Controls(const tvk::pargen::Control_Values& values);

    // Any control of the family by name (nullptr when none).
    QWidget* control(const std::string& name) const;
    QLineEdit* edit(const std::string& name) const;
    QCheckBox* check(const std::string& name) const;
    QComboBox* combo(const std::string& name) const;
    tvk::TCategoryPanel* panel(const std::string& name) const;

    tvk::TCategoryPanelGroup* CPG = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The family's panels (some 700 controls) are built when the dialog is first used, not at
    // the program's start; every entry point below builds them first.
    bool built_ = false;
    // The numbered captions, composed at creation in the language of that moment.
    std::vector<tvk::pargen::Panel_Caption> captions_;
    void ensure_built() const;
    void Build_Panels();
    void Set_Window_Texts();
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, tvk::TCategoryPanel*> panels_;

    void FormCreate();
    void create_panel(const tvk::pargen::Panel_Def& def);
    QWidget* create_control(const tvk::pargen::Control_Def& def, QWidget* parent);
    void Order_TAB_Panels();
    void apply_layout(const tvk::pargen::Layout& layout);
    void On_Change(const std::string& name);
    bool KeyPress(QLineEdit* edit);
    bool FormMouseWheel(QObject* watched, int delta);
};
