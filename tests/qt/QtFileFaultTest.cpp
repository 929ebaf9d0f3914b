// Files on the Qt windows: the save faults of the headless tests, through the same document
// save, and a help file that is missing or a named pipe, refused with the reason.

#include "../unit/SaveFaultCases.h"
#include "../unit/Watchdog.h"
#include "QtAppTest.h"

#include "platform/FileService.h"
#include "platform/TDocManager.h"
#include "shell/TGameDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace
{

class QtFileFaultTest : public QtAppTest
{
protected:
    QTextBrowser* Help()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<QTextBrowser*>(w))
                return browser;
        return nullptr;
    }
};

TEST_F(QtFileFaultTest, EverySaveFaultIsHandledOnTheQtWindows)
{
    savefaults::ExpectEveryFaultHandled(*Doc(), *boxes);
}

TEST_F(QtFileFaultTest, HelpShowsThePageWithItsPicturesAndRefusesAPipe)
{
    Watchdog watchdog("showing a pipe as the help file");
    const std::string pipe = itsHome + "/quorvin.html";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = itsHome + "/none.html";
    const struct
    {
        std::string path;
        std::string reason;
    } refused[] = {
        {pipe, "Not a regular file (a named pipe)"},
        {missing, std::strerror(ENOENT)},
    };
    for (const auto& c : refused)
    {
        boxes->boxes.clear();
        windows->ShowHelp(nullptr, c.path);
        windows->ProcessEvents(20);
        EXPECT_FALSE(windows->HelpVisible());
        ASSERT_EQ(boxes->boxes.size(), 1u);
        EXPECT_EQ(boxes->boxes[0].text,
                  "Cannot read the help file\n" + c.path + ":\n" + c.reason + ".");
    }

    const std::string help = FileService::ExecutableFolder() + "quorvin.html";
    if (!std::filesystem::exists(help))
        GTEST_SKIP() << "quorvin.html is not beside the test binary";
    boxes->boxes.clear();
    windows->ShowHelp(nullptr, help);
    windows->ProcessEvents(50);
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_TRUE(windows->HelpVisible());
    EXPECT_EQ(windows->HelpSource(), help);
    ASSERT_NE(Help(), nullptr);
    EXPECT_FALSE(Help()->toPlainText().isEmpty());
    // The page's pictures are named relative to it, and read as the page is.
    const QVariant picture = Help()->loadResource(QTextDocument::ImageResource, QUrl("300.bmp"));
    EXPECT_FALSE(QImage::fromData(picture.toByteArray()).isNull());
}

// The help window fits the screen's free area and closes with Escape or Ctrl+W.
TEST_F(QtFileFaultTest, HelpFitsTheScreenAndClosesWithItsKeys)
{
    const std::string help = FileService::ExecutableFolder() + "quorvin.html";
    if (!std::filesystem::exists(help))
        GTEST_SKIP() << "quorvin.html is not beside the test binary";
    for (QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)})
    {
        windows->ShowHelp(nullptr, help);
        windows->ProcessEvents(20);
        ASSERT_NE(Help(), nullptr);
        const QRect room = Help()->screen()->availableGeometry();
        EXPECT_LE(Help()->height(), room.height());
        EXPECT_LE(Help()->width(), room.width());
        QTest::keyClick(Help(), key.key(), key.keyboardModifiers());
        // The window goes when the window system gets to it, later on a busy machine.
        for (int waited = 0; windows->HelpVisible() && waited < 5000; waited += 20)
            windows->ProcessEvents(20);
        EXPECT_FALSE(windows->HelpVisible()) << QKeySequence(key).toString().toStdString();
    }
}
} // namespace
