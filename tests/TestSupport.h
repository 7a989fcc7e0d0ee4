#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/Scene.h"
#include "core/Types.h"

// One SDL video/audio set-up shared by every test (dummy drivers under CTest).
SDL_Surface* TestScreen();

// A 16-bit surface of the given size filled with one colour.
SDL_Surface* MakeSurface(int w, int h, Uint8 r = 0, Uint8 g = 0, Uint8 b = 0);
Uint32 PixelAt(SDL_Surface* s, int x, int y);
Uint32 Rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b);
void FillRect(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// The stand-in play sheets of tests/StandInSheets.h, in the test screen's format.
void FillPlayImages(CImageBank& images);

// Holds keys in SDL's live key state and pushes an event so the next poll rebuilds the buttons.
void SetKey(SDLKey key, bool down);
void ReleaseAllKeys();

// A fresh temporary folder that becomes the working directory for the test's lifetime.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    std::string path;
    // Copies the game's font and music so scenes find them.
    void InstallGameFiles();
    void Write(const std::string& name, const std::string& content);
    std::string Read(const std::string& name) const;

private:
    std::string previous;
};

// A scene manager record with its banks and input, in a temporary run folder with the game's files;
// the scenes a test leaves in its slots are deleted afterwards.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Fills the banks the way the game does, through a loading scene, which makes the next scene.
    void Load(LoadMode mode, u16 level);

    TempWorkDir dir;
    CInput input{NULL};
    CImageBank images;
    CSoundBank sounds;
    CSceneManager manager = {};
};
