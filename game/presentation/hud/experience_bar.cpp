/*
 * Animates an experience bar by changing how far its mask is inset from the right. Experience
 * events set the target inset, and level events add to a count of level-ups still to be shown.
 * Update then fills the bar once for each of those, stepping the labels each time, before it moves
 * to the final target. A change of 0 skips the animation and sets the bar directly.
 */
#include "game/presentation/hud/experience_bar.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/experience_component.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void ExperienceBar::Awake() {
  if (auto* components = scene().Find("GameComponents"))
    experienceComponent = components->GetComponent<ExperienceComponent>();
  if (auto* maskObject = gameObject().Find("Bar/Mask"))
    mask = maskObject->GetComponent<engine::RectTransform>();
  currentLabel = gameObject().GetComponentAt<TextWobbleEffect>("CurrentLevelLabel");
  nextLabel = gameObject().GetComponentAt<TextWobbleEffect>("NextLevelLabel");
  xpLabel = gameObject().GetComponentAt<TextWobbleEffect>("Bar/Label");
  // The fill spans the bar; its width is the bar's.
  if (auto* bar = gameObject().Find("Bar")) {
    if (auto* barRect = bar->GetComponent<engine::RectTransform>()) barWidth = barRect->sizeDelta.x;
  }
  // A full inset hides the fill, so the bar starts empty.
  SetInset(barWidth);
  if (experienceComponent) {
    Listen(experienceComponent->onExperienceChange,
           [this](float experience, float change, int newLevel, float percentage) {
             SetExperienceBar(experience, change, newLevel, percentage);
           });
    Listen(experienceComponent->onLevelChange,
           [this](int newLevel, int count) { OnLevelUp(newLevel, count); });
  }
}

float ExperienceBar::RightInset() const {
  return mask ? -mask->sizeDelta.x : 0;
}

void ExperienceBar::SetInset(float inset) {
  // Stored negated: an inset of 0 shows the whole bar, one of barWidth shows none.
  if (mask) mask->sizeDelta.x = -inset;
}

void ExperienceBar::SetLevelLabels(int current) {
  if (currentLabel) currentLabel->SetLabelText(current);
  if (nextLabel) nextLabel->SetLabelText(current + 1);
}

void ExperienceBar::SetExperienceBar(float, float change, int newLevel, float percentage) {
  startBarWidth = RightInset();
  // A bar 200 wide at 0.25 gets an inset of 150.
  targetBarWidth = barWidth * (1 - std::clamp(percentage, 0.0f, 1.0f));
  level = newLevel;
  if (xpLabel && experienceComponent) xpLabel->SetLabelText(experienceComponent->GetLabel());
  if (change == 0) {
    // The loaded state: no animation.
    SetInset(targetBarWidth);
    // Level-ups not yet shown are subtracted, so the labels stay at the level the bar has reached.
    SetLevelLabels(level - levelUps);
    return;
  }
  if (!lerping) {
    lerping = true;
    t = 0;
    speed = 1;
    firstFrame_ = true;
  }
}

void ExperienceBar::OnLevelUp(int, int levelUpCount) {
  // Only counted here; the labels change in Update when the bar has filled.
  levelUps += levelUpCount;
}

void ExperienceBar::Update() {
  if (!lerping) return;
  if (firstFrame_) {
    // The animation begins counting on the frame after it was asked for.
    firstFrame_ = false;
    return;
  }
  t += engine().time().deltaTime * speed;
  if (t > 1) {
    // Keeps the remainder, so a long frame carries its extra time into the next stage.
    t -= 1;
    if (levelUps <= 0) {
      lerping = false;
      SetInset(targetBarWidth);
      return;
    }
    --levelUps;
    // Each level begins with an empty bar. With width 200, one level-up, a start inset of 100 and
    // a target of 150, the inset runs from 100 to 0, jumps to 200, then runs to 150, at one second
    // a stage.
    SetInset(barWidth);
    SetLevelLabels(level - levelUps);
    startBarWidth = barWidth;
  }
  if (levelUps > 0) {
    SetInset(startBarWidth * (1 - std::min(1.0f, t)));
  } else {
    const float inset = startBarWidth + std::min(1.0f, t) * (targetBarWidth - startBarWidth);
    SetInset(inset);
    // Ends at once when start and target already match; otherwise t passing 1 also ends it, so
    // rounding cannot keep the animation running.
    if (inset == targetBarWidth) lerping = false;
  }
}

}  // namespace game
