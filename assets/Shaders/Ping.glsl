// A ring that spreads over a square and fades, again and again. A negative rate draws it inwards.
uniform vec4 _Color = vec4(1);
uniform float _Rate = 1.2;  // rings a second
varying vec2 v_offset;

#ifdef VERTEX
void main() {
  v_offset = a_uv * 2.0 - 1.0;
  Place(WorldPosition());
}
#else
void main() {
  float spread = fract(u_time * _Rate);
  float behind = mix(0.3, 1.0, spread) - length(v_offset);
  float ring = smoothstep(0.0, 0.03, behind) * mix(1.0, 0.25, smoothstep(0.08, 0.13, behind));
  Emit(vec4(_Color.rgb, _Color.a * ring * (1.0 - spread * spread)));
}
#endif
