/*
 * Checks how the editor writes a level slot: the exact bytes at every zoom, refusal without a
 * start object, the error message and the intact old file when a write fails, replacing a symbolic
 * link, the file's mode, that a saved level opens in play, and that the file is flushed before the
 * rename and the folder after it. Entries lists a folder sorted, so a leftover temporary file
 * breaks the comparisons. SaveInChild forks so that privilege drops and file size limits stay in
 * the child. RecordingSync is handed to SaveLevelFile to record each flush and fail a chosen one.
 */
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "gameplay/GameScene.h"
#include "gameplay/GoalObject.h"
#include "tests/test_editor_fixture.h"

namespace {

// Names are sorted so they compare against fixed lists; a folder that cannot be opened yields an
// empty list.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a symbolic link at the path counts as not regular.
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A start object in cell (1, 0) of the 10 x 10 fallback level, placed through the object palette.
void PlaceStart(EditorRig& rig) {
    rig.Idle(5);
    // Entering object mode resets the selection to item 1, so the B press below places a start.
    rig.Step({kKeyA});
    rig.Step({SDLK_RIGHT});
    rig.Step({kKeyB});
    ASSERT_EQ(1, rig.gui()->startExists);
    // Back to tile mode with a release step, so callers begin from a quiet state.
    rig.Step({kKeyA});
    rig.Step();
}

// Slot text used as the input of several saves and as the slot's expected content after the
// rename.
const char kWorkedExample[] = "2\n2\n1\n .8{1.\n . .\n1.32.0.\n";

}  // namespace

TEST(EditorSave, WritesTheExactBytesAtEveryZoom) {
    EditorRig rig(kWorkedExample);
    rig.Idle(1);
    // Saving assigns collision types first: the tile's left side is the grid's edge, its right an empty
    // cell, so it becomes type 9.
    const std::string expected = "2\n2\n1\n .8{9.\n . .\n1.32.0.\n";
    // Cycling through zooms 1, 2, 3 and back to 1: each save must write the same bytes and leave
    // the start back at x = cellSize, the cell size of the current zoom.
    for (u8 zoom : {1, 2, 3, 1}) {
        SCOPED_TRACE(testing::Message() << "zoom " << (int)zoom);
        while (rig.gui()->zoom != zoom) {
            // Press and release each round so every zoom key press is fresh.
            rig.Step({kKeyR});
            rig.Step();
        }
        rig.Step({kKeySelect});
        EXPECT_EQ(std::string(kMessageSaved), rig.Message());
        EXPECT_EQ(expected, rig.dir.Read("3"));
        const s16 cell = rig.level()->cellSize;
        ASSERT_EQ(1u, rig.level()->objects.size());
        EXPECT_EQ(cell, rig.level()->objects[0]->x) << "the marker is back in its cell";
        EXPECT_EQ(0, rig.level()->objects[0]->y);
        rig.Step();
    }
    // Besides the slot, only the Game entry installed by the rig may remain.
    EXPECT_EQ((std::vector<std::string>{"3", "Game"}), Entries(rig.dir.path)) << "no temporary file is left";
}

TEST(EditorSave, AnEditedFallbackLevelIsSavedWithItsFloor) {
    EditorRig rig;
    PlaceStart(rig);
    rig.Step({kKeyL});
    ASSERT_EQ(1, rig.gui()->paletteOpen);
    rig.Step({kKeySelect});
    EXPECT_EQ(std::string(kMessageSaved), rig.Message()) << "saving works with the palette open";
    std::string expected = "10\n10\n1\n";
    for (int c = 0; c < 10; ++c)
        expected += " . . . . . . . . .8{2.\n";
    expected += "1.32.0.\n";
    EXPECT_EQ(expected, rig.dir.Read("3"));
}

TEST(EditorSave, RefusedWithoutAStartObject) {
    // The level holds only a goal object, so no start exists.
    EditorRig rig(LevelText(1, 1, {"8{1."}, {"2.0.0."}).c_str());
    const std::string before = rig.dir.Read("3");
    rig.Idle(1);
    ASSERT_EQ(0, rig.gui()->startExists);
    rig.Step({kKeySelect});
    EXPECT_EQ(std::string(kMessageNoStart), rig.Message());
    // A refused save's message runs on the same 100-update timer as other timed messages.
    EXPECT_EQ(100, rig.gui()->messageTimer);
    EXPECT_EQ(before, rig.dir.Read("3"));

    EditorRig empty;
    empty.Idle(1);
    empty.Step({kKeySelect});
    EXPECT_EQ(std::string(kMessageNoStart), empty.Message());
    // With no start, no slot file is created at all.
    EXPECT_EQ((std::vector<std::string>{"Game"}), Entries(empty.dir.path));
}

TEST(EditorSave, AFailedSaveShowsTheErrorAndKeepsWhatWasThere) {
    {
        SCOPED_TRACE("the slot is a folder");
        EditorRig rig;
        PlaceStart(rig);
        // With a folder at the slot's path, the save must fail without touching the folder's
        // contents or leaving a temporary file beside it.
        ASSERT_EQ(0, mkdir((rig.dir.path + "/3").c_str(), 0755));
        rig.dir.Write("3/keep", "kept");
        rig.Step({kKeySelect});
        EXPECT_EQ(std::string(kMessageSaveFailed), rig.Message());
        EXPECT_EQ(100, rig.gui()->messageTimer);
        EXPECT_EQ("kept", rig.dir.Read("3/keep"));
        EXPECT_EQ((std::vector<std::string>{"3", "Game"}), Entries(rig.dir.path));
    }
    {
        SCOPED_TRACE("the slot's folder does not exist");
        EditorRig rig;
        PlaceStart(rig);
        // A name inside a folder that does not exist must fail and create nothing.
        rig.gui()->levelFileName = "missing/3";
        rig.Step({kKeySelect});
        EXPECT_EQ(std::string(kMessageSaveFailed), rig.Message());
        EXPECT_EQ((std::vector<std::string>{"Game"}), Entries(rig.dir.path));
    }
}

// Runs one save step in a forked child prepared by `setUp` (which returns false when it cannot run
// here) and answers the child's verdict: 0 the error was shown, 1 it was not, 2 skipped.
template <class SetUp>
int SaveInChild(EditorRig& rig, SetUp setUp) {
    const pid_t child = fork();
    // 3 reports that fork itself failed, a value no child verdict uses.
    if (child < 0)
        return 3;
    if (child == 0) {
        // _exit skips the test framework's and the rig's cleanup in the child; the child's copy of
        // the rig is separate from the parent's.
        if (!setUp())
            _exit(2);
        rig.Step({kKeySelect});
        _exit(rig.Message() == kMessageSaveFailed ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal or not reaped also yields 3.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 3;
    return WEXITSTATUS(status);
}

// Root writes into any folder, so the read-only case runs in a child that has given up root. The old
// file itself stays writable: only the folder refuses.
TEST(EditorSave, AReadOnlyFolderKeepsTheOldFileByteForByte) {
    EditorRig rig;
    PlaceStart(rig);
    const std::string folder = rig.dir.path + "/ro";
    const std::string slot = folder + "/3";
    const std::string old = "2\n2\n1\n .8{9.\n . .\n1.32.0.\n";
    // The unprivileged child has to reach the folder through the rig's working folder.
    ASSERT_EQ(0, chmod(rig.dir.path.c_str(), 0755));
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    rig.dir.Write("ro/3", old);
    ASSERT_EQ(0, chmod(slot.c_str(), 0666));
    // The folder is made read-only only after the old file is written into it.
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    rig.gui()->levelFileName = slot.c_str();
    // Group first, then user, because once the user is given up the group can no longer be
    // changed.
    const int verdict = SaveInChild(rig, [] { return setgid(65534) == 0 && setuid(65534) == 0; });
    if (verdict == 2)
        GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(0, verdict) << "the child saw no error message";
    EXPECT_EQ(old, rig.dir.Read("ro/3"));
    // No temporary file may be left in the read-only folder.
    EXPECT_EQ((std::vector<std::string>{"3"}), Entries(folder));
}

// A write that fails half-way (here: the file size limit, as on a full disk) must not cost the old file.
TEST(EditorSave, AWriteFailureKeepsTheOldFileAndLeavesNoTemporary) {
    EditorRig rig;
    PlaceStart(rig);
    const std::string old = "2\n2\n1\n .8{9.\n . .\n1.32.0.\n";
    rig.dir.Write("3", old);
    const int verdict = SaveInChild(rig, [] {
        // Ignoring SIGXFSZ makes writes past the 64-byte limit fail with an error instead of
        // killing the child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 64;
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    // Setting the limit must succeed here; a skipped child would prove nothing.
    ASSERT_NE(2, verdict);
    EXPECT_EQ(0, verdict) << "the child saw no error message";
    EXPECT_EQ(old, rig.dir.Read("3"));
    EXPECT_EQ((std::vector<std::string>{"3", "Game"}), Entries(rig.dir.path));
}

TEST(EditorSave, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
    EditorRig rig;
    PlaceStart(rig);
    rig.dir.Write("elsewhere", "precious");
    ASSERT_EQ(0, symlink("elsewhere", (rig.dir.path + "/3").c_str()));
    rig.Step({kKeySelect});
    EXPECT_EQ(std::string(kMessageSaved), rig.Message());
    // The link itself is replaced by a regular file while its target keeps its content; the new
    // slot starts with the fallback level's 10 x 10 header.
    EXPECT_TRUE(IsRegularFile(rig.dir.path + "/3"));
    EXPECT_EQ("precious", rig.dir.Read("elsewhere"));
    EXPECT_EQ(0u, rig.dir.Read("3").find("10\n10\n1\n"));
}

TEST(EditorSave, ASavedLevelKeepsTheSlotsModeOrGetsTheUsualOne) {
    EditorRig rig;
    PlaceStart(rig);
    // umask 022 makes the new file's mode predictable: 0666 without 022 gives 0644.
    const mode_t mask = umask(022);
    rig.Step({kKeySelect});
    ASSERT_EQ(std::string(kMessageSaved), rig.Message());
    struct stat info;
    ASSERT_EQ(0, stat((rig.dir.path + "/3").c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 07777);  // a new slot, not a private temporary file
    // A second save must keep the mode the slot already had.
    ASSERT_EQ(0, chmod((rig.dir.path + "/3").c_str(), 0640));
    rig.Step();
    rig.Step({kKeySelect});
    ASSERT_EQ(0, stat((rig.dir.path + "/3").c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777);
    umask(mask);
}

TEST(EditorSave, ASavedLevelOpensInPlay) {
    EditorRig rig;
    PlaceStart(rig);
    // A goal in cell (3, 8), on the floor.
    rig.Step({kKeyA});
    // Item 2 sits at palette column 1, row 0 in the seven-wide layout.
    rig.gui()->selectedItem = 2;
    rig.cursor()->paletteColumn = 1;
    rig.Aim(3, 8);
    rig.Step({kKeyB});
    rig.Step();
    rig.Step({kKeySelect});
    ASSERT_EQ(std::string(kMessageSaved), rig.Message());

    CImageBank playImages;
    FillPlayImages(playImages);
    // Loads slot 3 from the working folder with the play pictures, as the game would.
    CGameScene play(rig.screen, &playImages, &rig.sounds, &rig.input, &rig.manager, 3);
    CLevel* level = play.level;
    EXPECT_EQ(10, level->columns);
    EXPECT_EQ(10, level->rows);
    ASSERT_TRUE(level->startPosition != NULL);
    EXPECT_EQ(32, level->startPosition->x);
    EXPECT_EQ(0, level->startPosition->y);
    ASSERT_EQ(1u, level->objects.size());
    EXPECT_TRUE(dynamic_cast<CGoalObject*>(level->objects[0]) != NULL);
    // Cell (3, 8) at 32 pixels per cell gives x 96, y 256; the start in cell (1, 0) gives x 32, y
    // 0.
    EXPECT_EQ(96, level->objects[0]->x);
    EXPECT_EQ(256, level->objects[0]->y);
    for (s16 c = 0; c < 10; ++c) {
        ASSERT_TRUE(level->GetTile(c, 9) != NULL);
        EXPECT_EQ(8, level->GetTile(c, 9)->tileNumber);
        EXPECT_EQ(2, level->GetTile(c, 9)->collisionType);
    }
}

namespace {
// What each flush of a save saw: a folder or the file, and what the slot held at that moment.
struct Flush {
    bool folder;
    std::string slot;
};
// File-scope state because RecordingSync is passed as a plain function and cannot capture.
std::vector<Flush> flushes;
size_t failingFlush = 0;  // the flush, counted from 1, that fails as a failing disk does; 0 none

// Records whether the flushed descriptor is a folder and what slot "3", the name the test saves
// to, holds at that moment, then fails the chosen flush with EIO or performs the real fsync.
int RecordingSync(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0)
        return -1;
    std::ifstream slot("3", std::ios::binary);
    flushes.push_back({S_ISDIR(info.st_mode), std::string(std::istreambuf_iterator<char>(slot), {})});
    if (flushes.size() == failingFlush) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}
}  // namespace

TEST(EditorSave, TheLevelReachesTheDiskBeforeItReplacesTheSlot) {
    struct Case {
        const char* name;
        size_t failingFlush;
        bool saved;
        const char* slotAfter;
    } cases[] = {
        {"both flushes work", 0, true, kWorkedExample},
        {"the file's flush fails", 1, false, "old level"},
        // The rename has replaced the old file by then: the level stands, but it is not known to last.
        {"the folder's flush fails", 2, false, kWorkedExample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorRig rig(kWorkedExample);
        rig.dir.Write("3", "old level");
        flushes.clear();
        failingFlush = c.failingFlush;
        // SaveLevelFile is called directly so the flush hook can be injected.
        EXPECT_EQ(c.saved, SaveLevelFile(rig.level(), "3", RecordingSync));
        // A failing first flush ends the save before the rename, so the folder is never flushed.
        ASSERT_EQ(c.failingFlush == 1 ? 1u : 2u, flushes.size());
        EXPECT_FALSE(flushes[0].folder);
        // The slot still holding the old text at the first flush shows the file was flushed before
        // it replaced the slot.
        EXPECT_EQ("old level", flushes[0].slot) << "the file is flushed before the rename";
        if (flushes.size() > 1) {
            EXPECT_TRUE(flushes[1].folder);
            EXPECT_EQ(kWorkedExample, flushes[1].slot) << "the folder is flushed after it";
        }
        EXPECT_EQ(c.slotAfter, rig.dir.Read("3"));
        EXPECT_EQ((std::vector<std::string>{"3", "Game"}), Entries(rig.dir.path)) << "no temporary file is left";
    }
}
