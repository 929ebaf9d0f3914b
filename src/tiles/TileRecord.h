#pragma once

#include <cstdint>

/// One cell of an arena file: the type code, the tile's start orientation and rotation mode,
/// and the values of its kind. TileKind::file says how many of `reals` and whether `integer`
/// a kind stores, and what they are called; the others stay 0.
struct TileRecord
{
    std::int16_t type = 0;
    std::int16_t orientation = 0;
    std::int16_t rotationMode = 0;
    double reals[2] = {0.0, 0.0};
    std::int16_t integer = 0;

    /// A tile of type code `type` in its first orientation, turning none, every value 0.
    static TileRecord Plain(int type);
};

#include <string>
#include <string_view>

/// A record as one line of text, "type orientation mode [values]", every real with the
/// fewest digits that read back as the same double: the form in which the editor's history
/// and the clipboard keep tiles.
std::string TileRecordText(const TileRecord& record);
/// The text of a cell with a tile of `type` in its first orientation, turning none, every
/// value 0: PlainRecordText(kEmptyTile) is an empty cell, PlainRecordText(kBlockTile) a block.
std::string PlainRecordText(int type);
struct TileFileFields;

/// Whether every real of `record` lies in the range of its kind (TileFileFields::InRange);
/// when one does not, `which` is the index of the first that does not. The record's type
/// must be a known kind.
bool TileRecordInRange(const TileRecord& record, int& which);
/// The range of real `i` of `fields` as a message gives it: "gravity strengths are -50 to 50".
std::string TileRealRange(const TileFileFields& fields, int i);
/// `value` as a message quotes it: the shortest form that reads back as the same double.
std::string TileRealText(double value);

/// Reads TileRecordText's form (any spacing, any spelling of the numbers the C locale
/// reads); false unless it is a record of a known kind with all its values.
bool TileRecordFromText(std::string_view text, TileRecord& record);
