/*
 * Sets a label's text and bobs its glyphs. The setters, plain or by key, end in Show, which writes
 * the label and rebuilds the word layout while wobble is on; FixedUpdate then turns that layout
 * into glyph offsets. A stored key lets the text be looked up again after a change of language,
 * and a version number decides whether a late asynchronous answer still counts.
 */
#include "game/presentation/effects/text_wobble_effect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/performance_controller.h"
#include "game/core/utils.h"

namespace game {

namespace {
// Text returns a reference, so its empty result must outlive the call.
const std::string kEmpty;
}

engine::Vec2 TextWobbleEffect::Law(float time, float speed, engine::Vec2 distance) {
  // The two axes run at different rates, so the path weaves instead of circling. At time 0 it
  // starts at (0, distance.y).
  return {distance.x * std::sin(3.3f * speed * time), distance.y * std::cos(2.5f * speed * time)};
}

engine::Vec2 TextWobbleEffect::Wobble(float time) const {
  return Law(time, speedMultiplier, distanceMultiplier);
}

bool TextWobbleEffect::TakeLabel() {
  // Looked up on demand, because a setter may be called before Awake has run.
  if (!label) label = gameObject().GetComponent<engine::Text>();
  return label != nullptr;
}

void TextWobbleEffect::Awake() {
  TakeLabel();
  if (wobble) {
    ComputeLayout();
  } else {
    SetEnabled(false);
  }
  // Texts that came from a key follow the player's choice of language.
  Listen(engine().strings().languageChanged, [this] {
    // Goes through Show and not a setter, so the key and version stay unchanged.
    if (!localizationKey_.empty())
      Show(Utils::GetLocalizedString(engine().strings(), localizationKey_));
  });
}

void TextWobbleEffect::Start() {
  if (!wobble) return;
  // The platform drops to quality 1 exactly when the device has been judged slow.
  if (engine().platform().qualityLevel <= 1) {
    OnLowPerformance(true);
    return;
  }
  if (PerformanceController::instance) {
    Listen(PerformanceController::instance->onLowPerformance,
           [this](bool low) { OnLowPerformance(low); });
  }
}

void TextWobbleEffect::OnLowPerformance(bool low) {
  // A fast device keeps its wobble; a slow one loses it for the rest of the scene.
  if (!low) return;
  wobble = false;
  SetEnabled(false);
  // With FixedUpdate switched off, nothing else would reset the offsets and the letters would stay
  // frozen out of place.
  if (label) label->glyphOffsets.clear();
}

void TextWobbleEffect::Show(std::string text) {
  if (!TakeLabel()) return;
  // An unchanged text keeps its layout, so setting the same value repeatedly costs only a
  // comparison.
  if (label->Value() == text) return;
  label->SetText(std::move(text));
  if (wobble) ComputeLayout();
}

void TextWobbleEffect::SetLabelText(const std::string& text) {
  localizationKey_.clear();
  // Makes an asynchronous request that is still waiting fail its version check.
  ++textVersion_;
  Show(text);
}

void TextWobbleEffect::SetLabelText(int value) {
  SetLabelText(std::to_string(value));
}

void TextWobbleEffect::SetLabelText(float value) {
  SetLabelText(Utils::FloatToString(value));
}

void TextWobbleEffect::SetLabelTextWithLocalization(std::string_view key, bool& set) {
  std::string text = Utils::GetLocalizedString(engine().strings(), key, set);
  // A missing key leaves everything as it was: text, stored key and version, so an earlier pending
  // request can still arrive.
  if (!set) return;
  ++textVersion_;
  localizationKey_ = Utils::ToLower(key);
  Show(std::move(text));
}

void TextWobbleEffect::SetLabelTextWithLocalization(std::string_view key) {
  ++textVersion_;
  localizationKey_ = Utils::ToLower(key);
  Show(Utils::GetLocalizedString(engine().strings(), key));
}

void TextWobbleEffect::SetLabelTextWithLocalizationAsync(std::string_view key) {
  const int version = ++textVersion_;
  std::string lower = Utils::ToLower(key);
  std::weak_ptr<bool> alive = alive_;
  Utils::SetLocalizedString(engine().strings(), lower,
                            [this, alive, version, lower](const std::string& text) {
                              // The order matters: `alive` is tested first because textVersion_
                              // may only be read while the effect exists.
                              if (alive.expired() || version != textVersion_) return;
                              // Stored only on arrival; until then a change of language refreshes
                              // the text still on display.
                              localizationKey_ = lower;
                              Show(text);
                            });
}

const std::string& TextWobbleEffect::Text() const {
  return label ? label->Value() : kEmpty;
}

void TextWobbleEffect::TextUpdated() {
  if (wobble) ComputeLayout();
}

// Splits the text at spaces and records byte positions. "to be" gives the words (0, 2) and (3, 2)
// and the characters 0, 1, 3 and 4. Runs of spaces produce no empty words.
void TextWobbleEffect::ComputeLayout() {
  words.clear();
  characters.clear();
  if (!TakeLabel()) return;
  const std::string& text = label->Value();
  Word current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (!current.word.empty()) words.push_back(std::move(current));
      // Resets the moved-from word, so its index and length do not carry over.
      current = Word{};
      continue;
    }
    if (current.word.empty()) current.index = static_cast<int>(i);
    current.word.push_back(c);
    current.length = static_cast<int>(current.word.size());
    characters.push_back({static_cast<int>(i), c});
  }
  if (!current.word.empty()) words.push_back(std::move(current));
}

void TextWobbleEffect::FixedUpdate() {
  if (!wobble || !TakeLabel()) return;
  // Still texts for a player who asked for stillness; they come back if asked again.
  if (engine().platform().reduceMotion) {
    label->glyphOffsets.clear();
    return;
  }
  const size_t glyphs = label->Value().size();
  std::vector<engine::Vec2>& offsets = label->glyphOffsets;
  // Starts from zero for the whole text, so spaces, which the layout leaves out, get no offset.
  offsets.assign(glyphs, {});
  const float now = static_cast<float>(engine().time().time);
  if (wobblePerWord) {
    for (const Word& w : words) {
      // The word's position shifts its time: the words at 0 and 3 run three seconds of the path
      // apart.
      const engine::Vec2 o = Wobble(now + static_cast<float>(w.index));
      // The layout may be older than the text if the label was changed directly and TextUpdated
      // has not run yet, hence the bound.
      for (int i = 0; i < w.length && static_cast<size_t>(w.index + i) < glyphs; ++i)
        offsets[w.index + i] = o;
    }
  } else {
    for (const Character& c : characters) {
      if (static_cast<size_t>(c.index) >= glyphs) continue;
      offsets[c.index] = Wobble(now + static_cast<float>(c.index));
    }
  }
  const engine::Vec2 last = offsets.empty() ? engine::Vec2{} : offsets.back();
  offset = engine::Vec3(last);
}

}  // namespace game
