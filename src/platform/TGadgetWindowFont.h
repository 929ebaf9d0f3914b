#pragma once

/// The font of a bar: point size, bold, italic.
struct TGadgetWindowFont
{
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
};
