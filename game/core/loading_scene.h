#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"

namespace game {

// The only behaviour of the scene "LoadingScene": on its first frame it loads "Game" in the
// background and watches the load once per frame until the switch.
class LoadingScene : public engine::Behaviour {
 public:
  void LoadLevel();
  void LoadScene(const std::string& scene);
  float Progress() const { return load_ ? load_->progress : 0; }

 protected:
  void Start() override;

 private:
  engine::Routine WatchLoad();
  std::shared_ptr<const engine::SceneLoad> load_;
};

}  // namespace game
