/*
 * Turns SDL events into device events queued on the engine's input object, which is held by
 * pointer and must live as long as Start and Handle are called. Start brings up SDL's controller
 * subsystem if needed and announces the keyboard and mouse; Handle then takes one SDL event at a
 * time and announces pads and touch screens as they turn up. Keys, buttons and axes travel as
 * names, and positions are converted to output pixels with the scale and size last set on the
 * bridge. Opened pads are kept by SDL instance id until they are unplugged or the bridge is
 * destroyed.
 */
#include "backend/sdl/input_bridge.h"

#include "engine/input/input.h"

namespace backend {

namespace {
// Added to SDL's instance id, so the pad with id 3 is device 103. The ranges stay apart from the
// keyboard (1), the mouse (2) and the touch screens as long as instance ids stay below 900.
constexpr int kFirstGamepad = 100;
constexpr int kFirstTouch = 1000;
}  // namespace

InputBridge::InputBridge(engine::Input& input) : input_(&input) {}

// Pads are closed before the subsystem quits, while their handles are still valid. A subsystem
// that was running before Start is left to whoever started it.
InputBridge::~InputBridge() {
  for (auto& [id, controller] : controllers_)
    SDL_GameControllerClose(controller);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputBridge::Start() {
  // If the subsystem cannot be started, ownsSubsystem_ stays false and the keyboard and mouse are
  // still announced. A second Start would announce both again.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  input_->Queue(engine::InputEvent::Added(kKeyboard, "Keyboard", "Keyboard"));
  input_->Queue(engine::InputEvent::Added(kMouse, "Mouse", "Mouse"));
  // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events of their own.
}

// Names go by the key's place on the board, not by the letter the layout gives it: the key right
// of Tab is "Q" on a French keyboard too. The ranges rely on SDL numbering these scancodes in a
// row.
std::string InputBridge::KeyName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return std::string(1, static_cast<char>('A' + (code - SDL_SCANCODE_A)));
  }
  // SDL numbers 0 after 9, so 0 has its own case below. SDL_SCANCODE_5 gives '1' + 4, which is
  // "5".
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    std::string name = "F";
    name += std::to_string(1 + (code - SDL_SCANCODE_F1));
    return name;
  }
  switch (code) {
    case SDL_SCANCODE_0:
      return "0";
    case SDL_SCANCODE_RETURN:
      return "Enter";
    // Shares its name with the main key, so the engine cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
      return "Enter";
    case SDL_SCANCODE_ESCAPE:
      return "Escape";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_MINUS:
      return "Minus";
    case SDL_SCANCODE_EQUALS:
      return "Equals";
    case SDL_SCANCODE_GRAVE:
      return "Backquote";
    case SDL_SCANCODE_COMMA:
      return "Comma";
    case SDL_SCANCODE_PERIOD:
      return "Period";
    case SDL_SCANCODE_SLASH:
      return "Slash";
    case SDL_SCANCODE_DELETE:
      return "Delete";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    case SDL_SCANCODE_LSHIFT:
      return "LeftShift";
    case SDL_SCANCODE_RSHIFT:
      return "RightShift";
    case SDL_SCANCODE_LCTRL:
      return "LeftCtrl";
    case SDL_SCANCODE_RCTRL:
      return "RightCtrl";
    case SDL_SCANCODE_LALT:
      return "LeftAlt";
    case SDL_SCANCODE_RALT:
      return "RightAlt";
    default: {
      // SDL returns an empty string for a code it has no name for; such keys all become "Unknown".
      const char* name = SDL_GetScancodeName(code);
      return name && *name ? name : "Unknown";
    }
  }
}

// The face buttons are named by position, so a binding does not depend on the letters printed on
// the pad. Buttons without a name here give nullptr, and Handle drops them.
const char* InputBridge::ButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "South";
    case SDL_CONTROLLER_BUTTON_B:
      return "East";
    case SDL_CONTROLLER_BUTTON_X:
      return "West";
    case SDL_CONTROLLER_BUTTON_Y:
      return "North";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Select";
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return "Home";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "LeftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "RightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "DPadRight";
    default:
      return nullptr;
  }
}

const char* InputBridge::AxisName(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "LeftStickX";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "LeftStickY";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "RightStickX";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "RightStickY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return "LeftTrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return "RightTrigger";
    default:
      return nullptr;
  }
}

// Devices are numbered 1000, 1001 and so on in order of first touch. Entries are not erased, so
// the map's size is always a free number. The Added event is queued here, ahead of the touch that
// caused the call.
int InputBridge::TouchDevice(SDL_TouchID id) {
  if (auto it = touchDevices_.find(id); it != touchDevices_.end()) return it->second;
  const int device = kFirstTouch + static_cast<int>(touchDevices_.size());
  touchDevices_[id] = device;
  input_->Queue(engine::InputEvent::Added(device, "Touchscreen", "Touch screen"));
  return device;
}

// True also comes back for input that is deliberately dropped, such as key repeats or unnamed
// buttons.
bool InputBridge::Handle(const SDL_Event& event) {
  using engine::InputEvent;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key gives one press and one release, however long it is down.
      if (event.key.repeat) return true;
      input_->Queue(InputEvent::Button(kKeyboard, KeyName(event.key.keysym.scancode),
                                       event.type == SDL_KEYDOWN));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // touch has its own events
      input_->Queue(InputEvent::Pointer(kMouse, {static_cast<float>(event.motion.x) * scaleX_,
                                                 static_cast<float>(event.motion.y) * scaleY_}));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const char* name = event.button.button == SDL_BUTTON_LEFT     ? "Left"
                         : event.button.button == SDL_BUTTON_RIGHT  ? "Right"
                         : event.button.button == SDL_BUTTON_MIDDLE ? "Middle"
                         : event.button.button == SDL_BUTTON_X1     ? "Back"
                                                                    : "Forward";
      // The position goes first, so the button event finds the pointer where the click happened
      // even if no motion event came before it.
      input_->Queue(InputEvent::Pointer(kMouse, {static_cast<float>(event.button.x) * scaleX_,
                                                 static_cast<float>(event.button.y) * scaleY_}));
      input_->Queue(InputEvent::Button(kMouse, name, event.type == SDL_MOUSEBUTTONDOWN));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With reversed scrolling SDL hands over negated amounts; the factor turns them back.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input_->Queue(
          InputEvent::Wheel(kMouse, {event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, while in the removal, button and axis events it is an
      // instance id. The id is therefore asked of the opened pad.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // SDL can report the same pad twice. Opening it again only raises its reference count, so
      // this close gives that one back and leaves the stored handle open.
      if (controllers_.contains(id)) {
        SDL_GameControllerClose(controller);
        return true;
      }
      controllers_[id] = controller;
      const char* name = SDL_GameControllerName(controller);
      input_->Queue(InputEvent::Added(kFirstGamepad + id, "Gamepad", name ? name : "Gamepad"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto id = static_cast<SDL_JoystickID>(event.cdevice.which);
      // A pad that could not be opened is not in the map and gets no Removed event, just as it got
      // no Added one.
      if (auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        input_->Queue(InputEvent::Removed(kFirstGamepad + id));
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = ButtonName(event.cbutton.button)) {
        input_->Queue(InputEvent::Button(kFirstGamepad + event.cbutton.which, name,
                                         event.type == SDL_CONTROLLERBUTTONDOWN));
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = AxisName(event.caxis.axis)) {
        // SDL's range is -32768 to 32767, so the lowest value gives slightly less than -1 and is
        // cut. This comes before the sign change below, or a stick pushed fully up would end just
        // above 1.
        float value = static_cast<float>(event.caxis.value) / 32767.0f;
        value = value < -1 ? -1 : value;
        // SDL's sticks point down for positive y; the engine's up is positive.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
            event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
          value = -value;
        }
        input_->Queue(InputEvent::Axis(kFirstGamepad + event.caxis.which, name, value));
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int device = TouchDevice(event.tfinger.touchId);
      const engine::InputEventType phase =
          event.type == SDL_FINGERDOWN ? engine::InputEventType::TouchDown
          : event.type == SDL_FINGERUP ? engine::InputEventType::TouchUp
                                       : engine::InputEventType::TouchMove;
      // SDL gives finger positions as fractions of the window, so they take the output size and
      // not the pixel scale: 0.5 across a width of 1280 is 640.
      input_->Queue(InputEvent::Touch(device, phase, static_cast<int>(event.tfinger.fingerId),
                                      {event.tfinger.x * static_cast<float>(width_),
                                       event.tfinger.y * static_cast<float>(height_)}));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace backend
