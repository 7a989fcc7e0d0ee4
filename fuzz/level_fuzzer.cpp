// Feeds arbitrary bytes to the level reader in play and editor mode, then saves the level and reads the
// saved text back: nothing may crash, hang or leak, and a second save must give the same text. The
// editor's reading ends in a read error instead of the end of the file, as on a failing disk.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include "core/Banks.h"
#include "level/Level.h"
#include "tests/StandInSheets.h"

namespace {
struct World {
    SDL_Surface* screen;
    CImageBank images;
    CSoundBank* sounds;
    World() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        screen = SDL_SetVideoMode(320, 240, 16, 0);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
        sounds = new CSoundBank();
        FillStandInPlaySheets(images, screen->format);
    }
};

// Hands out the bytes, then fails the next read the way a file stream does on an I/O error.
class FailingAtEnd : public std::streambuf {
public:
    explicit FailingAtEnd(const std::string& text) : text(text) {
        setg(&this->text[0], &this->text[0], &this->text[0] + this->text.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("error reading the file"); }

private:
    std::string text;
};

std::string SaveOf(CLevel& level) {
    std::ostringstream out;
    level.Save(out);
    return out.str();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (u8 editorMode = 0; editorMode < 2; ++editorMode) {
        CLevel level(&world->images, world->sounds, world->screen, 150, 100, editorMode);
        std::istringstream plain(text);
        FailingAtEnd failing(text);
        std::istream onFailingDisk(&failing);
        level.Load(editorMode ? onFailingDisk : plain);
        if (level.columns < 1 || level.columns > kMaxColumns || level.rows < 1 || level.rows > kMaxRows)
            abort();
        level.UpdateObjects(1);
        level.Follow(160, 120, 2, 1);
        level.Draw();
        if (editorMode)
            level.AssignCollisionTypes();
        const std::string saved = SaveOf(level);
        CLevel again(&world->images, world->sounds, world->screen, 150, 100, editorMode);
        std::istringstream savedIn(saved);
        again.Load(savedIn);
        // In the editor every object is kept, so the saved text must read back to itself.
        if (editorMode && SaveOf(again) != saved)
            abort();
    }
    return 0;
}
