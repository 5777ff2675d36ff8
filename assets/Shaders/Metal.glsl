// Polished metal, mirroring a bright sky, a dark horizon and two lamps.
varying vec3 v_color;
varying vec3 v_normal;
varying vec3 v_from_eye;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  v_color = a_color.rgb * Tint().rgb;
  v_normal = WorldNormal();
  v_from_eye = world - u_eye;
  Place(world);
}
#else
void main() {
  vec3 mirrored = reflect(normalize(v_from_eye), normalize(v_normal));
  float light = 0.55 + 0.45 * smoothstep(-0.35, -0.1, mirrored.y) + 0.25 * smoothstep(-0.6, -0.9, mirrored.y);
  float lamps = smoothstep(0.55, 0.62, mirrored.x) * smoothstep(0.9, 0.84, mirrored.x) +
                smoothstep(-0.5, -0.56, mirrored.x) * smoothstep(-0.75, -0.7, mirrored.x) * 0.6;
  // Shadows on metal are richer in colour, not just darker.
  vec3 color = mix(v_color * v_color, v_color, light) * (0.3 + 0.7 * light);
  Emit(vec4(color + lamps * 0.4 * (0.3 + v_color.r), 1.0));
}
#endif
