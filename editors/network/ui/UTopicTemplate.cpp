/*
 * Edits one text in a modal dialog and writes it back only on OK. Edit copies the request's
 * settings into core_, fills the text box and shows the dialog; FormShow then lets core_ prepare
 * the legend and the captions. The body is built on first use, by whichever of the two comes
 * first.
 */
#include "editors/network/ui/UTopicTemplate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

void TFTopicTemplate::build_body() {
    // Splitter1 marks the body as built, so both Edit and FormShow may call this and the widgets
    // are made once.
    if (Splitter1) return;
    auto* body_layout = new QVBoxLayout(body());
    body_layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, body());
    Splitter1->setObjectName("Splitter1");
    // Plain text only: a template such as "<p>$VALUE$</p>" stays as typed.
    RE_TopicTemplate = new QPlainTextEdit(Splitter1);
    RE_TopicTemplate->setObjectName("RE_TopicTemplate");
    P_Legend = new QWidget(Splitter1);
    P_Legend->setObjectName("P_Legend");
    auto* legend_layout = new QVBoxLayout(P_Legend);
    legend_layout->setContentsMargins(4, 4, 4, 4);
    L_List_Keywords = new QLabel(P_Legend);
    L_List_Keywords->setObjectName("L_List_Keywords");
    legend_layout->addWidget(L_List_Keywords);
    ASG_Keywords = new tvk::GridView(&core_.ASG_Keywords, nullptr, P_Legend);
    ASG_Keywords->setObjectName("ASG_Keywords");
    legend_layout->addWidget(ASG_Keywords, 1);
    body_layout->addWidget(Splitter1, 1);
    // Set here because the constructor's Set_Lang ran before this label existed.
    L_List_Keywords->setText(tvk::qs(core_.List_Keywords));
}

TFTopicTemplate::TFTopicTemplate() : tvk::TVKForm("TFTopicTemplate") {
    QWidget* panel = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(tvk::TopicTemplate_Editor::Client_Width, tvk::TopicTemplate_Editor::Client_Height);
    Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
    core_.Set_Lang();
    setWindowTitle(tvk::qs(core_.Caption));
    L_SW_Desc->setText(tvk::qs(core_.Desc));
    Btn_OK->setText(tvk::qs(core_.OK_Caption));
    Btn_Cancel->setText(tvk::qs(core_.Cancel_Caption));
    // Before the first use there is no legend to translate, as in the call from the constructor.
    if (!Splitter1) return;
    L_List_Keywords->setText(tvk::qs(core_.List_Keywords));
    ASG_Keywords->refresh();
}

void TFTopicTemplate::FormShow() {
    build_body();
    core_.FormShow();
    // Title and description are read again, after core_ has had its own FormShow with the settings
    // from Edit.
    setWindowTitle(tvk::qs(core_.Caption));
    L_SW_Desc->setText(tvk::qs(core_.Desc));
    ASG_Keywords->refresh();
    RE_TopicTemplate->setFocus();
}

bool TFTopicTemplate::Edit(tvk::TopicTemplate_Editor& request) {
    core_.TopicTemplate = request.TopicTemplate;
    core_.Working_Mode = request.Working_Mode;
    core_.Pub_Sub = request.Pub_Sub;
    // Must precede the text box calls below, since on the first use FormShow has not yet built it.
    build_body();
    RE_TopicTemplate->clear();
    RE_TopicTemplate->setPlainText(QString::fromStdString(request.Text));
    // Any result but Accepted leaves the request's Text as it was.
    if (ShowModal() != QDialog::Accepted) return false;
    request.Text = RE_TopicTemplate->toPlainText().toStdString();
    return true;
}
