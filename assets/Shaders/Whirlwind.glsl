// A funnel that snakes about while streaks of dust race round it.
uniform vec4 _Color = vec4(1);
uniform float _Speed = 1.6;  // turns a second
uniform float _Gaps = 0.0;   // how much of it is clear between the streaks
varying vec2 v_uv;
varying float v_facing;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  vec3 world = WorldPosition();
  float bend = u_time * 4.0 - a_uv.y * 5.0;
  world.xz += vec2(sin(bend), cos(bend)) * 0.3 * (0.25 + a_uv.y);
  v_facing = abs(dot(WorldNormal(), normalize(u_eye - world)));
  Place(world);
}
#else
void main() {
  float around = (v_uv.x - u_time * _Speed) * 6.2832;
  float streaks = sin(around + v_uv.y * 38.0) + 0.6 * sin(2.0 * around + v_uv.y * 67.0 - u_time * 3.0);
  vec3 color = _Color.rgb * mix(0.72, 1.0, smoothstep(-0.35, -0.15, streaks)) * (0.8 + 0.25 * v_facing);
  color += smoothstep(0.9, 1.05, streaks) * 0.22;
  float solid = smoothstep(-0.1, 0.1, streaks + 1.8 - 3.4 * max(_Gaps, smoothstep(0.82, 1.0, v_uv.y)));
  Emit(vec4(color, _Color.a * solid));
}
#endif
