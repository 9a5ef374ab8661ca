#pragma once
// The window of a rule editor: title panel, the grids (on tab sheets when there are several),
// and the button panel with OK, Cancel, Delete Row, Insert Row, Copy Row and Paste Row, or the
// buttons the core's list names (RuleEditor::buttons: standard ones left out are hidden, buttons
// of the window's own at their places).
// It shows a tvk::RuleEditor and moves the user's clicks to it; the logic lives in the core.
#include "shell/RuleEditor.h"
#include "shell/ui/GridView.h"
#include "shell/ui/TVKForm.h"

#include <memory>
#include <vector>

class QTabWidget;
class QVBoxLayout;

namespace tvk {

// Creation applies the texts (Set_Lang); a window with controls of its own applies theirs in its
// own constructor after this one.
class RuleEditorWindow : public TVKForm {
    Q_OBJECT
public:
    RuleEditorWindow(const char* className, std::unique_ptr<RuleEditor> core, QWidget* parent = nullptr);
    ~RuleEditorWindow() override;

    void Set_Lang() override;
    void FormShow() override;

    RuleEditor& editor() { return *core_; }
    GridView* grid(int g) const {
        ensure_grids();
        return views_.at(static_cast<size_t>(g));
    }
    QTabWidget* pages() const {
        ensure_grids();
        return pages_;
    }

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

    // Re-reads every grid from the core.
    void refresh();

    // A button of the bottom panel by its name (standard or the window's own); nullptr: none.
    QPushButton* button(const std::string& name) const;

    // The handlers of the six buttons.
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

protected:
    // Called once the grids and their pages exist (on first use of the window).
    virtual void Grids_Built() {}
    // A click on a button of the window's own; by default the core's Button_Click, then the
    // grids are re-read. Windows whose button opens a dialog override it.
    virtual void Extra_Button_Click(const std::string& name);
    // A double click on a rule cell of grid g; by default the core's Cell_Double_Click (the
    // grids are re-read when it handled it). True: handled, no edit starts.
    virtual bool Cell_DblClick(int g, int col, int row);
    // Where a window adds controls of its own above the grids.
    QWidget* extraArea() const { return extra_; }
    QWidget* buttonPanel() const { return buttons_; }

private:
    std::unique_ptr<RuleEditor> core_;
    struct ExtraButton {
        QPushButton* widget;
        PanelButton def;
    };
    std::vector<ExtraButton> extraButtons_;
    void build_buttons();
    static bool find_standard(const std::string& name);
    std::vector<GridView*> views_;
    QTabWidget* pages_ = nullptr;
    QWidget* extra_ = nullptr;
    QWidget* buttons_ = nullptr;
    // Where each grid stands: its tab widget (pages_, or the inner one of its group), its
    // sheet there and the sheet of pages_ that holds it.
    struct Place {
        QTabWidget* holder;
        int index;
        int outer;
    };
    std::vector<Place> places_;
    void select_grid(int g);
    // The grids and their pages are built when the window is first used (shown, or asked for
    // a grid), not at the program's start.
    QVBoxLayout* bodyLayout_ = nullptr;
    bool built_ = false;
    void ensure_grids() const;
    void build_grids();
    void set_tab_texts();

protected:
    // The grid of the shown tab sheet.
    int activeGrid() const;
};

}  // namespace tvk
