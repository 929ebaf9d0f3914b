/*
 * Gives the tile dialogs their common base: it names the tile, places the window and converts
 * numbers for the edit fields. Derived dialogs read through GetNumber and write through SetNumber,
 * so text and values pass the same two locale-free converters.
 */
#include "shell/PropertiesTileDialog.h"

#include "platform/MessageBox.h"
#include "platform/SystemCalls.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "tiles/Tile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace
{
// `word` has to be lower case, since only `text` is folded. A text that ends early fails at its
// terminating zero, so nothing behind it is read.
bool StartsWithWord(const char* text, const char* word)
{
    for (; *word; ++text, ++word)
        if (std::tolower(static_cast<unsigned char>(*text)) != *word)
            return false;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

PropertiesTileDialog::PropertiesTileDialog(TWindow* parent, Tile* tile, int x, int y,
                                           const char* resourceName)
    : TDialog(parent, resourceName), pItsTile(tile), itsX(x), itsY(y)
{
}

PropertiesTileDialog::~PropertiesTileDialog() = default;

void PropertiesTileDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetDlgItemText(IDC_TILE_TYPE, Tr(pItsTile->TypeName()));

    const TRect& tileRect = pItsTile->PixelRect();
    int x = itsX + tileRect.left;
    int y = itsY + tileRect.top;
    // The far edges are limited first and zero last, so a dialog larger than the screen still
    // shows its top left corner.
    int right = GetSystemMetrics(SM_CXSCREEN) - Attr.W;
    int bottom = GetSystemMetrics(SM_CYSCREEN) - Attr.H;
    if (x > right)
        x = right;
    if (y > bottom)
        y = bottom;
    // A main window partly off the left or top of the screen must not take the dialog
    // with it: its title bar would be out of reach.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    SetWindowPos(x, y, 0, 0, true);
}

double PropertiesTileDialog::ReadNumber(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (StartsWithWord(p, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (StartsWithWord(p, "inf"))
        return negative ? -HUGE_VAL : HUGE_VAL;

    // The decimal number at the front: digits, a point, digits, and an exponent only when
    // it has digits. Hexadecimal does not count: "0x10" reads as 0.
    const char* start = p;
    while (IsDigit(*p))
        ++p;
    // One digit on either side of the point is enough: "5." and ".5" are numbers, a lone "." gives
    // 0.
    bool digits = p != start;
    if (*p == '.')
    {
        const char* fraction = ++p;
        while (IsDigit(*p))
            ++p;
        digits = digits || p != fraction;
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E')
    {
        // `p` moves past the "e" only when a digit follows, so "2e+" reads as 2.
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e))
        {
            p = e;
            while (IsDigit(*p))
                ++p;
        }
    }
    // Only the scanned characters reach strtod_l, which would otherwise accept forms such as
    // hexadecimal. The "C" locale is made once, on first use.
    std::string number(start, p);
    static locale_t sgC = newlocale(LC_ALL_MASK, "C", locale_t(0));
    double value = strtod_l(number.c_str(), nullptr, sgC);
    return negative ? -value : value;
}

std::string PropertiesTileDialog::FormatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point, so a sign, the point and two decimals
    // still fit.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

double PropertiesTileDialog::GetNumber(int id) const
{
    char text[256];
    GetDlgItemText(id, text, int(sizeof text));
    return ReadNumber(text);
}

void PropertiesTileDialog::SetNumber(int id, double value)
{
    SetDlgItemText(id, FormatNumber(value));
}

void PropertiesTileDialog::TryAgain(const std::string& message)
{
    MessageBox(this, message, Tr("Try Again"), MB_OK);
}
