#pragma once

// The whole application on the headless window system: settings in a fresh folder, a
// recording mixer and message boxes.

#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/TApplication.h"
#include "platform/TButtonGadget.h"
#include "platform/TControlBar.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/TMessageBar.h"
#include "platform/TProfile.h"
#include "platform/null/NullWindowSystem.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

/// A folder of its own for each test, used as HOME and XDG_CONFIG_HOME.
class TempHome
{
public:
    TempHome()
    {
        char pattern[] = "/tmp/quorvin-test-XXXXXX";
        itsPath = mkdtemp(pattern);
        setenv("HOME", itsPath.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (itsPath + "/config").c_str(), 1);
    }
    ~TempHome() { std::filesystem::remove_all(itsPath); }
    const std::string& Path() const { return itsPath; }
    std::string Ini() const { return itsPath + "/config/quorvin/quorvin.ini"; }

private:
    std::string itsPath;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Whether the pictures lie beside the test binary (the art generator writes them).
inline bool ArtPresent()
{
    return std::filesystem::exists(QVFuncs::FindBesideExe("ball8.bmp")) &&
           std::filesystem::exists(QVFuncs::FindBesideExe("backgrou.bmp"));
}

class ShellTest : public ::testing::Test
{
protected:
    void Start()
    {
        // The first start's welcome to the challenges is a test of its own (firstStart).
        if (!firstStart)
            TProfile("Challenges", "quorvin.ini").WriteString("Welcomed", "1");
        app = std::make_unique<QuorvinApp>();
        app->InitInstance();
    }
    TDecoratedFrame& Frame() { return *app->GetMainWindow(); }
    TGameDocument* Doc()
    {
        return static_cast<TGameDocument*>(app->GetDocManager()->GetCurrentDoc());
    }
    TGameView* View() { return static_cast<TGameView*>(Frame().GetClientWindow()); }
    TButtonGadget* Button(int id) { return dynamic_cast<TButtonGadget*>(Frame().FindGadget(id)); }
    /// The user clicks button `id` (after the bars have followed command enabling).
    void Click(int id)
    {
        Frame().UpdateCommandStates();
        ASSERT_NE(Button(id), nullptr) << id;
        Button(id)->Activate();
    }
    std::string Setting(const std::string& section, const std::string& key)
    {
        return TProfile(section, "quorvin.ini").GetString(key, "<absent>");
    }
    std::string ArenaPath(const std::string& name) { return home.Path() + "/" + name; }

    TempHome home;
    /// Start as on the game's very first start, which opens on the challenges.
    bool firstStart = false;
    NullWindowSystem windows;
    RecordingMessageBox boxes;
    RecordingWaveMix mixer;
    std::unique_ptr<QuorvinApp> app;
};
