/*
 * Starts the background load and keeps its handle in load_, which must be set before WatchLoad
 * runs and polls it.
 */
#include "game/core/loading_scene.h"

namespace game {

void LoadingScene::Start() {
  LoadLevel();
}

void LoadingScene::LoadLevel() {
  LoadScene("Game");
}

void LoadingScene::LoadScene(const std::string& scene) {
  load_ = engine().LoadSceneAsync(scene);
  StartRoutine(WatchLoad());
}

engine::Routine LoadingScene::WatchLoad() {
  while (load_ && !load_->isDone)
    co_await engine::NextFrame();
}

}  // namespace game
