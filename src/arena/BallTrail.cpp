/*
 * Gathers the pixel places the ball passes through and paints it at them in one go, Note filling
 * the list and Draw emptying it.
 */
#include "arena/BallTrail.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"

void BallTrail::Note(ArenaManager& manager)
{
    const Ball* ball = manager.GetBall();
    itsPlaces.push_back(manager.ArenaToPixel(ball->Tile().x, ball->Tile().y, long(ball->OffsetX()),
                                             long(ball->OffsetY())));
}

void BallTrail::Draw(ArenaManager& manager, TDC& dc)
{
    if (itsPlaces.size() > 1)
    {
        Ball* ball = manager.GetBall();
        // Places A, A, B, C draw A and B; C is left to UpdateBallImage.
        for (std::size_t i = 0; i + 1 < itsPlaces.size(); ++i)
            if (i == 0 || !(itsPlaces[i] == itsPlaces[i - 1]))
                ball->Show(dc, &itsPlaces[i]);
        manager.UpdateBallImage(dc);
    }
    itsPlaces.clear();
}
