/*
 * Turns JSON into actions, decides which bindings are in force, and turns device readings into
 * action changes. Read builds complete new lists and swaps them in last, so a failed load leaves
 * the running set alone. Player overrides sit beside the authored bindings on each action, and
 * ActiveBindings chooses between them. Evaluate reads the chosen bindings through Input, stores
 * the strongest reading and raises onAction for changes. A successful load discards the old
 * actions along with their overrides, so overrides have to be applied after it.
 */
#include "engine/input/action_map.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "engine/core/json_document.h"
#include "engine/core/log.h"
#include "engine/core/shortened.h"
#include "engine/input/input.h"

namespace engine {

namespace {

using nlohmann::json;

std::optional<ActionType> ParseType(const std::string& text) {
  if (text == "Button") return ActionType::Button;
  if (text == "Value") return ActionType::Value;
  if (text == "Vector2") return ActionType::Vector2;
  return std::nullopt;
}

// A binding is a path string, {"path", "scale"}, or {"up", "down", "left", "right", "scale"}.
ActionBinding ParseBinding(const json& value) {
  ActionBinding binding;
  if (value.is_string()) {
    binding.path = value.get<std::string>();
  } else if (!value.is_object()) {
    throw std::invalid_argument("expected a path or an object of directions");
  } else {
    binding.path = value.value("path", "");
    binding.up = value.value("up", "");
    binding.down = value.value("down", "");
    binding.left = value.value("left", "");
    binding.right = value.value("right", "");
    binding.scale = value.value("scale", 1.0f);
    // Rejects an object that names no control: {"scale": 2} ends here. When a path and directions
    // are both given, the path wins, because IsComposite tests only the path.
    if (binding.path.empty() && binding.up.empty() && binding.down.empty() &&
        binding.left.empty() && binding.right.empty()) {
      throw std::invalid_argument("a binding needs a path or directions");
    }
  }
  return binding;
}

// Writes the shortest form that ParseBinding reads back: "Keyboard/Space" with scale 1 stays a
// plain string, while with scale 2 it becomes {"path": "Keyboard/Space", "scale": 2.0}.
json BindingJson(const ActionBinding& binding) {
  if (!binding.IsComposite() && binding.scale == 1) return binding.path;
  json out = json::object();
  if (!binding.IsComposite()) out["path"] = binding.path;
  for (auto [key, part] : {std::pair{"up", &binding.up},
                           {"down", &binding.down},
                           {"left", &binding.left},
                           {"right", &binding.right}}) {
    if (!part->empty()) out[key] = *part;
  }
  if (binding.scale != 1) out["scale"] = binding.scale;
  return out;
}

// Null means no entry for the scheme, which differs from an entry with no bindings; ActiveBindings
// relies on that. The pointer leads into the list itself.
const std::vector<ActionBinding>* FindScheme(const std::vector<InputAction::SchemeBindings>& list,
                                             const std::string& scheme) {
  for (const auto& entry : list) {
    if (entry.scheme == scheme) return &entry.bindings;
  }
  return nullptr;
}

// "[json.exception.type_error.302] type must be string, but is number" -> "type must be ...".
std::string Reason(const std::string& what) {
  if (const size_t bracket = what.find("] ");
      what.starts_with("[json.") && bracket != std::string::npos)
    return what.substr(bracket + 2);
  return what;
}

}  // namespace

ActionMap::ActionMap(Log& log) : log_(&log) {}

bool ActionMap::Load(const json& document) {
  std::string path;
  std::string problem;
  if (Read(document, path, problem)) return true;
  log_->Error("Input actions could not be read: " + (path.empty() ? "" : Shortened(path) + ": ") +
              problem);
  return false;
}

// Sets path before the steps that can throw, so on failure it still names the value being read.
// The catch turns json's exceptions and the ones thrown here into problem.
bool ActionMap::Read(const json& document, std::string& path, std::string& problem) {
  try {
    std::vector<Scheme> schemes;
    path = "schemes";
    for (const auto& [name, classes] : document.at("schemes").items()) {
      path = JsonDocument::Member("schemes", name);
      schemes.push_back({name, classes.get<std::vector<std::string>>()});
    }
    std::vector<std::unique_ptr<InputAction>> actions;
    path = "actions";
    const json& list = document.at("actions");
    if (!list.is_array()) throw std::invalid_argument("expected a list of actions");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      path = JsonDocument::Element("actions", i);
      const std::string name = entry.at("name").get<std::string>();
      const auto type = ParseType(entry.value("type", "Button"));
      if (!type)
        throw std::invalid_argument("action '" + Shortened(name) + "' has an unknown type");
      auto action = std::make_unique<InputAction>(name, *type);
      // Held in a named copy because value() returns a temporary and items() only refers to the
      // object it walks.
      const json schemeBindings = entry.value("bindings", json::object());
      const std::string actionPath = path;
      for (const auto& item : schemeBindings.items()) {
        const std::string& scheme = item.key();
        const json& bindings = item.value();
        path = JsonDocument::Member(JsonDocument::Member(actionPath, "bindings"), scheme);
        // Evaluate reads only declared schemes, so bindings under a misspelled name would sit
        // there unread.
        if (std::none_of(schemes.begin(), schemes.end(),
                         [&](const Scheme& s) { return s.name == scheme; })) {
          throw std::invalid_argument("action '" + Shortened(name) + "' names unknown scheme '" +
                                      Shortened(scheme) + "'");
        }
        if (!bindings.is_array()) throw std::invalid_argument("expected a list of bindings");
        InputAction::SchemeBindings entries{scheme, {}};
        const std::string schemePath = path;
        for (size_t j = 0; j < bindings.size(); ++j) {
          path = JsonDocument::Element(schemePath, j);
          entries.bindings.push_back(ParseBinding(bindings[j]));
        }
        action->authored_.push_back(std::move(entries));
      }
      actions.push_back(std::move(action));
    }
    // Nothing was touched before this point. The old actions die here, and pointers from Find with
    // them. The chosen scheme and pairing are cleared because the new document may not declare
    // that scheme.
    schemes_ = std::move(schemes);
    actions_ = std::move(actions);
    scheme_.clear();
    paired_ = 0;
    return true;
  } catch (const std::exception& error) {
    problem = Reason(error.what());
    return false;
  }
}

bool ActionMap::LoadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log_->Error("No input actions at " + path);
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<JsonDocument> document = JsonDocument::Parse(text, error);
  if (!document) {
    log_->Error("Input actions are not valid JSON: " + path + ":" + error);
    return false;
  }
  std::string at;
  std::string problem;
  if (Read(document->Root(), at, problem)) return true;
  log_->Error("Input actions could not be read: " + path + ":" +
              std::to_string(document->LineOf(at)) + ": " +
              (at.empty() ? "" : Shortened(at) + ": ") + problem);
  return false;
}

// Returns the first action with exactly this name, or null. The pointer stays good until the next
// successful load.
InputAction* ActionMap::Find(std::string_view name) {
  for (auto& action : actions_) {
    if (action->Name() == name) return action.get();
  }
  return nullptr;
}

const InputAction* ActionMap::Find(std::string_view name) const {
  return const_cast<ActionMap*>(this)->Find(name);
}

std::vector<std::string> ActionMap::SchemeNames() const {
  std::vector<std::string> names;
  for (const Scheme& scheme : schemes_)
    names.push_back(scheme.name);
  return names;
}

// The device id is stored unchecked; if Input knows no such device when Evaluate runs, nothing is
// paired. Action values follow the new scheme from the next Evaluate.
bool ActionMap::SwitchControlScheme(std::string_view scheme, int device) {
  if (std::none_of(schemes_.begin(), schemes_.end(),
                   [&](const Scheme& s) { return s.name == scheme; })) {
    log_->Warning("Unknown control scheme '" + std::string(scheme) + "'");
    return false;
  }
  scheme_ = std::string(scheme);
  paired_ = device;
  return true;
}

// An override replaces the whole authored list for its scheme, without merging, so an empty
// override unbinds the action there. The static empty list exists because a reference is returned.
const std::vector<ActionBinding>& ActionMap::ActiveBindings(const InputAction& action,
                                                            const std::string& scheme) const {
  static const std::vector<ActionBinding> kNone;
  if (const auto* own = FindScheme(action.overrides_, scheme)) return *own;
  if (const auto* authored = FindScheme(action.authored_, scheme)) return *authored;
  return kNone;
}

std::vector<ActionBinding> ActionMap::Bindings(std::string_view action,
                                               std::string_view scheme) const {
  const InputAction* found = Find(action);
  return found ? ActiveBindings(*found, std::string(scheme)) : std::vector<ActionBinding>{};
}

// Fails without logging and leaves the message to the caller. An existing entry is replaced in
// place, so an action has at most one override per scheme.
bool ActionMap::SetOverride(std::string_view action, std::string_view scheme,
                            std::vector<ActionBinding> bindings) {
  InputAction* found = Find(action);
  if (!found || std::none_of(schemes_.begin(), schemes_.end(),
                             [&](const Scheme& s) { return s.name == scheme; })) {
    return false;
  }
  for (auto& entry : found->overrides_) {
    if (entry.scheme == scheme) {
      entry.bindings = std::move(bindings);
      return true;
    }
  }
  found->overrides_.push_back({std::string(scheme), std::move(bindings)});
  return true;
}

void ActionMap::ClearOverrides() {
  for (auto& action : actions_)
    action->overrides_.clear();
}

// Nests action, scheme and list, as in {"Jump": {"GamePad": ["Gamepad/South"]}}. Actions without
// overrides are absent, but an empty list is written, so an unbound action stays unbound after
// reloading.
json ActionMap::OverridesJson() const {
  json out = json::object();
  for (const auto& action : actions_) {
    for (const auto& entry : action->overrides_) {
      json list = json::array();
      for (const auto& binding : entry.bindings)
        list.push_back(BindingJson(binding));
      out[action->Name()][entry.scheme] = std::move(list);
    }
  }
  return out;
}

// Replaces only the action and scheme pairs in the document; other overrides stay, so call
// ClearOverrides first to start afresh. Unknown names are skipped with a warning and the result is
// still true.
bool ActionMap::ApplyOverrides(const json& document) {
  try {
    // Parse everything first: a half-applied file would leave odd controls behind.
    std::vector<std::tuple<std::string, std::string, std::vector<ActionBinding>>> parsed;
    for (const auto& [action, schemes] : document.items()) {
      for (const auto& [scheme, bindings] : schemes.items()) {
        std::vector<ActionBinding> list;
        for (const json& binding : bindings)
          list.push_back(ParseBinding(binding));
        parsed.emplace_back(action, scheme, std::move(list));
      }
    }
    for (auto& [action, scheme, list] : parsed) {
      if (!SetOverride(action, scheme, std::move(list))) {
        log_->Warning("Player binding for unknown action or scheme '" + action + "/" + scheme +
                      "' ignored");
      }
    }
    return true;
  } catch (const std::exception& error) {
    log_->Error(std::string("Player bindings could not be read: ") + error.what());
    return false;
  }
}

bool ActionMap::LoadOverrides(const std::string& path) {
  std::ifstream file(path);
  if (!file) return true;
  // With exceptions turned off, a syntax error gives a discarded value. The object check also
  // turns away valid JSON of another kind, such as a list.
  json document = json::parse(file, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    log_->Error("Player bindings in " + path + " are damaged; the authored ones stay");
    return false;
  }
  return ApplyOverrides(document);
}

bool ActionMap::SaveOverrides(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  // Writing beside the target and renaming afterwards keeps the previous file intact if writing
  // fails halfway.
  const fs::path temporary = target.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << OverridesJson().dump(2) << '\n';
    // Buffered output may fail only when flushed, so the stream is checked after that. A failed
    // open is caught here too. The enclosing block closes the file before the rename, which
    // Windows needs.
    file.flush();
    if (!file) {
      log_->Error("Player bindings could not be written to " + path);
      return false;
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    log_->Error("Player bindings could not be written to " + path + ": " + error.message());
    return false;
  }
  return true;
}

// The press and release frames are left alone. A button still held is a new press to the next
// Evaluate and raises Started again.
void ActionMap::ResetStates() {
  for (auto& action : actions_) {
    action->value_ = {};
    action->pressed_ = false;
  }
}

// For each action the reading with the greatest length wins, whichever binding or device gave it.
// State is stored before the events are raised, so a listener that polls the action sees the new
// value.
void ActionMap::Evaluate(const Input& input, int causeDevice, long frame) {
  const Scheme* scheme = nullptr;
  for (const Scheme& s : schemes_) {
    if (s.name == scheme_) scheme = &s;
  }
  const InputDevice* pairedDevice = paired_ ? input.Device(paired_) : nullptr;
  for (auto& owned : actions_) {
    InputAction& action = *owned;
    // Stamped even when nothing changes, because WasPressedThisFrame compares the press frame with
    // this one.
    action.frame_ = frame;
    Vec2 best;
    float bestMagnitude = 0;
    // When every binding reads zero, none names a device, so a release is credited to the one
    // whose event caused this call, or to 0 at the start of a frame.
    int source = causeDevice;
    auto consider = [&](const std::vector<ActionBinding>& bindings) {
      for (const ActionBinding& binding : bindings) {
        int device = 0;
        const Vec2 value = input.ReadBinding(binding, pairedDevice, &device);
        const float magnitude = value.Length();
        // Strictly greater, so on a tie the earlier binding keeps its place.
        if (magnitude > bestMagnitude) {
          best = value;
          bestMagnitude = magnitude;
          source = device;
        }
      }
    };
    if (scheme) {
      consider(ActiveBindings(action, scheme->name));
    } else {
      for (const Scheme& s : schemes_)
        consider(ActiveBindings(action, s.name));
    }
    if (action.type_ == ActionType::Value) best.y = 0;

    const Vec2 before = action.value_;
    action.value_ = best;
    ActionEvent event{&action, ActionPhase::Performed, best, source};
    if (action.type_ == ActionType::Button) {
      // A trigger going 0.3, 0.6, 0.7, 0.4 gives Started and Performed at 0.6, nothing at 0.7 and
      // Canceled at 0.4, though value_ follows each step.
      const bool down = bestMagnitude >= 0.5f;
      if (down == action.pressed_) continue;
      action.pressed_ = down;
      if (down) {
        action.pressedFrame_ = frame;
        event.phase = ActionPhase::Started;
        onAction.Raise(event);
        event.phase = ActionPhase::Performed;
        onAction.Raise(event);
      } else {
        action.releasedFrame_ = frame;
        event.phase = ActionPhase::Canceled;
        onAction.Raise(event);
      }
      continue;
    }
    // Evaluate also runs at the start of each frame, so without this check a stick held still
    // would raise Performed over and over.
    if (before == best) continue;
    // A stick going from rest to 0.4, then 0.7, then back gives Started and Performed, then
    // Performed, then Canceled.
    const bool wasResting = before == Vec2{};
    const bool resting = best == Vec2{};
    // Here pressed means away from rest, however slightly; the 0.5 threshold is for buttons only.
    action.pressed_ = !resting;
    if (resting) {
      action.releasedFrame_ = frame;
      event.phase = ActionPhase::Canceled;
      onAction.Raise(event);
      continue;
    }
    if (wasResting) {
      action.pressedFrame_ = frame;
      event.phase = ActionPhase::Started;
      onAction.Raise(event);
    }
    event.phase = ActionPhase::Performed;
    onAction.Raise(event);
  }
}

}  // namespace engine
