// Prints what a play or editor step and frame cost, next to two floors, and what reading, writing and
// collision-typing a level cost per cell.
// - The floor is the frame's own blits replayed the fastest way SDL offers: the same pixels, overdraw
//   included (the bench prints how many screens of pixels a frame blits). It shows what the game's own
//   code adds on top of its blits, not what a frame could cost at best.
// - Beside it, the frame against one full-screen blit plus flip of the same screen.
// Instruction counts come from callgrind: valgrind --tool=callgrind build/release/velmarto_bench. The
// bench reads its own dumps, whatever --callgrind-out-file names them (VELMARTO_CALLGRIND_FILE overrides
// the name it finds). Run natively, it prints wall times only.
//
// `velmarto_bench cpu` runs the whole program's loop on the real clock instead: 10 s each in the menu,
// in play and in the editor, and prints the share of a core used and the frames drawn per second
// (`cpu spin`: the same without the rest between frames). Run it natively, never under callgrind.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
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
#include "core/Application.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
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
    long long pixels;  // what the blit covered once clipped to the screen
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
        b.pixels = 0;
        recorded.push_back(b);
    }
    const int result = realBlit(src, srcrect, dst, dstrect);
    // SDL leaves the clipped rectangle in dstrect.
    if (recording && src && dstrect)
        recorded.back().pixels = (long long)dstrect->w * dstrect->h;
    return result;
}

namespace {
std::string callgrindFile;
int dumps = 0;

// valgrind shows the program its own command line in /proc/self/cmdline, but the main thread's task entry
// still holds valgrind's, and with it the name of the dump files.
std::vector<std::string> ValgrindArguments() {
    std::vector<std::string> arguments;
    std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/cmdline");
    std::string argument;
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

// The names valgrind expands in a file name: %p the process id, %q{VARIABLE}, %%.
std::string ExpandValgrindName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%' || i + 1 == name.size()) {
            out += name[i];
        } else if (name[i + 1] == 'p') {
            out += std::to_string(getpid());
            ++i;
        } else if (name[i + 1] == 'q' && i + 2 < name.size() && name[i + 2] == '{' &&
                   name.find('}', i) != std::string::npos) {
            const size_t end = name.find('}', i);
            const char* value = getenv(name.substr(i + 3, end - i - 3).c_str());
            out += value ? value : "";
            i = end;
        } else {
            out += name[i + 1];
            ++i;
        }
    }
    return out;
}

// Where callgrind writes this run's dumps (each dump adds ".n"): VELMARTO_CALLGRIND_FILE when set,
// otherwise the --callgrind-out-file of VALGRIND_OPTS or of valgrind's command line (the last one wins, as
// in valgrind), otherwise callgrind's default callgrind.out.%p. A relative name is taken from the folder
// the bench started in, as valgrind does.
std::string FindCallgrindFile(const std::string& startFolder) {
    if (getenv("VELMARTO_CALLGRIND_FILE"))
        return getenv("VELMARTO_CALLGRIND_FILE");
    const std::string option = "--callgrind-out-file=";
    std::string name = "callgrind.out.%p";
    std::istringstream options(getenv("VALGRIND_OPTS") ? getenv("VALGRIND_OPTS") : "");
    std::vector<std::string> arguments;
    for (std::string word; options >> word;)
        arguments.push_back(word);
    const std::vector<std::string> commandLine = ValgrindArguments();
    // valgrind's own options end at the program's name.
    for (size_t i = 1; i < commandLine.size() && commandLine[i].compare(0, 1, "-") == 0; ++i)
        arguments.push_back(commandLine[i]);
    for (const std::string& a : arguments)
        if (a.compare(0, option.size(), option) == 0)
            name = a.substr(option.size());
    name = ExpandValgrindName(name);
    return !name.empty() && name[0] == '/' ? name : startFolder + "/" + name;
}

// Instructions counted by callgrind since its last zeroing, or -1 when not under callgrind.
long long DumpInstructions(const std::string& name) {
    if (!RUNNING_ON_VALGRIND)
        return -1;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    ++dumps;
    const std::string path = callgrindFile + "." + std::to_string(dumps);
    std::ifstream in(path);
    if (!in) {
        static bool told = false;
        if (!told)
            fprintf(stderr, "callgrind's dump %s was not found, so no instructions are counted: set "
                            "VELMARTO_CALLGRIND_FILE to the name given to --callgrind-out-file\n",
                    path.c_str());
        told = true;
    }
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

// The same pixels the fastest way SDL offers: the frame's blits, every one of them (overdraw included),
// replayed from copies of the sheets in the screen's format, text surfaces rendered once, colour-keyed
// sheets with or without RLE acceleration (RLE wins on wide pictures and loses on small frames far down
// a big sheet), or RLE only for the sheets that are blitted across their whole width.
enum FloorKeys { ALL_RLE, NO_RLE, RLE_FOR_WIDE };

struct Floor {
    std::vector<Blit> blits;
    std::vector<SDL_Surface*> owned;
    long long pixels = 0;
    Floor(const std::function<void()>& draw, FloorKeys keys) {
        recorded.clear();
        recording = true;
        draw();
        recording = false;
        std::map<SDL_Surface*, SDL_Surface*> copies;
        for (Blit b : recorded) {
            pixels += b.pixels;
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

// One picture of the screen's size and format, no colour key: the least a frame that changes can cost.
Cost FullScreenBlit(SDL_Surface* screen) {
    static Cost cost = {0, 0};
    if (cost.microseconds == 0) {
        SDL_Surface* picture = SDL_DisplayFormat(screen);
        SDL_FillRect(picture, NULL, SDL_MapRGB(picture->format, 40, 90, 160));
        cost = Measure("one full-screen blit + flip", 200, [&] {
            SDL_Rect to = {0, 0, 0, 0};
            SDL_BlitSurface(picture, NULL, screen, &to);
            SDL_Flip(screen);
        });
        SDL_FreeSurface(picture);
    }
    return cost;
}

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
    Floor blits([&] { scene->Draw(); }, ALL_RLE);
    printf("%-52s %14.2f screens of pixels, all in the floor\n", (name + ": blitted in a frame").c_str(),
           (double)blits.pixels / (w.screen->w * w.screen->h));
    printf("%-52s %14.2f (goal <= 1.5)\n", (name + ": frame / floor").c_str(), Ratio(f.frame, f.floor));
    printf("%-52s %14.2f\n", (name + ": frame / full-screen blit + flip").c_str(),
           Ratio(f.frame, FullScreenBlit(w.screen)));
    return f;
}
}

// The whole program's loop on the real clock. The flip counts the frames and, once the time is up, fails:
// that ends CApplication::Run as a failing screen would.
namespace {
std::chrono::steady_clock::time_point loopEnd;
long long frames = 0;

int CountingFlip(SDL_Surface* screen) {
    ++frames;
    return std::chrono::steady_clock::now() >= loopEnd ? -1 : SDL_Flip(screen);
}

void NoRest(Uint32) {}

void RunFor(CApplication& app, double seconds) {
    using Clock = std::chrono::steady_clock;
    loopEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    app.Run();
}

void Tap(CApplication& app, SDLKey key) {
    PushKey(key, true);
    RunFor(app, 0.15);
    PushKey(key, false);
    RunFor(app, 0.15);
}

double SecondsOfCpu() {
    rusage r;
    getrusage(RUSAGE_SELF, &r);  // every thread: the mixer's too
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The X server's time, when the script that started it names it.
double SecondsOfXServer() {
    const char* pid = getenv("VELMARTO_X_SERVER_PID");
    if (!pid)
        return 0;
    std::ifstream in(std::string("/proc/") + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return (double)(user + system) / sysconf(_SC_CLK_TCK);
}

bool MeasureLoop(CApplication& app, const char* name, CScene* expected, double seconds) {
    if (!expected || app.sceneManager->currentScene != expected) {
        fprintf(stderr, "the keys did not reach the %s\n", name);
        return false;
    }
    frames = 0;
    const double cpu = SecondsOfCpu(), x = SecondsOfXServer();
    const auto start = std::chrono::steady_clock::now();
    RunFor(app, seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double share = 100 * (SecondsOfCpu() - cpu) / wall;
    printf("%-10s %8.1f %% of a core %10.1f frames/s", name, share, frames / wall);
    if (getenv("VELMARTO_X_SERVER_PID"))
        printf(" %8.1f %% of a core in the X server", 100 * (SecondsOfXServer() - x) / wall);
    printf("\n");
    return true;
}

int MeasureCpu(bool spin) {
    if (RUNNING_ON_VALGRIND) {
        fprintf(stderr, "cpu measures the real clock: run it without valgrind\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CApplication app;
    app.flip = CountingFlip;
    if (spin)
        app.wait = NoRest;
    printf("%s, video driver %s\n", spin ? "without the rest between frames" : "the program's loop",
           getenv("SDL_VIDEODRIVER"));
    const double seconds = 10;
    CSceneManager* m = app.sceneManager;
    RunFor(app, 1);  // the loading scene hands over to the menu
    bool reached = MeasureLoop(app, "menu", m->menuScene, seconds);
    Tap(app, SDLK_z);  // Play
    Tap(app, SDLK_z);  // level 0
    RunFor(app, 1);
    reached = reached && MeasureLoop(app, "play", m->gameScene, seconds);
    Tap(app, SDLK_RETURN);  // back to the menu
    RunFor(app, 1);
    Tap(app, SDLK_DOWN);
    Tap(app, SDLK_z);  // Edit
    Tap(app, SDLK_z);  // level 0
    RunFor(app, 1);
    reached = reached && MeasureLoop(app, "editor", m->editorScene, seconds);
    Tap(app, SDLK_RETURN);
    app.Shutdown();  // the handheld's menu program is not there: this returns
    return reached ? 0 : 1;
}
}

int main(int argc, char** argv) {
    // An argument picks one part: play, editor, level, or cpu (never run unasked).
    auto want = [&](const char* part) { return argc < 2 || std::string(argv[1]) == part; };
    char startFolder[4096];
    if (!getcwd(startFolder, sizeof startFolder))
        startFolder[0] = 0;
    callgrindFile = FindCallgrindFile(startFolder);
    std::string source = argv[0];
    source = source.substr(0, source.rfind('/')) + "/../..";
    if (getenv("VELMARTO_SOURCE_DIR"))
        source = getenv("VELMARTO_SOURCE_DIR");

    char workPattern[] = "/tmp/velmarto-bench-XXXXXX";
    const std::string work = mkdtemp(workPattern);
    // cpu plays the shipped level 0; the other parts want slot 0 empty, for the fallback level.
    const bool cpu = argc >= 2 && std::string(argv[1]) == "cpu";
    const std::string slots = cpu ? "/run/0' '" + source + "/run/4'" : "/run/4'";
    if (system(("cp -r '" + source + "/run/Game' '" + work + "/' && cp '" + source + slots + " '" + work + "/'").c_str()) != 0)
        fprintf(stderr, "could not copy the game's files from %s\n", source.c_str());
    if (chdir(work.c_str()) != 0)
        return 1;
    std::ofstream("5") << LevelText(300, 100, false, 0);
    std::ofstream("6") << LevelText(300, 100, true, 200);

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (cpu) {
        const int status = MeasureCpu(argc >= 3 && std::string(argv[2]) == "spin");
        if (system(("rm -rf '" + work + "'").c_str()) != 0) {
        }
        return status;
    }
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
    FullScreenBlit(w.screen);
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
