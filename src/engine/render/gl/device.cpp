/*
 * Carries out draw calls with OpenGL: it picks a shader variant, sets the fixed state, passes the
 * uniforms and issues the triangles. Draw, DrawOutline, CastShadows and Blit all set state through
 * ApplyState, get a program from ProgramFor and end in Submit, which reads the view, the viewport
 * and the shadow matrix held by the device. These persist between calls, so the order matters:
 * CastShadows first, then DrawInto, SetView and the draws. Programs, framebuffers and the shadow
 * map note the picture they last served, and ForgetUnused frees by that mark.
 */
#include "engine/render/device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/shaders.h"

namespace engine {
namespace {

// Submit numbers a material's textures from unit 0 upwards, so a shader may have seven of them, on
// units 0 to 6, before they would displace the shadow map.
constexpr int kShadowUnit = 7;

void SetEnabled(GLenum capability, bool enabled) {
  enabled ? glEnable(capability) : glDisable(capability);
}

bool Solid(Blend blend) { return blend == Blend::kOpaque || blend == Blend::kCutout; }

// Whatever the colours do, the target's alpha stays that of a premultiplied picture.
void ApplyState(const Material& material) {
  const bool solid = Solid(material.blend);
  SetEnabled(GL_BLEND, !solid);
  const bool adds = material.blend == Blend::kAdditive;
  // For alpha, adding keeps the target's value (0 and 1), while the other modes cover it: 0.5
  // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(material.blend == Blend::kPremultiplied ? GL_ONE : GL_SRC_ALPHA,
                      adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, adds ? GL_ZERO : GL_ONE,
                      adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  SetEnabled(GL_DEPTH_TEST, material.depth_test);
  glDepthFunc(GL_LEQUAL);
  // See-through things are tested against depth but leave none, so they never hide one another and
  // depend on being drawn in order. The mask stays off afterwards, which is why clearing switches
  // it on again.
  glDepthMask(solid);
  SetEnabled(GL_CULL_FACE, !material.two_sided);
  glCullFace(GL_BACK);
}

// Values are kept as a Vec4 whatever the type, and the shader gets as many components as it
// declares. The default branch covers the whole numbers, cut off from x.
void SetUniform(const Program::Property& property, const Vec4& value) {
  switch (property.type) {
    case GL_FLOAT:
      return glUniform1f(property.location, value.x);
    case GL_FLOAT_VEC2:
      return glUniform2fv(property.location, 1, &value.x);
    case GL_FLOAT_VEC3:
      return glUniform3fv(property.location, 1, &value.x);
    case GL_FLOAT_VEC4:
      return glUniform4fv(property.location, 1, &value.x);
    default:
      return glUniform1i(property.location, static_cast<int>(value.x));
  }
}

}  // namespace

Device::Device(std::unique_ptr<Surface> surface)
    : surface_(std::move(surface)),
      objects_(std::make_shared<GlObjects>()),
      white_(Bitmap(1, 1, {255, 255, 255, 255})) {
  surface_->MakeCurrent();
  // What both of a picture's buffers can have: a count that only one of them offers is useless.
  for (const GLenum format : {GL_RGBA8, GL_DEPTH_COMPONENT24}) {
    GLint count = 0;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &count);
    std::vector<GLint> offered(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
      glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, count, offered.data());
    if (format == GL_RGBA8) {
      sample_counts_.assign(offered.begin(), offered.end());
    } else {
      std::erase_if(sample_counts_,
                    [&](int n) { return std::ranges::find(offered, n) == offered.end(); });
    }
  }
  // One buffer for the instances of all meshes; BindMesh refills it for each instanced draw.
  glGenBuffers(1, &instance_buffer_);
  glDisable(GL_DITHER);
  // One triangle over the whole target: no seam, and no pixels shaded twice along it.
  for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 2), Vec2(2, 0)}) {
    // The uvs 0 and 2 become positions -1 and 3, so the triangle overshoots the target, and the
    // part inside it has uvs from 0 to 1.
    cover_.vertices.push_back({.position = Vec3(uv * 2.f - 1.f, 0), .uv = uv});
  }
  cover_.AddTriangle(0, 1, 2);
}

// Everything on the device goes with the context.
Device::~Device() = default;

void Device::Activate() {
  // GL deletes names in whichever context is current, so this device's own must be current before
  // the discarded ones go.
  surface_->MakeCurrent();
  objects_->DeleteDiscarded();
  surface_->Settle();
}

DeviceMemory Device::Held() const {
  DeviceMemory held = objects_->held;
  held.programs = static_cast<int>(programs_.size());
  return held;
}

void Device::DefineShader(const std::string& name, std::string_view source) {
  // The first definition of a name stays; later ones are ignored.
  defined_shaders_.try_emplace(name, source);
}

size_t Device::ForgetUnused(const std::set<std::string, std::less<>>& wanted) {
  surface_->MakeCurrent();
  // The key is the shader's name and its features, so one wanted name keeps all its variants.
  size_t forgotten = std::erase_if(programs_, [&](const auto& entry) {
    const auto& [key, program] = entry;
    // The device's own shaders serve any material, and are few.
    const bool own = key.first == "Outline" || key.first == "Depth";
    if (program->drawn_in == picture_ || own || wanted.contains(key.first)) return false;
    glDeleteProgram(program->Id());
    return true;
  });
  if (shadow_texture_ && shadow_picture_ != picture_) {
    ForgetShadowMap();
    ++forgotten;
  }
  return forgotten + ForgetUnusedBuffers();
}

Program& Device::ProgramFor(const std::string& shader, int features) {
  // Creates an empty slot if the variant is new, to be filled below or removed again.
  std::unique_ptr<Program>& program = programs_[{shader, features}];
  if (program) {
    program->drawn_in = picture_;
    return *program;
  }

  std::string defines;
  // Each feature bit becomes a define ahead of the source: kTextured | kOpaque gives TEXTURED and
  // OPAQUE. Draw sets the bits, so a new feature needs a line in both places.
  if (features & kInstanced) defines += "#define INSTANCED\n";
  if (features & kShadows) defines += "#define SHADOWS\n";
  if (features & kCutout) defines += "#define CUTOUT\n";
  if (features & kTextured) defines += "#define TEXTURED\n";
  if (features & kOpaque) defines += "#define OPAQUE\n";
  // Shaders given to DefineShader take precedence over the built-in ones of the same name.
  const auto defined = defined_shaders_.find(shader);
  try {
    program = std::make_unique<Program>(
        shader, defines,
        defined != defined_shaders_.end() ? defined->second : ShaderSource(shader));
  } catch (...) {
    // A slot left empty would be counted by Held, and ForgetUnused would follow its null pointer.
    programs_.erase({shader, features});
    throw;
  }
  program->drawn_in = picture_;
  return *program;
}

void Device::Clear(const Color& color) {
  // glClear obeys the depth mask, which the last see-through draw may have left off.
  glDepthMask(GL_TRUE);
  // Targets hold premultiplied colour: (1, 0.5, 0, 0.5) is cleared to (0.5, 0.25, 0, 0.5).
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Device::ClearDepth() {
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void Device::Clip(int x, int y, int width, int height) {
  glEnable(GL_SCISSOR_TEST);
  // GL refuses a negative size and would keep the old rectangle; zero shows nothing, as an empty
  // clip should.
  glScissor(x, y, std::max(width, 0), std::max(height, 0));
}

void Device::Unclip() { glDisable(GL_SCISSOR_TEST); }

void Device::SetView(const View& view) {
  view_ = view;
  view_projection_ = view.projection * view.world_to_view;
  // Without perspective the eye is as good as infinitely far behind.
  const bool parallel = view.projection[2][3] == 0;
  eye_ = Vec3(glm::inverse(view.world_to_view) * Vec4(0, 0, parallel ? -1e4f : 0, 1));
}

void Device::Draw(const DrawCall& call) {
  const Material& material = *call.material;
  // shadows_ holds from CastShadows on, so a material that receives shadows needs a different
  // variant with and without a map.
  const int features = (call.instances.empty() ? 0 : kInstanced) |
                       (shadows_ && material.receive_shadows ? kShadows : 0) |
                       (material.blend == Blend::kCutout ? kCutout : 0) |
                       (material.MainTexture() ? kTextured : 0) |
                       (Solid(material.blend) ? kOpaque : 0);
  ApplyState(material);
  Submit(ProgramFor(material.shader, features), call);
}

void Device::DrawOutline(const DrawCall& call) {
  ApplyState(*call.material);
  // Overrides the culling that ApplyState has just set, so it must come after it. Only back faces
  // are drawn, even for a two-sided material.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  Submit(ProgramFor("Outline", call.instances.empty() ? 0 : kInstanced), call);
}

void Device::CastShadows(std::span<const DrawCall> casters, const Mat4& world_to_light, int width,
                         int height) {
  if (!shadow_texture_) {
    glGenTextures(1, &shadow_texture_);
    glGenFramebuffers(1, &shadow_framebuffer_);
  }
  // The map stays bound to its unit after this call, which is how later draws find it.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
  glViewport(0, 0, width, height);
  // A leftover clip would also limit the full clear below.
  Unclip();
  if (shadow_width_ != width || shadow_height_ != height) {
    DeviceMemory& held = objects_->held;
    // Counts the difference between new and old size at 4 bytes a texel, so 1024 by 512 stands for
    // 2097152 bytes. A width of 0 means there was no map yet.
    held.texture_bytes += 4L * width * height - 4L * shadow_width_ * shadow_height_;
    held.textures += shadow_width_ == 0;
    shadow_width_ = width;
    shadow_height_ = height;
    // 24 bits: the software renderer clears and tests them twice as fast as 16.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison, and linear filtering blends neighbouring
    // results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // The new store has undefined contents and the old marks no longer describe it, so the whole
    // map is cleared once.
    ClearDepth();
    shadow_marks_.clear();
  }
  // Clearing the whole map costs more than everything drawn into it, and casters cover little of
  // it, so only where they fell last time is cleared.
  for (const ShadowMark& mark : shadow_marks_) {
    Clip(mark.x, mark.y, mark.width, mark.height);
    ClearDepth();
  }
  shadow_marks_.clear();
  const Vec2 size(width, height);
  // Notes where the casters will fall, for the next call to clear. Instanced casters get one box
  // around all their copies.
  for (const DrawCall& call : casters) {
    Bounds box;
    const Bounds local = call.mesh->LocalBounds();
    if (call.instances.empty()) box = local.Transformed(call.model);
    for (const MeshInstance& instance : call.instances) {
      const Bounds one = local.Transformed(call.model * instance.placement);
      box.Include(one.min);
      box.Include(one.max);
    }
    if (box.Empty()) continue;
    const Bounds on_map = box.Transformed(world_to_light);
    // Two texels more each way, for rounding and for the filter.
    const glm::ivec2 from =
        glm::max(glm::ivec2(glm::floor((Vec2(on_map.min) * 0.5f + 0.5f) * size)) - 2, 1);
    const glm::ivec2 to =
        glm::min(glm::ivec2(glm::ceil((Vec2(on_map.max) * 0.5f + 0.5f) * size)) + 2,
                 glm::ivec2(width, height) - 1);
    if (from.x < to.x && from.y < to.y) {
      shadow_marks_.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
    }
  }
  // The border stays clear, so that whatever lies outside the map is in the sun.
  Clip(1, 1, width - 2, height - 2);

  // Submit takes its matrix from here, so SetView is needed before ordinary draws.
  view_projection_ = world_to_light;
  for (const DrawCall& call : casters) {
    ApplyState(*call.material);
    // ApplyState culls back faces, so this must follow it. For a two-sided material culling is off
    // and both sides cast.
    glCullFace(GL_FRONT);  // The far side casts, so that a lit face never shades itself.
    Submit(ProgramFor("Depth", call.instances.empty() ? 0 : kInstanced), call);
  }
  Unclip();
  // Clip coordinates run from -1 to 1, texture coordinates and stored depth from 0 to 1: halve,
  // then add 0.5.
  const Mat4 to_texture = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f));
  world_to_shadow_ = to_texture * world_to_light;
  shadows_ = true;
  shadow_picture_ = picture_;
}

void Device::ForgetShadowMap() {
  if (!shadow_texture_) return;
  glDeleteTextures(1, &shadow_texture_);
  glDeleteFramebuffers(1, &shadow_framebuffer_);
  DeviceMemory& held = objects_->held;
  // The sizes are still needed here, so they are zeroed afterwards. Zero makes the next
  // CastShadows allocate and count a map anew.
  held.texture_bytes -= 4L * shadow_width_ * shadow_height_;
  held.textures -= shadow_width_ != 0;
  shadow_texture_ = shadow_framebuffer_ = 0;
  shadow_width_ = shadow_height_ = 0;
  shadow_marks_.clear();
  shadows_ = false;
}

void Device::Blit(const Texture& source, const RenderTarget& destination,
                  const Material* material) {
  const Material copy("Unlit");
  if (!material) material = &copy;
  DrawInto(destination);
  // Replaces the view, keeping just its time, so drawing a scene afterwards takes a new SetView.
  SetView({.lighting = {}, .time = view_.time});
  ApplyState(*material);
  // The cover must reach every pixel whatever the depth buffer holds, so the material's own
  // setting is overruled.
  glDisable(GL_DEPTH_TEST);
  Submit(ProgramFor(material->shader, kTextured),
         {.mesh = &cover_, .part = cover_.PartAt(0), .material = material}, &source);
}

// Expects ApplyState to have run and a target to be bound. Uniforms go to the program in use, so
// glUseProgram comes first.
void Device::Submit(Program& program, const DrawCall& call, const Texture* source) {
  const auto at = [&](Program::Builtin builtin) { return program.Location(builtin); };
  const Lighting& light = view_.lighting;
  glUseProgram(program.Id());
  glUniformMatrix4fv(at(Program::kModel), 1, GL_FALSE, &call.model[0][0]);
  glUniformMatrix4fv(at(Program::kViewProjection), 1, GL_FALSE, &view_projection_[0][0]);
  glUniformMatrix4fv(at(Program::kProjection), 1, GL_FALSE, &view_.projection[0][0]);
  glUniformMatrix4fv(at(Program::kWorldToShadow), 1, GL_FALSE, &world_to_shadow_[0][0]);
  glUniform3fv(at(Program::kEye), 1, &eye_.x);
  glUniform4f(at(Program::kTint), call.tint.r, call.tint.g, call.tint.b, call.tint.a);
  glUniform1f(at(Program::kTime), view_.time);
  glUniform2fv(at(Program::kViewport), 1, &viewport_.x);
  glUniform3fv(at(Program::kSunDirection), 1, &light.direction.x);
  glUniform3f(at(Program::kSunColor), light.sun.r, light.sun.g, light.sun.b);
  glUniform3f(at(Program::kSkyColor), light.sky.r, light.sky.g, light.sky.b);
  glUniform3f(at(Program::kGroundColor), light.ground.r, light.ground.g, light.ground.b);
  glUniform1i(at(Program::kShadowMap), kShadowUnit);
  glUniform1f(at(Program::kOutline), call.material->outline);

  int unit = 0;
  for (const Program::Property& property : program.Properties()) {
    if (property.type == GL_SAMPLER_2D) {
      const Shared<Texture> own = call.material->GetTexture(property.name);
      // The material's own texture wins, then the source of a Blit, then a white texel, which
      // leaves colours unchanged when multiplied.
      Bind(own ? *own : source ? *source : white_, unit);
      glUniform1i(property.location, unit++);
    } else {
      const Vec4* value = call.material->FindValue(property.name);
      SetUniform(property, value ? *value : property.fallback);
    }
  }

  // A mirrored object turns its triangles over.
  glFrontFace(glm::determinant(glm::mat3(call.model)) < 0 ? GL_CCW : GL_CW);
  BindMesh(*call.mesh, call.instances);
  // GL wants the offset in bytes: a part that starts at index 300 begins at byte 1200.
  const auto* first = reinterpret_cast<const void*>(call.part.first * sizeof(std::uint32_t));
  const auto copies = static_cast<GLsizei>(std::max<std::size_t>(call.instances.size(), 1));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(call.part.count), GL_UNSIGNED_INT,
                          first, copies);
  ++draw_count_;
}

}  // namespace engine
