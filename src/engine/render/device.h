#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/surface.h"

namespace engine {

class Program;
class GlObjects;

// A sun and the light that reaches everything else.
struct Lighting {
  Vec3 direction{0, -1, 0};  // the way the sunlight travels
  Color sun{0.45f, 0.43f, 0.38f, 1};
  Color sky{0.72f, 0.75f, 0.84f, 1};
  Color ground{0.52f, 0.52f, 0.56f, 1};
};

// Where a picture is taken from.
struct View {
  Mat4 world_to_view{1};
  Mat4 projection{1};
  Lighting lighting;
  float time = 0;  // seconds, for shaders that move
};

// One use of a mesh.
struct DrawCall {
  const Mesh* mesh = nullptr;
  Mesh::Part part;
  const Material* material = nullptr;
  Mat4 model{1};
  Color tint{1, 1, 1, 1};
  std::span<const MeshInstance> instances = {};  // empty for a single copy
};

// The most samples a picture may have when `asked` for, of the counts a device offers: never more
// than asked, since a quality level is chosen for what it costs, and one when none fits.
int SamplesWithin(std::span<const int> offered, int asked);

// What a device holds, by its own count: the pixels of textures (render targets' pictures and the
// shadow map included, mipmaps counted), the depth and multisampled buffers behind the pictures it
// draws into, and the linked shaders.
struct DeviceMemory {
  int textures = 0;
  long texture_bytes = 0;
  int renderbuffers = 0;
  long renderbuffer_bytes = 0;
  int programs = 0;
};

// The graphics device: all that touches GL. It is for the engine's own drawing code (cameras, the
// canvas, full-screen effects); the game uses components. Reach it through Screen::Gpu().
//
// Every draw sets all the state it needs, so a caller may also use GL directly in between.
class Device {
 public:
  explicit Device(std::unique_ptr<Surface> surface);
  ~Device();

  Surface& Output() { return *surface_; }
  // Makes the context current and frees what dead textures and meshes left behind.
  void Activate();

  // Supplies a shader from code rather than from a resource.
  void DefineShader(const std::string& name, std::string_view source);

  // Later draws go to `target`, or with several samples (see SamplesWithin) to a buffer that
  // `Resolve` copies into it.
  void DrawInto(const RenderTarget& target, int samples = 1);
  void Resolve();
  // The target of the last DrawInto, to come back to after drawing elsewhere.
  const RenderTarget* Target() const { return target_; }
  // Clears depth too. The colour has straight alpha.
  void Clear(const Color& color);
  void ClearDepth();
  // In pixels from the target's bottom left. DrawInto ends it.
  void Clip(int x, int y, int width, int height);
  void Unclip();

  void SetView(const View& view);
  void Draw(const DrawCall& call);
  // The ink line of a material that has one.
  void DrawOutline(const DrawCall& call);

  // Draws the casters as the sun sees them, into a map of `width` by `height` texels; materials
  // receive their shadows until `DropShadows`.
  void CastShadows(std::span<const DrawCall> casters, const Mat4& world_to_light, int width,
                   int height);
  void DropShadows() { shadows_ = false; }

  // Lets go of what a lower quality no longer uses: the buffer of several samples behind
  // `target`, and the shadow map. Either is made again when it is next needed.
  void ForgetSamples(const RenderTarget& target);
  void ForgetShadowMap();

  // Covers `destination` with `source`, through a material if one is given. Its shader finds the
  // source in `_Source`, and in `_MainTex` too unless the material sets that.
  void Blit(const Texture& source, const RenderTarget& destination,
            const Material* material = nullptr);
  Bitmap Read(const RenderTarget& target);
  // What the device holds of an uploaded texture; clear all over if it holds nothing.
  Bitmap ReadBack(const Texture& texture);
  // Shows a finished picture.
  void Present(const RenderTarget& picture);

  // Uploads the texture if it has changed, and binds it.
  void Bind(const Texture& texture, int unit);
  // Off: mipmapped textures take the nearer of their two sizes instead of blending them.
  void BlendMipmaps(bool on) { blend_mipmaps_ = on; }

  // The screen begins each of its pictures with this. Whatever the last one begun did not use may
  // be let go of by ForgetUnused.
  void StartPicture() { ++picture_; }
  long Pictures() const { return picture_; }
  // Lets go of the linked shaders that the last picture did not draw with, but for those that
  // `wanted` names (what may still be drawn); of the shadow map if that picture cast no shadows;
  // and of the depth and multisampled buffers behind the targets it did not draw into, whose
  // pictures stay. Each is made again when it is next needed. Says how many things it let go of.
  size_t ForgetUnused(const std::set<std::string, std::less<>>& wanted);

  // Meshes drawn since the device was made.
  long DrawCount() const { return draw_count_; }
  // What it holds now. What dead owners left goes at the next Activate.
  DeviceMemory Held() const;

 private:
  enum Feature { kInstanced = 1, kShadows = 2, kCutout = 4, kTextured = 8, kOpaque = 16 };

  Program& ProgramFor(const std::string& shader, int features);
  void Submit(Program& program, const DrawCall& call, const Texture* source = nullptr);
  void BindMesh(const Mesh& mesh, std::span<const MeshInstance> instances);
  unsigned FramebufferOf(const RenderTarget& target, int samples);
  size_t ForgetUnusedBuffers();

  std::unique_ptr<Surface> surface_;
  std::shared_ptr<GlObjects> objects_;
  std::map<std::string, std::string> defined_shaders_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Program>> programs_;
  long picture_ = 0;

  const RenderTarget* target_ = nullptr;
  int samples_ = 1;
  std::vector<int> sample_counts_;  // what the device offers for a picture with several samples
  Vec2 viewport_{1};
  View view_;
  Mat4 view_projection_{1};
  Vec3 eye_{0};

  bool shadows_ = false;
  Mat4 world_to_shadow_{1};
  int shadow_width_ = 0;
  int shadow_height_ = 0;
  // Texels that casters may have covered since the map was last cleared.
  struct ShadowMark {
    int x, y, width, height;
  };
  std::vector<ShadowMark> shadow_marks_;
  long shadow_picture_ = 0;  // the last picture that cast shadows
  unsigned shadow_texture_ = 0;
  unsigned shadow_framebuffer_ = 0;
  unsigned instance_buffer_ = 0;

  bool blend_mipmaps_ = true;
  Texture white_;
  Mesh cover_;
  long draw_count_ = 0;
};

}  // namespace engine
