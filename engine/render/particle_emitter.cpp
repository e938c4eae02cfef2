/*
 * Keeps a list of particles that Burst appends to, Simulate moves and retires, and Emit draws as
 * square quads. Update feeds game time to Simulate, which handles the existing particles before it
 * adds new ones from the rate, so a new particle starts at age 0. Play and Stop govern only this
 * stream; Burst works either way.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"

namespace engine {

ParticleEmitter::ParticleEmitter(std::string sprite) : sprite(std::move(sprite)) {}

float ParticleEmitter::Uniform(float a, float b) {
  // The distribution needs its lower bound first, so a range given the wrong way round still
  // works.
  return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(random_);
}

void ParticleEmitter::OnEnable() {
  Drawable::OnEnable();
  if (playOnEnable) Play();
}

void ParticleEmitter::Burst(int count) {
  const Vec3 origin = gameObject().Position();
  // Particles beyond maxParticles are dropped, not kept for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float degrees = direction + Uniform(-spread, spread);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float pace = Uniform(speed.x, speed.y);
    Vec2 start = origin.XY();
    if (radius > 0) {
      const float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
      // The square root spreads particles evenly over the disc's area; without it they would crowd
      // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
      const float distance = radius * std::sqrt(Uniform(0, 1));
      start = start + Vec2{std::cos(angle) * distance, std::sin(angle) * distance};
    }
    particles_.push_back({start,
                          {std::cos(radians) * pace, std::sin(radians) * pace},
                          0,
                          Uniform(lifetime.x, lifetime.y)});
  }
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = p.velocity + gravity * seconds;
    p.position = p.position + p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && rate > 0) {
    // Fractions carry over between frames. A rate of 10 at 0.016 seconds adds 0.16 a frame, so the
    // seventh frame emits one particle and keeps 0.12.
    pending_ += rate * seconds;
    const int whole = static_cast<int>(pending_);
    pending_ -= static_cast<float>(whole);
    Burst(whole);
  }
}

void ParticleEmitter::Update() {
  Simulate(engine().time().deltaTime);
}

void ParticleEmitter::Emit(DrawContext& context) {
  if (particles_.empty() || sprite.empty()) return;
  // The sprite field is public and can change at any time, so the cached id is checked against the
  // name it was made from.
  if (spriteId_ < 0 || resolved_ != sprite) {
    spriteId_ = context.graphics().SpriteId(sprite);
    resolved_ = sprite;
  }
  for (const Particle& p : particles_) {
    // A particle with no lifetime counts as finished, which avoids dividing by zero.
    const float t = p.life > 0 ? p.age / p.life : 1;
    const float edge = startSize + (endSize - startSize) * t;
    WorldQuad quad;
    quad.position = p.position;
    quad.size = {edge, edge};
    DrawItem* item = context.AddQuad(quad);
    if (!item) continue;
    item->sprite = spriteId_;
    item->color = Color::Lerp(startColor, endColor, t) * context.Tint();
  }
}

}  // namespace engine
