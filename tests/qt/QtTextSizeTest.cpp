// Every dialog at each text size Options offers: no control's text is cut off, no control
// lies over another, and every control lies inside its dialog.

#include "QtAppTest.h"
#include "platform/Resources.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/Translate.h"
#include "platform/qt/QtPeerWidget.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace
{
/// What is wrong with the layout of `dialog`'s controls, one line each.
std::vector<std::string> LayoutFaults(QWidget* dialog)
{
    std::vector<std::string> faults;
    std::vector<QWidget*> placed;
    // A child's geometry is relative to its parent, so the dialog's own area starts at (0, 0).
    const QRect inside(QPoint(0, 0), dialog->size());
    // Direct children only: the parts inside a compound control have coordinates of that control
    // and could not be compared with the rest. Hidden controls are measured too.
    for (QWidget* c : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        const QRect g = c->geometry();
        QString text;
        int needed = 0;
        int neededHeight = 0;
        if (auto* label = qobject_cast<QLabel*>(c))
        {
            text = label->text();
            // A wrapping label cannot be too narrow, so its width counts as enough and the height
            // its lines take at that width is tested. Other labels need their full width and one
            // line of height.
            needed = label->wordWrap() ? g.width() : label->sizeHint().width();
            neededHeight = label->wordWrap() ? label->heightForWidth(g.width())
                                             : label->fontMetrics().height();
        }
        else if (auto* button = qobject_cast<QPushButton*>(c))
        {
            // The & marks the shortcut letter and is not drawn. Push buttons must be handled
            // before the QAbstractButton branch, which would match them too.
            text = button->text().remove('&');
            // With the 1 px of tolerance below, a text of 70 px needs 78: a button 77 px wide
            // passes and one of 76 is reported.
            needed = button->fontMetrics().horizontalAdvance(text) + 8;
            neededHeight = button->fontMetrics().height();
        }
        else if (auto* check = qobject_cast<QAbstractButton*>(c))
        {
            // For check boxes and radio buttons the size hint also covers the box or circle beside
            // the text.
            text = check->text().remove('&');
            needed = check->sizeHint().width();
            neededHeight = check->fontMetrics().height();
        }
        else if (qobject_cast<QLineEdit*>(c))
            neededHeight = c->fontMetrics().height();
        // Controls without a text here, such as line edits, are reported by class name and have no
        // width test.
        const std::string name = text.isEmpty() ? c->metaObject()->className() : text.toStdString();
        if (!text.isEmpty() && needed > g.width() + 1)
            faults.push_back("\"" + name + "\" needs " + std::to_string(needed) +
                             " px across, has " + std::to_string(g.width()));
        if (neededHeight > g.height() + 1)
            faults.push_back(name + " needs " + std::to_string(neededHeight) + " px down, has " +
                             std::to_string(g.height()));
        if (!inside.contains(g))
            faults.push_back(name + " lies outside the dialog");
        // Frames and group boxes lie around other controls by design.
        if (qobject_cast<QGroupBox*>(c) || c->metaObject()->className() == QString("QFrame"))
            continue;
        // `placed` holds only earlier controls, so each pair is compared once. Touching is
        // allowed: a control at x 10 and 20 px wide ends at 29, and its neighbour may start at 30.
        for (QWidget* other : placed)
            if (other->geometry().intersects(g))
                faults.push_back(name + " lies over " + other->metaObject()->className() + " at " +
                                 std::to_string(other->geometry().x()) + "," +
                                 std::to_string(other->geometry().y()));
        placed.push_back(c);
    }
    return faults;
}
} // namespace

class QtTextSizeTest : public QtAppTest
{
};

TEST_F(QtTextSizeTest, EveryDialogFitsItsTextAtEveryTextSize)
{
    for (int percent : QuorvinApp::kTextSizes)
    {
        windows->SetTextScale(percent);
        for (const std::string& name : Resources::DialogNames())
        {
            SCOPED_TRACE(name + " at " + std::to_string(percent) + " %");
            TDialog dialog(app->GetMainWindow(), name);
            ASSERT_TRUE(dialog.Create());
            QWidget* w = PeerWidget(&dialog);
            ASSERT_NE(w, nullptr);
            // ADD_FAILURE does not end the test, so one run lists the faults of all dialogs and
            // sizes.
            for (const std::string& fault : LayoutFaults(w))
                ADD_FAILURE() << fault;
            dialog.Destroy(IDCANCEL);
        }
    }
    windows->SetTextScale(100);
}

// The same in each language the game ships, at the desktop's size and the largest: a
// translation longer than its English must still fit its control.
TEST_F(QtTextSizeTest, EveryDialogFitsItsTranslatedTextAtTheSmallestAndLargestSize)
{
    std::vector<std::string> languages;
    std::ifstream linguas(QUORVIN_SOURCE_DIR "/po/LINGUAS");
    for (std::string line; std::getline(linguas, line);)
        if (!line.empty() && line[0] != '#')
            languages.push_back(line);
    // With an empty list the loops below would pass without testing anything.
    ASSERT_FALSE(languages.empty());
    for (const std::string& language : languages)
    {
        TrUseLanguage(QUORVIN_BUILD_LOCALE, language);
        // Without this check a catalog that did not load would have the wrong texts measured.
        ASSERT_EQ(TrLanguage(), language) << "the " << language << " catalog is built";
        // The largest size is taken by its position, so this index must follow when the table of
        // sizes changes.
        for (int percent : {QuorvinApp::kTextSizes[0], QuorvinApp::kTextSizes[4]})
        {
            windows->SetTextScale(percent);
            for (const std::string& name : Resources::DialogNames())
            {
                SCOPED_TRACE(name + " in " + language + " at " + std::to_string(percent) + " %");
                TDialog dialog(app->GetMainWindow(), name);
                ASSERT_TRUE(dialog.Create());
                for (const std::string& fault : LayoutFaults(PeerWidget(&dialog)))
                    ADD_FAILURE() << fault;
                dialog.Destroy(IDCANCEL);
            }
        }
    }
    // The language is set for the whole process, not for this fixture, so it is put back by hand.
    TrUseLanguage(QUORVIN_BUILD_LOCALE, "en");
    windows->SetTextScale(100);
}

// Options > Text Size: the size chosen is checked, kept in the settings and used for the
// next start; the dialogs made afterwards are larger.
TEST_F(QtTextSizeTest, TheTextSizeIsChosenKeptAndLaysOutTheDialogs)
{
    // Makes a new dialog at each call, because the size in force when it is created is the one to
    // measure. Create is tested with EXPECT since ASSERT cannot be used in a function that returns
    // a value.
    auto width = [&]
    {
        TDialog about(app->GetMainWindow(), "IDD_ABOUT");
        EXPECT_TRUE(about.Create());
        const int w = PeerWidget(&about)->width();
        about.Destroy(IDCANCEL);
        return w;
    };
    const int normal = width();
    const double desktop = QApplication::font().pointSizeF();
    app->RouteCommand(CM_TEXT_SIZE_LAST);
    EXPECT_EQ(QuorvinApp::TextSize(), 200);
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), desktop * 2);
    // Whole-number arithmetic: a dialog 300 px wide must grow beyond 510, somewhat less than
    // double.
    EXPECT_GT(width(), normal * 17 / 10) << "the dialog grows with its text";
    app->GetMainWindow()->UpdateCommandStates();
    EXPECT_TRUE(app->IsCommandEnabled(CM_TEXT_SIZE_LAST));
    // The next start is at 200 %; 100 % gives the desktop's size back.
    app.reset();
    // `windows` outlives the application, so its scale is reset by hand; the 200 found below can
    // then only come from the saved settings.
    windows->SetTextScale(100);
    app = std::make_unique<QuorvinApp>();
    app->InitInstance();
    EXPECT_EQ(windows->TextScale(), 200);
    app->RouteCommand(CM_TEXT_SIZE_FIRST);
    EXPECT_EQ(windows->TextScale(), 100);
    // Back at exactly the first size, so the scale is applied to the desktop's font and does not
    // build up from change to change.
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), desktop);
}
