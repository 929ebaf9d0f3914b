#pragma once

#include <initializer_list>
#include <string>

/// The one way a text the player reads is put into the player's language: the English text
/// in the code is the key of the message catalog ("quorvin"), and the text itself is shown
/// where the catalog has no translation (or no language was chosen). Toolkit-free: the
/// catalogs are gettext's.
///
/// Texts kept in tables (menus, dialog templates, tips) are marked where they are written
/// with QV_TR_MARK, so that the template finds them, and put through Tr where they are shown.

/// Marks `text` for the message template without translating it here.
#define QV_TR_MARK(text) text

/// The player's language's text for `english`; `english` itself when there is none. The
/// returned text lives as long as the program (or as `english`, when it is `english`).
const char* Tr(const char* english);

/// As Tr, for a short text that means different things in different places: `context` tells
/// the translator which (and keeps the two apart in the catalog).
const char* TrIn(const char* context, const char* english);

/// The player's language's `pattern` with %1, %2, … replaced by `args` in order (%% is a
/// percent sign): a sentence with figures in it is translated whole, so a language can put
/// them where it needs to. The English pattern is the catalog's key.
std::string TrArgs(const char* pattern, std::initializer_list<std::string> args);

/// The help page `html` with its table of contents in the player's language: its title
/// ("<h1>…</h1>"), the "<h2>Contents</h2>" heading and the links of the list that follows
/// it, line by line as the template's extractor finds them. The rest is left as it is.
std::string TrHelpContents(const std::string& html);

/// Where the game's catalogs lie: "locale" in `executableFolder` when that folder is there
/// (the build tree), else the installed one, found from the executable's installed place
/// (<prefix>/lib/games/quorvin → <prefix>/share/locale).
std::string TrCatalogFolder(const std::string& executableFolder);

/// Binds the catalogs of `catalogFolder` (codeset UTF-8) and chooses the language of the
/// texts: `chosen` ("en", "de", "fr") when not empty, else the environment's, as desktop
/// programs take it (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). The messages locale is set
/// from the environment; when that leaves it "C" (no LANG, or a locale the machine lacks),
/// it becomes "C.UTF-8", under which the language list is still honoured, and a missing
/// locale's language becomes the list. May be called again to change the language; only the
/// game calls it (the runner's lines stay English).
void TrUseLanguage(const std::string& catalogFolder, const std::string& chosen);

/// The language of the catalog the texts now come from, as its header names it ("de");
/// empty while they are the English ones.
std::string TrLanguage();
