// Compile-time checks: the classes that own what their pointers point to cannot be copied, since a copy
// would delete the same objects a second time.
#include <type_traits>
#include "core/Application.h"
#include "core/MenuScene.h"
#include "core/Scene.h"
#include "editor/EditorScene.h"
#include "editor/Gui.h"
#include "gameplay/GameScene.h"
#include "level/Level.h"

namespace {
template <typename T>
constexpr bool kNoCopies = !std::is_copy_constructible<T>::value && !std::is_copy_assignable<T>::value;

static_assert(kNoCopies<CApplication>, "the application owns the input and the scene manager");
static_assert(kNoCopies<CScene>, "a scene owns its font");
static_assert(kNoCopies<CMenuScene>, "the menu owns its backdrop");
static_assert(kNoCopies<CGameScene>, "play owns its level, player and panel");
static_assert(kNoCopies<CEditorScene>, "the editor owns its cursor");
static_assert(kNoCopies<CGui>, "the panel owns its child sprites");
static_assert(kNoCopies<CLevel>, "the level owns its tiles, objects and backdrops");

// Only scenes can be kept by the clean-up of the cached scenes.
static_assert(std::is_same<decltype(&DeleteCachedScenes), void (*)(CSceneManager*, const CScene*)>::value,
              "DeleteCachedScenes keeps a scene");
}  // namespace
