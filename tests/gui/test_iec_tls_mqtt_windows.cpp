// The IEC 61850 server variables, known TLS certificates and MQTT topics windows offscreen:
// opened from their buttons, the template dialog from a Template cell, the row buttons.
#include "AppFixture.h"

#include "platform/AtomicFile.h"
#include "shell/ui/FormsAll.h"
#include "support/WellFormed.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

namespace {

QModelIndex cell(GridView* v, int realCol, int row) {
    return v->cellModel()->index(row - 1, v->cellModel()->viewColumn(realCol));
}

}  // namespace

TEST_F(AppFixture, TemplateCellOpensTheDialogOkWritesBackCancelKeeps) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    const std::string fixture =
        "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
        "Position=\"0\" IPAddress=\"\" InputTemplate=\"\" Template=\"&lt;p&gt;$VALUE$&#13;&#10;&lt;/p&gt;\" OnChange=\"Y\" "
        "OnTimer=\"N\" Time=\"\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>";
    write_file_atomic(File_MQTT_Set_Topic, fixture);
    TFMQTT_Set_Topic* w = forms().FMQTT_Set_Topic;
    TFTopicTemplate* dlg = forms().FTopicTemplate;
    struct Seen {
        std::string title, desc, text;
        int legendRows = 0;
    };
    std::vector<Seen> seen;
    std::string typed;
    int answer = QDialog::Accepted;
    std::string afterOk, afterEdit, afterCancel;
    onShow = [&](TVKForm* f) -> int {
        if (f == dlg) {
            seen.push_back({dlg->windowTitle().toStdString(), dlg->L_SW_Desc->text().toStdString(),
                            dlg->RE_TopicTemplate->toPlainText().toStdString(), dlg->ASG_Keywords->model()->rowCount()});
            if (!typed.empty()) dlg->RE_TopicTemplate->setPlainText(QString::fromStdString(typed));
            return answer;
        }
        EXPECT_EQ(w->windowTitle().toStdString(), "Set MQTT Topics");
        EXPECT_EQ(w->size(), QSize(1100, 337));
        EXPECT_EQ(w->pages()->tabText(0).toStdString(), "MQTT Publish");
        EXPECT_EQ(w->pages()->currentIndex(), 0);
        EXPECT_EQ(w->ACG_Pub()->cellModel()->columnCount(), 12);   // six columns hidden
        EXPECT_EQ(w->ACG_Sub()->cellModel()->columnCount(), 8);    // seven hidden
        const CellTable& pub = w->core().grids[0].table;
        GridView* v = w->ACG_Pub();
        EXPECT_TRUE(v->onCellDoubleClick(MQTT_Set_Topic::Pub_Template_Col, 1));
        afterOk = pub.cell(MQTT_Set_Topic::Pub_Template_Col, 1);
        typed = "<p>$VALUE$</p>";
        EXPECT_TRUE(v->onCellDoubleClick(MQTT_Set_Topic::Pub_Template_Col, 1));
        afterEdit = pub.cell(MQTT_Set_Topic::Pub_Template_Col, 1);
        EXPECT_EQ(v->cellModel()->data(cell(v, MQTT_Set_Topic::Pub_Template_Col, 1), Qt::DisplayRole).toString().toStdString(),
                  typed);
        answer = QDialog::Rejected;
        typed = "lost";
        EXPECT_TRUE(v->onCellDoubleClick(MQTT_Set_Topic::Pub_Template_Col, 1));
        afterCancel = pub.cell(MQTT_Set_Topic::Pub_Template_Col, 1);
        EXPECT_FALSE(v->onCellDoubleClick(1, 1));   // the Topic edits in its cell
        w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_MQTT_Set_Topic");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "Set Template");
    EXPECT_EQ(seen[0].desc, "Set Template");
    EXPECT_EQ(seen[0].text, "<p>$VALUE$\n</p>");
    EXPECT_EQ(seen[0].legendRows, 1);
    EXPECT_EQ(afterOk, "<p>$VALUE$\r\n</p>");   // unedited: the same bytes
    EXPECT_EQ(afterEdit, "<p>$VALUE$</p>");     // plain text: the markup stays as typed
    EXPECT_EQ(afterCancel, "<p>$VALUE$</p>");
    EXPECT_NE(read_file(File_MQTT_Set_Topic).find("Template=\"&lt;p>$VALUE$&lt;/p>\""), std::string::npos);
    expect_well_formed(File_MQTT_Set_Topic);
}

TEST_F(AppFixture, CopyOnPublishPasteOnSubscribeIsRefused) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    TFMQTT_Set_Topic* w = forms().FMQTT_Set_Topic;
    std::string sub_after;
    onShow = [&](TVKForm*) {
        w->core().grids[0].table.set(1, 1, "plant/a");
        w->core().grids[0].table.Row = 1;
        w->Btn_CopyRow->click();
        w->pages()->setCurrentIndex(1);
        w->core().grids[1].table.Row = 1;
        w->Btn_PasteRow->click();
        sub_after = w->core().grids[1].table.cell(1, 1);
        return 0;
    };
    main().Btn_Click("Btn_MQTT_Set_Topic");
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(sub_after, "");
}

TEST_F(AppFixture, DeletedCertificateRowIsEditableAfterTheNextShow) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    std::string rows;
    for (int i = 1; i <= 10; ++i) rows += "<row Enable=\"Y\" Certificate=\"cert " + std::to_string(i) + "\" Mnemonic=\"\"/>";
    write_file_atomic(File_TLS_Known_Cert, "<TLS_Server_Known_Cert>" + rows + "</TLS_Server_Known_Cert>");
    TFTLS_Server_Known_Cert* w = forms().FTLS_Server_Known_Cert;
    const int C = TLS_Server_Known_Cert::Col_Certificate;
    int round = 0;
    onShow = [&](TVKForm*) {
        GridView* v = w->ASG();
        EXPECT_EQ(w->windowTitle().toStdString(), "Definition the list of Known Certificates");
        EXPECT_EQ(v->rowHeight(0), 60);
        if (round++ == 0) {
            w->core().table().Row = 3;
            ui.answers.push_back(Answer::Yes);
            w->Btn_DelRow->click();
            EXPECT_EQ(w->core().table().cell(C, 3), "cert 4");
            EXPECT_FALSE(v->cellModel()->flags(cell(v, C, 10)) & Qt::ItemIsEditable);
            w->Btn_OKClick();
        } else {
            EXPECT_EQ(w->core().table().cell(C, 9), "cert 10");
            EXPECT_TRUE(v->cellModel()->flags(cell(v, C, 10)) & Qt::ItemIsEditable);
            v->cellModel()->setData(cell(v, C, 10), QString("-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----"),
                                    Qt::EditRole);
            EXPECT_EQ(v->cellModel()->data(cell(v, C, 10), Qt::DisplayRole).toString().toStdString(),
                      "-----BEGIN PRIVATE KEY-----\n****\n-----END PRIVATE KEY-----");
        }
        return w->result();
    };
    main().Btn_Click("Btn_TLS_List_Certificates");
    main().Btn_Click("Btn_TLS_List_Certificates");
    EXPECT_EQ(round, 2);
}

TEST_F(AppFixture, IecVariablesWindowRefusesThenSaves) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    TFIEC61850_Variables* w = forms().FIEC61850_Variables;
    std::string error;
    bool accepted = false;
    onShow = [&](TVKForm*) {
        EXPECT_EQ(w->size(), QSize(1155, 337));
        GridView* v = w->ACG();
        EXPECT_EQ(v->cellModel()->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Start Bit");
        auto* m = v->cellModel();
        const std::pair<int, const char*> cells[] = {{2, "Temp"}, {3, "Int"}, {4, "4"}, {6, "1437"}, {8, "None"}, {9, "None"}};
        for (auto [c, text] : cells) m->setData(cell(v, c, 1), QString(text), Qt::EditRole);
        w->Btn_OKClick();
        error = ui.last();
        m->setData(cell(v, 6, 1), QString("1434"), Qt::EditRole);
        w->Btn_OKClick();
        accepted = w->result() == QDialog::Accepted;
        return w->result();
    };
    main().Btn_Click("Btn_IEC61850_Access");
    EXPECT_EQ(error, "Error row 1!! Position must be between 0 and 1434");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(read_file(File_IEC61850_Variables),
              "<IEC61850_Variables><row Enable=\"Y\" Name=\"Temp\" Type=\"Int\" Length=\"4\" ReadOnly=\"\" Position=\"1434\" "
              "StartBit=\"\" Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"\" SwapWord=\"\" Mnemonic=\"\"/>"
              "</IEC61850_Variables><!--SW_VERSION = 1.000-->");
}

TEST_F(AppFixture, TemplateDropDownLeftUneditedKeepsTheLineBreaks) {
    start();
    open_configuration(dir / "PROJECTS" / "Line");
    TFMQTT_Set_Topic* w = forms().FMQTT_Set_Topic;
    w->FormShow();
    CellTable& pub = w->core().grids[0].table;
    const int T = MQTT_Set_Topic::Pub_Template_Col;
    const std::string text = "{\r\n\t\"v\": $VALUE$\r\n}";
    pub.set(T, 1, text);
    GridView* v = w->ACG_Pub();
    v->refresh();
    QAbstractItemDelegate* d = v->itemDelegate();
    const QModelIndex at = cell(v, T, 1);
    QWidget* editor = d->createEditor(v->viewport(), QStyleOptionViewItem(), at);
    ASSERT_TRUE(qobject_cast<QComboBox*>(editor));
    d->setEditorData(editor, at);
    d->setModelData(editor, v->model(), at);
    EXPECT_EQ(pub.cell(T, 1), text);
    // A choice from the list is taken.
    static_cast<QComboBox*>(editor)->setCurrentIndex(0);
    d->setModelData(editor, v->model(), at);
    EXPECT_EQ(pub.cell(T, 1), "$VALUE$");
    delete editor;
}
