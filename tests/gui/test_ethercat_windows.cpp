// The EtherCAT slave window and the PROFINET step through the main window's hidden buttons.
#include "AppFixture.h"

#include "editors/fieldbus/ui/UEtherCATSlave.h"
#include "editors/fieldbus/ui/UProfinetFileName.h"
#include "shell/Configurations.h"

#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>

using namespace tvk;
using namespace tvk::test;

namespace {
// A constant date makes the generated file name predictable: {2024, 3, 5} becomes 20240305, with
// month and day padded to two digits.
GSDML_Date fixed_date() { return {2024, 3, 5}; }
}  // namespace

TEST_F(AppFixture, EtherCATWindowLocksLengthOfAFixedTypeAndSaves) {
    start();
    ASSERT_EQ(Create_Configuration("Ecat"), "");
    const auto file = dir / "PROJECTS" / "Ecat" / "EtherCAT_Slave.xml";
    onShow = [&](TVKForm* f) {
        auto* w = dynamic_cast<TFEtherCATSlave*>(f);
        if (!w) return 0;
        EXPECT_EQ(w->windowTitle().toStdString(), "EtherCAT Slave Set Access");
        EXPECT_EQ(w->pages()->tabText(0).toStdString(), "Slave To Master");
        EXPECT_EQ(w->grid(0)->model()->columnCount(), 9);
        EXPECT_EQ(w->grid(1)->model()->columnCount(), 8);
        auto* m = w->grid(0)->cellModel();
        // The length is editable until a type is chosen. Int16 then fills in 2 and locks the cell,
        // so the flag is read before and after.
        EXPECT_TRUE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
        m->setData(m->index(0, 2), "Int16", Qt::EditRole);
        EXPECT_EQ(m->index(0, 3).data().toString().toStdString(), "2");
        EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
        // The Bool in the next row lands at position 2, right after the two bytes of the Int16 at
        // the start.
        m->setData(m->index(1, 2), "Bool", Qt::EditRole);
        EXPECT_EQ(m->index(1, 6).data().toString().toStdString(), "2");
        w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_EtherCAT_Set_Access");
    ASSERT_EQ(shown.size(), 1u);
    // The Bool row must be saved with its own length 1 and the computed position 2.
    EXPECT_NE(read_file(file).find("<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"\" InitValue=\"\" Position=\"2\""),
              std::string::npos);
}

TEST_F(AppFixture, ProfinetStepBuildsTheNameAndWritesTheFile) {
    // The fixed date is in place only while the forms are created, which is enough for it to reach
    // the file name. Putting GSDML_Today back at once keeps this static setting from leaking into
    // other tests.
    TFProfinetFileName::Date_Source = &fixed_date;
    start();
    TFProfinetFileName::Date_Source = &GSDML_Today;
    ASSERT_EQ(Create_Configuration("Pn"), "");
    const auto folder = dir / "PROJECTS" / "Pn";
    // Only the folder of this answer counts: the file checked at the end lies in it under the
    // built name, not as whatever.xml.
    ui.files.push_back((folder / "whatever.xml").string());
    onShow = [&](TVKForm* f) {
        auto* w = dynamic_cast<TFProfinetFileName*>(f);
        if (!w) return 0;
        EXPECT_EQ(w->windowTitle().toStdString(), "PROFINET XML File Name");
        // A name with a slash is refused with one message and the result stays 0, so the window
        // can be tried again.
        w->E_XML_User->setText("a/b");
        w->Btn_OK_Click();
        EXPECT_EQ(w->result(), 0);
        EXPECT_EQ(ui.messages.size(), 1u);
        w->E_XML_User->setText("MyGateway");
        w->Btn_OK_Click();
        return w->result();
    };
    main().Btn_Click("Btn_PROFINET_XML");
    ASSERT_EQ(shown.size(), 1u);
    // The typed name and the date are both parts of the built name, so this one check covers the
    // two of them.
    EXPECT_TRUE(std::filesystem::exists(folder / "GSDML-V2.25-Tavrik-_MyGateway-20240305.xml"));
}
