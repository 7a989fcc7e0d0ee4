#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include "core/Banks.h"
#include "core/Text.h"
#include "gameplay/GoalObject.h"
#include "gameplay/SquidMonster.h"
#include "level/Level.h"

namespace {
// Longest field kept from a level file; the rest of an absurdly long field is skipped so that
// memory stays bounded whatever the file holds. Real fields are a few characters.
const size_t kMaxFieldLength = 4096;

// Like std::getline(in, text, delimiter), but the text is emptied first only when the stream can be
// read (a failed stream leaves it as it was) and holds at most kMaxFieldLength characters.
void ReadField(std::istream& in, std::string& text, char delimiter) {
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    text.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(text.empty() ? (std::ios::eofbit | std::ios::failbit) : std::ios::eofbit);
            return;
        }
        if ((char)c == delimiter)
            return;
        if (text.size() < kMaxFieldLength)
            text.push_back((char)c);
    }
}
}

namespace {
// Decimal as a freshly opened stream writes it, without the stream's per-number overhead.
void AppendNumber(std::string& line, long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned long magnitude = value < 0 ? 0UL - (unsigned long)value : (unsigned long)value;
    do {
        *--p = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--p = '-';
    line.append(p, (size_t)(end - p));
}
}

void CLevel::Save(std::ostream& out) {
    out << (int)columns << "\n" << (int)rows << "\n" << (unsigned long)objects.size() << "\n";
    std::string line;
    for (s16 c = 0; c < columns; ++c) {
        line.clear();
        for (s16 r = 0; r < rows; ++r) {
            const CTile* tile = GetTile(c, r);
            if (!tile) {
                line += " .";
            } else {
                AppendNumber(line, tile->tileNumber);
                line += '{';
                AppendNumber(line, tile->collisionType);
                line += '.';
            }
        }
        line += '\n';
        out.write(line.data(), (std::streamsize)line.size());
    }
    for (CPhySprite* object : objects) {
        const s16 w = object->frameWidth > 0 ? object->frameWidth : cellSize;
        const s16 cx = (s16)(object->x / w), cy = (s16)(object->y / w);
        // The file always holds 32-pixel units, whatever the editor's zoom.
        object->SetPosition((s16)(cx * 32), (s16)(cy * 32));
        out << (int)object->objectType << "." << (int)object->x << "." << (int)object->y << ".\n";
        object->SetPosition((s16)(cx * cellSize), (s16)(cy * cellSize));
    }
}

void CLevel::MakeObject(s16 type, s16 ox, s16 oy) {
    CPhySprite* object = NULL;
    if (editorMode) {
        if (type < OBJECT_START || type > OBJECT_SQUID)
            return;
        object = new CPhySprite(imageBank->objectIconImage, target, 32, 32, ox, oy, (s16)(type - 1), 0, this);
        object->objectType = type;
    } else if (type == OBJECT_START) {
        SetStartPosition(ox, oy);
        return;
    } else if (type == OBJECT_GOAL) {
        object = new CGoalObject(imageBank->goalImage, target, 32, 32, ox, oy, 0, 0, this, &levelComplete);
    } else if (type == OBJECT_SQUID) {
        object = new CSquidMonster(imageBank->squidImage, target, 32, 32, ox, oy, 0, 0, this,
                                   soundBank ? soundBank->splatSound : NULL);
    } else {
        return;
    }
    object->SetMagentaKey();
    AddObject(object);
}

void CLevel::Load(std::istream& in) {
    std::string header[3];
    for (std::string& line : header)
        ReadField(in, line, '\n');
    const s16 headerColumns = StringToShort(header[0]);
    const s16 headerRows = StringToShort(header[1]);
    s16 count = StringToShort(header[2]);
    columns = (headerColumns >= 1 && headerColumns < kMaxColumns) ? headerColumns : kMaxColumns;
    rows = (headerRows >= 1 && headerRows < kMaxRows) ? headerRows : kMaxRows;
    if (count < 0)
        count = 0;

    std::string cell;
    tiles.reserve(columns);
    for (s16 i = 0; i < columns; ++i) {
        tiles.push_back(std::vector<CTile*>());
        std::vector<CTile*>& column = tiles.back();
        column.reserve(rows);
        for (s16 j = 0; j < rows; ++j) {
            cell.clear();
            ReadField(in, cell, '.');
            if (cell == " ") {
                column.push_back(NULL);
                continue;
            }
            // strtol stops at the "{", so the whole text reads as the part before it.
            const size_t brace = cell.find('{');
            const s16 number = StringToShort(cell.c_str());
            const s16 type = brace == std::string::npos ? number : StringToShort(cell.c_str() + brace + 1);
            CTile* tile = new CTile(image, target, cellSize, cellSize, (s16)(i * cellSize), (s16)(j * cellSize),
                                    number, type);
            column.push_back(tile);
            tile->SetMagentaKey();
        }
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }

    std::string typeText, xText, yText;
    for (s16 k = 0; k < count; ++k) {
        typeText = " ";
        xText = "0";
        yText = "0";
        ReadField(in, typeText, '.');
        ReadField(in, xText, '.');
        ReadField(in, yText, '.');
        MakeObject(StringToShort(typeText), StringToShort(xText), StringToShort(yText));
    }
    RecalculatePixelSize();
}

void CLevel::CreateEmpty(s16 newColumns, s16 newRows) {
    columns = newColumns;
    rows = newRows;
    for (s16 i = 0; i < newColumns; ++i) {
        tiles.push_back(std::vector<CTile*>(newRows > 0 ? newRows - 1 : 0, (CTile*)NULL));
        if (newRows <= 0)
            continue;
        CTile* floor = new CTile(image, target, cellSize, cellSize, (s16)(i * cellSize),
                                 (s16)((newRows - 1) * cellSize), 8, 1);
        floor->SetMagentaKey();
        tiles.back().push_back(floor);
    }
    RecalculatePixelSize();
}
