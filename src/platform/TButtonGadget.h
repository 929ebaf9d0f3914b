#pragma once

#include "platform/TGadget.h"

/// A bar button showing the bitmap numbered `bitmapId` and sending command `id`.
/// Command buttons spring back; non-exclusive ones stay down or up on their own when
/// clicked; exclusive ones of one bar form a group: pressing one releases the others.
class TButtonGadget : public TGadget
{
public:
    enum TType
    {
        Command,
        Exclusive,
        NonExclusive,
    };
    enum TState
    {
        Up,
        Down,
    };

    TButtonGadget(int bitmapId, int id, TType type = Command, bool enabled = false,
                  TState state = Up);

    int BitmapId() const { return itsBitmapId; }
    TType GetButtonType() const { return itsType; }
    TState GetButtonState() const { return itsState; }
    /// Sets the state; setting an exclusive button down releases the others of its group.
    void SetButtonState(TState state);
    bool IsEnabled() const { return itsEnabled; }
    /// Set by command enabling.
    void SetEnabled(bool enabled);
    /// The picture is shown turned `turns` quarter turns clockwise (0–3; other numbers count
    /// round), as a tile of the tile bar facing the way it would be placed.
    void SetQuarterTurns(int turns);
    int QuarterTurns() const { return itsTurns; }

    /// The user clicked the button: toggles and groups change their state, then the
    /// command goes to the application. Does nothing while disabled.
    void Activate();

private:
    int itsBitmapId;
    TType itsType;
    TState itsState;
    bool itsEnabled;
    int itsTurns = 0;
};
