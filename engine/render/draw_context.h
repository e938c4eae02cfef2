#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Drawable;
class Graphics;

// A rectangle in the world: `position` is where its pivot sits, `pivot` is given in fractions
// of the size from the bottom-left corner, a negative size mirrors it.
struct WorldQuad {
  Vec2 position;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0;  // degrees counter-clockwise
};

// What a drawable gets while the frame is built: the camera, the view, and the calls that turn
// world rectangles into sorted, culled, lit screen items.
class DrawContext {
 public:
  struct SortKey {
    int outerLayer;
    int outerOrder;
    float outerY;
    uint64_t group;
    int innerLayer;
    int innerOrder;
    float innerY;
    uint64_t sequence;
    uint32_t emitted;
  };

  DrawContext(Graphics& graphics, const Camera& camera, Color tint, std::vector<DrawItem>& items,
              std::vector<SortKey>& keys, std::vector<std::string>& texts);

  Graphics& graphics() { return *graphics_; }
  const Camera& camera() const { return *camera_; }
  const Bounds& View() const { return view_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Color Tint() const { return tint_; }
  // Real time since start, for looks that move by themselves (swaying leaves).
  double Seconds() const { return seconds_; }
  bool Visible(Vec2 min, Vec2 max) const;

  // Null (and counted as culled) when the quad lies outside the view.
  DrawItem* AddQuad(const WorldQuad& quad, DrawKind kind = DrawKind::Sprite);
  // A line of text whose vertical centre is at `position`; `height` in world units.
  DrawItem* AddText(std::string text, Vec2 position, float height, TextAlign align);
  size_t Culled() const { return culled_; }

 private:
  friend class Graphics;
  void Begin(const Drawable& drawable);
  void MakeKey();
  DrawItem& Push();

  Graphics* graphics_;
  const Camera* camera_;
  Bounds view_;
  float pixelsPerUnit_;
  float cameraDegrees_;
  Color tint_;
  double seconds_ = 0;
  std::vector<DrawItem>* items_;
  std::vector<SortKey>* keys_;
  std::vector<std::string>* texts_;
  const Drawable* current_ = nullptr;
  SortKey base_{};
  uint32_t emitted_ = 0;
  bool keyed_ = false;
  size_t culled_ = 0;
};

}  // namespace engine
