/*
 * Routes action events to handlers kept by action name, while the scheme and action queries
 * forward to the engine-wide action map and keep no state here.
 */
#include "engine/input/player_input.h"

#include "engine/engine.h"
#include "engine/input/input.h"

namespace engine {

void PlayerInput::Bind(std::string action, Handler handler) {
  handlers_[std::move(action)] = std::move(handler);
}

void PlayerInput::Unbind(std::string_view action) {
  if (auto it = handlers_.find(action); it != handlers_.end()) handlers_.erase(it);
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme, int device) {
  return engine().input().actions().SwitchControlScheme(scheme, device);
}

const std::string& PlayerInput::CurrentControlScheme() const {
  return engine().input().actions().ControlScheme();
}

const InputAction* PlayerInput::Action(std::string_view name) const {
  return engine().input().actions().Find(name);
}

void PlayerInput::OnEnable() {
  ListenWhileEnabled(engine().input().actions().onAction, [this](const ActionEvent& event) {
    // The lookup happens per event, so a handler bound or unbound after enabling takes effect with
    // the next event; an action without a handler is ignored.
    auto it = handlers_.find(event.action->Name());
    if (it == handlers_.end()) return;
    // A copy: the handler may bind or unbind while it runs.
    Handler handler = it->second;
    handler(event);
  });
}

}  // namespace engine
