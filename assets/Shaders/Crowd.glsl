// Spectators: pictures that turn to the camera, sway, and now and then jump up to cheer.
// The vertex colour holds a fan's rhythm, his liveliness, the light on him, and his left or right.
// The upper half of the texture shows the same people cheering.
uniform sampler2D _MainTex;
varying vec2 v_uv;
varying vec3 v_light;

#ifdef VERTEX
void main() {
  const float kTurn = 6.2832;
  vec3 world = WorldPosition();
  float rhythm = a_color.r, liveliness = a_color.g;

  // A wave goes round the ground every half minute.
  float bearing = atan(world.z * 2.0, world.x) / kTurn;
  float wave = 1.0 - smoothstep(0.0, 0.022, abs(fract(bearing + u_time / 30.0) - 0.5));
  float urge = sin(u_time * (0.4 + rhythm * 0.5) + rhythm * 40.0) + liveliness;
  float cheering = max(step(1.25, urge), step(0.3, wave));
  float hop = abs(sin(u_time * (4.5 + liveliness * 2.0) + rhythm * kTurn));
  world.y += hop * mix(0.025, 0.15, cheering) + wave * 0.3;

  vec2 to_eye = normalize(u_eye.xz - world.xz);
  float sway = 0.04 * sin(u_time * 2.0 + rhythm * 20.0);
  world.xz += vec2(-to_eye.y, to_eye.x) * (a_color.a - 0.5 + sway);

  v_uv = a_uv + vec2(0.0, 0.5 * cheering);
  v_light = a_color.b * min(u_sky_color + u_sun_color * 0.55, 1.0);
  Place(world);
}
#else
void main() { Emit(texture(_MainTex, v_uv) * vec4(v_light, 1.0)); }
#endif
