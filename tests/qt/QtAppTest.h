#pragma once

#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QMainWindow;
class QWidget;
class TGameDocument;

/// A test with the program's own application in offscreen Qt windows: a fresh home folder
/// (settings, progress and saved files go there), the sounds recorded, message boxes
/// answered and recorded.
class QtAppTest : public ::testing::Test
{
public:
    /// A window system of its own, for a test that makes its application itself.
    static std::unique_ptr<QtWindowSystem> MakeWindowSystem();

protected:
    /// Makes the home folder, the window system and the application, and lets the first
    /// events run.
    void SetUp() override;
    void TearDown() override;

    /// The visible main window, or null.
    QMainWindow* Main();
    /// The arena's view in the main window.
    QWidget* View();
    TGameDocument* Doc();

    std::string itsHome;
    // The mixer outlives the application that plays into it.
    RecordingWaveMix mixer;
    std::unique_ptr<QtWindowSystem> windows;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<QuorvinApp> app;
};
