/*
 * Turns queued raw events into device state, and that state into readings for the action map.
 * Apart from arrivals and stick noise, Apply has the actions evaluated after each event it
 * accepts, so a press and release within one frame both reach them. Evaluate calls back into
 * ReadBinding, which reads the controls stored in devices_, so state has to be updated first.
 * Unplugged devices are marked as disconnected and kept, so pointers to them stay valid.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Radial dead zone, rescaled so that the edge of the zone reads 0 and the rim 1.
Vec2 DeadZone(Vec2 stick) {
  const float length = stick.Length();
  if (length < Input::kStickDeadZone) return {};
  // Length 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, so (0.575, 0) becomes (0.5, 0). The cap brings
  // a corner such as (1, 1) down to length 1. A zero length has already returned above, before the
  // division.
  const float scaled =
      std::min(1.0f, (length - Input::kStickDeadZone) / (1 - Input::kStickDeadZone));
  return stick * (scaled / length);
}

// Both views point into the caller's text. A path without a slash gets an empty class.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

Input::Input(Log& log) : actions_(log) {}

void Input::Queue(InputEvent event) {
  queue_.push_back(std::move(event));
}

// Finds unplugged devices too; callers that need a live one check connected.
const InputDevice* Input::Device(int id) const {
  for (const auto& device : devices_) {
    if (device->id == id) return device.get();
  }
  return nullptr;
}

InputDevice* Input::MutableDevice(int id) {
  return const_cast<InputDevice*>(Device(id));
}

const InputDevice* Input::FirstOfClass(std::string_view className) const {
  for (const auto& device : devices_) {
    if (device->connected && device->className == className) return device.get();
  }
  return nullptr;
}

int Input::TouchCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const TouchPoint& t) {
    return t.phase != TouchPhase::Ended;
  }));
}

void Input::MarkUsed(const InputDevice& device) {
  if (lastUsed_ == device.id) return;
  lastUsed_ = device.id;
  onLastUsedDeviceChange.Raise(device);
}

void Input::ReleaseAll(InputDevice& device) {
  for (auto& [name, value] : device.controls)
    value = 0;
}

void Input::BeginFrame(float realSeconds) {
  ++frame_;
  now_ += realSeconds;
  // Last frame's touches settle; the wheel is a per-frame impulse.
  std::erase_if(touches_, [](const TouchPoint& t) { return t.phase == TouchPhase::Ended; });
  for (TouchPoint& touch : touches_)
    touch.phase = TouchPhase::Stationary;
  for (auto& device : devices_) {
    if (device->className == "Mouse") {
      device->controls["ScrollX"] = 0;
      device->controls["ScrollY"] = 0;
    }
  }
  // Runs before the queue so that actions driven by the wheel return to rest, and so that each
  // action carries the new frame number even if no event arrives.
  actions_.Evaluate(*this, 0, frame_);

  while (!queue_.empty()) {
    // Taken out of the queue before it is applied; whatever a listener queues meanwhile is handled
    // by this same loop.
    InputEvent event = std::move(queue_.front());
    queue_.pop_front();
    Apply(event);
  }

  // Comes after the queue, so the pointer follows this frame's stick. If the map lacks the button
  // actions, the buttons count as up.
  if (const InputAction* stick = actions_.Find("VirtualMouse")) {
    virtualMouse_.Update(stick->ReadVector2(), now_);
  }
  const InputAction* left = actions_.Find("VirtualMouseLeft");
  const InputAction* right = actions_.Find("VirtualMouseRight");
  virtualMouse_.SetButtons(left && left->IsPressed(), right && right->IsPressed());
  if (const InputAction* scroll = actions_.Find("VirtualMouseScroll")) {
    virtualMouse_.SetScroll(scroll->ReadVector2());
  }
}

void Input::Apply(const InputEvent& event) {
  if (event.type == InputEventType::DeviceAdded) {
    InputDevice* device = MutableDevice(event.device);
    if (!device) {
      devices_.push_back(std::make_unique<InputDevice>());
      device = devices_.back().get();
      device->id = event.device;
    }
    // For this event type, control carries the class and text the device's name. A returning id
    // reuses its old entry, whose values are then zeroed.
    device->className = event.control;
    device->name = event.text;
    device->connected = true;
    ReleaseAll(*device);
    onDeviceAdded.Raise(*device);
    onEvent.Raise(event, *device);
    return;
  }
  InputDevice* device = MutableDevice(event.device);
  if (!device || !device->connected) return;  // a straggler from an unplugged device

  bool used = false;
  switch (event.type) {
    case InputEventType::DeviceRemoved:
      // Whatever it held is let go, so no action stays stuck down.
      device->connected = false;
      ReleaseAll(*device);
      if (device->className == "Touchscreen") {
        for (TouchPoint& touch : touches_)
          touch.phase = TouchPhase::Ended;
      }
      onDeviceRemoved.Raise(*device);
      break;
    case InputEventType::Control: {
      const float before = device->Value(event.control);
      // Stick noise inside the dead zone is no event at all.
      const bool axis = event.control.find("Stick") != std::string::npos &&
                        event.control.find("Press") == std::string::npos;
      // Both readings must be inside the zone. A stick falling from 0.5 to 0.05 carries on, so its
      // release reaches the actions with this event.
      if (axis && std::abs(before) < kStickDeadZone && std::abs(event.value) < kStickDeadZone) {
        device->controls[event.control] = event.value;
        return;
      }
      device->controls[event.control] = event.value;
      // Letting go doesn't count as use; only a value at or past the limit does.
      used = std::abs(event.value) >= (axis ? kStickDeadZone : 0.5f);
      break;
    }
    case InputEventType::PointerMove:
      used = !(event.position == mouse_);
      mouse_ = event.position;
      break;
    case InputEventType::Scroll:
      device->controls["ScrollX"] += event.delta.x;
      device->controls["ScrollY"] += event.delta.y;
      used = true;
      break;
    case InputEventType::TouchDown:
      touches_.push_back({event.finger, event.position, event.position, TouchPhase::Began});
      device->controls["Press"] = 1;
      used = true;
      break;
    case InputEventType::TouchMove:
      for (TouchPoint& touch : touches_) {
        if (touch.finger != event.finger || touch.phase == TouchPhase::Ended) continue;
        touch.position = event.position;
        // A touch that began this frame stays Began even if it moves, so code that polls once a
        // frame still sees the start.
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
      }
      used = true;
      break;
    case InputEventType::TouchUp:
      for (TouchPoint& touch : touches_) {
        if (touch.finger != event.finger) continue;
        touch.position = event.position;
        touch.phase = TouchPhase::Ended;
      }
      // The phases must be set first, as TouchCount leaves out ended touches. With two fingers
      // down, lifting one keeps Press at 1.
      device->controls["Press"] = TouchCount() > 0 ? 1.0f : 0.0f;
      used = true;
      break;
    case InputEventType::DeviceAdded:
      break;
  }
  // Listeners to onEvent find the last used device already updated, but run before the actions
  // react.
  if (used) MarkUsed(*device);
  onEvent.Raise(event, *device);
  actions_.Evaluate(*this, device->id, frame_);
}

// The reading farthest from zero wins and keeps its sign: -0.8 beats 0.5. When everything reads
// zero, from is left alone.
float Input::ReadPath(std::string_view path, const InputDevice* paired, int* from) const {
  const auto [className, control] = SplitPath(path);
  float best = 0;
  for (const auto& device : devices_) {
    if (!device->connected || device->className != className) continue;
    // Pairing narrows only its own class. While the paired device is unplugged, that class reads 0
    // and doesn't fall back to another device.
    if (paired && paired->className == className && paired != device.get()) continue;
    const float value = device->Value(control);
    if (std::abs(value) > std::abs(best)) {
      best = value;
      if (from) *from = device->id;
    }
  }
  return best;
}

Vec2 Input::ReadVectorPath(std::string_view path, const InputDevice* paired, int* from) const {
  const auto split = SplitPath(path);
  const std::string_view className = split.first;
  const std::string_view control = split.second;
  const std::string prefix(className);
  // Takes x and y from the same device, so two gamepads can't mix into one stick.
  auto read = [&](std::string_view x, std::string_view y) -> Vec2 {
    Vec2 best;
    for (const auto& device : devices_) {
      if (!device->connected || device->className != className) continue;
      if (paired && paired->className == className && paired != device.get()) continue;
      const Vec2 value{device->Value(x), device->Value(y)};
      if (value.Length() > best.Length()) {
        best = value;
        if (from) *from = device->id;
      }
    }
    return best;
  };
  if (control == "LeftStick") return DeadZone(read("LeftStickX", "LeftStickY"));
  if (control == "RightStick") return DeadZone(read("RightStickX", "RightStickY"));
  if (control == "Scroll") return read("ScrollX", "ScrollY");
  if (control == "DPad") {
    int device = 0;
    const float up = ReadPath(prefix + "/DPadUp", paired, &device);
    const float down = ReadPath(prefix + "/DPadDown", paired, &device);
    const float left = ReadPath(prefix + "/DPadLeft", paired, &device);
    const float right = ReadPath(prefix + "/DPadRight", paired, &device);
    // Holds the device of the last direction that read nonzero; with none pressed, from is left
    // alone.
    if (from && device) *from = device;
    return {right - left, up - down};
  }
  return {ReadPath(path, paired, from), 0};
}

Vec2 Input::ReadBinding(const ActionBinding& binding, const InputDevice* paired,
                        int* device) const {
  Vec2 value;
  if (!binding.IsComposite()) {
    value = ReadVectorPath(binding.path, paired, device);
  } else {
    auto part = [&](const std::string& path) {
      return path.empty() ? 0.0f : std::abs(ReadPath(path, paired, device));
    };
    // Opposite keys cancel out. Up and right give (1, 1) with length 1.414, which the next step
    // shortens to about (0.707, 0.707).
    value = {part(binding.right) - part(binding.left), part(binding.up) - part(binding.down)};
    // Two keys at once go diagonally, not faster.
    if (value.Length() > 1) value = value * (1 / value.Length());
  }
  // Applied after the limit, so with a scale of 2 that diagonal has length 2.
  return value * binding.scale;
}

}  // namespace engine
