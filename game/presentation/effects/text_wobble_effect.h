#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Owns a text element of the interface: every displayed text of the game is set through it.
// When `wobble` is on, the words (or single letters) of the text bob gently, each out of phase
// with the others by its place in the text.
class TextWobbleEffect : public engine::Behaviour {
 public:
  struct Word {
    int index = 0;  // byte position of its first character in the text
    int length = 0;
    std::string word;
  };
  struct Character {
    int index = 0;
    char character = 0;
  };

  engine::Text* label = nullptr;
  engine::Vec3 offset;
  bool wobble = false;
  std::vector<Word> words;
  std::vector<Character> characters;
  bool wobblePerWord = true;
  float speedMultiplier = 1;
  engine::Vec2 distanceMultiplier{1, 1};

  void SetLabelText(const std::string& text);
  void SetLabelText(int value);
  void SetLabelText(float value);
  // Shows the localised text of `key` only when the table has it now; `set` says whether it did.
  void SetLabelTextWithLocalization(std::string_view key, bool& set);
  // Shows the localised text of `key`, or the key itself when no table has it.
  void SetLabelTextWithLocalization(std::string_view key);
  // Shows the text once the localisation delivers it (a later frame).
  void SetLabelTextWithLocalizationAsync(std::string_view key);

  const std::string& Text() const;
  // Recomputes the word layout after the text element was changed by other means.
  void TextUpdated();
  // The shared motion law with this effect's speed and distance.
  engine::Vec2 Wobble(float time) const;
  // The motion law shared by every wobbling thing: speed s, distance (dx, dy).
  static engine::Vec2 Law(float time, float speed, engine::Vec2 distance);

  // The key the shown text came from (empty when it was set as plain text): the text follows
  // the language when the player changes it.
  const std::string& LocalizationKey() const { return localizationKey_; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool TakeLabel();
  void Show(std::string text);
  void ComputeLayout();
  void OnLowPerformance(bool low);

  std::string localizationKey_;
  // Bumped when the text is set otherwise, so a late asynchronous answer does not overwrite it.
  int textVersion_ = 0;
  // Late answers of the localisation check it, so none reaches a destroyed effect.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
