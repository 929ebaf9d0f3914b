#include "shell/GameServices.h"

GameServices& GameServices::None()
{
    // Nothing in it changes: every answer is the interface's default.
    static GameServices none;
    return none;
}
