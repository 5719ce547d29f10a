// The scene state's single instance, constant-initialised before anything runs.
#include "scene/scene_state.h"

SceneState scene;
