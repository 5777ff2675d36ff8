// Facets that run from deep blue to frost as they turn to the light. `_TintColor` fades it.
uniform vec4 _TintColor = vec4(1);
varying vec4 v_color;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  vec3 normal = WorldNormal();
  float frost = clamp(0.42 + 0.75 * dot(normal, vec3(0.0, 0.66, -0.75)), 0.0, 1.0);
  float glint = pow(max(sin(u_time * 2.5 + dot(normal, vec3(31.0, 17.0, 23.0))), 0.0), 24.0);
  v_color = vec4(mix(vec3(0.25, 0.62, 0.98), vec3(0.88, 0.98, 1.0), frost) + glint * 0.3, 1.0) * _TintColor;
  Place(world);
}
#else
void main() { Emit(v_color); }
#endif
