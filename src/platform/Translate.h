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
/// returned text lives as long as the program.
const char* Tr(const char* english);

/// As Tr, for a short text that means different things in different places: `context` tells
/// the translator which (and keeps the two apart in the catalog).
const char* TrIn(const char* context, const char* english);

/// `pattern` with %1, %2, … replaced by `args` in order (%% is a percent sign): a sentence
/// with figures in it is translated whole, so a language can put them where it needs to.
std::string TrArgs(const char* pattern, std::initializer_list<std::string> args);
