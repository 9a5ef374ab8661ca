#include "shell/ui/RuleEditorWindow.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tvk {

RuleEditorWindow::RuleEditorWindow(const char* className, std::unique_ptr<RuleEditor> core, QWidget* parent)
    : TVKForm(className, parent), core_(std::move(core)) {
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    extra_ = new QWidget(body());
    extra_->setObjectName("P_Extra");
    extra_->hide();
    layout->addWidget(extra_);
    auto& grids = core_->grids;
    if (grids.size() > 1) {
        pages_ = new QTabWidget(body());
        pages_->setObjectName("PageControl");
        layout->addWidget(pages_, 1);
    }
    for (size_t g = 0; g < grids.size(); ++g) {
        auto* view = new GridView(&grids[g].table, &grids[g].hints, pages_ ? static_cast<QWidget*>(pages_) : body());
        view->setObjectName(QString::fromStdString(grids[g].name));
        int gi = static_cast<int>(g);
        view->cellModel()->onEdited = [this, gi](int c, int r) { core_->Cell_Edited(gi, c, r); };
        views_.push_back(view);
        if (pages_) pages_->addTab(view, QString());
        else layout->addWidget(view, 1);
    }
    if (pages_) connect(pages_, &QTabWidget::currentChanged, this, [this](int i) { core_->active = i; });
    buttons_ = make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons_);
    Btn_OK = make_button(buttons_, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons_, "Btn_Cancel", 134, 6);
    Btn_DelRow = make_button(buttons_, "Btn_DelRow", 252, 6);
    Btn_InsRow = make_button(buttons_, "Btn_InsRow", 370, 6);
    Btn_CopyRow = make_button(buttons_, "Btn_CopyRow", 488, 6);
    Btn_PasteRow = make_button(buttons_, "Btn_PasteRow", 606, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &RuleEditorWindow::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &RuleEditorWindow::Btn_PasteRowClick);
    setClientSize(core_->clientWidth, core_->clientHeight);
    Set_Lang();
}

RuleEditorWindow::~RuleEditorWindow() {
    // The grids look at the core's tables: they go before the core does.
    hide();
    for (auto* v : views_) delete v;
    views_.clear();
}

void RuleEditorWindow::Set_Lang() {
    core_->Set_Lang();
    const EditorTexts& t = core_->texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    L_SW_Desc->adjustSize();
    QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (size_t i = 0; i < 6 && i < t.buttons.size(); ++i) {
        buttons[i]->setText(qs(t.buttons[i].caption));
        buttons[i]->setToolTip(qs(t.buttons[i].hint));
    }
    if (pages_)
        for (size_t g = 0; g < core_->grids.size(); ++g) pages_->setTabText(static_cast<int>(g), qs(core_->grids[g].tabCaption));
    refresh();
}

void RuleEditorWindow::FormShow() {
    core_->Show();
    if (pages_) pages_->setCurrentIndex(core_->active);
    refresh();
    if (!views_.empty()) views_[static_cast<size_t>(activeGrid())]->setFocus();
}

void RuleEditorWindow::refresh() {
    for (auto* v : views_) v->refresh();
}

int RuleEditorWindow::activeGrid() const {
    return pages_ ? std::max(0, pages_->currentIndex()) : 0;
}

void RuleEditorWindow::Btn_OKClick() {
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
