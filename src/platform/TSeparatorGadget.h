#pragma once

#include "platform/TGadget.h"

/// Empty room between buttons, `size` pixels wide.
class TSeparatorGadget : public TGadget
{
public:
    explicit TSeparatorGadget(int size = 6) : itsSize(size) {}
    int Size() const { return itsSize; }

private:
    int itsSize;
};
