// The scene state's single instance, constant-initialised before anything runs.
#include "app/scene_state.h"

SceneState scene;
