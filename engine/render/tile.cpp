/*
 * Chooses a sprite index for a cell from its neighbour mask. RuleTile turns each rule into two bit
 * masks when it is added, so choosing is only bit tests. Index 0 is the tile's own sprite, and the
 * rules' sprites follow it.
 */
#include "engine/render/tile.h"

#include <stdexcept>

namespace engine {

Tile::Tile(std::string sprite, Color color) : color(color), sprites_{std::move(sprite)} {}

TileChoice Tile::Choose(uint8_t neighbours) const {
  return {0, neighbours};
}

RuleTile::RuleTile(std::string sprite, Color color) : Tile(std::move(sprite), color) {}

void RuleTile::AddRule(Rule rule) {
  // The sprite stays -1 when the rule names none, which Choose passes on as "draw nothing".
  Compiled compiled{0, 0, -1};
  for (int i = 0; i < 8; ++i) {
    if (rule.neighbours[i] == Need::This) compiled.mustSet |= static_cast<uint8_t>(1 << i);
    if (rule.neighbours[i] == Need::NotThis) compiled.mustClear |= static_cast<uint8_t>(1 << i);
  }
  if (!rule.sprite.empty()) {
    compiled.sprite = static_cast<int>(sprites_.size());
    sprites_.push_back(std::move(rule.sprite));
  }
  rules_.push_back(compiled);
}

void RuleTile::AddRule(std::string_view pattern, std::string sprite) {
  if (pattern.size() != 8) throw std::invalid_argument("a tile rule needs eight neighbours");
  Rule rule;
  for (size_t i = 0; i < 8; ++i) {
    // Characters other than 'x' and '.' all count as "either".
    rule.neighbours[i] = pattern[i] == 'x'   ? Need::This
                         : pattern[i] == '.' ? Need::NotThis
                                             : Need::Any;
  }
  rule.sprite = std::move(sprite);
  AddRule(std::move(rule));
}

TileChoice RuleTile::Choose(uint8_t neighbours) const {
  for (const Compiled& rule : rules_) {
    // "x.x.x.x." compiles to mustSet 85 and mustClear 170. Mask 85 fits; 87 fails because its
    // north-east bit is in mustClear.
    if ((neighbours & rule.mustSet) == rule.mustSet && (neighbours & rule.mustClear) == 0) {
      return {rule.sprite, neighbours};
    }
  }
  return {0, neighbours};
}

}  // namespace engine
