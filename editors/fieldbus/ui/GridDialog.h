#pragma once
// A dialog of one grid over a core's table, with OK and Cancel below it: the EDS connection
// picker and the data segment editor.
#include "editors/fieldbus/DialogTexts.h"
#include "shell/ui/TVKForm.h"

#include <string>

namespace tvk {

class CellTable;
class GridView;

class GridDialog : public TVKForm {
    Q_OBJECT
public:
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    GridDialog(const char* className, int width, int height);
    // The grid over the core's table: named once the core exists, made when the dialog is
    // first shown (grid() or Grid_Built), and dropped before the core goes.
    void set_grid(CellTable* table, const char* gridName);
    GridView* grid();
    // Called once the grid exists.
    virtual void Grid_Built(GridView* grid) { (void)grid; }
    void drop_grid();
    void apply_texts(const DialogTexts& t);

private:
    CellTable* table_ = nullptr;
    const char* gridName_ = "";
    GridView* grid_ = nullptr;
};

}  // namespace tvk
