// Both music files loop forever, the menu's and the one of play. Where a file's end runs into its start,
// the song must run on as it does over any of its own bar lines: no sample step out of line with the
// samples around it (a click), and no drop or burst in level on either side of the join.
#define OV_EXCLUDE_STATIC_CALLBACKS  // only ov_fopen is used; the header's static helpers would go unused
#include <vorbis/vorbisfile.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Decoded stereo samples, indexed around the end as the mixer plays them when looping.
struct Loop {
    std::vector<float> samples[2];
    long Frames() const { return static_cast<long>(samples[0].size()); }
    float At(int channel, long frame) const {
        const long n = Frames();
        return samples[channel][static_cast<size_t>(((frame % n) + n) % n)];
    }
};

bool Decode(const std::string& path, Loop& loop) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return false;
    bool ok = ov_info(&file, -1)->channels == 2;
    for (;;) {
        float** pcm;
        int section;
        const long got = ok ? ov_read_float(&file, &pcm, 4096, &section) : 0;
        if (got <= 0) {
            ok = ok && got == 0;
            break;
        }
        for (int c = 0; c < 2; ++c)
            loop.samples[c].insert(loop.samples[c].end(), pcm[c], pcm[c] + got);
    }
    ov_clear(&file);
    return ok && loop.Frames() > 0;
}

// How the song runs over the point just before frame p.
struct Crossing {
    double step;    // the larger channel's sample step there, in RMS steps of the 256 frames on either side
    double tailDb;  // level of the 64 frames before p, dB of full scale
    double headDb;  // level of the 64 frames from p on
};

double LevelDb(const Loop& loop, long from, long count) {
    double sum = 0;
    for (long i = from; i < from + count; ++i)
        for (int c = 0; c < 2; ++c)
            sum += loop.At(c, i) * loop.At(c, i);
    return 10 * std::log10(sum / (2.0 * count) + 1e-18);
}

Crossing Measure(const Loop& loop, long p) {
    const long around = 256, edge = 64;
    Crossing x = {0, LevelDb(loop, p - edge, edge), LevelDb(loop, p, edge)};
    for (int c = 0; c < 2; ++c) {
        double sum = 0;
        for (long i = p - around; i <= p + around; ++i)
            if (i != p) {
                const double d = loop.At(c, i) - loop.At(c, i - 1);
                sum += d * d;
            }
        const double typical = std::sqrt(sum / (2 * around));
        x.step = std::max(x.step, std::fabs(loop.At(c, p) - loop.At(c, p - 1)) / (typical + 1e-9));
    }
    return x;
}

// Empty when the join (frame 0) is in line with the song's other bar lines, otherwise what is not, with
// the figures. A song of `bars` bars has its bar lines at multiples of a `bars`-th of its length.
std::string CheckJoin(const Loop& loop, int bars) {
    const double stepMargin = 1.25, levelMarginDb = 4;
    const Crossing join = Measure(loop, 0);
    double maxStep = 0, tailLow = 1e9, tailHigh = -1e9, headLow = 1e9, headHigh = -1e9;
    for (int b = 1; b < bars; ++b) {
        const Crossing x = Measure(loop, std::lround(static_cast<double>(b) * loop.Frames() / bars));
        maxStep = std::max(maxStep, x.step);
        tailLow = std::min(tailLow, x.tailDb);
        tailHigh = std::max(tailHigh, x.tailDb);
        headLow = std::min(headLow, x.headDb);
        headHigh = std::max(headHigh, x.headDb);
    }
    std::ostringstream out;
    if (join.step > maxStep * stepMargin)
        out << "step " << join.step << " (bar lines at most " << maxStep << "); ";
    if (join.tailDb < tailLow - levelMarginDb || join.tailDb > tailHigh + levelMarginDb)
        out << "level before " << join.tailDb << " dB (bar lines " << tailLow << " to " << tailHigh << "); ";
    if (join.headDb < headLow - levelMarginDb || join.headDb > headHigh + levelMarginDb)
        out << "level after " << join.headDb << " dB (bar lines " << headLow << " to " << headHigh << "); ";
    return out.str();
}

struct Song {
    const char* file;
    int bars;  // as tools/make_sounds.py writes the song
} const kSongs[] = {{"The_Interstellar_Medium.ogg", 16}, {"Stage_Clear.ogg", 20}};

std::string MusicPath(const char* file) { return std::string(VELMARTO_SOURCE_DIR) + "/run/Game/Music/" + file; }
}  // namespace

TEST(MusicTest, EachLoopJoinsLikeItsOwnBarLines) {
    for (const Song& song : kSongs) {
        Loop loop;
        ASSERT_TRUE(Decode(MusicPath(song.file), loop)) << song.file;
        EXPECT_EQ("", CheckJoin(loop, song.bars)) << song.file;
    }
}

// The check hears the seams a loop can get: the end cut off and spliced to other music, a short dropout,
// or the ends faded the way one-shot effects are.
TEST(MusicTest, JoinCheckFindsPlantedSeams) {
    const long rate = 22050;
    const struct Seam {
        const char* name;
        std::function<void(std::vector<float>&)> plant;
    } seams[] = {
        {"last 3 ms replaced by music from a second earlier",
         [](std::vector<float>& s) {
             const long k = 3 * rate / 1000;
             std::copy(s.end() - k - rate, s.end() - rate, s.end() - k);
         }},
        {"last 5 ms silent", [](std::vector<float>& s) { std::fill(s.end() - 5 * rate / 1000, s.end(), 0.0f); }},
        {"10 ms fades at both ends",
         [](std::vector<float>& s) {
             const long k = 10 * rate / 1000, n = static_cast<long>(s.size());
             for (long i = 0; i < k; ++i) {
                 s[i] *= static_cast<float>(i) / k;
                 s[n - 1 - i] *= static_cast<float>(i) / k;
             }
         }},
    };
    for (const Song& song : kSongs) {
        Loop clean;
        ASSERT_TRUE(Decode(MusicPath(song.file), clean)) << song.file;
        for (const Seam& seam : seams) {
            Loop loop = clean;
            for (std::vector<float>& channel : loop.samples)
                seam.plant(channel);
            EXPECT_NE("", CheckJoin(loop, song.bars)) << song.file << ": " << seam.name;
        }
    }
}
