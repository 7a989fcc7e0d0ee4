/*
 * Checks the editor scene as it opens, leaves and draws: the fallback level for a slot without a
 * file, loading a slot's own file with its objects, leaving for the menu without saving, the
 * volume keys, and the order in which the top bar, cursor and palette are drawn.
 */
#include <string>
#include "tests/test_editor_fixture.h"

// Without a slot file the editor builds a 10 x 10 level whose only tiles fill row 9, with no start
// and no player.
TEST(EditorScene, OpensTheFallbackLevelWhenTheSlotHasNoFile) {
    EditorRig rig;
    CLevel* level = rig.level();
    EXPECT_EQ(1, level->editorMode);
    EXPECT_EQ(10, level->columns);
    EXPECT_EQ(10, level->rows);
    for (s16 c = 0; c < 10; ++c)
        for (s16 r = 0; r < 10; ++r)
            EXPECT_EQ(r == 9, level->GetTile(c, r) != NULL) << c << "," << r;
    EXPECT_EQ(0, rig.gui()->startExists);
    EXPECT_EQ(std::string("3"), rig.scene->levelFileName);
    EXPECT_EQ(NULL, rig.scene->player);
    // The grid overlay shows its 32-pixel frame.
    EXPECT_EQ(320, level->nearBackdrop->frameWidth);
    EXPECT_EQ(240, level->nearBackdrop->frameHeight);
    EXPECT_EQ(0, level->nearBackdrop->frameColumn);
    EXPECT_EQ(0, rig.cursor()->x);
    EXPECT_EQ(32, rig.cursor()->frameWidth);
    EXPECT_EQ(1, rig.cursor()->colorKeyEnabled);
    EXPECT_EQ(0, rig.gui()->x);
    EXPECT_EQ(208, rig.gui()->y);
    EXPECT_EQ(1, rig.gui()->palette->hidden);
    EXPECT_EQ(1, rig.gui()->zoom);
    EXPECT_EQ(1, rig.gui()->editMode);
    EXPECT_EQ(1, rig.gui()->selectedItem);
    EXPECT_EQ(std::string(""), rig.Message());
}

TEST(EditorScene, OpensTheSlotsFileWithItsStartObject) {
    // Slot 7 shows that the file name follows the slot number.
    EditorRig rig(LevelText(2, 2, {" .8{1.", " . ."}, {"1.32.0.", "3.32.32."}).c_str(), 7);
    EXPECT_EQ(std::string("7"), rig.scene->levelFileName);
    EXPECT_EQ(2, rig.level()->columns);
    EXPECT_EQ(1, rig.gui()->startExists);
    ASSERT_EQ(2u, rig.level()->objects.size());
    EXPECT_EQ(OBJECT_START, rig.level()->objects[0]->objectType);
    EXPECT_EQ(2, rig.level()->objects[1]->frameColumn) << "squid marker";
}

TEST(EditorScene, StartLeavesForTheMenuWithoutSaving) {
    for (bool quitToo : {false, true}) {
        SCOPED_TRACE(quitToo ? "with the quit event" : "start alone");
        const std::string text = LevelText(2, 2, {" .8{1.", " . ."}, {"1.32.0."});
        EditorRig rig(text.c_str());
        rig.Idle(1);
        rig.Step({kKeyB});
        ASSERT_TRUE(rig.level()->GetTile(0, 0) != NULL);
        HoldKeys({kKeyStart});
        if (quitToo) {
            SDL_Event quit;
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        // Update answers false only when the quit event came with Start; either way the menu's
        // load scene takes over, the editor's pictures are freed, and the painted tile is never
        // saved.
        EXPECT_EQ(!quitToo, rig.scene->Update());
        ASSERT_TRUE(rig.manager.loadScene != NULL);
        EXPECT_EQ(rig.manager.loadScene, rig.manager.currentScene);
        EXPECT_EQ(LOAD_MENU, rig.manager.loadScene->mode);
        EXPECT_EQ(NULL, rig.images.tileImage) << "the editor's pictures are freed";
        EXPECT_EQ(text, rig.dir.Read("3"));
    }
}

TEST(EditorScene, VolumeButtonsStepTheVolume) {
    EditorRig rig;
    const s32 start = rig.sounds.volume;
    // SDLK_c raises and SDLK_v lowers: both held leave the volume unchanged, and two steps of
    // SDLK_v take it from start + 1 to start - 1.
    rig.Step({SDLK_c});
    EXPECT_EQ(start + 1, rig.sounds.volume);
    rig.Step({SDLK_c, SDLK_v});
    EXPECT_EQ(start + 1, rig.sounds.volume);
    rig.Step({SDLK_v});
    rig.Step({SDLK_v});
    EXPECT_EQ(start - 1, rig.sounds.volume);
}

// With the palette closed the top bar hides the cursor; with it open the cursor lies over the palette.
TEST(EditorScene, DrawsTheCursorUnderTheTopBarAndOverThePalette) {
    EditorRig rig;
    rig.Idle(1);
    SDL_Surface* screen = rig.screen;
    const Uint32 cursorColour = Rgb(screen, 250, 250, 0);
    const Uint32 panelColour = Rgb(screen, 0, 0, 200);
    const Uint32 tileColour = Rgb(screen, 0, 200, 0);

    SDL_FillRect(screen, NULL, 0);
    rig.scene->Draw();
    EXPECT_EQ(panelColour, PixelAt(screen, 5, 5)) << "top bar over the cursor";
    EXPECT_EQ(cursorColour, PixelAt(screen, 5, 20));
    EXPECT_EQ(panelColour, PixelAt(screen, 10, 230)) << "panel";
    EXPECT_EQ(tileColour, PixelAt(screen, 250, 220)) << "preview";

    // Opening the palette puts it under the cursor, so the cursor's colour now shows over the
    // palette area.
    rig.Step({kKeyL});
    SDL_FillRect(screen, NULL, 0);
    rig.scene->Draw();
    EXPECT_EQ(cursorColour, PixelAt(screen, 200, 131)) << "cursor over the palette";
    EXPECT_EQ(tileColour, PixelAt(screen, 230, 160)) << "palette";
}
