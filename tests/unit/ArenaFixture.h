#pragma once

// A small arena built from lines of text, with a recording mixer and message boxes, for
// tests that roll the ball.
//
// Each row is a line of cells separated by blanks; a cell is a letter for its kind and an
// optional digit for its orientation:
//   .  empty      #  block      S  start      F  finish     I  straight   L  elbow
//   D  double elbow             T  tee        X  cross      U  ramp up    R  ramp down
//   G  gravity    B  bumper     W  wormhole
// For example {"# # # #", "# . S0 #", "# . F0 #", "# # # #"}.

#include "arena/Arena.h"
#include "arena/ArenaHost.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "scoring/Stats.h"
#include "scoring/StatsView.h"
#include "tiles/Tile.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

/// A statistics window that records what it is told.
class RecordingStatsView : public StatsView
{
public:
    void SetStats(Stats* stats) override { pItsStats = stats; }
    void Update() override { ++updates; }
    void ClearMessages() override
    {
        ++clears;
        messages.clear();
    }
    void PostMessage(const char* text) override { messages.emplace_back(text); }

    Stats* pItsStats = nullptr;
    std::vector<std::string> messages;
    int updates = 0;
    int clears = 0;
};

/// A document and application stand-in with a statistics window and a tile bar.
class TestHost : public ArenaHost
{
public:
    StatsView* GetStatsView() override { return withStatsView ? &view : nullptr; }
    bool PressTileButton(int id) override
    {
        pressed.push_back(id);
        return true;
    }
    bool TrailsOn() override { return trails; }
    TPoint FramePosition() override { return framePosition; }
    bool FrameZoomed() override { return zoomed; }
    void ShowStatsView(TWindow*) override { ++shows; }

    RecordingStatsView view;
    bool withStatsView = true;
    bool trails = false;
    bool zoomed = false;
    TPoint framePosition{100, 50};
    std::vector<int> pressed;
    int shows = 0;
};

/// Maps a cell letter to its tile type code; 0 for an unknown letter.
inline int TileTypeForLetter(char c)
{
    switch (c)
    {
    case '.':
        return kEmptyTile;
    case '#':
        return kBlockTile;
    case 'L':
        return kElbowTile;
    case 'I':
        return kStraightTile;
    case 'S':
        return kStartTile;
    case 'F':
        return kFinishTile;
    case 'G':
        return kGravityTile;
    case 'T':
        return kTeeTile;
    case 'X':
        return kCrossTile;
    case 'B':
        return kBumperTile;
    case 'W':
        return kWormHoleTile;
    case 'D':
        return kDoubleElbowTile;
    case 'U':
        return kRampUpTile;
    case 'R':
        return kRampDownTile;
    default:
        return 0;
    }
}

class ArenaFixture
{
public:
    ArenaFixture() { sound.Enable(1); }

    /// Replaces the arena by one built from `rows` and resets it (ball in the start tile).
    /// Tiles are placed row by row, left to right.
    ArenaManager& Build(const std::vector<std::string>& rows)
    {
        std::vector<std::vector<std::string>> cells;
        for (const std::string& row : rows)
        {
            std::istringstream in(row);
            std::vector<std::string> line;
            for (std::string cell; in >> cell;)
                line.push_back(cell);
            cells.push_back(line);
        }
        int height = int(cells.size());
        int width = height ? int(cells[0].size()) : 0;
        manager.reset();
        manager = std::make_unique<ArenaManager>(width, height, &sound, useHost ? &host : nullptr);
        for (int y = 0; y < height; ++y)
        {
            if (int(cells[y].size()) != width)
                throw std::invalid_argument("rows of different widths");
            for (int x = 0; x < width; ++x)
            {
                const std::string& cell = cells[y][x];
                int type = TileTypeForLetter(cell[0]);
                if (type == 0)
                    throw std::invalid_argument("unknown cell " + cell);
                Tile* tile = manager->NewTile(type);
                int orientation = cell.size() > 1 ? cell[1] - '0' : 0;
                tile->StartOrientation(orientation);
                tile->CurrentOrientation(orientation);
                manager->AddTile(x, y, tile);
            }
        }
        manager->Reset();
        return *manager;
    }

    Tile* At(int x, int y) const { return manager->GetArena()->GetTile(x, y); }
    Ball& BallOf() const { return *manager->GetBall(); }
    Stats& StatsOf() const { return *manager->GetStats(); }

    /// One update as a timer tick runs it, without drawing: the ball's step and its speed
    /// handed to the statistics.
    void Update()
    {
        manager->ProcessBall();
        manager->GetStats()->Speed(long(std::int32_t(manager->GetBall()->TrueSpeed())));
    }

    /// The ball's state as a trace line: "tileX tileY offX offY vX vY" with %.17g.
    std::string State() const
    {
        const Ball& b = BallOf();
        char buf[256];
        std::snprintf(buf, sizeof buf, "%d %d %.17g %.17g %.17g %.17g", b.Tile().x, b.Tile().y,
                      b.OffsetX(), b.OffsetY(), b.SpeedX(), b.SpeedY());
        return buf;
    }

    /// Starts the run and updates until it stops or `maxUpdates` have run; returns one
    /// trace line per update ("U <n> " + State()).
    std::vector<std::string> Roll(int maxUpdates)
    {
        std::vector<std::string> trace;
        manager->Start();
        for (int n = 1; n <= maxUpdates && manager->IsRunning(); ++n)
        {
            Update();
            trace.push_back("U " + std::to_string(n) + " " + State());
        }
        return trace;
    }

    RecordingWaveMix mix; // before the sound, which opens its session on it
    RecordingMessageBox boxes;
    QV_Sound sound;
    TestHost host;
    bool useHost = true;
    TBitmap surface{1, 1};
    TDC dc{surface};
    std::unique_ptr<ArenaManager> manager;
};
