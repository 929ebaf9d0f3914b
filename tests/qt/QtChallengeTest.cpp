// The challenge browser and the finish panel in real (offscreen) Qt windows.

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "challenge/Challenge.h"
#include "platform/FileService.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "play/ChallengeSession.h"
#include "play/ShareCode.h"
#include "shell/CommandIds.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

// The visibility test matters because a dialog can outlive its closing: the finish panel is hidden
// and shown again as the same object, so a match on the title alone would find it between two
// runs. Null means that no such dialog is up at this moment.
QDialog* Shown(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

std::string Slurp(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk, with no line ending translation before
    // Challenge::Read gets them. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text must match exactly, so a button with an ampersand for its shortcut is found only if
// `text` has it too. Null when there is none.
QPushButton* ByText(QWidget* parent, const QString& text)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

/// The contrast ratio of two colours, 1 to 21, as readable text is judged.
double Contrast(const QColor& a, const QColor& b)
{
    // The three weights add up to 1, so white comes out as 1 and black as 0. Each channel is made
    // linear first, because stored colour values do not grow evenly with the light they give.
    auto luminance = [](const QColor& c)
    {
        auto linear = [](double v)
        { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black against
    // white gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The darkest lightness (0 to 255) in `rect` of `picture`, right of `skip` pixels.
int Darkest(const QImage& picture, const QRect& rect, int skip)
{
    int darkest = 255;
    // QRect's bottom() and right() are the last pixels inside it, hence `<=`. If `skip` leaves no
    // column to look at, the result stays 255, as if nothing were drawn there.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left() + skip; x <= rect.right(); ++x)
            darkest = std::min(darkest, QColor(picture.pixel(x, y)).lightness());
    return darkest;
}

/// Line `row` of `list` is greyed, yet readable (4.5 to 1 at least), and line `plain` (not
/// greyed) is drawn darker.
void ExpectGreyed(QListWidget* list, int row, int plain)
{
    // An item without a colour of its own gives an invalid variant here, which is how a line that
    // is not greyed is told apart. The failed assertion below leaves only this helper; the calling
    // test goes on.
    const QVariant grey = list->item(row)->data(Qt::ForegroundRole);
    ASSERT_TRUE(grey.isValid());
    const QColor base = list->palette().color(QPalette::Base);
    const QColor text = list->palette().color(QPalette::Text);
    const QColor dim = grey.value<QBrush>().color();
    EXPECT_LT(Contrast(dim, base), Contrast(text, base));
    // Together with the check above this holds the grey between two bounds: weaker than the normal
    // text, but not so weak that it is hard to read.
    EXPECT_GE(Contrast(dim, base), 4.5);
    EXPECT_FALSE(list->item(plain)->data(Qt::ForegroundRole).isValid());
    // The drawn picture is checked as well as the item's data, since a style may paint something
    // other than the colour it is given. The viewport is grabbed, not the list, because
    // visualItemRect counts from the viewport's corner.
    const QImage shown = list->viewport()->grab().toImage();
    // The picture is in device pixels and the item rectangles are in logical ones. At a ratio of
    // 2, a line at top 20 with height 18 is read from 40 with height 36.
    const qreal ratio = shown.devicePixelRatio();
    auto rowPixels = [&](int r)
    {
        const QRect at = list->visualItemRect(list->item(r));
        return QRect(int(at.left() * ratio), int(at.top() * ratio), int(at.width() * ratio),
                     int(at.height() * ratio));
    };
    // The icon and a gap of 8 are left out, so that a dark icon does not pass for dark letters.
    const int skip = int((list->iconSize().width() + 8) * ratio);
    // The margin of 40 asks for a clear difference: if the plain line's darkest pixel is 10, the
    // greyed line's must be above 50.
    EXPECT_GT(Darkest(shown, rowPixels(row), skip), Darkest(shown, rowPixels(plain), skip) + 40)
        << "the greyed line's letters are drawn lighter";
}

QPushButton* ByPlay(QWidget* d)
{
    return ByText(d, "Play");
}

/// Every label and button inside the dialog, with room for its text.
void ExpectNothingCutOff(QWidget* dialog)
{
    const QRect inside(QPoint(0, 0), dialog->size());
    // Only direct children, because a widget's geometry is relative to its own parent; a deeper
    // one could not be compared with the dialog's rectangle.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        EXPECT_TRUE(inside.contains(child->geometry())) << child->metaObject()->className();
        if (auto* b = qobject_cast<QPushButton*>(child))
        {
            // The 8 pixels are the least room left over for both sides of the text together.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width())
                << b->text().toStdString();
        }
        if (auto* l = qobject_cast<QLabel*>(child); l && l->wordWrap())
        {
            // A wrapped label is cut off at the bottom rather than at the side, so the height its
            // text needs at the present width is compared with the height it got.
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
        }
    }
}
} // namespace

class QtChallengeTest : public QtAppTest
{
protected:
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    // The timer handler is called directly, so a run takes no real time. The arena must be running
    // once the command returns, or the loop ends at once; 3000 ticks bound a run that never
    // finishes. The events handled last let the finish panel come up, and callers look for it
    // themselves.
    void RollToTheEnd()
    {
        GameView()->EvCommand(CM_FAST_FORWARD);
        for (int i = 0; i < 3000 && Doc()->TheArenaManager()->IsRunning(); ++i)
            GameView()->EvTimer(TGameView::kTimerId);
        windows->ProcessEvents(20);
    }
};

TEST_F(QtChallengeTest, TheBrowserListsTheChaptersAndPlaysTheChosenOne)
{
    const std::string folder = itsHome + "/set";
    std::filesystem::create_directories(folder);
    Challenge c;
    std::string why;
    ASSERT_TRUE(
        Challenge::Read(Slurp(QUORVIN_SOURCE_DIR "/fuzz/seeds/challenge/cross.qvc"), c, why))
        << why;
    for (const char* name : {"one", "two"})
    {
        c.title = name;
        ASSERT_TRUE(FileService::WriteAtomically(folder + "/" + name + ".qvc", c.Format(), why));
    }
    app->SetChallengeFolder(folder);
    bool seen = false;
    // Queued before the command is sent, because the checks have to run from the event loop while
    // the dialog is up. If the dialog is not found, `seen` stays false and the test fails after
    // the command.
    QTimer::singleShot(0,
                       [&]
                       {
                           QDialog* d = Shown("Challenges");
                           ASSERT_NE(d, nullptr);
                           seen = true;
                           ExpectNothingCutOff(d);
                           auto* list = d->findChild<QListWidget*>();
                           ASSERT_NE(list, nullptr);
                           // One line for the chapter's heading and one for each of the two files
                           // written above.
                           ASSERT_EQ(list->count(), 3);
                           EXPECT_EQ(list->item(0)->text(), "Chapter 1: First steps");
                           EXPECT_EQ(list->currentRow(), 1) << "the first open one is chosen";
                           EXPECT_TRUE(list->item(2)->text().endsWith("(locked)"));
                           // Greyed; the heading and the open one are not.
                           ExpectGreyed(list, 2, 0);
                           EXPECT_FALSE(list->item(1)->data(Qt::ForegroundRole).isValid());
                           // A locked one: Play beeps and the dialog stays.
                           list->setCurrentRow(2);
                           ByPlay(d)->click();
                           EXPECT_TRUE(d->isVisible());
                           EXPECT_FALSE(boxes->beeps.empty());
                           // A double click on the open one plays it.
                           list->setCurrentRow(1);
                           // The signal is emitted by hand, so the test depends on neither mouse
                           // positions nor the double click interval.
                           emit list->itemActivated(list->item(1));
                       });
    // A way out if an assertion above ends the first callback early and leaves the dialog open. It
    // captures nothing, so it may fire after the test's locals are gone.
    QTimer::singleShot(3000,
                       []
                       {
                           if (QDialog* d = Shown("Challenges"))
                               d->reject();
                       });
    app->EvCommand(CM_CHALLENGES);
    windows->ProcessEvents(20);
    EXPECT_TRUE(seen);
    ASSERT_NE(Doc()->Session(), nullptr);
    // The challenge chosen ("one"), known to the progress by its identity.
    EXPECT_EQ(Doc()->Session()->Id(),
              ShareCode::IdentityText(ShareCode::Identity(Doc()->Session()->GetChallenge())));
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "one");
}

TEST_F(QtChallengeTest, TheFinishPanelShowsTheScoreTheBonusesAndTheBest)
{
    // The example is copied into the test's home folder, so whatever is done with the opened arena
    // does not touch the source tree.
    const std::string arena = itsHome + "/cross.qva";
    std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", arena);
    app->OpenArenaFile(arena);
    windows->ProcessEvents(20);
    RollToTheEnd();
    QDialog* panel = Shown("Finish");
    ASSERT_NE(panel, nullptr);
    ExpectNothingCutOff(panel);
    // The expected score comes from the document, so a change in scoring needs no change here.
    // Labels are compared whole: for a score of 1200 one must read "1200" and another "1200   new
    // best!".
    const std::string score = std::to_string(Doc()->LastFinish().score);
    bool sawScore = false, sawBest = false;
    for (QLabel* l : panel->findChildren<QLabel*>())
    {
        sawScore = sawScore || l->text().toStdString() == score;
        sawBest = sawBest || l->text().toStdString() == score + "   new best!";
    }
    EXPECT_TRUE(sawScore);
    EXPECT_TRUE(sawBest);
    auto* bonuses = panel->findChild<QListWidget*>();
    ASSERT_NE(bonuses, nullptr);
    EXPECT_EQ(bonuses->count(), int(Doc()->LastFinish().bonuses.size()));
    EXPECT_GT(bonuses->count(), 0);

    // Try Again hides the panel and resets the arena; the next finish is no new best.
    ByText(panel, "Try Again")->click();
    windows->ProcessEvents(20);
    // The pointer is used again below, so the panel must be hidden here and not destroyed.
    EXPECT_FALSE(panel->isVisible());
    RollToTheEnd();
    ASSERT_TRUE(panel->isVisible());
    bool again = false;
    for (QLabel* l : panel->findChildren<QLabel*>())
        again = again || l->text().toStdString() == score;
    // `score` is still the first run's, so this also expects the same arena to roll to the same
    // score again. Equalling the best does not count as beating it.
    EXPECT_TRUE(again);
    EXPECT_FALSE(Doc()->LastFinish().newBest);
}

TEST_F(QtChallengeTest, TheFinishPanelComesUpCentredOnTheFrameInsideTheScreen)
{
    const std::string arena = itsHome + "/cross.qva";
    std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", arena);
    app->OpenArenaFile(arena);
    windows->ProcessEvents(20);
    QWidget* frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith("Quorvin"))
            frame = w;
    ASSERT_NE(frame, nullptr);
    const QRect screen = frame->screen()->availableGeometry();
    // Somewhere inside the screen, then with the frame half off its bottom right corner.
    const QPoint places[] = {screen.topLeft() + QPoint(60, 40),
                             screen.bottomRight() - QPoint(frame->width() / 3, 80)};
    for (const QPoint& place : places)
    {
        // In the second round a third of the frame's width and about 80 pixels of its height stay
        // on the screen. A panel centred on a frame 900 wide would then lie mostly outside, so it
        // has to be moved in.
        frame->move(place);
        windows->ProcessEvents(20);
        GameView()->EvCommand(CM_RESET);
        RollToTheEnd();
        QDialog* panel = Shown("Finish");
        ASSERT_NE(panel, nullptr);
        // The outer rectangle, title bar and borders included, since all of it must fit on the
        // screen.
        const QRect at = panel->frameGeometry();
        const QRect over = frame->frameGeometry();
        EXPECT_TRUE(screen.contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        EXPECT_TRUE(over.intersects(at)) << "the panel is seen over the frame";
        // Centred on the frame where the screen leaves room: the insides of both windows
        // share their centre.
        if (&place == &places[0])
        {
            const QPoint off = panel->geometry().center() - frame->geometry().center();
            // Two pixels allow for the rounding of centres when sizes are odd: an offset of (1,
            // -1) passes, (2, 1) does not.
            EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
        }
        QPushButton* close = ByText(panel, "Close");
        ASSERT_NE(close, nullptr);
        close->click();
        windows->ProcessEvents(20);
        // The panel must be gone before the next round, or Shown would find the old one still
        // standing at its old place.
        ASSERT_FALSE(panel->isVisible());
    }
}

// The dialogs whose layout gives no place come up centred on the frame, not at its top
// left over the menu bar.
TEST_F(QtChallengeTest, DialogsWithoutAPlaceComeUpCentredOnTheFrame)
{
    QWidget* frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith("Quorvin"))
            frame = w;
    ASSERT_NE(frame, nullptr);
    frame->move(frame->screen()->availableGeometry().topLeft() + QPoint(40, 30));
    windows->ProcessEvents(20);
    for (const auto& [command, title] : {std::pair{unsigned(CM_ABOUT), QString("About Quorvin")},
                                         std::pair{unsigned(CM_CHALLENGES), QString("Challenges")}})
    {
        // A start value far beyond the limit of 4, so the position check fails too if the callback
        // never finds the dialog.
        QPoint off(1000, 1000);
        bool seen = false;
        // `title` is captured through a copy of its own because C++17 does not let a lambda
        // capture a structured binding directly.
        QTimer::singleShot(0,
                           [&, title = title]
                           {
                               QDialog* d = Shown(title);
                               if (!d)
                                   return;
                               seen = true;
                               off = d->frameGeometry().center() - frame->frameGeometry().center();
                               // Closes the dialog so that the command can return and the loop can
                               // go on to the next one.
                               d->reject();
                           });
        app->RouteCommand(command);
        windows->ProcessEvents(20);
        EXPECT_TRUE(seen) << title.toStdString();
        EXPECT_LE(off.manhattanLength(), 4)
            << title.toStdString() << ": " << off.x() << "," << off.y();
    }
}
