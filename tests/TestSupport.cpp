/*
 * Test helpers around one SDL set-up, made once by TestScreen, which every other helper calls
 * first so that they work in any order. The key helpers write straight into SDL's live key array.
 * TempWorkDir moves the process into a new folder under /tmp and removes that folder when it is
 * destroyed. SceneFixture points a scene manager record at its own banks and input inside such a
 * folder, and deletes the scenes a test leaves in the manager's slots.
 */
#include "tests/TestSupport.h"
#include "tests/StandInSheets.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

SDL_Surface* TestScreen() {
    // The screen is made on the first call only and then kept for the whole process.
    static SDL_Surface* screen = NULL;
    if (!screen) {
        // An overwrite flag of 0 keeps any driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
        screen = SDL_SetVideoMode(320, 240, 16, 0);
        TTF_Init();
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
    }
    return screen;
}

// Uses the screen's masks at 16 bits, so PixelAt can read the result as 16-bit words.
SDL_Surface* MakeSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* screen = TestScreen();
    SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_FillRect(s, NULL, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// Rows start at y * pitch bytes, because pitch can be wider than w * 2. There is no bounds check,
// so x and y must lie inside a 16-bit surface.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint16 v = ((Uint16*)((Uint8*)s->pixels + y * s->pitch))[x];
    SDL_UnlockSurface(s);
    return v;
}

Uint32 Rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
    return SDL_MapRGB(s->format, r, g, b);
}

void FillRect(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // SDL_Rect has 16-bit fields, so the int arguments are narrowed here.
    SDL_Rect rect = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

void FillPlayImages(CImageBank& images) {
    FillStandInPlaySheets(images, TestScreen()->format);
}

void SetKey(SDLKey key, bool down) {
    TestScreen();
    Uint8* keys = SDL_GetKeyState(NULL);
    keys[key] = down ? 1 : 0;
    SDL_Event event;
    event.type = SDL_USEREVENT;
    event.user.code = 0;
    event.user.data1 = event.user.data2 = NULL;
    SDL_PushEvent(&event);
}

// Clears every entry of the live key array, then drains the event queue so that no event pushed by
// SetKey is left for the next test.
void ReleaseAllKeys() {
    TestScreen();
    int count = 0;
    Uint8* keys = SDL_GetKeyState(&count);
    for (int i = 0; i < count; ++i)
        keys[i] = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

TempWorkDir::TempWorkDir() {
    char buffer[4096];
    // If getcwd fails, the destructor goes back to "." instead.
    previous = getcwd(buffer, sizeof buffer) ? buffer : ".";
    char pattern[] = "/tmp/velmarto-test-XXXXXX";
    // mkdtemp fills in the X's of pattern in place, and the result is copied into path before the
    // array goes out of scope.
    path = mkdtemp(pattern);
    if (chdir(path.c_str()) != 0)
        ADD_FAILURE() << "cannot enter " << path;
}

TempWorkDir::~TempWorkDir() {
    // A failed return to the previous folder is ignored, and the removal below still runs.
    if (chdir(previous.c_str()) != 0) {
    }
    // Some tests take away write access; give it back to every folder (not through links) so all goes.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    // An error ends the walk instead of throwing. symlink_status does not follow links, so only
    // real folders get their owner bits back.
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::directory)
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path, error);
}

void TempWorkDir::InstallGameFiles() {
    std::error_code error;
    // Copies the run/Game tree under the source folder into the temporary folder as Game. Any
    // error is reported as a test failure, not thrown.
    std::filesystem::copy(std::string(VELMARTO_SOURCE_DIR) + "/run/Game", path + "/Game",
                          std::filesystem::copy_options::recursive, error);
    if (error)
        ADD_FAILURE() << "could not copy the game files: " << error.message();
}

void TempWorkDir::Write(const std::string& name, const std::string& content) {
    // Binary mode keeps the content bytes unchanged. The file closes when out leaves scope.
    std::ofstream out((path + "/" + name).c_str(), std::ios::binary);
    out << content;
}

std::string TempWorkDir::Read(const std::string& name) const {
    std::ifstream in((path + "/" + name).c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keys are released first, so a key still held from an earlier test cannot reach this one. The
// manager then points at this fixture's own members.
void SceneFixture::SetUp() {
    ReleaseAllKeys();
    dir.InstallGameFiles();
    manager.screen = TestScreen();
    manager.input = &input;
    manager.imageBank = &images;
    manager.soundBank = &sounds;
}

// Deletes the four scene slots before freeing the banks. Deleting an empty slot does nothing.
void SceneFixture::TearDown() {
    delete manager.loadScene;
    delete manager.menuScene;
    delete manager.gameScene;
    delete manager.editorScene;
    images.FreeAll();
    sounds.FreeAll();
    ReleaseAllKeys();
}

// Empties both banks so that the loading scene fills them from nothing. It then runs exactly one
// Update of that scene, and the scene object is destroyed when this method returns.
void SceneFixture::Load(LoadMode mode, u16 level) {
    images.FreeAll();
    sounds.FreeAll();
    CLoadScene load(manager.screen, &images, &sounds, &input, &manager, mode, 0, level);
    EXPECT_TRUE(load.Update());
}
