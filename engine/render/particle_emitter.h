#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/color.h"
#include "engine/render/drawable.h"

namespace engine {

// Small sprite particles: bursts (love hearts, leaves) or a steady stream (sprinkler spray).
// Particles live in world space once emitted, move with gravity, shrink and fade. Runs on game
// time, so it pauses with the game. It draws from its own random source, never the game's, so
// that effects do not change what a seeded run plays out.
class ParticleEmitter : public Drawable {
 public:
  explicit ParticleEmitter(std::string sprite = "sparkle");

  std::string sprite;
  float rate = 0;  // particles per second while playing; 0 emits only bursts
  int maxParticles = 64;
  Vec2 lifetime{0.6f, 1.0f};  // seconds, min and max
  Vec2 speed{0.5f, 1.2f};     // world units per second
  float direction = 90;       // degrees, 90 is up
  float spread = 60;          // degrees either side
  Vec2 gravity{0, -1.5f};
  float startSize = 0.25f;
  float endSize = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float radius = 0;  // emit from a disc of this radius around the object
  bool playOnEnable = false;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Burst(int count);
  void Clear() { particles_.clear(); }
  size_t Alive() const { return particles_.size(); }
  void SetSeed(uint32_t seed) { random_.seed(seed); }

  // Advances the particles; Update calls it with the frame's game time.
  void Simulate(float seconds);
  void Emit(DrawContext& context) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age;
    float life;
  };
  float Uniform(float a, float b);

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
  float pending_ = 0;
  bool playing_ = false;
  int spriteId_ = -1;
  std::string resolved_;
};

}  // namespace engine
