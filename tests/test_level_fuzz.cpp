// Level files come from outside: any bytes must load, save and load again without harm.
#include <random>
#include "tests/test_level_fixture.h"

namespace {
const char* const kSeeds[] = {
    "2\n2\n1\n .8{1.\n . .\n1.32.0.\n",
    "3\n2\n3\n . .\n8{2.8{2.\n2{4.3{5.\n1.0.0.\n2.64.32.\n3.32.0.\n",
    "2\r\n3\r\n2\r\n . .9{10.\r\n4{1.5{9. .\r\n3.32.32.\r\n1.0.0.\r\n",
    "1\n4\n2\n8.8{.{3.  .\n3.65568.-32.\n2.40.70.\n",
};

// Characters that matter to the reader, chosen more often than others.
const char kSpecial[] = {'.', '{', '\n', '\r', ' ', '-', '0', '1', '3', '9', '\0'};

// Mutates the text from position `from` on.
std::string Mutate(std::mt19937& random, std::string text, size_t from) {
    const int edits = 1 + (int)(random() % 6);
    for (int e = 0; e < edits; ++e) {
        const size_t size = text.size();
        if (from > size)
            from = size;
        const size_t at = from + random() % (size - from + 1);
        switch (random() % 8) {
        case 0:  // flip a byte
            if (at < size)
                text[at] = (char)(random() & 0xFF);
            break;
        case 1:  // insert a character the reader cares about
            text.insert(at, 1, kSpecial[random() % sizeof kSpecial]);
            break;
        case 2:  // delete a run
            if (at < size)
                text.erase(at, 1 + random() % 8);
            break;
        case 3:  // duplicate a run
            if (at < size)
                text.insert(at, text.substr(at, 1 + random() % 16));
            break;
        case 4:  // cut the file short
            text.resize(at);
            break;
        case 5: {  // a number that wraps or saturates
            static const char* const numbers[] = {"65544", "99999999999", "-1", "-32768", "32767", "300", "0"};
            text.insert(at, numbers[random() % 7]);
            break;
        }
        case 6:  // a field far longer than the reader keeps
            text.insert(at, std::string(5000 + random() % 3000, (char)"7{ x"[random() % 4]));
            break;
        default:  // replace a byte with a special one
            if (at < size)
                text[at] = kSpecial[random() % sizeof kSpecial];
            break;
        }
    }
    return text;
}
}

TEST(LevelFileFuzz, MutatedFilesLoadSaveAndLoadBack) {
    LevelBanks banks;
    std::mt19937 random(20240611u);
    int files = 0;
    for (int round = 0; round < 3000; ++round) {
        // Most rounds keep the header: a damaged header means a 300 x 100 grid, which is slow to
        // build under the sanitizers and tests nothing new after the first few dozen.
        const std::string seed = kSeeds[round % 4];
        size_t headerEnd = 0;
        for (int line = 0; line < 3; ++line)
            headerEnd = seed.find('\n', headerEnd) + 1;
        const std::string file = Mutate(random, seed, round % 25 == 0 ? 0 : headerEnd);
        ++files;
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The editor reads, writes, reads its own output and writes the same bytes again.
        std::string first;
        {
            CLevel level(&banks.images, &banks.sounds, TestScreen(), 150, 100, 1);
            LoadText(level, file);
            ASSERT_GE(level.columns, 1);
            ASSERT_LE(level.columns, 300);
            ASSERT_GE(level.rows, 1);
            ASSERT_LE(level.rows, 100);
            ASSERT_EQ((size_t)level.columns, level.tiles.size());
            first = SaveText(level);
        }
        {
            CLevel again(&banks.images, &banks.sounds, TestScreen(), 150, 100, 1);
            LoadText(again, first);
            ASSERT_EQ(first, SaveText(again)) << "file: " << testing::PrintToString(file);
        }
        // Play reads it into live objects, and its grid survives a round trip as well.
        {
            CLevel play(&banks.images, &banks.sounds, TestScreen(), 150, 100, 0);
            LoadText(play, file);
            const std::string saved = SaveText(play);
            CLevel back(&banks.images, &banks.sounds, TestScreen(), 150, 100, 0);
            LoadText(back, saved);
            ASSERT_EQ(play.columns, back.columns);
            ASSERT_EQ(play.rows, back.rows);
            // Odd tile numbers pick sheet cells outside the sheet; drawing must clip them.
            for (int update = 0; update < 3; ++update)
                play.Follow(160, 120, 0, 0);
            play.Draw();
        }
    }
    EXPECT_EQ(3000, files);
    Mix_HaltChannel(-1);
}
