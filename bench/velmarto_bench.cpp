// Prints what a play or editor step and frame cost, next to the floor that SDL itself needs to put the
// same pixels on the screen, and what reading, writing and collision-typing a level cost per cell.
// Instruction counts come from callgrind: valgrind --tool=callgrind --callgrind-out-file=/tmp/vb.%p
// build/release/velmarto_bench. Run natively, it prints wall times only.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"
#include "gameplay/Player.h"
#include "level/Level.h"

// Every blit of the game goes through here, so a frame's blits can be recorded and replayed.
namespace {
struct Blit {
    SDL_Surface* source;
    SDL_Surface* copy;  // a copy of a short-lived source (rendered text), made while recording
    SDL_Rect sourceRect;
    bool wholeSource;
    SDL_Rect destination;
};
bool recording = false;
std::vector<Blit> recorded;
std::vector<SDL_Surface*> sheets;  // the image bank's surfaces, which live as long as the scene
typedef int (*BlitFunction)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*);
BlitFunction realBlit = NULL;
}

extern "C" int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    if (!realBlit)
        realBlit = (BlitFunction)dlsym(RTLD_NEXT, "SDL_UpperBlit");
    if (recording && src) {
        Blit b;
        b.source = src;
        b.copy = NULL;
        if (std::find(sheets.begin(), sheets.end(), src) == sheets.end())
            b.copy = SDL_DisplayFormat(src);
        b.wholeSource = srcrect == NULL;
        if (srcrect)
            b.sourceRect = *srcrect;
        b.destination = *dstrect;
        recorded.push_back(b);
    }
    return realBlit(src, srcrect, dst, dstrect);
}

namespace {
const char* callgrindFile = NULL;
int dumps = 0;

// Instructions counted by callgrind since its last zeroing, or -1 when not under callgrind.
long long DumpInstructions(const std::string& name) {
    if (!RUNNING_ON_VALGRIND)
        return -1;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    ++dumps;
    char path[256];
    snprintf(path, sizeof path, "%s.%d", callgrindFile, dumps);
    std::ifstream in(path);
    std::string line;
    long long total = -1;
    while (std::getline(in, line))
        if (line.compare(0, 8, "summary:") == 0 || line.compare(0, 7, "totals:") == 0)
            total = atoll(line.c_str() + line.find(':') + 1);
    return total;
}

struct Cost {
    double instructions;  // per operation; negative when not counted
    double microseconds;
};

Cost Measure(const std::string& name, int iterations, const std::function<void()>& op) {
    for (int i = 0; i < 3; ++i)
        op();
    if (RUNNING_ON_VALGRIND)
        CALLGRIND_ZERO_STATS;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
        op();
    auto end = std::chrono::steady_clock::now();
    long long instructions = DumpInstructions(name);
    Cost c;
    c.instructions = instructions < 0 ? -1 : (double)instructions / iterations;
    c.microseconds = std::chrono::duration<double, std::micro>(end - start).count() / iterations;
    printf("%-52s %14.0f instr %10.2f us\n", name.c_str(), c.instructions, c.microseconds);
    return c;
}

double Ratio(const Cost& a, const Cost& b) {
    return a.instructions > 0 && b.instructions > 0 ? a.instructions / b.instructions
                                                     : a.microseconds / b.microseconds;
}

void PushKey(SDLKey key, bool down) {
    SDL_GetKeyState(NULL)[key] = down ? 1 : 0;
    SDL_Event e;
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

// The same pixels the fastest way SDL offers: the frame's blits replayed from copies of the sheets in
// the screen's format, text surfaces rendered once, colour-keyed sheets with or without RLE
// acceleration (RLE wins on wide pictures and loses on small frames far down a big sheet), or RLE
// only for the sheets that are blitted across their whole width.
enum FloorKeys { ALL_RLE, NO_RLE, RLE_FOR_WIDE };

struct Floor {
    std::vector<Blit> blits;
    std::vector<SDL_Surface*> owned;
    Floor(const std::function<void()>& draw, FloorKeys keys) {
        recorded.clear();
        recording = true;
        draw();
        recording = false;
        std::map<SDL_Surface*, SDL_Surface*> copies;
        for (Blit b : recorded) {
            if (b.copy) {
                owned.push_back(b.copy);
                b.source = b.copy;
                blits.push_back(b);
                continue;
            }
            SDL_Surface*& copy = copies[b.source];
            if (!copy) {
                copy = SDL_DisplayFormat(b.source);
                const bool wide = b.wholeSource || b.sourceRect.w >= b.source->w / 2;
                const bool rle = keys == ALL_RLE || (keys == RLE_FOR_WIDE && wide);
                if (b.source->flags & SDL_SRCCOLORKEY)
                    SDL_SetColorKey(copy, SDL_SRCCOLORKEY | (rle ? SDL_RLEACCEL : 0), b.source->format->colorkey);
                owned.push_back(copy);
            }
            b.source = copy;
            blits.push_back(b);
        }
    }
    ~Floor() {
        for (SDL_Surface* s : owned)
            SDL_FreeSurface(s);
    }
    void Draw(SDL_Surface* screen) {
        for (const Blit& b : blits) {
            SDL_Rect source = b.sourceRect, destination = b.destination;
            SDL_UpperBlit(b.source, b.wholeSource ? NULL : &source, screen, &destination);
        }
    }
};

std::string LevelText(int columns, int rows, bool full, int squids) {
    std::ostringstream out;
    out << columns << "\n" << rows << "\n" << squids + 1 << "\n";
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (r == rows - 1 || (full && r == rows - 2))
                out << "8{2.";
            else if (full)
                out << (r % 2 ? "14{0." : "16{0.");
            else
                out << " .";
        }
        out << "\n";
    }
    out << "1.64." << (rows - (full ? 3 : 2)) * 32 << ".\n";
    for (int i = 0; i < squids; ++i)
        out << "3." << 96 + i * 32 * (columns - 4) / squids << "." << (rows - 3) * 32 << ".\n";
    return out.str();
}

struct World {
    SDL_Surface* screen;
    CInput input{NULL};
    CImageBank images;
    CSoundBank* sounds;
    CSceneManager manager = {};
};

CScene* MakeScene(World& w, LoadMode mode, u16 slot) {
    w.images.FreeAll();
    w.sounds->FreeAll();
    CLoadScene load(w.screen, &w.images, w.sounds, &w.input, &w.manager, mode, 0, slot);
    load.Update();
    return w.manager.currentScene;
}

void DeleteScene(World& w) {
    delete w.manager.gameScene;
    delete w.manager.editorScene;
    w.manager.gameScene = NULL;
    w.manager.editorScene = NULL;
}

struct FrameCosts {
    Cost step, frame, floor;
};

FrameCosts MeasureScene(World& w, CScene* scene, const std::string& name, int steps) {
    FrameCosts f;
    f.step = Measure(name + ": step", steps, [&] { scene->Update(); });
    f.frame = Measure(name + ": frame", 200, [&] {
        scene->Draw();
        SDL_Flip(w.screen);
    });
    CImageBank& i = w.images;
    sheets = {i.playerImage, i.cursorImage, i.farBackdropImage, i.middleBackdropImage, i.nearBackdropImage,
              i.tileImage, i.guiImage, i.objectIconImage, i.laserImage, i.goalImage, i.squidImage};
    const struct { FloorKeys keys; const char* name; } variants[] = {
        {ALL_RLE, ": floor, RLE keys"}, {NO_RLE, ": floor, plain keys"}, {RLE_FOR_WIDE, ": floor, RLE for wide"}};
    for (const auto& v : variants) {
        Floor floor([&] { scene->Draw(); }, v.keys);
        Cost c = Measure(name + v.name, 200, [&] {
            floor.Draw(w.screen);
            SDL_Flip(w.screen);
        });
        if (v.keys == ALL_RLE || Ratio(c, f.floor) < 1)
            f.floor = c;
    }
    printf("%-52s %14.2f (goal <= 1.5)\n", (name + ": frame / floor").c_str(), Ratio(f.frame, f.floor));
    return f;
}
}

int main(int argc, char** argv) {
    // An argument picks one part: play, editor or level.
    auto want = [&](const char* part) { return argc < 2 || std::string(argv[1]) == part; };
    char pathBuffer[256];
    snprintf(pathBuffer, sizeof pathBuffer, "/tmp/vb.%d", (int)getpid());
    callgrindFile = getenv("VELMARTO_CALLGRIND_FILE") ? getenv("VELMARTO_CALLGRIND_FILE") : pathBuffer;
    std::string source = argv[0];
    source = source.substr(0, source.rfind('/')) + "/../..";
    if (getenv("VELMARTO_SOURCE_DIR"))
        source = getenv("VELMARTO_SOURCE_DIR");

    char workPattern[] = "/tmp/velmarto-bench-XXXXXX";
    const std::string work = mkdtemp(workPattern);
    if (system(("cp -r '" + source + "/run/Game' '" + work + "/' && cp '" + source + "/run/4' '" + work + "/4'").c_str()) != 0)
        fprintf(stderr, "could not copy the game's files from %s\n", source.c_str());
    if (chdir(work.c_str()) != 0)
        return 1;
    std::ofstream("5") << LevelText(300, 100, false, 0);
    std::ofstream("6") << LevelText(300, 100, true, 200);

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);  // no audio: its thread would blur the counts
    World w;
    w.screen = SDL_SetVideoMode(320, 240, 16, 0);
    w.sounds = new CSoundBank();
    w.manager.screen = w.screen;
    w.manager.input = &w.input;
    w.manager.imageBank = &w.images;
    w.manager.soundBank = w.sounds;
    TTF_Init();

    printf("%-52s %14s %13s\n", "case", "per operation", "wall time");
    if (want("play")) {
    // Standing still, the small and the big level show the same view: what differs is the grid's size.
    FrameCosts small = MeasureScene(w, MakeScene(w, LOAD_GAME, 0), "play, 10 x 10 fallback, standing", 500);
    DeleteScene(w);
    FrameCosts big = MeasureScene(w, MakeScene(w, LOAD_GAME, 5), "play, 300 x 100 floor only, standing", 500);
    DeleteScene(w);
    printf("%-52s %14.2f (goal <= 1.2)\n", "300 x 100 / 10 x 10: step", Ratio(big.step, small.step));
    printf("%-52s %14.2f (goal <= 1.2)\n", "300 x 100 / 10 x 10: frame", Ratio(big.frame, small.frame));
    // Walking right keeps the camera, the backdrops and the objects busy.
    PushKey(SDLK_RIGHT, true);
    MeasureScene(w, MakeScene(w, LOAD_GAME, 0), "play, 10 x 10 fallback, walking", 500);
    DeleteScene(w);
    MeasureScene(w, MakeScene(w, LOAD_GAME, 4), "play, level 4, walking", 500);
    DeleteScene(w);
    MeasureScene(w, MakeScene(w, LOAD_GAME, 6), "play, 300 x 100 full, 200 squids, walking", 300);
    DeleteScene(w);
    PushKey(SDLK_RIGHT, false);
    }

    if (want("editor")) {
    CScene* editor = MakeScene(w, LOAD_EDITOR, 6);
    for (int zoom = 1; zoom <= 3; ++zoom) {
        MeasureScene(w, editor, "editor, 300 x 100 full, zoom " + std::to_string(zoom), 300);
        PushKey(SDLK_a, true);
        editor->Update();
        PushKey(SDLK_a, false);
        editor->Update();
    }
    DeleteScene(w);
    }

    if (want("level")) {
    const std::string text = LevelText(300, 100, true, 200);
    const double cells = 300.0 * 100.0;
    CLevel* level = NULL;
    Cost load = Measure("level: Load, 300 x 100", 5, [&] {
        delete level;
        level = new CLevel(&w.images, w.sounds, w.screen, 150, 100, 1);
        std::istringstream in(text);
        level->Load(in);
    });
    Cost save = Measure("level: Save, 300 x 100", 5, [&] {
        std::ostringstream out;
        level->Save(out);
    });
    Cost assign = Measure("level: AssignCollisionTypes, 300 x 100", 5, [&] { level->AssignCollisionTypes(); });
    delete level;
    auto perCell = [&](const char* name, const Cost& c, int goal) {
        printf("%-52s %14.1f (goal < %d instr) %8.3f us\n", name, c.instructions / cells, goal,
               c.microseconds / cells);
    };
    perCell("Load per cell", load, 1000);
    perCell("Save per cell", save, 1000);
    perCell("AssignCollisionTypes per cell", assign, 100);
    }

    w.images.FreeAll();
    delete w.sounds;
    if (system(("rm -rf '" + work + "'").c_str()) != 0) {
    }
    return 0;
}
