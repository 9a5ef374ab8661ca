#pragma once
// Starts the whole program (all windows) in a fresh program folder, with the test double of
// the desktop; modal windows are recorded instead of run.
#include "shell/UComon.h"
#include "shell/ui/Forms.h"
#include "shell/ui/TVKForm.h"
#include "shell/ui/UTarvolineFirmWare.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <vector>

namespace tvk::test {

struct AppFixture : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    std::vector<TVKForm*> shown;                 // windows opened modally, in order
    std::function<int(TVKForm*)> onShow;         // what a shown window does (default: Cancel)

    void SetUp() override {
        Reset_Shared_State();
        TFTarvolineFirmWare::Exe_Dir_Override = dir.path();
        TVKForm::modal_hook = [this](TVKForm* f) {
            shown.push_back(f);
            return onShow ? onShow(f) : 0;
        };
    }
    void start() { create_all_forms(); }
    // Makes the folder the open configuration, as opening it from the main window does.
    void open_configuration(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        Conf_Dir = folder;
        Set_Files();
    }
    void TearDown() override {
        destroy_all_forms();
        TVKForm::modal_hook = nullptr;
        TFTarvolineFirmWare::Exe_Dir_Override.clear();
    }
    TFTarvolineFirmWare& main() { return *forms().FTarvolineFirmWare; }
};

}  // namespace tvk::test
