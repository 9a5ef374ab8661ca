/*
 * Puts a window around a RuleEditor core: clicks go to the core, mostly with the index of the
 * shown grid, and the views then re-read the core's tables. Construction makes the buttons, resets
 * the core and applies the texts; the grids wait until ensure_grids is first called, by FormShow,
 * activeGrid or the accessors. views_ and core_->grids share one index, and places_ maps that
 * index to a tab position, but stays empty with fewer than two grids. Each view is given pointers
 * into its element of core_->grids, so that vector must not grow or shrink once the views exist.
 */
#include "shell/ui/RuleEditorWindow.h"

#include "shell/ULanguage.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tvk {

RuleEditorWindow::RuleEditorWindow(const char* className, std::unique_ptr<RuleEditor> core, QWidget* parent)
    : TVKForm(className, parent), core_(std::move(core)) {
    setSizeGripEnabled(true);
    bodyLayout_ = new QVBoxLayout(body());
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);
    extra_ = new QWidget(body());
    extra_->setObjectName("P_Extra");
    extra_->hide();
    bodyLayout_->addWidget(extra_);
    buttons_ = make_button_panel(this);
    // The cast relies on the QVBoxLayout that TVKForm's constructor put on the window. Appended
    // last, the panel stands below the title and the body.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons_);
    // Must come before the connects, as the six button pointers are null until it has run.
    build_buttons();
    connect(Btn_OK, &QPushButton::clicked, this, &RuleEditorWindow::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_PasteRowClick);
    setClientSize(core_->clientWidth, core_->clientHeight);
    // The grids hold reset rows from the start, as every show begins with them (rows that are
    // not written take no memory).
    core_->RuleEditor::Reset();
    // Needs the buttons made above. No grids exist yet, so its tab texts and refresh loop over
    // nothing.
    Set_Lang();
}

void RuleEditorWindow::build_buttons() {
    const std::vector<PanelButton> standard = Standard_Buttons();
    // Same order as Standard_Buttons, which must give at least six entries: entry i names and
    // places the button stored in fields[i].
    QPushButton** fields[] = {&Btn_OK, &Btn_Cancel, &Btn_DelRow, &Btn_InsRow, &Btn_CopyRow, &Btn_PasteRow};
    const std::vector<PanelButton>& list = core_->buttons.empty() ? standard : core_->buttons;
    auto find = [&](const std::string& name) -> const PanelButton* {
        for (const auto& b : list)
            if (b.name == name) return &b;
        return nullptr;
    };
    // The six standard buttons always exist (callers and tests reach them); those the window's
    // list leaves out stay hidden.
    for (size_t i = 0; i < 6; ++i) {
        const PanelButton* b = find(standard[i].name);
        const PanelButton& at = b ? *b : standard[i];
        *fields[i] = make_button(buttons_, standard[i].name.c_str(), at.left, at.top, at.width, at.height);
        if (!b) (*fields[i])->hide();
    }
    for (const auto& b : list) {
        if (find_standard(b.name)) continue;
        QPushButton* w = make_button(buttons_, b.name.c_str(), b.left, b.top, b.width, b.height);
        extraButtons_.push_back({w, b});
        // The handler keeps its own copy of the name, because b refers to a list element it should
        // not depend on later. Extra_Button_Click is virtual, so the click reaches a derived
        // window's version.
        const std::string name = b.name;
        connect(w, &QPushButton::clicked, this, [this, name] { Extra_Button_Click(name); });
    }
}

bool RuleEditorWindow::find_standard(const std::string& name) {
    for (const auto& b : Standard_Buttons())
        if (b.name == name) return true;
    return false;
}

QPushButton* RuleEditorWindow::button(const std::string& name) const {
    // Also finds a standard button that is hidden because the core's list leaves it out.
    if (QPushButton* b = buttons_->findChild<QPushButton*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly)) return b;
    return nullptr;
}

void RuleEditorWindow::Extra_Button_Click(const std::string& name) {
    core_->Button_Click(name);
    refresh();
}

bool RuleEditorWindow::Cell_DblClick(int g, int col, int row) {
    if (!core_->Cell_Double_Click(g, col, row)) return false;
    refresh();
    return true;
}

void RuleEditorWindow::ensure_grids() const {
    // The cast lets const accessors such as grid() and activeGrid() build the grids on first use.
    if (!built_) const_cast<RuleEditorWindow*>(this)->build_grids();
}

void RuleEditorWindow::build_grids() {
    // Set before any work, so that a call to activeGrid or grid() from within, as Grids_Built may
    // make, does not build a second time.
    built_ = true;
    auto& grids = core_->grids;
    if (grids.size() > 1) {
        pages_ = new QTabWidget(body());
        pages_->setObjectName("PageControl");
        bodyLayout_->addWidget(pages_, 1);
    }
    QTabWidget* inner = nullptr;
    for (size_t g = 0; g < grids.size(); ++g) {
        QTabWidget* holder = pages_;
        if (pages_ && grids[g].group >= 0) {
            // A non-null inner was made in an earlier round, so g - 1 is valid here. Groups must
            // be adjacent: groups -1, 0, 0, 1 give outer sheets 0, 1, 1, 2 and inner sheets 0 and
            // 1 for the two grids of group 0, while 0, -1, 0 would make two separate sheets for
            // group 0.
            if (!inner || grids[g - 1].group != grids[g].group) {
                inner = new QTabWidget(pages_);
                pages_->addTab(inner, QString());
            }
            holder = inner;
        } else {
            inner = nullptr;
        }
        auto* view = new GridView(&grids[g].table, &grids[g].hints, holder ? static_cast<QWidget*>(holder) : body());
        view->setObjectName(QString::fromStdString(grids[g].name));
        int gi = static_cast<int>(g);
        view->cellModel()->onEdited = [this, gi](int c, int r) { core_->Cell_Edited(gi, c, r); };
        view->onCellDoubleClick = [this, gi](int c, int r) { return Cell_DblClick(gi, c, r); };
        views_.push_back(view);
        if (holder) {
            holder->addTab(view, QString());
            // The outer sheet is the last one of pages_ in both cases: the view itself, or the
            // inner tab widget added for its group.
            places_.push_back({holder, holder->count() - 1, pages_->count() - 1});
        } else {
            bodyLayout_->addWidget(view, 1);
        }
    }
    // Connected only after all sheets are added: the first addTab on an empty tab widget emits
    // currentChanged, which would write core_->active while places_ is half filled.
    for (size_t g = 0; g < places_.size(); ++g)
        if (g == 0 || places_[g].holder != places_[g - 1].holder)
            connect(places_[g].holder, &QTabWidget::currentChanged, this, [this](int) { core_->active = activeGrid(); });
    set_tab_texts();
    Grids_Built();
}

RuleEditorWindow::~RuleEditorWindow() {
    // The grids look at the core's tables: they go before the core does, and the pages no
    // longer tell the core which grid is shown.
    for (const Place& p : places_) p.holder->disconnect(this);
    hide();
    // Left to the parent's cleanup, the views would be deleted in the base destructor, after the
    // member core_ is already gone.
    for (auto* v : views_) delete v;
    views_.clear();
}

void RuleEditorWindow::Set_Lang() {
    // The core goes first, because the window, button and tab texts below are read from it.
    core_->Set_Lang();
    const EditorTexts& t = core_->texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // With fewer than six texts, the remaining buttons keep what they had.
    for (size_t i = 0; i < 6 && i < t.buttons.size(); ++i) {
        buttons[i]->setText(qs(t.buttons[i].caption));
        buttons[i]->setToolTip(qs(t.buttons[i].hint));
    }
    for (const auto& [w, def] : extraButtons_) {
        // A negative index means no text, and the button or tooltip is then left empty.
        w->setText(def.caption >= 0 ? qs(T(def.caption)) : QString());
        w->setToolTip(def.hint >= 0 ? qs(T(def.hint)) : QString());
    }
    set_tab_texts();
    refresh();
}

void RuleEditorWindow::set_tab_texts() {
    for (size_t g = 0; g < places_.size(); ++g) {
        const Place& p = places_[g];
        p.holder->setTabText(p.index, qs(core_->grids[g].tabCaption));
        // The first grid of a group names the outer sheet, so groupCaption of the later ones is
        // not read.
        if (p.holder != pages_ && p.index == 0) pages_->setTabText(p.outer, qs(core_->grids[g].groupCaption));
    }
}

void RuleEditorWindow::FormShow() {
    ensure_grids();
    core_->Show();
    // The index is passed by value: changing sheets can fire currentChanged, which overwrites
    // core_->active halfway through the selection.
    select_grid(core_->active);
    refresh();
    if (!views_.empty()) views_[static_cast<size_t>(activeGrid())]->setFocus();
}

void RuleEditorWindow::refresh() {
    for (auto* v : views_) v->refresh();
}

int RuleEditorWindow::activeGrid() const {
    ensure_grids();
    if (!pages_) return 0;
    int outer = pages_->currentIndex();
    // A grid is the active one when its outer sheet is shown and, inside a group, its inner sheet
    // too. With groups -1, 0, 0, 1, outer sheet 1 and inner sheet 1 give grid 2. Without a match
    // the result is 0.
    for (size_t g = 0; g < places_.size(); ++g) {
        const Place& p = places_[g];
        if (p.outer == outer && (p.holder == pages_ || p.holder->currentIndex() == p.index)) return static_cast<int>(g);
    }
    return 0;
}

void RuleEditorWindow::select_grid(int g) {
    // With a single grid places_ is empty, so this also returns before the null pages_ is used.
    if (g < 0 || static_cast<size_t>(g) >= places_.size()) return;
    const Place& p = places_[static_cast<size_t>(g)];
    pages_->setCurrentIndex(p.outer);
    if (p.holder != pages_) p.holder->setCurrentIndex(p.index);
}

void RuleEditorWindow::Btn_OKClick() {
    // When the core's OK returns false the window stays open with its rows as they are.
    if (core_->OK()) accept();
}

void RuleEditorWindow::Btn_DelRowClick() {
    core_->Delete_Row(activeGrid());
    refresh();
}

void RuleEditorWindow::Btn_InsRowClick() {
    core_->Insert_Row(activeGrid());
    refresh();
}

void RuleEditorWindow::Btn_CopyRowClick() { core_->Copy_Row(activeGrid()); }

void RuleEditorWindow::Btn_PasteRowClick() {
    core_->Paste_Row(activeGrid());
    refresh();
}

}  // namespace tvk
