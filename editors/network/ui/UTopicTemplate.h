#pragma once
// The topic and template dialog: the text being edited (plain text), a legend of keywords
// below a splitter, OK and Cancel.
#include "editors/network/UTopicTemplate.h"
#include "shell/ui/GridView.h"
#include "shell/ui/TVKForm.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;

class TFTopicTemplate : public tvk::TVKForm {
    Q_OBJECT
public:
    TFTopicTemplate();

    void Set_Lang() override;
    void FormShow() override;
    // Shows the dialog modally over the request; on OK the request's Text takes the edited text.
    bool Edit(tvk::TopicTemplate_Editor& request);

    tvk::TopicTemplate_Editor& core() { return core_; }

    // The text, the legend and its grid are made when the dialog is first used.
    QPlainTextEdit* RE_TopicTemplate = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* P_Legend = nullptr;
    QLabel* L_List_Keywords = nullptr;
    tvk::GridView* ASG_Keywords = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

private:
    tvk::TopicTemplate_Editor core_;
    void build_body();
};
