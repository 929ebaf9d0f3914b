#pragma once

/// Diagnostic switch, off at start: while on, bug() appends lines to "debug.txt" in the
/// current directory, opening and closing the file for every line.
void bugOn();
void bugOff();
/// Appends "<text> <value>\n" while the switch is on.
void bug(const char* text, const char* value);
/// Appends "<text> <value as %f>\n" while the switch is on.
void bug(const char* text, float value);
/// Shows "Zero Error: <expression> - FILE: <file>, Line: <line>" (caption "Zero Error", OK
/// and Cancel) and returns the button pressed; independent of the switch.
int ZeroErrorMessage(const char* expression, const char* file, int line);
