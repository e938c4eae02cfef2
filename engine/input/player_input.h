#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/input_action.h"
#include "engine/scene/behaviour.h"

namespace engine {

// The action map as a behaviour on a scene object: while it is enabled, each event of a bound
// action calls its handler once ("Menu" calls what was bound for "Menu", as an OnMenu method
// would be called), and it switches the control scheme for its object's owners.
class PlayerInput : public Behaviour {
 public:
  using Handler = std::function<void(const ActionEvent&)>;

  // One handler per action; binding again replaces it.
  void Bind(std::string action, Handler handler);
  void Unbind(std::string_view action);

  bool SwitchCurrentControlScheme(std::string_view scheme, int device = 0);
  const std::string& CurrentControlScheme() const;
  const InputAction* Action(std::string_view name) const;

 protected:
  void OnEnable() override;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace engine
