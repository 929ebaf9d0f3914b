#include "play/RunPace.h"

void RunPace::SetDivisor(int divisor)
{
    itsDivisor = divisor == 2 || divisor == 4 ? divisor : 1;
    // A change of speed shows at once: the next tick steps.
    itsWaited = itsDivisor - 1;
}

bool RunPace::Due()
{
    if (++itsWaited < itsDivisor)
        return false;
    itsWaited = 0;
    return true;
}
