#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include "core/Banks.h"
#include "core/Text.h"
#include "gameplay/GoalObject.h"
#include "gameplay/SquidMonster.h"
#include "level/Level.h"

namespace {
// The white space that StringToShort skips.
bool IsBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// More significant digits than this saturate StringToShort whatever follows them.
const size_t kMaxDigits = 11;

// Keeps a field's text short while it is read: only what decides how the field reads, so that memory
// stays bounded however long a field in the file is. Of the text before the first "{" and of the text
// after it, each kept part holds at most two characters of leading white space (enough to tell a lone
// space, an empty cell, from more), the sign, the digit run without its leading zeros and cut where the
// conversion saturates anyway, and the one character that ends the number.
class ShortField {
public:
    explicit ShortField(std::string& text) : text(text), part(BLANKS), afterBrace(false), blanks(0), digits(0) {}

    void Add(char c) {
        if (c >= '0' && c <= '9') {
            if (part != DONE)
                AddDigit(c);
            return;
        }
        if (part == BLANKS) {
            if (IsBlank(c)) {
                if (blanks < 2) {
                    text.push_back(c);
                    ++blanks;
                }
                return;
            }
            if (c == '+' || c == '-') {
                text.push_back(c);
                part = SIGN;
                return;
            }
        }
        const bool brace = c == '{' && !afterBrace;
        if (part != DONE || brace)
            text.push_back(c);  // the character that ends the number, or the brace
        if (brace) {
            afterBrace = true;
            part = BLANKS;
            blanks = 0;
        } else {
            part = DONE;
        }
    }

private:
    void AddDigit(char c) {
        if (part != DIGITS) {
            part = DIGITS;
            digits = 0;
        }
        if (digits == 1 && text.back() == '0') {
            text.back() = c;
        } else if (digits < kMaxDigits) {
            text.push_back(c);
            ++digits;
        }
    }

    std::string& text;
    enum { BLANKS, SIGN, DIGITS, DONE } part;
    bool afterBrace;
    size_t blanks;
    size_t digits;
};

// Like std::getline(in, text, delimiter), but the text is emptied first only when the stream can be
// read (a failed stream leaves it as it was), and it keeps only the short form above. A read error
// ends the field and the stream as the end of the file would: a level file on a failing disk reads as
// far as it can be read.
void ReadField(std::istream& in, std::string& text, char delimiter) {
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    text.clear();
    ShortField field(text);
    bool extracted = false;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        int c;
        try {
            c = buffer->sbumpc();  // a file stream throws on a read error
        } catch (...) {
            in.setstate(std::ios::badbit);
            c = std::char_traits<char>::eof();
        }
        if (c == std::char_traits<char>::eof())
            break;
        extracted = true;
        if ((char)c == delimiter)
            return;
        field.Add((char)c);
    }
    in.setstate(extracted ? std::ios::eofbit : (std::ios::eofbit | std::ios::failbit));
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

namespace {
// Flushes a file or folder to the disk. A file system that cannot flush one (EINVAL) has nothing to
// flush, and that is not a failure.
bool Synced(int (*sync)(int fd), int fd) {
    return sync(fd) == 0 || errno == EINVAL;
}

// After the rename the folder holds the new name; flushing it makes the rename survive a power cut.
// A folder that cannot be opened for reading cannot be flushed: the save stands as the rename left it.
bool SyncFolder(int (*sync)(int fd), const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = Synced(sync, fd);
    close(fd);
    return ok;
}
}

bool SaveLevelFile(CLevel* level, const char* path) {
    return SaveLevelFile(level, path, fsync);
}

bool SaveLevelFile(CLevel* level, const char* path, int (*sync)(int fd)) {
    std::string folder = ".";
    std::string name = path;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        folder = name.substr(0, slash);
        name = name.substr(slash + 1);
    }
    std::string temporary = folder + "/." + name + ".saving-XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private; a saved level gets the mode the slot had, or the usual one.
    struct stat old;
    mode_t mode;
    if (stat(path, &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    temporary = pattern.data();
    bool ok;
    {
        std::ofstream out(temporary.c_str(), std::ios::out | std::ios::trunc);
        ok = out.is_open();
        if (ok) {
            level->Save(out);
            out.close();
            ok = !out.fail() && !out.bad();
        }
    }
    // The level must be on the disk before its name replaces the old file's.
    if (ok)
        ok = Synced(sync, fd);
    close(fd);
    if (ok)
        ok = rename(temporary.c_str(), path) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(sync, folder);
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
