// Cloth in the wind. A vertex's alpha says how freely it moves.
varying vec3 v_color;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  float phase = u_time * 6.0 - world.x * 4.5 + world.y * 1.5 + world.z;
  world += vec3(0.0, 0.22, 0.5) * sin(phase) * a_color.a * 0.6;
  v_color = a_color.rgb * (0.9 + 0.13 * cos(phase) * min(a_color.a * 8.0, 1.0));
  Place(world);
}
#else
void main() { Emit(vec4(v_color, 1.0)); }
#endif
