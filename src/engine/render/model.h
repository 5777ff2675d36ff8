#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"

namespace engine {

class Object;

// A tree of nodes with meshes, in the engine's left-handed space: what a glTF file holds.
//
// A ".glb" resource is a template (`LoadTemplate`, `Spawn`), and <Model src="path"/> builds one
// into its own object; `material`, `tint` and `cast-shadows` there apply to all its renderers.
struct Model {
  // What a part is drawn with: the material resource of that name (or else a lit one), with this
  // texture and colour if they are given.
  struct Look {
    std::string material = {};
    std::string texture = {};  // an asset path
    Color color = {};

    bool operator==(const Look&) const = default;
  };

  struct Node {
    std::string name = {};
    int parent = -1;  // an earlier node, or none
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
    Shared<Mesh> mesh = {};
    std::vector<Look> looks = {};  // one for each part of the mesh
    std::vector<int> bones = {};   // nodes, in the order of the mesh's bind poses
  };

  std::vector<Node> nodes;
  // Textures inside the file, which a look names as "#0", "#1"...
  std::vector<Bitmap> images;

  // Throws `std::runtime_error` for bytes that are not binary glTF.
  static Model FromGlb(std::string_view bytes);

  // Makes the nodes children of `root`. The mesh of a lone node goes on `root` itself.
  void Build(Object& root) const;
};

// The model resource at that path, loaded once; null when there is none.
const Model* FindModel(std::string_view asset_path);

// glTF is right-handed, with texture rows from the top: these convert, either way.
inline Vec3 MirrorX(Vec3 v) { return {-v.x, v.y, v.z}; }
inline Quat MirrorX(Quat q) { return {q.w, q.x, -q.y, -q.z}; }
Mat4 MirrorX(const Mat4& matrix);
inline Vec2 FlipV(Vec2 uv) { return {uv.x, 1 - uv.y}; }

}  // namespace engine
