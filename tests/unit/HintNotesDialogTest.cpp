// The tip of the day and the notes editor, in the whole application on the headless
// window system.

#include "ShellFixture.h"

#include "platform/Resources.h"
#include "shell/HintDialog.h"
#include "shell/NotesDialog.h"
#include "shell/QuorvinResources.h"

#include <cstring>
#include <string>

namespace
{
// Reads the tip through the dialog's own text control. Both helpers dereference the application's
// dialog, so call them only after Start().
class HintTest : public ShellTest
{
protected:
    TDialog& Hint() { return *app->TipDialog(); }
    std::string Shown() { return Hint().GetDlgItemText(IDC_TIP_TEXT); }
};

TEST_F(HintTest, FirstStartShowsTipZeroCentredOnTopWithTheBoxChecked)
{
    Start();
    ASSERT_NE(app->TipDialog(), nullptr);
    ASSERT_TRUE(Hint().IsWindow());
    NullWindowSystem::Window* w = windows.WindowOf(Hint());
    EXPECT_TRUE(w->visible);
    EXPECT_TRUE(w->topmost);
    EXPECT_EQ(w->rect.left, (windows.screen.cx - w->rect.Width()) / 2);
    EXPECT_EQ(w->rect.top, (windows.screen.cy - w->rect.Height()) / 2);
    EXPECT_EQ(Hint().GetCaption(), "Tip of the Day");
    EXPECT_EQ(Hint().IsDlgButtonChecked(IDC_SHOW_TIPS), BF_CHECKED);
    EXPECT_EQ(Shown(), sgHintStrings[0]);
    // The stored index is that of the next tip, written as soon as a tip is shown: tip 0 is on the
    // screen and 1 is in the settings.
    EXPECT_EQ(Setting("Hints", "HintIndex"), "1");
}

TEST_F(HintTest, UncheckedAndOkSkipsTheBoxAtTheNextStartButTheCommandStillShowsIt)
{
    Start();
    // A click toggles the box, which starts out checked; the setting is written by OK, not by the
    // click.
    Hint().HandleClicked(IDC_SHOW_TIPS);
    Hint().HandleClicked(IDOK);
    EXPECT_FALSE(Hint().IsWindow());
    EXPECT_EQ(Setting("Hints", "SkipHints"), "1");

    app.reset();
    Start();
    // The dialog object exists even when tips are skipped; it just has no window until the command
    // opens one.
    EXPECT_FALSE(Hint().IsWindow());
    Click(CM_TIPS);
    ASSERT_TRUE(Hint().IsWindow());
    EXPECT_EQ(Hint().IsDlgButtonChecked(IDC_SHOW_TIPS), BF_UNCHECKED);
    // Checked again and OK: shown at start-up once more.
    Hint().HandleClicked(IDC_SHOW_TIPS);
    Hint().HandleClicked(IDOK);
    EXPECT_EQ(Setting("Hints", "SkipHints"), "0");
}

TEST_F(HintTest, ClosingWithoutOkLeavesTheStartUpSettingAlone)
{
    Start();
    Hint().HandleClicked(IDC_SHOW_TIPS);
    // Closing this way drops the changed box: the key is not even created.
    Hint().EvClose();
    EXPECT_FALSE(Hint().IsWindow());
    EXPECT_EQ(Setting("Hints", "SkipHints"), "<absent>");
    // The command shows it again only while it is not showing.
    Click(CM_TIPS);
    // The start showed tip 0 and stored 1; the command shows tip 1 and stores 2. The second
    // command finds the dialog open and must not use up another tip.
    EXPECT_EQ(Setting("Hints", "HintIndex"), "2");
    Click(CM_TIPS);
    EXPECT_EQ(Setting("Hints", "HintIndex"), "2");
}

TEST_F(HintTest, EightPressesOfNextTipComeBackToTheFirst)
{
    Start();
    std::string first = Shown();
    std::vector<std::string> seen{first};
    // The start shows tip 0 and the eight presses show 1 to 7 and then 0 again, so seen ends up
    // with nine entries, the last equal to the first.
    for (int i = 0; i < 8; ++i)
    {
        Hint().HandleClicked(IDC_NEXT_TIP);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen.back(), first);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(seen[std::size_t(i)], sgHintStrings[i]) << i;
    EXPECT_EQ(Setting("Hints", "HintIndex"), "1");
}

TEST_F(HintTest, StoredIndexOutsideTheTipsShowsTipZero)
{
    // Storing does not wrap: showing the last tip, 7, stores 8, and it is the next start that
    // takes 8 as outside the range and shows tip 0. Text without a number ends at tip 0 as well.
    const struct
    {
        const char* stored;
        int shown;
        const char* next;
    } cases[] = {{"8", 0, "1"}, {"7", 7, "8"}, {"-3", 0, "1"}, {"many", 0, "1"}, {"3", 3, "4"}};
    for (const auto& c : cases)
    {
        // Written while the application of the previous round is still there, so closing it must
        // leave the stored index alone.
        TProfile("Hints", "quorvin.ini").WriteString("HintIndex", c.stored);
        app.reset();
        Start();
        EXPECT_EQ(Shown(), sgHintStrings[c.shown]) << c.stored;
        EXPECT_EQ(Setting("Hints", "HintIndex"), c.next) << c.stored;
    }
}

TEST(HintTexts, NoTipAndNotTheAboutBoxPointsToAWebSite)
{
    NullWindowSystem windows;
    QuorvinResources::Register();
    std::vector<std::string> texts(sgHintStrings, sgHintStrings + HintDialog::kHintCount);
    for (const DialogControlResource& c : Resources::FindDialog("IDD_ABOUT")->controls)
        texts.push_back(c.text);
    for (const std::string& text : texts)
        for (const char* word : {"http", "www", ".org", "web site", "contest"})
            EXPECT_EQ(text.find(word), std::string::npos) << word << " in: " << text;
}

// ---------------------------------------------------------------------------------------

class NotesTest : public ShellTest
{
protected:
    /// Opens the notes of the current arena with `user` at the keyboard; returns what the
    /// edit showed when the dialog opened.
    std::string OpenNotes(std::function<void(TDialog&)> user)
    {
        std::string shown;
        // The hook stands in for the user while the modal dialog is open. It reads the text before
        // calling user, who may change it or close the dialog.
        windows.onModal = [&](TDialog& d)
        {
            EXPECT_EQ(d.ResourceName(), "IDD_NOTES");
            shown = d.GetDlgItemText(IDC_NOTES_TEXT);
            user(d);
        };
        Click(CM_NOTES);
        // The hook refers to locals of this call, so it must not outlive it.
        windows.onModal = nullptr;
        return shown;
    }
    static void SaveNotes(TDialog& d) { d.HandleClicked(IDOK); }
};

// Carriage returns in the stored text are dropped and each line feed becomes a pair. "\r\n\n\r" is
// first reduced to two line feeds and then written as two pairs.
TEST_F(NotesTest, EveryLineEndBecomesCarriageReturnLineFeed)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo", "one\r\ntwo"},
        {"stray\rcarriage\r\rreturns", "straycarriagereturns"},
        {"\r\n\n\r", "\r\n\r\n"},
        {"", ""},
    };
    Start();
    for (const auto& c : cases)
    {
        std::strcpy(Doc()->Notes(), c.stored);
        std::string shown = OpenNotes([](TDialog& d) { d.EvClose(); });
        EXPECT_EQ(shown, c.shown) << c.stored;
        // Closed without saving: the buffer keeps the formatted text, nothing is changed.
        EXPECT_EQ(std::string(Doc()->Notes()), c.shown);
        EXPECT_FALSE(Doc()->IsDirty());
    }
}

TEST_F(NotesTest, ChangeIsTheChecksumOfTheText)
{
    // The sum of the character codes decides: "abc" and "bac" both give 97 + 98 + 99 = 294, while
    // "bacd" gives 394 and marks the arena as changed.
    Start();
    std::strcpy(Doc()->Notes(), "abc");
    OpenNotes(SaveNotes);
    EXPECT_FALSE(Doc()->IsDirty()) << "saved without typing";

    // Exchanging two characters gives the same sum: not a change.
    OpenNotes(
        [](TDialog& d)
        {
            d.HandleControlText(IDC_NOTES_TEXT, "bac");
            SaveNotes(d);
        });
    EXPECT_STREQ(Doc()->Notes(), "bac");
    EXPECT_FALSE(Doc()->IsDirty());

    OpenNotes(
        [](TDialog& d)
        {
            d.HandleControlText(IDC_NOTES_TEXT, "bacd");
            SaveNotes(d);
        });
    EXPECT_STREQ(Doc()->Notes(), "bacd");
    EXPECT_TRUE(Doc()->IsDirty());

    // Character codes above 127 count as negative.
    EXPECT_EQ(NotesDialog::Checksum("\xff"), -1);
    EXPECT_EQ(NotesDialog::Checksum("a\x80"), 97 - 128);
}

TEST_F(NotesTest, TypedTextIsCutToTheBuffer)
{
    Start();
    // Of the 2047 bytes one is taken by the terminator, hence two less than the buffer.
    const int room = TGameDocument::kNotesSize - 2; // the view lets the dialog use 2047
    OpenNotes(
        [&](TDialog& d)
        {
            d.HandleControlText(IDC_NOTES_TEXT, std::string(std::size_t(room) + 100, 'x'));
            SaveNotes(d);
        });
    EXPECT_EQ(std::strlen(Doc()->Notes()), std::size_t(room));
    EXPECT_TRUE(Doc()->IsDirty());

    // A cut between a carriage return and its line feed drops the half line end.
    OpenNotes(
        [&](TDialog& d)
        {
            // The carriage return would just fit as the last character but its line feed would
            // not, so both go and room - 1 characters remain.
            d.HandleControlText(IDC_NOTES_TEXT,
                                std::string(std::size_t(room) - 1, 'y') + "\r\nmore");
            SaveNotes(d);
        });
    EXPECT_EQ(std::string(Doc()->Notes()), std::string(std::size_t(room) - 1, 'y'));
}

TEST(NotesFormat, TextThatNoLongerFitsEndsOnAWholeLineEnd)
{
    NullWindowSystem windows;
    QuorvinResources::Register();
    // Ten characters of room and a terminator: "a\nb\nc\nd\ne\n" grows to fifteen.
    char buffer[32] = "a\nb\nc\nd\ne\n";
    int changed = 7;
    // The constructor alone formats the buffer in place and clears the change flag, so the dialog
    // is never run here. The size counts the terminator: 11 leaves ten characters, three lines of
    // three and the "d", with no room for the next pair.
    NotesDialog dialog(nullptr, buffer, 11, &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_STREQ(buffer, "a\r\nb\r\nc\r\nd");

    char odd[32] = "ab\ncd\n";
    NotesDialog second(nullptr, odd, 6, &changed);
    EXPECT_STREQ(odd, "ab\r\nc") << "the line end fits whole, the next line is cut";

    char tight[32] = "abcd\n";
    // Five characters fit and "abcd" takes four; the one left over is too little for a line end of
    // two.
    NotesDialog third(nullptr, tight, 6, &changed);
    EXPECT_STREQ(tight, "abcd") << "no carriage return without its line feed";
}
} // namespace
