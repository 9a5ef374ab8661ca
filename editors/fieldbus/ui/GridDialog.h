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
    // The grid over the core's table, made once the core exists, and dropped before it goes.
    GridView* build_grid(CellTable* table, const char* gridName);
    void drop_grid();
    void apply_texts(const DialogTexts& t);

private:
    GridView* grid_ = nullptr;
};

}  // namespace tvk
