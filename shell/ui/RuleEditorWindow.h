#pragma once
// The window of a rule editor: title panel, the grids (on tab sheets when there are several),
// and the button panel with OK, Cancel, Delete Row, Insert Row, Copy Row and Paste Row.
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

    // The handlers of the six buttons.
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

protected:
    // Called once the grids and their pages exist (on first use of the window).
    virtual void Grids_Built() {}
    // Where a window adds controls of its own above the grids.
    QWidget* extraArea() const { return extra_; }
    QWidget* buttonPanel() const { return buttons_; }

private:
    std::unique_ptr<RuleEditor> core_;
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
