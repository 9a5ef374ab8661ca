/*
 * Lists the catalogue devices, shows the chosen one as a tree, and edits variables, data sets and
 * data set members in grids, all as views over one TIEC_61850_Access core. Clicks are passed to
 * the core and the views are then refreshed from it. Tree indexes hold raw pointers to the core's
 * nodes, so the calls that replace or drop the tree run inside tree_->reset. The constructor makes
 * the bottom buttons, and the rest of the window is built at the first show.
 */
#include "editors/network/ui/UIEC_61850_Access.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace tvk {

namespace {

// The six tree images: a coloured square with the letter of its level.
QIcon tree_image(QColor color, const char* letter) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(color.darker(150));
    // The half pixel inset puts the one pixel outline on pixel centres, so antialiasing does not
    // smear it over two pixels.
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(p);
}

}  // namespace

IEC_Tree_Model::IEC_Tree_Model(TIEC_61850_Access& core, QObject* parent) : QAbstractItemModel(parent), core_(core) {
    // The position in this array is the image number: data() uses the node's Image() as an index
    // into images_, so the order must match it and the number must stay within 0 to 5.
    const std::pair<QColor, const char*> looks[6] = {{QColor(0x40, 0x40, 0x40), "I"}, {QColor(0x80, 0x50, 0x20), "L"},
                                                     {QColor(0x20, 0x70, 0x70), "N"}, {QColor(0x20, 0x40, 0xC0), "D"},
                                                     {QColor(0x90, 0x30, 0x90), "A"}, {QColor(0x20, 0x80, 0x20), "S"}};
    for (int i = 0; i < 6; ++i) images_[i] = tree_image(looks[i].first, looks[i].second);
}

QModelIndex IEC_Tree_Model::index(int row, int column, const QModelIndex& parent) const {
    IEC_Device_Tree* tree = core_.Tree();
    if (!tree || column != 0 || row < 0) return {};
    // The invisible root has a single child, the device, so row 0 is the one valid top row.
    if (!parent.isValid()) return row == 0 ? createIndex(0, 0, tree->Root()) : QModelIndex();
    const auto& children = tree->Children(node(parent));
    if (row >= static_cast<int>(children.size())) return {};
    // The index carries the bare node pointer, not a share in its ownership, so it is good only
    // while the core keeps this tree.
    return createIndex(row, 0, children[static_cast<size_t>(row)].get());
}

// Uses the row stored in the node, which must equal its place among its parent's children, or the
// same node would get two different indexes. A null node gives the invalid index, which is how
// parent() tells Qt that an item is at the top.
QModelIndex IEC_Tree_Model::index_of(IEC_Tree_Node* n) const { return n ? createIndex(n->Row, 0, n) : QModelIndex(); }

QModelIndex IEC_Tree_Model::parent(const QModelIndex& child) const {
    if (!child.isValid() || !core_.Tree()) return {};
    return index_of(node(child)->Parent);
}

int IEC_Tree_Model::rowCount(const QModelIndex& parent) const {
    IEC_Device_Tree* tree = core_.Tree();
    if (!tree) return 0;
    if (!parent.isValid()) return 1;
    return static_cast<int>(tree->Children(node(parent)).size());
}

bool IEC_Tree_Model::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return core_.Tree() != nullptr;
    // Told from the object's lists, so a level is not made before it is opened.
    const IEC_Tree_Node* n = node(parent);
    // Kind tells what Object points to, and each cast below relies on that. Nodes with two lists
    // open if either has entries: a logical node without data objects but with one data set still
    // gets its expander.
    switch (n->Kind) {
    case IEC_Node_Kind::Device: return !static_cast<const TIEC_Device*>(n->Object)->List_LDevice.empty();
    case IEC_Node_Kind::LDevice: return !static_cast<const TIEC_LDevice*>(n->Object)->List_LN.empty();
    case IEC_Node_Kind::LN: {
        const auto* ln = static_cast<const TIEC_LN*>(n->Object);
        return !ln->List_DO.empty() || !ln->List_DataSet.empty();
    }
    case IEC_Node_Kind::DO: {
        const auto* d = static_cast<const TIEC_DO*>(n->Object);
        return !d->List_DO.empty() || !d->List_DA.empty();
    }
    case IEC_Node_Kind::DA: return !static_cast<const TIEC_DA*>(n->Object)->List_DA.empty();
    // A data set is a leaf of the tree; its members are shown in the ACG_DS_Vars grid instead.
    case IEC_Node_Kind::DataSet: return false;
    }
    return false;
}

QVariant IEC_Tree_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const IEC_Tree_Node* n = node(index);
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(n->Text());
    case Qt::DecorationRole: return images_[n->Image()];
    case Qt::ForegroundRole: {
        const std::uint32_t c = n->Color();
        // The colour is packed as 0xRRGGBB: 0x2040C0 is split into red 32, green 64 and blue 192.
        return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    default: return {};
    }
}

Qt::ItemFlags IEC_Tree_Model::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tvk

using namespace tvk;

TFIEC_61850_Access::TFIEC_61850_Access() : TVKForm("TFIEC_61850_Access"), core_(std::make_unique<TIEC_61850_Access>()) {
    setSizeGripEnabled(true);
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    const std::pair<QPushButton**, const char*> bottom[] = {{&Btn_OK, "Btn_OK"},         {&Btn_Cancel, "Btn_Cancel"},
                                                            {&Btn_AddVar, "Btn_AddVar"}, {&Btn_RemoveVar, "Btn_RemoveVar"},
                                                            {&Btn_MoveUp, "Btn_MoveUp"}, {&Btn_ModeDown, "Btn_ModeDown"}};
    int left = 16;
    for (const auto& [field, name] : bottom) {
        *field = make_button(panel, name, left, 6);
        // The buttons stand 118 pixels apart, at 16, 134, 252, 370, 488 and 606. The two at the
        // end are hidden below, so the visible row has no gap.
        left += 118;
    }
    Btn_MoveUp->hide();
    Btn_ModeDown->hide();
    connect(Btn_OK, &QPushButton::clicked, this, &TFIEC_61850_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_AddVar, &QPushButton::clicked, this, &TFIEC_61850_Access::Btn_AddVarClick);
    connect(Btn_RemoveVar, &QPushButton::clicked, this, &TFIEC_61850_Access::Btn_RemoveVarClick);
    setClientSize(core_->clientWidth, core_->clientHeight);
    // The body does not exist yet, so this call labels the window and the bottom buttons and
    // leaves out the device buttons, tabs and grids.
    Set_Lang();
}

// The device list, the tree and the grids are made when the window is first shown.
void TFIEC_61850_Access::build_body() {
    // The tab widget doubles as the mark that the body is built, so later shows do not build it
    // twice.
    if (PC_DA_DataSet) return;
    auto* body_layout = new QHBoxLayout(body());
    body_layout->setContentsMargins(4, 4, 4, 4);

    auto* devices = new QWidget(body());
    devices->setObjectName("P_IEC_Devices");
    devices->setFixedWidth(200);
    auto* dl = new QVBoxLayout(devices);
    dl->setContentsMargins(0, 0, 0, 0);
    Btn_Add_IEC_Device = make_button(devices, "Btn_Add_IEC_Device", 0, 0, 200, 28);
    LB_IEC_Devices = new QListWidget(devices);
    LB_IEC_Devices->setObjectName("LB_IEC_Devices");
    Btn_Remove_IEC_Device = make_button(devices, "Btn_Remove_IEC_Device", 0, 0, 200, 28);
    for (QPushButton* b : {Btn_Add_IEC_Device, Btn_Remove_IEC_Device}) b->setMinimumHeight(28);
    dl->addWidget(Btn_Add_IEC_Device);
    dl->addWidget(LB_IEC_Devices, 1);
    dl->addWidget(Btn_Remove_IEC_Device);
    body_layout->addWidget(devices);

    TV_IEC_Device = new QTreeView(body());
    TV_IEC_Device->setObjectName("TV_IEC_Device");
    TV_IEC_Device->setHeaderHidden(true);
    TV_IEC_Device->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_IEC_Device->setFixedWidth(300);
    TV_IEC_Device->setIconSize(QSize(16, 16));
    // The model keeps a reference to the core and reads the tree through it on each call, so it
    // follows a change of device once it has been reset.
    tree_ = new IEC_Tree_Model(*core_, this);
    TV_IEC_Device->setModel(tree_);
    body_layout->addWidget(TV_IEC_Device);

    PC_DA_DataSet = new QTabWidget(body());
    PC_DA_DataSet->setObjectName("PC_DA_DataSet");
    auto& grids = core_->grids;
    // The grid views keep these addresses, so the core's tables and hints must stay where they are
    // for as long as the views live.
    ACG_DA = new GridView(&grids[Grid_DA].table, &grids[Grid_DA].hints);
    ACG_DA->setObjectName("ACG_DA");
    PC_DA_DataSet->addTab(ACG_DA, QString());
    auto* ts_dataset = new QSplitter(Qt::Vertical);
    ts_dataset->setObjectName("TS_DataSet");
    ACG_DataSet = new GridView(&grids[Grid_DataSet].table, &grids[Grid_DataSet].hints, ts_dataset);
    ACG_DataSet->setObjectName("ACG_DataSet");
    ACG_DS_Vars = new GridView(&grids[Grid_DS_Vars].table, &grids[Grid_DS_Vars].hints, ts_dataset);
    ACG_DS_Vars->setObjectName("ACG_DS_Vars");
    ts_dataset->addWidget(ACG_DataSet);
    ts_dataset->addWidget(ACG_DS_Vars);
    // Adding the splitter as a tab makes it a child of the tab widget, so deleting PC_DA_DataSet
    // also deletes both grids in it.
    PC_DA_DataSet->addTab(ts_dataset, QString());
    // The tabs alone stretch with the window; the device list keeps its 200 pixels and the tree
    // its 300.
    body_layout->addWidget(PC_DA_DataSet, 1);

    connect(Btn_Add_IEC_Device, &QPushButton::clicked, this, &TFIEC_61850_Access::Btn_Add_IEC_DeviceClick);
    connect(Btn_Remove_IEC_Device, &QPushButton::clicked, this, &TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick);
    connect(LB_IEC_Devices, &QListWidget::currentRowChanged, this, &TFIEC_61850_Access::LB_IEC_DevicesClick);
    // The choice follows the node the tree shows as current, by mouse or by keys.
    connect(TV_IEC_Device, &QTreeView::clicked, this, &TFIEC_61850_Access::TV_IEC_DeviceClick);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the old one would hear nothing. A mouse click on a node that was not current
    // reaches TV_IEC_DeviceClick twice, from here and from clicked.
    connect(TV_IEC_Device->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { TV_IEC_DeviceClick(current); });
    // Any click in the data set grid shows the members of its current row.
    connect(ACG_DataSet, &QTableView::clicked, this, [this](const QModelIndex&) {
        core_->Show_DataSet_DAs(core_->ACG_DataSet().Row);
        ACG_DS_Vars->refresh();
    });
    ACG_DS_Vars->cellModel()->onEdited = [this](int c, int r) { core_->Cell_Edited(Grid_DS_Vars, c, r); };
    // Second call after the one in the constructor: now the device buttons, tabs and grids exist
    // to take their texts.
    Set_Lang();
}

TFIEC_61850_Access::~TFIEC_61850_Access() {
    // The views look at the core's tables and tree: they go first.
    hide();
    // The view goes before its model, and both before core_, which is destroyed after this body.
    // Left to the base class, the child widgets would outlive the core. If the window was never
    // shown the three pointers are null and delete does nothing.
    delete TV_IEC_Device;
    delete tree_;
    delete PC_DA_DataSet;
}

void TFIEC_61850_Access::Set_Lang() {
    core_->Set_Lang();
    const EditorTexts& t = core_->texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_AddVar, Btn_RemoveVar, Btn_MoveUp, Btn_ModeDown, Btn_Add_IEC_Device, Btn_Remove_IEC_Device};
    // Buttons and texts are paired by position, so the array above must keep the order of the
    // core's list. If that list is shorter, the remaining buttons keep their text.
    for (size_t i = 0; i < 8 && i < t.buttons.size(); ++i) {
        if (!buttons[i]) continue;   // the device buttons come with the body
        buttons[i]->setText(qs(t.buttons[i].caption));
        buttons[i]->setToolTip(qs(t.buttons[i].hint));
    }
    if (!PC_DA_DataSet) return;
    PC_DA_DataSet->setTabText(0, qs(core_->grids[Grid_DA].tabCaption));
    PC_DA_DataSet->setTabText(1, qs(core_->grids[Grid_DataSet].tabCaption));
    refresh_grids();
}

void TFIEC_61850_Access::refresh_grids() {
    for (GridView* v : {ACG_DA, ACG_DataSet, ACG_DS_Vars}) v->refresh();
}

void TFIEC_61850_Access::FormShow() {
    build_body();
    // Needs build_body first, which makes tree_. The core's Show runs inside the reset so that the
    // view drops its old indexes.
    tree_->reset([this] { core_->Show(); });
    Show_IEC_Devices();
    PC_DA_DataSet->setCurrentIndex(0);
    refresh_grids();
}

void TFIEC_61850_Access::Show_IEC_Devices() {
    // Refilled without a selection; the tree keeps the device it shows.
    const QSignalBlocker quiet(LB_IEC_Devices);
    LB_IEC_Devices->clear();
    for (const std::string& line : core_->Show_IEC_Devices()) LB_IEC_Devices->addItem(qs(line));
    LB_IEC_Devices->setCurrentRow(-1);
    LB_IEC_Devices->clearSelection();
}

void TFIEC_61850_Access::Show_Tree_IEC_Device() {
    IEC_Device_Tree* tree = core_->Tree();
    if (!tree) return;
    // The device, its logical devices and their logical nodes open expanded.
    IEC_Tree_Node* root = tree->Root();
    // A reset leaves the tree collapsed, so it is opened again from the top down. Asking for
    // Children() makes these levels at once; data objects and data sets become visible but stay
    // closed.
    TV_IEC_Device->expand(tree_->index_of(root));
    for (const auto& ld : tree->Children(root)) {
        TV_IEC_Device->expand(tree_->index_of(ld.get()));
        for (const auto& ln : tree->Children(ld.get())) TV_IEC_Device->expand(tree_->index_of(ln.get()));
    }
}

void TFIEC_61850_Access::LB_IEC_DevicesClick(int line) {
    // Row -1, sent when the list has no current row, and rows past the end go to the core without
    // a model reset, so the core must keep its tree for them.
    if (line < 0 || line >= static_cast<int>(core_->List_IEC_Dev.size())) {
        core_->LB_IEC_DevicesClick(line);
        return;
    }
    tree_->reset([&] { core_->LB_IEC_DevicesClick(line); });
    Show_Tree_IEC_Device();
}

// An invalid index holds a null pointer, so the core is then given null instead of a node.
void TFIEC_61850_Access::TV_IEC_DeviceClick(const QModelIndex& index) { core_->TV_IEC_DeviceClick(IEC_Tree_Model::node(index)); }

void TFIEC_61850_Access::Btn_OKClick() {
    // The window stays open when the core refuses the data.
    if (core_->OK()) accept();
}

void TFIEC_61850_Access::Btn_AddVarClick() {
    const int grid = core_->Btn_AddVarClick();
    if (grid < 0) return;
    // The core answers with the grid it added to, or a negative number if there is nothing to
    // show. Grid_DA is on the first tab; the other grids share the second, so the user is taken to
    // where the new row is.
    PC_DA_DataSet->setCurrentIndex(grid == Grid_DA ? 0 : 1);
    refresh_grids();
}

void TFIEC_61850_Access::Btn_RemoveVarClick() {
    // On the second tab this means a data set even when the members grid has the focus.
    core_->Btn_RemoveVarClick(PC_DA_DataSet->currentIndex() == 0 ? Grid_DA : Grid_DataSet);
    refresh_grids();
}

void TFIEC_61850_Access::Btn_Add_IEC_DeviceClick() {
    if (core_->Btn_Add_IEC_DeviceClick()) Show_IEC_Devices();
}

void TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick() {
    core_->LB_Selected = LB_IEC_Devices->currentRow();
    // A list can have a current row without a selected one; -1 tells the core that no device is
    // chosen.
    if (LB_IEC_Devices->selectedItems().isEmpty()) core_->LB_Selected = -1;
    // Removing the device the tree shows empties the tree.
    const bool shown = core_->Tree() && core_->LB_Selected == core_->Shown_Device();
    bool removed = false;
    if (shown) tree_->reset([&] { removed = core_->Btn_Remove_IEC_DeviceClick(); });
    else removed = core_->Btn_Remove_IEC_DeviceClick();
    if (!removed) {
        // The reset has collapsed the tree although the device is still there, so its levels are
        // opened again.
        if (shown) Show_Tree_IEC_Device();
        return;
    }
    Show_IEC_Devices();
    refresh_grids();
}
