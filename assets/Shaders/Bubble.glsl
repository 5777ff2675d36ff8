// A force field: clear in the middle, bright at the rim, with bands of light rising over it.
uniform vec4 _TintColor = vec4(1);
varying vec3 v_normal;
varying vec3 v_to_eye;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  v_normal = WorldNormal();
  v_to_eye = normalize(u_eye - world);
  Place(world);
}
#else
void main() {
  vec3 normal = normalize(v_normal);
  float rim = smoothstep(0.15, 0.75, 1.0 - abs(dot(normal, v_to_eye)));
  float band = smoothstep(0.8, 1.0, sin(normal.y * 7.0 - u_time * 4.0));
  float glint = smoothstep(0.965, 0.98, dot(normal, normalize(v_to_eye + vec3(-0.8, 0.9, 0.0))));
  float white = max(rim * rim * 0.7, glint);
  Emit(vec4(mix(_TintColor.rgb, vec3(1.0), white),
            min(0.22 + 0.7 * rim + 0.22 * band + 0.6 * glint, 1.0) * _TintColor.a));
}
#endif
