// The device's textures, framebuffers and meshes.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/gl/objects.h"

namespace engine {
namespace {

// One framebuffer and what belongs to it. samples stays 0 until it is made, so FramebufferOf never
// takes an empty one for a match.
struct FramebufferNames {
  GLuint framebuffer = 0;
  GLuint color = 0;  // only with several samples
  GLuint depth = 0;
  int samples = 0;
  long bytes = 0;  // of both buffers

  // Works on empty names too, as GL ignores the name 0. It does not reset the fields, so callers
  // overwrite them afterwards, or the same memory would be taken off the count twice.
  void Delete(DeviceMemory& held) const {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    held.renderbuffers -= (color != 0) + (depth != 0);
    held.renderbuffer_bytes -= bytes;
  }
};

// A texture and, if it is drawn into, its framebuffers. Both kinds can exist at once: samples are
// drawn into one and resolved through the other.
struct TextureNames {
  GLuint texture = 0;
  GLint min_filter = 0;  // as last set
  long drawn_into = 0;   // the last picture that drew into it
  long bytes = 0;        // of all its sizes, as last uploaded
  FramebufferNames single;
  FramebufferNames multisampled;

  void Delete(DeviceMemory& held) const {
    glDeleteTextures(1, &texture);
    held.textures -= texture != 0;
    held.texture_bytes -= bytes;
    single.Delete(held);
    multisampled.Delete(held);
  }
};

struct MeshNames {
  GLuint layout = 0;
  GLuint buffers[2] = {};        // vertices, indices
  std::size_t vertex_bytes = 0;  // the size of the vertex buffer's store

  void Delete(DeviceMemory& /*held*/) const {
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(2, buffers);
  }
};

// Locations 4 to 7 hold the placement's columns and 8 the tint, after the vertex's own 0 to 3. The
// shaders must use the same numbers.
constexpr GLuint kPlacementAttribute = 4;  // four of them, one a column
constexpr GLuint kTintAttribute = 8;

// A third more than the picture for the smaller sizes.
long BytesOf(int width, int height, bool mipmaps, int texel_bytes = 4) {
  // With mipmaps, 4 by 2 texels of 4 bytes count 32 + 8 + 4 = 44 bytes, for sizes 4x2, 2x1 and
  // 1x1. Working in long keeps large pictures from overflowing an int.
  long bytes = 0;
  for (;; width = std::max(width / 2, 1), height = std::max(height / 2, 1)) {
    bytes += static_cast<long>(texel_bytes) * width * height;
    if (!mipmaps || (width == 1 && height == 1)) return bytes;
  }
}

int TexelBytes(const Texture& texture) { return texture.coverage_only ? 1 : 4; }

// Fills the texture bound to the active unit, so Bind calls it after binding. The minifying filter
// is left to Bind.
void Upload(const Texture& texture) {
  const Bitmap& pixels = texture.Pixels();
  if (texture.coverage_only) {
    std::vector<std::uint8_t> coverage;
    if (!pixels.Empty()) {
      coverage.resize(static_cast<std::size_t>(texture.Width()) * texture.Height());
      const Rgba8* from = pixels.Row(0);
      // Walks the whole picture from row 0, which relies on the rows lying one after another
      // without gaps.
      for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = from[i].a;
    }
    // By default GL expects rows to start at multiples of 4 bytes, so a row of 5 coverage bytes
    // would be read as 8. The default is put back for the uploads that follow.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, coverage.empty() ? nullptr : coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  } else {
    // Without pixels, as for a picture that is only drawn into, null reserves the store and leaves
    // its contents undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.Empty() ? nullptr : pixels.Row(0));
  }
  // Coverage is sampled as white with that alpha, so that one shader draws glyphs and pictures.
  const bool coverage = texture.coverage_only;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, coverage ? GL_ONE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, coverage ? GL_ONE : GL_GREEN);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, coverage ? GL_ONE : GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
  const GLint near = texture.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // The smaller sizes are computed from the full one, so this must follow the upload.
  if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  texture.Uploaded();
}

// Makes a buffer and attaches it to the framebuffer that is bound at the time. Both formats count
// as 4 bytes a sample: 1920 by 1080 with 4 samples comes to 33177600 bytes. The same amount goes
// into names and held, so that Delete can take it off again.
GLuint AttachRenderbuffer(GLenum attachment, GLenum format, const Texture& size, int samples,
                          FramebufferNames& names, DeviceMemory& held) {
  ++held.renderbuffers;
  const long bytes = BytesOf(size.Width(), size.Height(), false) * std::max(samples, 1);
  names.bytes += bytes;
  held.renderbuffer_bytes += bytes;
  GLuint buffer;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.Width(),
                                   size.Height());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

// Records the attribute in the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER at this moment, so that buffer must be bound first. Bytes are normalised: 255
// reaches the shader as 1.
void DescribeAttribute(GLuint index, int size, GLenum type, int stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE, stride,
                        reinterpret_cast<const void*>(offset));
}

template <class T>
void Fill(GLenum buffer, std::span<const T> items, GLenum usage) {
  glBufferData(buffer, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
}

}  // namespace

void Device::Bind(const Texture& texture, int unit) {
  TextureNames& names = DeviceCopy<TextureNames>::Of(texture.gpu, objects_);
  if (!names.texture) {
    glGenTextures(1, &names.texture);
    ++objects_->held.textures;
  }
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, names.texture);
  // Uploads when the texture has changed since the last time, and clears the mark in the same
  // step.
  if (std::exchange(texture.gpu.stale, false)) {
    Upload(texture);
    // No real filter is 0, so the comparison below is sure to set one.
    names.min_filter = 0;
    const long bytes =
        BytesOf(texture.Width(), texture.Height(), texture.mipmaps, TexelBytes(texture));
    // Adds just the difference from the last upload, so a texture that grows from 1000 to 1500
    // bytes adds 500.
    objects_->held.texture_bytes += bytes - std::exchange(names.bytes, bytes);
  }
  // Between two sizes of a picture, blending both costs the software renderer much more than
  // taking the nearer one.
  const GLint min_filter = !texture.mipmaps ? (texture.smooth ? GL_LINEAR : GL_NEAREST)
                           : blend_mipmaps_ ? GL_LINEAR_MIPMAP_LINEAR
                                            : GL_LINEAR_MIPMAP_NEAREST;
  // The filter belongs to the texture, so it is set again only when the choice changes, for
  // instance with blend_mipmaps_.
  if (std::exchange(names.min_filter, min_filter) != min_filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
  }
}

// Returns the target's framebuffer for this sample count and makes it when needed. An existing one
// is returned without being bound, so callers bind the result themselves.
unsigned Device::FramebufferOf(const RenderTarget& target, int samples) {
  TextureNames& names = DeviceCopy<TextureNames>::Of(target.gpu, objects_);
  // Marks the target as used by the current picture, which keeps ForgetUnusedBuffers from taking
  // its buffers.
  names.drawn_into = picture_;
  FramebufferNames& buffers = samples > 1 ? names.multisampled : names.single;
  if (buffers.samples == samples) return buffers.framebuffer;

  // A picture already drawn keeps what it shows when its buffers are made again.
  const bool drawn = names.texture && !names.single.framebuffer && !names.multisampled.framebuffer;
  // Registers the target for ForEachTarget, through which ForgetUnusedBuffers finds it.
  objects_->AddTarget(target.gpu.data.get());
  DeviceMemory& held = objects_->held;
  // A different sample count replaces the old buffers; on the first use there is nothing to
  // delete.
  buffers.Delete(held);
  buffers = {.samples = samples};
  glGenFramebuffers(1, &buffers.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
  if (samples > 1) {
    buffers.color =
        AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, target, samples, buffers, held);
  } else {
    // Creates the texture and its store if there is none yet, since the framebuffer draws straight
    // into it.
    Bind(target, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names.texture, 0);
  }
  buffers.depth =
      AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, target, samples, buffers, held);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the graphics device cannot draw a picture of this size");
  }
  // Clearing obeys the clip, and a new buffer must be cleared to its edges.
  Unclip();
  // The colour of an earlier picture survives in the texture, so just the new depth buffer needs
  // clearing. New samples start out transparent.
  if (drawn && samples == 1) {
    ClearDepth();
  } else {
    Clear({0, 0, 0, 0});
  }
  return buffers.framebuffer;
}

// Frees the framebuffers of targets that the current picture did not draw into, and counts them.
// Their textures stay, so the pictures can still be shown, and FramebufferOf makes the buffers
// again on demand.
size_t Device::ForgetUnusedBuffers() {
  size_t forgotten = 0;
  objects_->ForEachTarget([&](GpuCopy::Data& copy) {
    TextureNames& names = static_cast<DeviceCopy<TextureNames>&>(copy).names();
    if (names.drawn_into == picture_) return;
    for (FramebufferNames* buffers : {&names.single, &names.multisampled}) {
      if (!buffers->framebuffer) continue;
      buffers->Delete(objects_->held);
      *buffers = {};
      ++forgotten;
    }
  });
  return forgotten;
}

void Device::ForgetSamples(const RenderTarget& target) {
  if (!target.gpu.data) return;
  FramebufferNames& buffers = DeviceCopy<TextureNames>::Of(target.gpu, objects_).multisampled;
  if (!buffers.framebuffer) return;
  // If the device is aimed at these samples, it moves to the single-sampled framebuffer before
  // they go, or later draws would have no buffer behind them.
  if (target_ == &target && samples_ > 1) DrawInto(target);
  buffers.Delete(objects_->held);
  buffers = {};
}

// The largest offered count that does not exceed the one asked for: from 8, 4, 2 and asked 6 it is
// 4. With nothing suitable it is 1, meaning no multisampling.
int SamplesWithin(std::span<const int> offered, int asked) {
  int chosen = 1;
  for (const int count : offered) {
    if (count <= asked) chosen = std::max(chosen, count);
  }
  return chosen;
}

void Device::DrawInto(const RenderTarget& target, int samples) {
  // Keeps a pointer for Resolve, so the target must outlive its use as the present one.
  target_ = &target;
  samples_ = SamplesWithin(sample_counts_, samples);
  viewport_ = Vec2(target.Width(), target.Height());
  // FramebufferOf may bind other framebuffers while it makes this one, so binding comes last.
  glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(target, samples_));
  glViewport(0, 0, target.Width(), target.Height());
  Unclip();
}

void Device::Resolve() {
  // With one sample the drawing went straight into the texture.
  if (samples_ == 1) return;
  // Must be fetched before DrawInto, which sets samples_ back to 1.
  const GLuint samples = FramebufferOf(*target_, samples_);
  DrawInto(*target_);
  // Replaces the reading side alone; DrawInto has left the single-sampled framebuffer as the one
  // to draw into. It has also lifted the clip, which would limit the copy.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples);
  const int width = target_->Width(), height = target_->Height();
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Binds the single-sampled framebuffer for reading again as well as drawing.
  DrawInto(*target_);
}

// Reads the single-sampled picture, so samples must have been resolved before. The target is
// premultiplied and the bitmap is not, hence the division by alpha. The device is left aimed at
// the target.
Bitmap Device::Read(const RenderTarget& target) {
  Bitmap pixels(target.Width(), target.Height());
  DrawInto(target);
  glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Row(0));
  pixels.Unpremultiply();
  return pixels;
}

// Reads through a temporary framebuffer, so that a texture which is no target can be read, and
// puts back the one in use. A texture that was never uploaded gives the bitmap as it was
// constructed.
Bitmap Device::ReadBack(const Texture& texture) {
  Bitmap pixels(texture.Width(), texture.Height());
  const TextureNames& names = DeviceCopy<TextureNames>::Of(texture.gpu, objects_);
  if (!names.texture) return pixels;
  GLint drawing = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
  GLuint reading = 0;
  glGenFramebuffers(1, &reading);
  glBindFramebuffer(GL_FRAMEBUFFER, reading);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names.texture, 0);
  glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Row(0));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
  glDeleteFramebuffers(1, &reading);
  if (texture.coverage_only) {
    // Read without the swizzle: the coverage comes back in red.
    Rgba8* texel = pixels.Row(0);
    for (Rgba8* end = texel + pixels.Width() * pixels.Height(); texel != end; ++texel)
      *texel = {255, 255, 255, texel->r};
  }
  return pixels;
}

// Stretches the picture over the window if it is visible, and swaps in either case. Afterwards the
// window's framebuffer is bound, so further drawing has to start with DrawInto.
void Device::Present(const RenderTarget& picture) {
  if (surface_->Visible()) {
    const DisplayMode window = surface_->Mode();
    // Binds the picture for reading; the next line then redirects the drawing side to the window,
    // which is framebuffer 0.
    DrawInto(picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, picture.Width(), picture.Height(), 0, 0, window.width, window.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  surface_->Swap();
}

// Leaves the mesh's vertex array bound, ready for Submit to draw, after uploading what has
// changed.
void Device::BindMesh(const Mesh& mesh, std::span<const MeshInstance> instances) {
  MeshNames& names = DeviceCopy<MeshNames>::Of(mesh.gpu, objects_);
  const bool fresh = !names.layout;
  if (fresh) {
    glGenVertexArrays(1, &names.layout);
    glGenBuffers(2, names.buffers);
  }
  // The vertex array remembers the attributes and the index buffer, so it must be bound before
  // either is set.
  glBindVertexArray(names.layout);
  if (std::exchange(mesh.gpu.stale, false)) {
    const std::span<const Vertex> vertices = mesh.vertices;
    glBindBuffer(GL_ARRAY_BUFFER, names.buffers[0]);
    // Only an equal size can reuse the store: glBufferSubData cannot make it larger, and a smaller
    // mesh would leave old vertices at its end.
    if (!fresh && vertices.size_bytes() == names.vertex_bytes) {
      // Moved vertices go into the store they had, which spares the driver a new one every frame.
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()),
                      vertices.data());
    } else {
      // A mesh that changes once is likely to change every frame.
      Fill<Vertex>(GL_ARRAY_BUFFER, vertices, fresh ? GL_STATIC_DRAW : GL_STREAM_DRAW);
      names.vertex_bytes = vertices.size_bytes();
    }
    // The exchange stands first so that the flag is cleared for a fresh mesh too; the other way
    // round, the same indices would be uploaded twice. Moving vertices alone leaves the indices as
    // they are.
    if (std::exchange(mesh.triangles_stale, false) || fresh) {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names.buffers[1]);
      Fill<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, mesh.indices, GL_STATIC_DRAW);
    }
  }
  // Uses the vertex buffer bound above, so it must come before the instance buffer takes its
  // place. The layout keeps this, so once per mesh is enough.
  if (fresh) {
    DescribeAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    DescribeAttribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    DescribeAttribute(2, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
  }
  if (instances.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  // The buffer is shared between meshes, so its contents hold just for the draw that follows.
  Fill(GL_ARRAY_BUFFER, instances, GL_STREAM_DRAW);
  // An attribute holds at most four floats, so the matrix goes in as four columns, 16 bytes apart.
  for (GLuint column = 0; column < 4; ++column) {
    DescribeAttribute(kPlacementAttribute + column, 4, GL_FLOAT, sizeof(MeshInstance),
                      offsetof(MeshInstance, placement) + column * sizeof(Vec4));
  }
  DescribeAttribute(kTintAttribute, 4, GL_UNSIGNED_BYTE, sizeof(MeshInstance),
                    offsetof(MeshInstance, tint));
  // A divisor of 1 moves these attributes on once per copy instead of once per vertex.
  for (GLuint i = kPlacementAttribute; i <= kTintAttribute; ++i) glVertexAttribDivisor(i, 1);
}

}  // namespace engine
