#pragma once
// The IEC 61850 client window: the catalogue devices, the tree of the chosen device, and the
// variable, data set and member grids. A view over tvk::TIEC_61850_Access.
#include "editors/network/UIEC_61850_Access.h"
#include "shell/ui/GridView.h"
#include "shell/ui/TVKForm.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>

class QListWidget;
class QTabWidget;
class QTreeView;

namespace tvk {

// The tree of the device the core shows, made level by level as the view asks for it.
class IEC_Tree_Model : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit IEC_Tree_Model(TIEC_61850_Access& core, QObject* parent = nullptr);
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Runs change, which replaces or drops the core's tree, inside a reset of the model.
    template <class F>
    void reset(F&& change) {
        beginResetModel();
        change();
        endResetModel();
    }
    static IEC_Tree_Node* node(const QModelIndex& index) { return static_cast<IEC_Tree_Node*>(index.internalPointer()); }
    QModelIndex index_of(IEC_Tree_Node* node) const;

private:
    TIEC_61850_Access& core_;
    QIcon images_[6];   // IL_IEC: device, logical device, logical node, data object, attribute, data set
};

}  // namespace tvk

class TFIEC_61850_Access : public tvk::TVKForm {
    Q_OBJECT
public:
    TFIEC_61850_Access();
    ~TFIEC_61850_Access() override;

    void Set_Lang() override;
    void FormShow() override;
    tvk::TIEC_61850_Access& core() { return *core_; }

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_AddVar = nullptr;
    QPushButton* Btn_RemoveVar = nullptr;
    QPushButton* Btn_MoveUp = nullptr;
    QPushButton* Btn_ModeDown = nullptr;
    QPushButton* Btn_Add_IEC_Device = nullptr;
    QPushButton* Btn_Remove_IEC_Device = nullptr;
    // The device list and buttons, the tree and the grids: made at the first show.
    QListWidget* LB_IEC_Devices = nullptr;
    QTreeView* TV_IEC_Device = nullptr;
    QTabWidget* PC_DA_DataSet = nullptr;
    tvk::GridView* ACG_DA = nullptr;
    tvk::GridView* ACG_DataSet = nullptr;
    tvk::GridView* ACG_DS_Vars = nullptr;
    tvk::IEC_Tree_Model* tree_model() const { return tree_; }

    void Btn_OKClick();
    void Btn_AddVarClick();
    void Btn_RemoveVarClick();
    void Btn_Add_IEC_DeviceClick();
    void Btn_Remove_IEC_DeviceClick();
    void LB_IEC_DevicesClick(int line);
    void TV_IEC_DeviceClick(const QModelIndex& index);

private:
    std::unique_ptr<tvk::TIEC_61850_Access> core_;
    tvk::IEC_Tree_Model* tree_ = nullptr;
    void build_body();
    void Show_IEC_Devices();
    void Show_Tree_IEC_Device();
    void refresh_grids();
};
