/*
 * Shows program data beside a painted logo in a box of fixed size, with the base's title panel
 * hidden and the controls placed by coordinates. The constructor makes the controls; FormShow sets
 * the changing texts again, paints the logo if it has none yet and fits the labels. Clicks on the
 * logo and the web label arrive through eventFilter, as QLabel has no clicked signal, and both end
 * in Label4Click.
 */
#include "shell/ui/UAbout.h"

#include "shell/UComon.h"
#include "shell/VersionCheck.h"
#include "shell/WebLinks.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

using namespace tvk;

namespace {

constexpr const char* Document_Code = "PN24124";
constexpr int Client_Width = 425;
constexpr int Client_Height = 148;

// The maker's logo: an orange tile with the initial of the maker.
QPixmap maker_logo() {
    QPixmap pm(81, 81);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFF, 0x80, 0x00));
    p.setPen(Qt::NoPen);
    // 2 + 77 + 2 fills the 81 pixels, leaving an equal transparent edge on each side.
    p.drawRoundedRect(QRectF(2, 2, 77, 77), 12, 12);
    QFont f = p.font();
    f.setPixelSize(52);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 81, 81), Qt::AlignCenter, "T");
    return pm;
}

}  // namespace

TFAbout::TFAbout() : TVKForm("TFAbout") {
    P_Title->hide();
    QPalette pal = palette();
    // The labels inherit this dark grey from the window; style_as_link later gives Label4 its own
    // blue.
    pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    setPalette(pal);
    // This call replaces the whole set of flags, so the close button has to be named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);
    Label1 = add_label("Label1", 24, 128, "Software Tarvolin ");
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Label1->setFont(bold);
    Label2 = add_label("Label2", 39, 128, SW_Desc_Const);
    Label6 = add_label("Label6", 62, 128, "Software Code : ");
    Label9 = add_label("Label9", 62, 240, SW_Code_Const);
    Label3 = add_label("Label3", 77, 128, "Version :");
    Label10 = add_label("Label10", 77, 240, Program_Version);
    Label8 = add_label("Label8", 93, 128, "Document Code :");
    Label12 = add_label("Label12", 93, 240, Document_Code);
    // The temporary string lives until the call returns, and add_label copies the text into a
    // QString, so the pointer is not kept.
    Label4 = add_label("Label4", 131, 316, Web_Site_Text().c_str());
    style_as_link(Label4);
    Label4->installEventFilter(this);
    LbButton1 = make_button(this, "LbButton1", 32, 115, 81, 22);
    LbButton1->setText("OK");
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(Client_Width, Client_Height);
}

// Takes top before left, the reverse of move: Label9 with 62, 240 stands at x 240, y 62. The label
// is in no layout, so its place stays as given.
QLabel* TFAbout::add_label(const char* name, int top, int left, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    l->move(left, top);
    return l;
}

void TFAbout::FormShow() {
    Label2->setText(qs(SW_Desc_Const));
    Label9->setText(qs(SW_Code_Const));
    Label10->setText(qs(Program_Version));
    Label12->setText(qs(Document_Code));
    // The logo is drawn and the labels take the size of their texts when the box is first shown.
    if (Image2->pixmap().isNull()) Image2->setPixmap(maker_logo());
    // Outside a layout a label keeps its old size after setText, and a longer text would be cut
    // off.
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label6, Label8, Label9, Label10, Label12}) l->adjustSize();
    setFixedSize(Client_Width, Client_Height);
}

void TFAbout::Label4Click() { Open_Web_Site(); }

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release of any mouse button. Returning true ends the event here, so the label
    // itself does not see it.
    if ((watched == Label4 || watched == Image2) && event->type() == QEvent::MouseButtonRelease) {
        Label4Click();
        return true;
    }
    return TVKForm::eventFilter(watched, event);
}
