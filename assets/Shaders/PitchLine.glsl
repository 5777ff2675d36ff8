// Paint on grass. It covers the middle third of its strip, with edges smoothed over one pixel.
uniform vec4 _Color = vec4(0.97, 0.98, 0.95, 0.92);
varying float v_across;

#ifdef VERTEX
void main() {
  v_across = a_uv.y * 2.0 - 1.0;
  Place(WorldPosition());
}
#else
void main() {
  const float kHalfWidth = 0.32;
  float pixel = length(vec2(dFdx(v_across), dFdy(v_across)));
  float cover = clamp((kHalfWidth - abs(v_across)) / pixel + 0.5, 0.0, 1.0);
  Emit(vec4(_Color.rgb * mix(0.72, 1.0, Sunlit()), _Color.a * cover));
}
#endif
