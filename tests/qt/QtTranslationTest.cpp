// Every text the player reads comes through the message catalog. The game runs in a pseudo
// language whose catalog, made from the template at build time, gives every text back
// between the marks ⟦ and ⟧; a word shown outside the marks was never looked up, or is
// missing from the template.
//
// The rule for what may stand outside the marks: figures, punctuation and symbols (★ ☆ × ·),
// the player's own texts and file names (none are shown here but the arena's name), the
// game's name "Quorvin", the languages of Options > Language (each named in its own
// language), and the names of keys ("Ctrl+N" after a menu item's tab and in a button's tip).

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "platform/Resources.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/Translate.h"
#include "platform/qt/QtPeerWidget.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::set<QString>& AllowedWords()
{
    static const std::set<QString> theWords = {
        // The game's name and the languages, each in its own language.
        "Quorvin", "English", "Deutsch", "Français",
        // Keys.
        "Ctrl", "Shift", "Alt", "Meta", "Del", "Ins", "Home", "End", "PgUp", "PgDown", "Esc",
        "Space", "Tab", "Backspace", "Return", "Enter", "Left", "Right", "Up", "Down"};
    return theWords;
}

/// The words of `text` outside the marks that the rule does not allow.
std::vector<std::string> Unmarked(const QString& text)
{
    std::vector<std::string> words;
    int depth = 0;
    QString word;
    auto endWord = [&]
    {
        // A single letter is a key ("N" of Ctrl+N) or a sign ("X" of the multiplier).
        if (word.size() > 1 && !AllowedWords().count(word))
            words.push_back(word.toStdString());
        word.clear();
    };
    for (QChar c : text)
    {
        if (c == QChar(0x27E6))
        {
            endWord();
            ++depth;
        }
        else if (c == QChar(0x27E7))
            depth = std::max(0, depth - 1);
        else if (depth == 0 && c.isLetter())
            word += c;
        else
            endWord();
    }
    endWord();
    return words;
}

/// Every text `root` and the widgets inside it show, each with where it is.
void Collect(QWidget* root, std::vector<std::pair<std::string, QString>>& out)
{
    std::vector<QWidget*> all{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        all.push_back(w);
    const std::string in = root->windowTitle().toStdString();
    if (root->isWindow())
        out.emplace_back(in + ": title", root->windowTitle());
    for (QWidget* w : all)
    {
        if (!w->isVisibleTo(root) && w != root)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            out.emplace_back(in + ": label", l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out.emplace_back(in + ": button", b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out.emplace_back(in + ": group", g->title());
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                out.emplace_back(in + ": list", list->item(i)->text());
        else if (auto* bar = qobject_cast<QToolBar*>(w))
            for (QAction* a : bar->actions())
                if (!a->isSeparator())
                    out.emplace_back(in + ": tip", a->toolTip().section(" (", 0, 0));
    }
}

/// The texts of `menu`'s items and of its submenus', without the keys after the tab.
void CollectMenu(const QList<QAction*>& actions, std::vector<std::pair<std::string, QString>>& out)
{
    for (QAction* a : actions)
    {
        if (a->isSeparator())
            continue;
        out.emplace_back("menu", a->text().section('\t', 0, 0));
        if (a->menu())
            CollectMenu(a->menu()->actions(), out);
    }
}

void ExpectAllMarked(const std::vector<std::pair<std::string, QString>>& texts)
{
    for (const auto& [where, text] : texts)
        for (const std::string& word : Unmarked(text))
            ADD_FAILURE() << where << ": \"" << word << "\" in \"" << text.toStdString() << "\"";
}

QDialog* ShownDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
            return d;
    return nullptr;
}
} // namespace

class QtTranslationTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        // As on a machine without LANG: the toolkit, which takes its locale from the
        // environment when it starts, must leave the texts in the language chosen before.
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
            unsetenv(name);
        TrUseLanguage(QUORVIN_TEST_LOCALE, "qps");
        QtAppTest::SetUp();
    }
    void TearDown() override
    {
        QtAppTest::TearDown();
        TrUseLanguage(QUORVIN_TEST_LOCALE, "en");
    }
    /// Runs `command`, whose modal dialog `look` sees before it is closed.
    void WithModal(unsigned command, const std::function<void(QDialog*)>& look)
    {
        bool seen = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               if (QDialog* d = ShownDialog())
                               {
                                   seen = true;
                                   look(d);
                                   d->reject();
                               }
                           });
        app->RouteCommand(command);
        windows->ProcessEvents(20);
        EXPECT_TRUE(seen) << command;
    }
};

// The rule itself: what it lets pass and what it finds.
TEST(PseudoLanguageRule, FindsTheWordsOutsideTheMarks)
{
    EXPECT_TRUE(Unmarked("\u27e6&File\u27e7\tCtrl+N").empty());
    EXPECT_TRUE(Unmarked("\u27e6Pieces: \u27e62 \u27e6Straight\u27e7\u27e7.\u27e7").empty());
    EXPECT_TRUE(Unmarked("1,330 \u2605\u2606 \u00d7 Quorvin (Ctrl+Shift+N)").empty());
    EXPECT_EQ(Unmarked("\u27e6Score:\u27e7 best 12"), std::vector<std::string>{"best"});
    EXPECT_EQ(Unmarked("Tip of the Day").size(), 4u);
}

TEST_F(QtTranslationTest, TheMenusBarsAndHintsComeThroughTheCatalog)
{
    QMainWindow* main = Main();
    ASSERT_NE(main, nullptr);
    std::vector<std::pair<std::string, QString>> texts;
    CollectMenu(main->menuBar()->actions(), texts);
    EXPECT_GT(texts.size(), 60u);
    Collect(main, texts);
    // The message bar's hint of every command and tile button.
    TDecoratedFrame* frame = app->GetMainWindow();
    std::vector<unsigned> ids;
    for (const Command& c : CommandTable::All())
        ids.push_back(c.id);
    for (const TileKind& kind : TileKinds())
        ids.push_back(unsigned(kind.buttonId));
    for (unsigned id : ids)
    {
        frame->ShowHint(id);
        windows->ProcessEvents(0);
        for (QLabel* l : main->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts.emplace_back("hint " + std::to_string(id), l->text());
    }
    // The title names the arena: its name is the player's.
    for (auto& [where, text] : texts)
        if (where.ends_with(": title"))
            text = text.section(" - ", 0, 0);
    ExpectAllMarked(texts);
}

TEST_F(QtTranslationTest, EveryDialogTemplateComesThroughTheCatalog)
{
    for (const std::string& name : Resources::DialogNames())
    {
        SCOPED_TRACE(name);
        TDialog dialog(app->GetMainWindow(), name);
        ASSERT_TRUE(dialog.Create());
        std::vector<std::pair<std::string, QString>> texts;
        Collect(PeerWidget(&dialog), texts);
        ExpectAllMarked(texts);
        dialog.Destroy(IDCANCEL);
    }
}

TEST_F(QtTranslationTest, TheGamesWindowsComeThroughTheCatalog)
{
    std::vector<std::pair<std::string, QString>> texts;
    // The tip of the day and the statistics window, modeless.
    app->RouteCommand(CM_TIPS);
    app->RouteCommand(CM_STATISTICS);
    windows->ProcessEvents(20);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible())
            Collect(w, texts);
    EXPECT_GT(texts.size(), 20u);
    // The challenges (the shipped set: their titles come from the catalog) and the about box.
    WithModal(CM_CHALLENGES, [&](QDialog* d) { Collect(d, texts); });
    WithModal(CM_ABOUT, [&](QDialog* d) { Collect(d, texts); });
    WithModal(CM_KEYBOARD_SHORTCUTS, [&](QDialog* d) { Collect(d, texts); });
    // A tile's properties: the start tile of the new arena.
    ArenaManager* m = Doc()->TheArenaManager();
    m->AddTile(1, 1, m->NewTile(kStartTile));
    windows->ProcessEvents(20);
    bool seen = false;
    QTimer::singleShot(0,
                       [&]
                       {
                           if (QDialog* d = ShownDialog())
                           {
                               seen = true;
                               Collect(d, texts);
                               d->reject();
                           }
                       });
    const TPoint corner = m->CalculateTilePixelPoint(1, 1);
    const QPointF at(corner.x + 4, corner.y + 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, View()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &press);
    windows->ProcessEvents(20);
    EXPECT_TRUE(seen) << "the start tile's properties";
    ExpectAllMarked(texts);
}

TEST_F(QtTranslationTest, TheFinishPanelAndTheMessagesComeThroughTheCatalog)
{
    const std::string arena = itsHome + "/cross.qva";
    std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", arena);
    app->OpenArenaFile(arena);
    windows->ProcessEvents(20);
    auto* view = static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    view->EvCommand(CM_FAST_FORWARD);
    for (int i = 0; i < 3000 && Doc()->TheArenaManager()->IsRunning(); ++i)
        view->EvTimer(TGameView::kTimerId);
    windows->ProcessEvents(20);
    std::vector<std::pair<std::string, QString>> texts;
    bool panel = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible())
        {
            panel = true;
            Collect(w, texts);
        }
    EXPECT_TRUE(panel) << "the finish panel";
    // Boxes: a damaged arena file, a code that is no code, a challenge that is not one.
    const std::string damaged = itsHome + "/damaged.qva";
    std::ofstream(damaged) << "13\r\n9\r\n7\r\n";
    app->OpenArenaFile(damaged);
    const std::string notChallenge = itsHome + "/not.qvc";
    std::ofstream(notChallenge) << "Quorvin challenge 1\ntitle T\n42 0\n";
    app->OpenArenaFile(notChallenge);
    windows->SetClipboardText("QV1-no-code");
    app->RouteCommand(CM_PASTE_CODE);
    windows->ProcessEvents(20);
    ASSERT_GE(boxes->boxes.size(), 3u);
    for (const auto& box : boxes->boxes)
    {
        // The file's name is the player's.
        QString text = QString::fromStdString(box.text);
        for (const std::string& path : {damaged, notChallenge})
            text.replace(QString::fromStdString(path), "");
        texts.emplace_back("box", text);
        texts.emplace_back("box caption", QString::fromStdString(box.caption));
    }
    ExpectAllMarked(texts);
}

// Qt's own texts (its dialogs' buttons) follow the game's language through Qt's translations.
TEST(QtToolkitTexts, FollowTheGamesLanguage)
{
    if (!std::filesystem::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString() +
                                 "/qtbase_de.qm"))
        GTEST_SKIP() << "Qt's German translation is not installed (qt6-translations-l10n)";
    TrUseLanguage(QUORVIN_TEST_LOCALE, "de");
    auto windows = QtAppTest::MakeWindowSystem();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
    TrUseLanguage(QUORVIN_TEST_LOCALE, "en");
    windows->LanguageChanged();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}
