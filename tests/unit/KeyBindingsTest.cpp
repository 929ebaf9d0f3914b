// The player's own keys: what counts as a key, clashes, what the settings keep, the dialog.

#include "shell/KeyBindings.h"
#include "ShellFixture.h"
#include "platform/Resources.h"
#include "platform/TProfile.h"
#include "shell/CommandIds.h"
#include "shell/KeyboardShortcutsDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

// Keys are written the way the menus show them; the arena's own keys and what names no key
// are refused with the reason.
TEST(KeyBindingsText, KeysAreWrittenAsTheMenusShowThemAndTheArenasOwnAreRefused)
{
    const std::pair<const char*, const char*> good[] = {
        {"ctrl+shift+k", "Ctrl+Shift+K"},
        {"Shift+Ctrl+K", "Ctrl+Shift+K"},
        {" F5 ", "F5"},
        {"shift+f7", "Shift+F7"},
        {"Ctrl++", "Ctrl++"},
        {"Delete", "Del"},
        {"Alt+Left", "Alt+Left"},
        {"Meta+Shift+Alt+Ctrl+9", "Ctrl+Alt+Shift+Meta+9"},
        {"Control+escape", "Ctrl+Esc"},
        {"F24", "F24"},
    };
    for (const auto& [text, keys] : good)
    {
        SCOPED_TRACE(text);
        std::string normal;
        std::string why;
        ASSERT_TRUE(KeyBindings::Normalize(text, normal, why)) << why;
        EXPECT_EQ(normal, keys);
        std::string again;
        EXPECT_TRUE(KeyBindings::Normalize(normal, again, why));
        EXPECT_EQ(again, normal) << "the written form reads as itself";
    }
    const std::pair<const char*, const char*> bad[] = {
        {"", "No key was given."},
        {"K", "is one of the arena's own keys"},
        {"Shift+K", "is one of the arena's own keys"},
        {"Space", "is one of the arena's own keys"},
        {"Shift+Up", "is one of the arena's own keys"},
        {"Ctrl+", "is no key"},
        {"Ctrl+Ctrl+K", "is no key"},
        {"Hyper+K", "is no key"},
        {"F25", "is no key"},
        {"F05", "is no key"},
        {"Ctrl+Foo", "is no key"},
        {"Ctrl+K, Ctrl+L", "is no key"},
    };
    for (const auto& [text, reason] : bad)
    {
        SCOPED_TRACE(text);
        std::string normal = "unchanged";
        std::string why;
        EXPECT_FALSE(KeyBindings::Normalize(text, normal, why));
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        EXPECT_EQ(normal, "unchanged");
    }
}

// A key another command has is refused naming that command; the settings keep only what
// differs from the table, two commands may swap keys, and a damaged or clashing file gives
// each key to one command only.
TEST(KeyBindingsSettings, ClashesAreRefusedAndTheSettingsKeepWhatThePlayerChose)
{
    TempHome home;
    KeyBindings keys;
    EXPECT_EQ(keys.Keys(CM_PLAY), "F5");
    std::string why;
    EXPECT_FALSE(keys.Set(CM_PLAY, "ctrl+r", why));
    EXPECT_EQ(why, "Ctrl+R is already the key of \"Reset The Arena\".");
    EXPECT_EQ(keys.Keys(CM_PLAY), "F5");
    EXPECT_TRUE(keys.Set(CM_PLAY, "F5", why)) << "its own key again is no clash";

    // Play and Reset swap keys; Stop loses its key.
    ASSERT_TRUE(keys.Set(CM_PLAY, "Ctrl+P", why));
    ASSERT_TRUE(keys.Set(CM_RESET, "F5", why));
    ASSERT_TRUE(keys.Set(CM_PLAY, "Ctrl+R", why));
    keys.Clear(CM_STOP);
    ASSERT_TRUE(keys.Save("quorvin.ini"));
    EXPECT_EQ(TProfile("Keys", "quorvin.ini").GetString(std::to_string(CM_PLAY)), "Ctrl+R");
    EXPECT_EQ(TProfile("Keys", "quorvin.ini").GetString(std::to_string(CM_STOP), "absent"), "");
    EXPECT_EQ(TProfile("Keys", "quorvin.ini").GetString(std::to_string(CM_UNDO), "absent"),
              "absent");
    EXPECT_TRUE(KeyBindings::FromSettings("quorvin.ini") == keys);

    // Back to the table: the entries written stay, holding the table's keys.
    keys.RestoreDefaults();
    EXPECT_TRUE(keys == KeyBindings());
    ASSERT_TRUE(keys.Save("quorvin.ini"));
    EXPECT_TRUE(KeyBindings::FromSettings("quorvin.ini") == KeyBindings());

    // A file edited by hand: what names no key is passed over, a key twice goes to one.
    std::ofstream(TProfile::PathOf("quorvin.ini"))
        << "[Keys]\n"
        << CM_PLAY << "=Ctrl+Q\n"      // Exit's key: the player chose it for Play
        << CM_STOP << "=no such key\n" // Stop keeps F8
        << CM_UNDO << "=F9\n"
        << CM_REDO << "=F9\n" // the same key again: the first in menu order keeps it
        << CM_FAST_FORWARD << "=F11\n"
        << CM_CUT << "=F11\n"
        << CM_SLOW_HALF << "=F11\n"
        << "99999=F10\n";
    const KeyBindings read = KeyBindings::FromSettings("quorvin.ini");
    EXPECT_EQ(read.Keys(CM_PLAY), "Ctrl+Q");
    EXPECT_EQ(read.Keys(CM_EXIT), "");
    EXPECT_EQ(read.Keys(CM_STOP), "F8");
    EXPECT_EQ(read.Keys(CM_UNDO), "F9");
    EXPECT_EQ(read.Keys(CM_REDO), "");
    EXPECT_EQ(read.Keys(CM_CUT), "F11");
    EXPECT_EQ(read.Keys(CM_SLOW_HALF), "");
    EXPECT_EQ(read.Keys(CM_FAST_FORWARD), "");
    for (unsigned id : KeyBindings::Commands())
    {
        if (!read.Keys(id).empty())
        {
            EXPECT_EQ(read.Holder(read.Keys(id), id), 0u) << id;
        }
    }
}

class KeyboardShortcutsTest : public ShellTest
{
};

// Options > Keyboard Shortcuts: a command chosen, a key set (a clash refused by a box that
// names the other command), OK applies and keeps them, Cancel changes nothing, and the next
// start reads them back.
TEST_F(KeyboardShortcutsTest, TheDialogSetsClearsAndRestoresTheKeys)
{
    Start();
    const std::vector<unsigned> commands = KeyBindings::Commands();
    const auto line = [&](unsigned id)
    { return int(std::find(commands.begin(), commands.end(), id) - commands.begin()); };
    std::vector<std::string> said;
    boxes.onShow = [&](const RecordingMessageBox::Box& b) { said.push_back(b.text); };
    windows.onModal = [&](TDialog& d)
    {
        ASSERT_EQ(d.ResourceName(), "IDD_KEYS");
        const ControlState* list = d.Control(IDC_KEYS_LIST);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->items.size(), commands.size());
        EXPECT_EQ(list->items[std::size_t(line(CM_PLAY))], "Roll The Ball: F5");
        EXPECT_EQ(list->items[std::size_t(line(CM_ABOUT))], "About: none");
        EXPECT_EQ(list->items[std::size_t(line(CM_REDO_ALT))], "Redo (second key): Ctrl+Y");
        d.HandleListSelection(IDC_KEYS_LIST, line(CM_PLAY), false);
        EXPECT_EQ(d.GetDlgItemText(IDC_KEYS_EDIT), "F5");
        d.SetDlgItemText(IDC_KEYS_EDIT, "Ctrl+S");
        d.HandleClicked(IDC_KEYS_SET);
        d.SetDlgItemText(IDC_KEYS_EDIT, "ctrl+p");
        d.HandleClicked(IDC_KEYS_SET);
        EXPECT_EQ(d.Control(IDC_KEYS_LIST)->items[std::size_t(line(CM_PLAY))],
                  "Roll The Ball: Ctrl+P");
        d.HandleListSelection(IDC_KEYS_LIST, line(CM_STOP), false);
        d.HandleClicked(IDC_KEYS_CLEAR);
        EXPECT_EQ(d.Control(IDC_KEYS_LIST)->items[std::size_t(line(CM_STOP))], "Stop: none");
        d.HandleClicked(IDOK);
    };
    app->RouteCommand(CM_KEYBOARD_SHORTCUTS);
    EXPECT_EQ(said, (std::vector<std::string>{"Ctrl+S is already the key of \"Save\"."}));
    EXPECT_EQ(Resources::Accelerator(CM_PLAY), "Ctrl+P");
    EXPECT_EQ(Resources::Accelerator(CM_STOP), "");
    EXPECT_EQ(Setting("Keys", std::to_string(CM_PLAY)), "Ctrl+P");

    // Cancel keeps the keys as they were, whatever was done in the dialog.
    windows.onModal = [&](TDialog& d)
    {
        d.HandleClicked(IDC_KEYS_DEFAULTS);
        EXPECT_EQ(d.Control(IDC_KEYS_LIST)->items[std::size_t(line(CM_PLAY))], "Roll The Ball: F5");
        d.HandleClicked(IDCANCEL);
    };
    app->RouteCommand(CM_KEYBOARD_SHORTCUTS);
    EXPECT_EQ(Resources::Accelerator(CM_PLAY), "Ctrl+P");

    // The next start has the player's keys; Restore defaults and OK gives the table's back.
    app.reset();
    Start();
    EXPECT_EQ(Resources::Accelerator(CM_PLAY), "Ctrl+P");
    EXPECT_EQ(Resources::Accelerator(CM_STOP), "");
    windows.onModal = [&](TDialog& d)
    {
        d.HandleClicked(IDC_KEYS_DEFAULTS);
        d.HandleClicked(IDOK);
    };
    app->RouteCommand(CM_KEYBOARD_SHORTCUTS);
    EXPECT_EQ(Resources::Accelerator(CM_PLAY), "F5");
    EXPECT_EQ(Resources::Accelerator(CM_STOP), "F8");
}
