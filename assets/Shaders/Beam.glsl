// The saucer's cone of light, with rings running down it and a bright circle where it lands.
// The game raises the alpha of `_TintColor` from 0 to 0.5 as the strike nears; the circle always
// shows, so that players can see what to run from.
uniform vec4 _Color = vec4(1);
uniform vec4 _TintColor = vec4(1, 1, 1, 0.25);
varying vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  Place(WorldPosition());
}
#else
void main() {
  float charge = 0.25 + _TintColor.a;
  float rings = smoothstep(0.6, 1.0, sin(v_uv.y * 26.0 + u_time * 8.0));
  float rays = 0.5 + 0.5 * sin(v_uv.x * 62.832);
  float foot = smoothstep(0.035, 0.025, v_uv.y);
  float veil = charge * (0.14 + 0.5 * v_uv.y * v_uv.y + 0.14 * rings + 0.1 * rays);
  Emit(vec4(mix(_Color.rgb, vec3(1.0), 0.7 * v_uv.y * v_uv.y + 0.25 * rings), max(veil, foot * 0.85)));
}
#endif
