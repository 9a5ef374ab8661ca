#pragma once
// A group of category panels: each panel has a header (caption and a chevron that collapses or
// expands it) above its controls; the group stacks its shown panels without gaps in the order
// of their tops and scrolls them vertically line by line.
#include <QScrollArea>
#include <QWidget>

#include <vector>

class QLabel;
class QToolButton;

namespace tvk {

class TCategoryPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Header_Height = 24;

    TCategoryPanel(const QString& name, QWidget* parent = nullptr);

    // The controls stand in this widget, their positions counted from below the header.
    QWidget* content() const { return content_; }

    void setCaption(const QString& caption);
    QString caption() const;
    void setCollapsed(bool collapsed);
    bool collapsed() const { return collapsed_; }
    // Height when expanded, header included.
    void setPanelHeight(int height);
    int panelHeight() const { return height_; }
    int shownHeight() const { return collapsed_ ? Header_Height : height_; }
    // Where the group stacks it (the order key).
    void setTop(int top) { top_ = top; }
    int top() const { return top_; }

signals:
    void collapsedChanged();

private:
    QWidget* header_;
    QLabel* caption_;
    QToolButton* chevron_;
    QWidget* content_;
    bool collapsed_ = false;
    int height_ = Header_Height;
    int top_ = 0;
    void refresh();
};

class TCategoryPanelGroup : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int Line_Step = 8;   // pixels per scroll line

    explicit TCategoryPanelGroup(QWidget* parent = nullptr);

    TCategoryPanel* addPanel(const QString& name);
    const std::vector<TCategoryPanel*>& panels() const { return panels_; }
    // Stacks the shown panels in the order of their tops, each directly below the previous.
    void restack();
    // Scrolls by lines, up or down, each line followed by the end-of-scroll notification.
    void scrollLines(int lines, bool up);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* inner_;
    std::vector<TCategoryPanel*> panels_;
};

}  // namespace tvk
