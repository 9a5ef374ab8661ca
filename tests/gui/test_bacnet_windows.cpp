// The BACnet client window and its EDE import dialog, offscreen: the window's layout, an import
// of a fixture file through both dialogs, and the file written on OK.
#include "AppFixture.h"

#include "editors/fieldbus/ui/UBACnetAccess.h"
#include "editors/fieldbus/ui/UImportEDEFile.h"
#include "shell/ui/FormsAll.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace tvk;
using namespace tvk::test;

namespace {

using Ed = BACnetAccessEditor;

// Builds the path from the source tree, so the tests find their data whatever the working
// directory is.
std::filesystem::path fixture(const char* name) { return std::filesystem::path(TVK_SOURCE_DIR) / "tests/data/ede" / name; }

}  // namespace

// Reads the forms straight after creation, without showing them, so it covers what their
// construction alone sets up.
TEST_F(AppFixture, BACnetWindowLayout) {
    start();
    TFBACnetAccess* w = forms().FBACnetAccess;
    EXPECT_EQ(w->windowTitle().toStdString(), "Set BACnet Access");
    // Two widths are accepted, while the height is fixed.
    EXPECT_TRUE(w->width() == 1305 || w->width() == 1000);
    EXPECT_EQ(w->height(), 337);
    ASSERT_NE(w->Btn_Import_CSV, nullptr);
    EXPECT_EQ(w->Btn_Import_CSV->text().toStdString(), "Import EDE");
    EXPECT_EQ(w->Btn_Import_CSV->x(), 488);
    EXPECT_TRUE(w->Btn_CopyRow->isHidden());
    EXPECT_TRUE(w->Btn_PasteRow->isHidden());
    EXPECT_FALSE(w->Btn_InsRow->isHidden());
    EXPECT_EQ(w->pages()->tabText(0).toStdString(), "BACnet Read");
    EXPECT_EQ(w->pages()->tabText(1).toStdString(), "BACnet Write");
    // Swap and Convertion never show: 16 and 20 columns on screen.
    EXPECT_EQ(w->grid(0)->cellModel()->columnCount(), 16);
    EXPECT_EQ(w->grid(1)->cellModel()->columnCount(), 20);
    TFImportEDEFile* d = forms().FImportEDEFile;
    EXPECT_EQ(d->windowTitle().toStdString(), "Import BACnet EDE File");
    EXPECT_EQ(d->width(), 863);
    EXPECT_EQ(d->Btn_Unselect_All->text().toStdString(), "Unselect All");
    EXPECT_EQ(d->E_ID_IP->width(), 135);
}

// The two windows nest: the main window's button shows the access window, whose import button
// shows the import dialog. One onShow serves both and tells them apart by type.
TEST_F(AppFixture, BACnetImportOfAnEdeFileIsSavedOnOK) {
    start();
    open_configuration(dir / "PROJECTS" / "Plant");
    // Queued answer to the file request that the import button makes.
    ui.files.push_back(fixture("basic.csv").string());
    // Set inside the callback and asserted afterwards, so the test cannot pass without the access
    // window having been shown.
    bool imported = false;
    onShow = [&](TVKForm* f) {
        if (auto* d = dynamic_cast<TFImportEDEFile*>(f)) {
            EXPECT_EQ(d->core().List_EDE_Var.size(), 15u);
            EXPECT_EQ(d->ACG->cellModel()->rowCount(), 15);
            // A refused OK leaves the result at 0; once the address is typed, the second OK sets
            // the result that is handed back to the access window.
            d->Btn_OKClick();   // no device address yet: refused
            EXPECT_EQ(d->result(), 0);
            d->E_ID_IP->setText("192.168.1.50");
            d->Btn_OKClick();
            return d->result();
        }
        // The unchecked cast relies on only these two windows being shown; the checks on shown
        // after the click confirm it.
        auto* w = static_cast<TFBACnetAccess*>(f);
        // No communication settings: the window says so and works as BACnet/IP.
        EXPECT_EQ(ui.errors(), std::vector<std::string>{"Select the BACnet Type in the \"Set Communication\" section"});
        EXPECT_EQ(w->grid(0)->cellModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  "IP Address");
        // Returns only after the nested import dialog has closed, so the tables can be checked
        // right away.
        w->Btn_Import_CSVClick();
        imported = true;
        const CellTable& rd = w->core().ACG1();
        EXPECT_EQ(rd.cell(Ed::R_Key, 1), "192.168.1.50");
        EXPECT_EQ(rd.cell(Ed::R_Mnemonic, 1), "Supply Temp - Supply air");
        // The byte count is looked up in the cell's hint, not in its text.
        EXPECT_EQ(rd.at(Ed::R_NumByte, 1).hint, "4");
        EXPECT_EQ(w->core().ACG2().cell(Ed::W_Object_Type, 1), "Analog Output");
        w->Btn_OKClick();
        return w->result();
    };
    main().Btn_Click("Btn_BACnet_SetAccess");
    ASSERT_TRUE(imported);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], forms().FBACnetAccess);
    EXPECT_EQ(shown[1], forms().FImportEDEFile);
    // The import remembers the folder of the chosen file, without the file name.
    EXPECT_EQ(EDE_Import_Dir, fixture("basic.csv").parent_path().string());
    const std::string file = read_file(File_BACnet_Master_Access);
    // These searches match one unbroken piece of text, so they fix the order of the attributes as
    // well as their values.
    EXPECT_NE(file.find("Object_Type=\"Analog Input\" Instance=\"3\" Property=\"Present Value (85)\" NumByte=\"4\""),
              std::string::npos);
    // Double quotes inside a mnemonic must be written as &quot;, or they would end the XML
    // attribute early.
    EXPECT_NE(file.find("Mnemonic=\"Valve; heating - the &quot;main&quot; valve\""), std::string::npos);
    EXPECT_NE(file.find("<BACnet_Write><row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.1.50\" Object_Type=\"Analog Output\" "
                        "Data_Type=\"Real\""),
              std::string::npos);
}

TEST_F(AppFixture, BACnetImportOfAFileWithoutObjectsShowsNoDialog) {
    start();
    open_configuration(dir / "PROJECTS" / "Plant");
    // Supplies a BACnet type, so the message about a missing type does not appear and the only
    // error counted below comes from the import.
    dir.write("PROJECTS/Plant/ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
    ui.files.push_back(fixture("no_marker.csv").string());
    onShow = [&](TVKForm* f) {
        auto* w = static_cast<TFBACnetAccess*>(f);
        w->Btn_Import_CSVClick();
        return 0;
    };
    main().Btn_Click("Btn_BACnet_SetAccess");
    // Only the access window was shown: the import stops before its dialog opens.
    ASSERT_EQ(shown.size(), 1u);
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("Not an EDE file"), std::string::npos);
}
