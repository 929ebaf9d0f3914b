// The challenge loop's windows in real (offscreen) Qt windows: the browser's thumbnails and
// pictures, the finish panel's stars and buttons through to the next challenge, the overlay
// on the arena, Make Challenge's board taking clicks, and the export's size buttons chosen
// by the arrow keys.

#include "QtAppTest.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "challenge/Challenge.h"
#include "platform/FileService.h"
#include "platform/TDecoratedFrame.h"
#include "play/ChallengeSession.h"
#include "shell/ChallengeBrowser.h"
#include "shell/CommandIds.h"
#include "shell/ExportDialog.h"
#include "shell/FinishPanel.h"
#include "shell/MakeChallengeDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Only visible dialogs count, because a closed one can stay among the top-level widgets until it
// is deleted. Callers must check for null.
QDialog* Shown(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

// The text must match exactly, and a greyed button is found too, so tests can ask whether it is
// enabled. Null if there is none.
QPushButton* ByText(QWidget* parent, const QString& text)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

/// The labels of `dialog` that show a picture.
std::vector<QLabel*> Pictures(QWidget* dialog)
{
    // The labels keep the order findChildren gives them, and the tests index by it: in the browser
    // the arena comes first and the stars second.
    std::vector<QLabel*> shown;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            shown.push_back(l);
    return shown;
}

std::string Slurp(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error, so the reader of the text
    // has to refuse it.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

class QtChallengeLoopTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        folder = itsHome + "/set";
        std::filesystem::create_directories(folder);
        std::string why;
        ASSERT_TRUE(Challenge::Read(Slurp(QUORVIN_SOURCE_DIR "/fuzz/seeds/challenge/cross.qvc"),
                                    challenge, why))
            << why;
        for (const char* name : {"one", "two"})
        {
            // One challenge is written twice under two titles, so its solution and pieces fit both
            // files. After the loop the member keeps the title "two".
            challenge.title = name;
            ASSERT_TRUE(FileService::WriteAtomically(folder + "/" + name + ".qvc",
                                                     challenge.Format(), why));
        }
        // The folder is handed over once both files exist, so whenever the application looks into
        // it, it finds the full set.
        app->SetChallengeFolder(folder);
    }
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    // Needs a challenge open in the document. The timer is fired by hand instead of waiting for
    // real time, and the limit of 3000 calls keeps a run that never ends from hanging the test.
    // The events processed last let the finish panel appear.
    void SolveAndRoll()
    {
        std::string why;
        ASSERT_TRUE(Doc()->PlaceSolution(challenge.solution, why)) << why;
        GameView()->EvCommand(CM_RESET);
        GameView()->EvCommand(CM_FAST_FORWARD);
        for (int i = 0; i < 3000 && Doc()->TheArenaManager()->IsRunning(); ++i)
            GameView()->EvTimer(TGameView::kTimerId);
        windows->ProcessEvents(20);
    }
    std::string folder;
    Challenge challenge;
};

TEST_F(QtChallengeLoopTest, TheBrowserShowsAThumbnailOfEachChallengeAndTheChosenOnesPicture)
{
    bool seen = false;
    // The browser is modal and RouteCommand returns only when it closes, so the checks are queued
    // first and run inside the dialog's own event loop. An ASSERT in the lambda leaves only the
    // lambda; `seen` proves that the dialog was found at all.
    QTimer::singleShot(
        0,
        [&]
        {
            QDialog* d = Shown("Challenges");
            ASSERT_NE(d, nullptr);
            seen = true;
            auto* list = d->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            // One heading and the two challenges from SetUp; the heading is row 0.
            ASSERT_EQ(list->count(), 3);
            EXPECT_TRUE(list->item(0)->icon().isNull()) << "a heading";
            for (int row : {1, 2})
                EXPECT_FALSE(list->item(row)->icon().isNull()) << row;
            EXPECT_GE(list->iconSize().width(), ChallengeBrowser::kIconWidth);
            // The chosen one's arena and its stars, drawn large.
            const std::vector<QLabel*> pictures = Pictures(d);
            ASSERT_EQ(pictures.size(), 2u);
            EXPECT_EQ(pictures[0]->pixmap().width(), ChallengeBrowser::kPictureWidth);
            bool details = false;
            for (QLabel* l : d->findChildren<QLabel*>())
                details = details || l->text().startsWith("Not played yet\nTwo stars at");
            EXPECT_TRUE(details);
            // This closes the browser and lets RouteCommand return. Without it the test would wait
            // in the dialog.
            ByText(d, "Sandbox")->click();
        });
    app->RouteCommand(CM_CHALLENGES);
    EXPECT_TRUE(seen);
}

TEST_F(QtChallengeLoopTest, TheFinishPanelDrawsTheStarsAndNextPlaysTheNextChallenge)
{
    ASSERT_TRUE(app->PlayChallenge(folder + "/one.qvc"));
    windows->ProcessEvents(20);
    SolveAndRoll();
    QDialog* panel = Shown("one");
    ASSERT_NE(panel, nullptr);
    for (const char* button : {"Next", "Try Again", "Back to Challenges", "Close"})
        ASSERT_NE(ByText(panel, button), nullptr) << button;
    EXPECT_TRUE(ByText(panel, "Next")->isEnabled());
    const std::vector<QLabel*> pictures = Pictures(panel);
    ASSERT_EQ(pictures.size(), 1u) << "the stars; no histogram without the solver's answer";
    EXPECT_EQ(pictures[0]->pixmap().height(), FinishPanel::kStarSize);
    bool improved = false;
    for (QLabel* l : panel->findChildren<QLabel*>())
        improved = improved || l->text().startsWith("Improved from no star to");
    EXPECT_TRUE(improved);
    // The panel does not block the test as the browser does, so its button can be clicked directly
    // and the events processed afterwards. The panel must then be hidden and the document must
    // hold the second challenge.
    ByText(panel, "Next")->click();
    windows->ProcessEvents(20);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "two");
    EXPECT_TRUE(boxes->boxes.empty()) << "a question came between the challenges";
    // The last of its chapter: Next is greyed out.
    SolveAndRoll();
    // Looked up again by title, since the panel of the second challenge is a new state to check
    // and the old pointer stands for the first one.
    panel = Shown("two");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(ByText(panel, "Next")->isEnabled());
}

TEST_F(QtChallengeLoopTest, TheOverlayHasABandUnderTheArenaAndCoversNoCell)
{
    ASSERT_TRUE(app->PlayChallenge(folder + "/one.qvc"));
    windows->ProcessEvents(50);
    GameView()->Invalidate(true);
    windows->ProcessEvents(50);
    // The band: from under the arena to the timeline, its gold line along its top.
    const int top = GameView()->ArenaArea().cy;
    const int bottom = GameView()->Watch().StripRect().top;
    ASSERT_GT(bottom, top);
    const TRect last =
        Doc()->TheArenaManager()->TileRect(0, Doc()->TheArenaManager()->GetArena()->Height() - 1);
    EXPECT_LE(last.bottom, top) << "the arena's cells lie above it";
    const QImage shown = View()->grab().toImage();
    ASSERT_GE(shown.height(), bottom);
    // QImage gives pixels as ARGB, so the mask drops the alpha byte and leaves the colour to
    // compare.
    EXPECT_EQ(shown.pixel(0, top) & 0xFFFFFFu, 0xE8B840u) << "the gold line";
    const TRect corner = Doc()->TheArenaManager()->TileRect(0, 0);
    EXPECT_NE(shown.pixel(corner.left + 1, corner.top + 1) & 0xFFFFFFu, 0x141C2Cu)
        << "the arena's corner is not covered";
    // A piece placed between runs: the next timer tick writes the pieces left again.
    const QRect panel(0, top, shown.width(), bottom - top);
    // Taken before the piece is placed and cut to the band, so the later comparison does not react
    // to the piece appearing in the arena itself.
    const QImage before = shown.copy(panel);
    const std::string record = challenge.pieces.front().record;
    // The record begins with the number of the tile's kind; atoi reads those digits and stops at
    // the first other character.
    const int type = std::atoi(record.c_str());
    bool placed = false;
    for (const auto& [x, y] : Doc()->Session()->FreeCells())
        if (!placed)
        {
            // The piece is chosen anew before each try, and the cells are tried in turn until one
            // accepts it. After the first success `placed` skips the rest, so exactly one piece
            // leaves the stock.
            GameView()->EvCommand(unsigned(TileKinds::ButtonOf(type)));
            placed = Doc()->ChallengePlace(TCoordLong(x, y));
        }
    ASSERT_TRUE(placed);
    GameView()->EvTimer(TGameView::kTimerId);
    windows->ProcessEvents(50);
    EXPECT_NE(View()->grab().toImage().copy(panel), before) << "the overlay kept the old count";
}

TEST_F(QtChallengeLoopTest, MakeChallengesBoardTakesClicksOnItsTiles)
{
    const std::string arena = itsHome + "/cross.qva";
    // The example is opened as a copy in the home folder, which TearDown deletes, so nothing the
    // application saves can reach the source tree.
    ASSERT_TRUE(std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", arena));
    app->OpenArenaFile(arena);
    windows->ProcessEvents(20);
    std::string pieces;
    // Make Challenge is modal too, so the click is queued before the command opens it.
    QTimer::singleShot(0,
                       [&]
                       {
                           QDialog* d = Shown("Make Challenge");
                           ASSERT_NE(d, nullptr);
                           QLabel* board = nullptr;
                           // Keeps the last label with a picture, which is the board.
                           for (QLabel* l : Pictures(d))
                               board = l;
                           ASSERT_NE(board, nullptr);
                           // The picture lies centred in its label.
                           const QSize picture = board->pixmap().size();
                           // Clicks are given in the label's coordinates, so the margin around the
                           // centred picture has to be added. A label 700 wide with a picture 650
                           // wide gives 25 at the left.
                           const QPoint origin((board->width() - picture.width()) / 2,
                                               (board->height() - picture.height()) / 2);
                           // The example arena has 13 columns. A picture 650 wide has cells of 50
                           // pixels, and the click on column 4, counted from 0, lands at 4 * 50 +
                           // 25 = 225, the middle of the cell.
                           const int cell = picture.width() / 13;
                           QTest::mouseClick(board, Qt::LeftButton, {},
                                             origin +
                                                 QPoint(4 * cell + cell / 2, 4 * cell + cell / 2));
                           windows->ProcessEvents(10);
                           // The text is copied out while the dialog is still open. If the lambda
                           // stops early, `pieces` stays empty and the comparison after the
                           // command fails.
                           for (QLabel* l : d->findChildren<QLabel*>())
                               if (l->text().startsWith("Pieces:"))
                                   pieces = l->text().toStdString();
                           ByText(d, "Cancel")->click();
                       });
    GameView()->EvCommand(CM_MAKE_CHALLENGE);
    EXPECT_EQ(pieces, "Pieces: 1 Straight.");
}

TEST_F(QtChallengeLoopTest, TheArrowKeysChooseAnExportSize)
{
    ExportDialog dialog(app->GetMainWindow(), TSize(650, 450), false);
    int chosen = -1;
    QTimer::singleShot(0,
                       [&]
                       {
                           QDialog* d = Shown("Export Run Animation");
                           ASSERT_NE(d, nullptr);
                           auto buttons = d->findChildren<QRadioButton*>();
                           ASSERT_GE(buttons.size(), 3);
                           buttons[0]->setFocus();
                           QTest::keyClick(buttons[0], Qt::Key_Down);
                           // The first key moved the focus on to the second button, so the next
                           // key goes to whichever widget has the focus now. Two presses from the
                           // first size reach the third.
                           QTest::keyClick(d->focusWidget(), Qt::Key_Down);
                           windows->ProcessEvents(10);
                           EXPECT_FALSE(buttons[0]->isChecked());
                           EXPECT_TRUE(buttons[2]->isChecked()) << "the arrow moved the focus only";
                           // Down from the last size goes on to the check box and chooses
                           // nothing of another group.
                           buttons.back()->setFocus();
                           QTest::keyClick(buttons.back(), Qt::Key_Down);
                           windows->ProcessEvents(10);
                           // Accepts the dialog, which ends Execute with IDOK. The step onto the
                           // check box just before must have left the third size chosen.
                           ByText(d, "Export")->click();
                       });
    ASSERT_EQ(dialog.Execute(), IDOK);
    // Read after Execute has returned, to show that the choice outlives the closed window. The
    // third size is one and a half times the arena's: 650 * 1.5 = 975 and 450 * 1.5 = 675.
    chosen = dialog.ChosenSize().cx;
    EXPECT_EQ(chosen, 975) << "the third size, 975 x 675, chosen by the keys and kept";
}
