#pragma once

// The diagnostics the game keeps, in this one file: the switch and its lines (what the ball
// writes of itself, Ball::Dump), and the zero-division box. No menu command or button turns
// the switch on any more (the diagnostic commands that did were never offered); a developer
// turns it on from code or a debugger, and the tests of the lines do.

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
