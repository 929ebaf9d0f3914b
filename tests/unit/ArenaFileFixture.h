#pragma once

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

/// A new 13 × 9 arena and the helpers to write and read it as text.
class ArenaFileFixture : public ::testing::Test
{
protected:
    RecordingWaveMix itsMix;
    RecordingMessageBox itsBoxes;
    QV_Sound itsSound;
    ArenaManager itsManager{13, 9, &itsSound, nullptr};

    /// The file of the manager's arena with LF line ends, as the reader sees it.
    static std::string Text(ArenaManager& manager, std::string_view notes = {})
    {
        return ArenaFile::Text(manager, notes);
    }

    bool Read(const std::string& bytes, std::string& notes, std::string& whyNot)
    {
        std::istringstream is(bytes);
        return ArenaFile::Read(is, itsManager, notes, whyNot);
    }

    /// Reads `bytes`, failing the test when the file is refused; returns the notes.
    std::string ReadOk(const std::string& bytes)
    {
        std::string notes;
        std::string whyNot;
        EXPECT_TRUE(Read(bytes, notes, whyNot)) << whyNot;
        return notes;
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream is(text);
        for (std::string line; std::getline(is, line);)
            lines.push_back(line);
        return lines;
    }

    static std::string Join(const std::vector<std::string>& lines)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\n" : "") + lines[i];
        return text;
    }

    /// `text` (a file of LF lines with a grid `height` rows high) with the record of cell
    /// (x, y) replaced by `record` (without its leading space).
    static std::string WithCell(const std::string& text, int x, int y, const std::string& record,
                                int height = 9)
    {
        std::vector<std::string> lines = Lines(text);
        lines.at(3 + std::size_t(x) * height + y) = " " + record;
        return Join(lines);
    }
};
