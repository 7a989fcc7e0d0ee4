// A slot file whose reads fail (a bad sector, a network folder that drops) must read as if it ended
// where the error struck: play and the editor go on with what was read.
#include <unistd.h>
#include <stdexcept>
#include <streambuf>
#include "core/LoadScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"
#include "tests/test_level_fixture.h"

namespace {

// Hands out `text` and then fails the next read the way a file stream does on an I/O error.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(const std::string& text) : text(text) {
        char* begin = &this->text[0];
        setg(begin, begin, begin + this->text.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("error reading the file"); }

private:
    std::string text;
};

std::string SavedAfterLoading(LevelBanks& banks, u8 editorMode, std::istream& in) {
    CLevel level(&banks.images, &banks.sounds, TestScreen(), 150, 100, editorMode);
    level.Load(in);
    return SaveText(level);
}

// What `body` printed on either stream; an escaping exception fails the test.
template <class Body>
std::string Printed(Body body) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        body();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "escaped: " << e.what();
    }
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(LevelReadError, ReadsAsTheFileCutWhereTheErrorStruck) {
    const std::string file = "2\n3\n3\n .8{1.{3.\r\n . .5.\n1.32.0.\n2.64.32.\n3.0.64.\n";
    LevelBanks banks;
    for (u8 editorMode = 0; editorMode < 2; ++editorMode)
        for (size_t cut = 0; cut <= file.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "editor " << (int)editorMode << ", cut at " << cut);
            std::istringstream cutFile(file.substr(0, cut));
            FailingBuffer buffer(file.substr(0, cut));
            std::istream failing(&buffer);
            const std::string expected = SavedAfterLoading(banks, editorMode, cutFile);
            ASSERT_EQ(expected, SavedAfterLoading(banks, editorMode, failing));
        }
}

// /proc/self/mem is a regular file whose read at offset 0 fails with EIO: the slot's very first read
// fails, so the level reads as an empty file does.
class LevelReadErrorScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_EQ(0, symlink("/proc/self/mem", (dir.path + "/3").c_str()));
    }
    static void ExpectEmptyFileLevel(CLevel* level) {
        ASSERT_EQ(300, level->columns);
        ASSERT_EQ(100, level->rows);
        for (s16 c : {0, 299})
            for (s16 r : {0, 99}) {
                const CTile* tile = level->GetTile(c, r);
                ASSERT_TRUE(tile != NULL);
                EXPECT_EQ(0, tile->tileNumber);
                EXPECT_EQ(0, tile->collisionType);
            }
        EXPECT_TRUE(level->objects.empty());
        EXPECT_TRUE(level->startPosition == NULL);
    }
};

// Play and the editor alike build their level from what could be read, and run on without a word.
class LevelReadErrorInScene : public LevelReadErrorScene, public testing::WithParamInterface<LoadMode> {};

TEST_P(LevelReadErrorInScene, GoesOnWithWhatWasRead) {
    EXPECT_EQ("", Printed([&] { Load(GetParam(), 3); }));
    CGameScene* scene = GetParam() == LOAD_GAME ? manager.gameScene : manager.editorScene;
    ASSERT_TRUE(scene != NULL);
    ASSERT_EQ((CScene*)scene, manager.currentScene);
    ExpectEmptyFileLevel(scene->level);
    EXPECT_EQ("", Printed([&] {
        for (int step = 0; step < 5; ++step) {
            EXPECT_TRUE(scene->Update());
            scene->Draw();
        }
    }));
    EXPECT_EQ((CScene*)scene, manager.currentScene);
}

INSTANTIATE_TEST_SUITE_P(PlayAndEditor, LevelReadErrorInScene, testing::Values(LOAD_GAME, LOAD_EDITOR),
                         [](const testing::TestParamInfo<LoadMode>& info) {
                             return info.param == LOAD_GAME ? "Play" : "Editor";
                         });
