#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// A linked shader. It lives as long as its context, unless the device deletes it sooner.
class Program {
 public:
  // The uniforms that the engine fills; their names start with "u_".
  enum Builtin {
    kModel,
    kViewProjection,
    kProjection,
    kEye,
    kTint,
    kTime,
    kViewport,
    kSunDirection,
    kSunColor,
    kSkyColor,
    kGroundColor,
    kWorldToShadow,
    kShadowMap,
    kOutline,
    kBuiltinCount
  };

  // A uniform that a material fills.
  struct Property {
    std::string name;
    int location;
    unsigned type;
    Vec4 fallback;
  };

  // `source` holds both stages, told apart by VERTEX and FRAGMENT. A uniform may have a value,
  // `uniform vec4 _Color = vec4(1, 1, 1, 1);`, which holds where a material gives none.
  // Throws with the compiler's message.
  Program(const std::string& name, const std::string& defines, const std::string& source);
  // The context must be current: it is the device's to delete programs.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  unsigned Id() const { return id_; }
  // The last picture that drew with it.
  long drawn_in = 0;
  int Location(Builtin builtin) const { return builtins_[builtin]; }
  const std::vector<Property>& Properties() const { return properties_; }

 private:
  unsigned id_;
  int builtins_[kBuiltinCount];
  std::vector<Property> properties_;
};

}  // namespace engine
