// The tile property dialogs, the tip of the day, the notes editor and the About box in real
// (offscreen) Qt windows: opened from a right click or a command, typed into, and pressed.

#include "QtAppTest.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "platform/MessageBox.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "shell/CommandIds.h"
#include "shell/TGameDocument.h"
#include "tiles/BumperTile.h"
#include "tiles/GravityTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{

// Passes over hidden dialogs, so a box that was closed but still exists gives null, as does a
// title that matches only in part.
QDialog* TopDialog(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

/// The modal dialog on show (the offscreen platform keeps no active modal window).
QDialog* ModalDialog()
{
    // Returns the first match in Qt's list of top-level widgets, so the answer is clear only while
    // a single modal dialog is open. The tests open them one at a time.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
            return d;
    return nullptr;
}

// Works for any widget class with a text() method, such as labels, push buttons, radio buttons and
// check boxes. The match is exact, so "OK" does not find a button that reads "O.K."; no match
// gives null.
template <class W> W* ByText(QWidget* parent, const QString& text)
{
    for (W* w : parent->findChildren<W*>())
        if (w->text() == text)
            return w;
    return nullptr;
}

/// Types `text` into `edit` as the user does, replacing what it held.
void Type(QLineEdit* edit, const QString& text)
{
    // A null `edit` fails the test but returns only from this function; the caller's next
    // statements still run.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With all of it selected, the first key replaces the old text. Without this, typing "100"
    // into a field that holds "21.62" could give "21.62100".
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

/// Every control lies inside the dialog and shows its whole text.
void ExpectNothingCutOff(QWidget* dialog)
{
    // Child geometry is given in the parent's coordinates, so the dialog's area is taken from (0,
    // 0) and only direct children are looked at.
    QRect inside(QPoint(0, 0), dialog->size());
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        QString what = child->metaObject()->className();
        EXPECT_TRUE(inside.contains(child->geometry())) << what.toStdString();
        QString text;
        // Stays 0 for a wrapping label, which is judged by its height, and for widgets that are
        // neither label nor button, so the width check at the end passes for them.
        int need = 0;
        // `label` stays in scope for the next branch, which therefore gets the labels that do not
        // wrap.
        if (auto* label = qobject_cast<QLabel*>(child); label && label->wordWrap())
        {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->text().toStdString();
        }
        else if (label)
        {
            text = label->text();
            need = label->fontMetrics().horizontalAdvance(text);
            EXPECT_GE(child->height(), label->fontMetrics().height()) << text.toStdString();
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
        {
            text = button->text();
            // A push button needs its text plus 8 pixels for the edges. Radio buttons and check
            // boxes also draw a mark beside the text, so their own size hint is used.
            need = qobject_cast<QPushButton*>(child)
                       ? button->fontMetrics().horizontalAdvance(text) + 8
                       : button->sizeHint().width();
            EXPECT_GE(child->height(), button->fontMetrics().height()) << text.toStdString();
        }
        EXPECT_LE(need, child->width())
            << what.toStdString() << " \"" << text.toStdString() << "\"";
    }
}
} // namespace

class QtDialogsTest : public QtAppTest
{
protected:
    // The base class has to run first, because Manager() needs the application and its current
    // document.
    void SetUp() override
    {
        QtAppTest::SetUp();
        // Row 1: start, straight, elbow, bumper, gravity, wormhole, finish.
        ArenaManager* m = Manager();
        // The order here fixes the columns that the tests use: index 0 goes to column 1, so the
        // bumper is at 4 and the gravity tile at 5. The unchecked casts in the tests depend on it.
        // Column 8 is left empty.
        int kinds[] = {kStartTile,   kStraightTile, kElbowTile, kBumperTile,
                       kGravityTile, kWormHoleTile, kFinishTile};
        for (int i = 0; i < 7; ++i)
            m->AddTile(1 + i, 1, m->NewTile(kinds[i]));
        windows->ProcessEvents(50);
    }
    ArenaManager* Manager() { return Doc()->TheArenaManager(); }
    Tile* At(int x, int y) { return Manager()->GetArena()->GetTile(x, y); }

    /// Right-clicks tile (x, y); `user` runs while its modal dialog is open and must close
    /// it. Returns whether a dialog opened.
    bool RightClick(int x, int y, std::function<void(QDialog*)> user)
    {
        bool opened = false;
        // Queued before the click is sent, because a modal dialog holds up the sending call until
        // it closes; the timer then fires inside the dialog's own event loop. Locals are captured
        // by reference, which works because RightClick is still on the stack at that time.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* d = ModalDialog();
                               // With no dialog on show, `user` is never called and RightClick
                               // returns false, which the tests catch with ASSERT_TRUE.
                               if (!d)
                                   return;
                               opened = true;
                               user(d);
                           });
        // Should the user leave it open, Escape ends it so the test does not hang.
        QTimer::singleShot(3000,
                           []
                           {
                               if (QDialog* d = ModalDialog())
                                   d->reject();
                           });
        // Four pixels in from the point for the tile, so that the press falls inside the tile and
        // not on its border.
        TPoint corner = Manager()->CalculateTilePixelPoint(x, y);
        QPointF at(corner.x + 4, corner.y + 4);
        QMouseEvent press(QEvent::MouseButtonPress, at, View()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers the press at once, without the event queue, so the click has been
        // handled when it returns.
        QApplication::sendEvent(View(), &press);
        // If no dialog opened, the queued lambda has not run yet; this lets it run while the
        // locals it refers to still exist.
        windows->ProcessEvents(10);
        return opened;
    }
};

TEST_F(QtDialogsTest, BumperPowerTypedAndOk)
{
    auto* bumper = static_cast<BumperTile*>(At(4, 1));
    ASSERT_TRUE(RightClick(4, 1,
                           [&](QDialog* d)
                           {
                               EXPECT_EQ(d->windowTitle(), "Tile Properties");
                               EXPECT_NE(ByText<QLabel>(d, "Bumper Tile"), nullptr);
                               EXPECT_NE(ByText<QLabel>(d, "Power (0 - 100%):"), nullptr);
                               auto* edit = d->findChild<QLineEdit*>();
                               ASSERT_NE(edit, nullptr);
                               // The field shows a percentage of 925, the full power: 200 / 925 is
                               // 21.62 percent.
                               EXPECT_EQ(edit->text(), "21.62");
                               ExpectNothingCutOff(d);
                               Type(edit, "100");
                               ByText<QPushButton>(d, "OK")->click();
                           }));
    // 100 percent is stored as 925, not as the typed number.
    EXPECT_EQ(bumper->Power(), 925.0);
    EXPECT_EQ(ModalDialog(), nullptr);
}

TEST_F(QtDialogsTest, GravityRefusesARangeAndCancelStoresNothingThenDefaultsStay)
{
    // The dialog shows other units than the tile stores. Strength is doubled, so 25 reads "50.00";
    // range is divided by 10000, so 90000 reads "9.00".
    auto* gravity = static_cast<GravityTile*>(At(5, 1));
    gravity->Strength(25.0);
    gravity->Range(90000.0);
    ASSERT_TRUE(RightClick(5, 1,
                           [&](QDialog* d)
                           {
                               auto edits = d->findChildren<QLineEdit*>();
                               ASSERT_EQ(edits.size(), 2);
                               EXPECT_EQ(edits[0]->text(), "50.00");
                               EXPECT_EQ(edits[1]->text(), "9.00");
                               ExpectNothingCutOff(d);
                               // Both fields are changed though only the range is out of bounds,
                               // so the checks below can show that a refused OK stores neither of
                               // them.
                               Type(edits[0], "-100");
                               Type(edits[1], "18.5");
                               ByText<QPushButton>(d, "OK")->click();
                               EXPECT_TRUE(d->isVisible()) << "refused: the dialog stays";
                               // The refused text stays in the field for the user to correct.
                               EXPECT_EQ(edits[1]->text(), "18.5");
                               ByText<QPushButton>(d, "Cancel")->click();
                           }));
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].text, "Range must be between 0 and 18.");
    EXPECT_EQ(boxes->boxes[0].caption, "Try Again");
    EXPECT_EQ(gravity->Strength(), 25.0);
    EXPECT_EQ(gravity->Range(), 90000.0);

    ASSERT_TRUE(RightClick(5, 1,
                           [&](QDialog* d)
                           {
                               // Defaults writes to the tile at once: the Cancel that follows does
                               // not bring back 25 and 90000. The stored 8 and 180000 show as
                               // "16.00" and "18.00" by the same scaling as above.
                               ByText<QPushButton>(d, "Defaults")->click();
                               auto edits = d->findChildren<QLineEdit*>();
                               EXPECT_EQ(edits[0]->text(), "16.00");
                               EXPECT_EQ(edits[1]->text(), "18.00");
                               ByText<QPushButton>(d, "Cancel")->click();
                           }));
    EXPECT_EQ(gravity->Strength(), 8.0);
    EXPECT_EQ(gravity->Range(), 180000.0);
}

TEST_F(QtDialogsTest, StraightPowerAndRotationStoredOnOk)
{
    auto* straight = static_cast<StraightTile*>(At(2, 1));
    ASSERT_TRUE(RightClick(2, 1,
                           [&](QDialog* d)
                           {
                               ExpectNothingCutOff(d);
                               auto* none = ByText<QRadioButton>(d, "No Rotation");
                               ASSERT_NE(none, nullptr);
                               EXPECT_TRUE(none->isChecked());
                               ByText<QRadioButton>(d, "180 Deg.")->click();
                               EXPECT_FALSE(none->isChecked())
                                   << "one button of the group at a time";
                               Type(d->findChild<QLineEdit*>(), "50");
                               ByText<QPushButton>(d, "OK")->click();
                           }));
    // Half of the full power of 925.
    EXPECT_EQ(straight->Power(), 462.5);
    // The stored mode is a code, not an angle: "180 Deg." is 1 here, and the elbow test expects 2
    // for "90 Deg. Clockwise".
    EXPECT_EQ(straight->RotationMode(), 1);
}

TEST_F(QtDialogsTest, TroughRotationStoredByOkAndNotByEscape)
{
    Tile* elbow = At(3, 1);
    ASSERT_TRUE(RightClick(3, 1,
                           [&](QDialog* d)
                           {
                               ExpectNothingCutOff(d);
                               ByText<QRadioButton>(d, "90 Deg. Clockwise")->click();
                               // This dialog spells its button "O.K." with dots. ByText needs the
                               // exact spelling, and a wrong one gives a null pointer to click on.
                               ByText<QPushButton>(d, "O.K.")->click();
                           }));
    EXPECT_EQ(elbow->RotationMode(), 2);
    ASSERT_TRUE(RightClick(3, 1,
                           [&](QDialog* d)
                           {
                               // The second opening must start from the mode that the first one
                               // stored.
                               EXPECT_TRUE(
                                   ByText<QRadioButton>(d, "90 Deg. Clockwise")->isChecked());
                               ByText<QRadioButton>(d, "90 Deg. Counter-Clockwise")->click();
                               // Another button is chosen before Escape, so a dialog that stored
                               // its choice on every way out would change the mode from 2 and fail
                               // below.
                               QTest::keyClick(d, Qt::Key_Escape);
                           }));
    EXPECT_EQ(elbow->RotationMode(), 2);
}

TEST_F(QtDialogsTest, StartSpeedAndThePlainDialogs)
{
    auto* start = static_cast<StartTile*>(At(1, 1));
    ASSERT_TRUE(RightClick(1, 1,
                           [&](QDialog* d)
                           {
                               ExpectNothingCutOff(d);
                               EXPECT_NE(ByText<QLabel>(d, "Start Speed (0 - 6.00):"), nullptr);
                               // Slightly above the 6.00 in the label, yet expected to be stored
                               // as typed and without a message box.
                               Type(d->findChild<QLineEdit*>(), "6.17");
                               ByText<QPushButton>(d, "OK")->click();
                           }));
    // The field takes tiles per second while the tile keeps offsets per update, so the expected
    // value goes through the conversion. The comparison allows for the last bits of rounding.
    EXPECT_DOUBLE_EQ(start->StartSpeed(), QVFuncs::TilesPerSecToOffsetsPerUpdate(6.17));
    EXPECT_TRUE(boxes->boxes.empty());

    // Columns 6 and 7 hold the wormhole and the finish, whose dialogs are only looked at and
    // closed with "O.K.".
    for (int x : {6, 7})
        ASSERT_TRUE(RightClick(x, 1,
                               [&](QDialog* d)
                               {
                                   ExpectNothingCutOff(d);
                                   if (x == 6)
                                   {
                                       // The board has a single wormhole, which carries the number
                                       // 1.
                                       EXPECT_NE(ByText<QLabel>(d, "1"), nullptr)
                                           << "the wormhole's sequence number";
                                   }
                                   ByText<QPushButton>(d, "O.K.")->click();
                               }))
            << x;
}

TEST_F(QtDialogsTest, TipNotesAndAboutShowTheirTextsWhole)
{
    // The box's window may be deleted once it is closed: hold it by a guarded pointer.
    QPointer<QDialog> tip = TopDialog("Tip of the Day");
    ASSERT_NE(tip, nullptr) << "shown at start-up";
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    ExpectNothingCutOff(tip);
    auto* check = ByText<QCheckBox>(tip, "Show Tips on StartUp");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    // Every tip fits its box.
    for (int i = 0; i < 8; ++i)
    {
        ByText<QPushButton>(tip, "Show Next Tip >")->click();
        // Lets the dialog take in the new text before it is measured again.
        windows->ProcessEvents(5);
        ExpectNothingCutOff(tip);
    }
    check->click();
    ByText<QPushButton>(tip, "OK")->click();
    windows->ProcessEvents(10);
    // Either outcome is accepted. The guarded pointer turns null if the window was deleted, and it
    // is tested first so that isVisible is not called through null.
    EXPECT_TRUE(tip.isNull() || !tip->isVisible());

    // This lambda has to close the dialog itself, since the command below goes on only after that;
    // there is no timer here to close it later, as RightClick has.
    QTimer::singleShot(0,
                       []
                       {
                           auto* d = ModalDialog();
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->windowTitle(), "Notes on this arena.");
                           ExpectNothingCutOff(d);
                           auto* edit = d->findChild<QPlainTextEdit*>();
                           ASSERT_NE(edit, nullptr);
                           edit->setFocus();
                           QTest::keyClicks(edit, "A loop");
                           ByText<QPushButton>(d, "Save Notes")->click();
                       });
    app->RouteCommand(CM_NOTES);
    auto* doc = static_cast<TGameDocument*>(app->GetDocManager()->GetCurrentDoc());
    // Notes() is compared as a C string, by its characters and not by its address.
    EXPECT_STREQ(doc->Notes(), "A loop");
    // Saving notes counts as a change to the document, even though no tile was touched.
    EXPECT_TRUE(doc->IsDirty());

    // Queued only now, after the notes dialog has closed, so that ModalDialog finds the About box
    // and not the notes.
    QTimer::singleShot(0,
                       []
                       {
                           auto* d = ModalDialog();
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->windowTitle(), "About Quorvin");
                           ExpectNothingCutOff(d);
                           EXPECT_NE(ByText<QLabel>(d, "Free software under the MIT licence."),
                                     nullptr);
                           ByText<QPushButton>(d, "OK")->click();
                       });
    app->RouteCommand(CM_ABOUT);
    EXPECT_EQ(ModalDialog(), nullptr);
}

TEST_F(QtDialogsTest, EveryPropertiesDialogBlocksTheProgramsOtherWindows)
{
    // Start, straight, elbow, bumper, gravity, wormhole, finish and an empty tile.
    for (int x : {1, 2, 3, 4, 5, 6, 7, 8})
        ASSERT_TRUE(RightClick(x, 1,
                               [&](QDialog* d)
                               {
                                   // Compares the window that Qt itself treats as modal with the
                                   // dialog's native window, which is stricter than the isModal
                                   // flag that ModalDialog looks at.
                                   EXPECT_EQ(QGuiApplication::modalWindow(), d->windowHandle())
                                       << x;
                                   // An application-modal window blocks all other windows of the
                                   // program; a window-modal one would block only its parents and
                                   // their siblings.
                                   EXPECT_EQ(d->windowHandle()->modality(), Qt::ApplicationModal)
                                       << x;
                                   // All eight dialogs have a Cancel button, also those whose
                                   // other button reads "O.K.", so one way of closing serves the
                                   // whole loop.
                                   ByText<QPushButton>(d, "Cancel")->click();
                               }))
            << x;
}

TEST_F(QtDialogsTest, AMessageBoxComesUpAboveTheTipOfTheDay)
{
    QPointer<QDialog> tip = TopDialog("Tip of the Day");
    ASSERT_NE(tip, nullptr);
    // Makes the tip the active window, which decides the box's parent below.
    QApplication::setActiveWindow(tip);
    QTimer::singleShot(0,
                       [&]
                       {
                           QMessageBox* box = nullptr;
                           // Searches by class and not by title, and takes no notice of the tip,
                           // which is a QDialog but not a QMessageBox.
                           for (QWidget* w : QApplication::topLevelWidgets())
                               if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                                   box = b;
                           ASSERT_NE(box, nullptr);
                           // The tip stays on top of ordinary windows, so a box without the same
                           // flag could come up behind it while blocking it.
                           EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
                           EXPECT_EQ(QGuiApplication::modalWindow(), box->windowHandle());
                           // The main window is passed to MessageBox below, but the active tip is
                           // expected as the parent.
                           EXPECT_EQ(box->parentWidget(), tip.data())
                               << "it belongs to the window in front";
                           box->button(QMessageBox::Ok)->click();
                       });
    // The recording boxes answer without opening a window, so they have to go before the call.
    // TearDown resets this pointer again, which does nothing on an empty one.
    boxes.reset(); // the real boxes from here on
    MessageBox(app->GetMainWindow(), "A box for the main window", "Quorvin", MB_OK);
    // Closing the box must not close the tip that is its parent.
    EXPECT_TRUE(tip->isVisible());
}
