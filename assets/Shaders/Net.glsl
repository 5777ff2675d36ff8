// Netting with one cell to each unit of the texture coordinates, times `_Cells`. Far away the
// threads blend into an even veil instead of flickering.
uniform vec4 _Color = vec4(1);
uniform vec2 _Cells = vec2(1);
uniform float _Thread = 0.1;  // of a cell's width
varying vec2 v_cell;
varying vec4 v_color;

#ifdef VERTEX
void main() {
  v_cell = a_uv * _Cells;
  v_color = a_color * Tint() * _Color;
  Place(WorldPosition());
}
#else
void main() {
  vec2 pixel = fwidth(v_cell);
  vec2 from_thread = abs(fract(v_cell + 0.5) - 0.5);
  vec2 drawn = max(vec2(_Thread), pixel);
  vec2 cover = clamp((drawn * 0.5 - from_thread) / pixel + 0.5, 0.0, 1.0) * _Thread / drawn;
  cover = mix(cover, vec2(_Thread), smoothstep(0.3, 0.6, pixel));
  Emit(vec4(v_color.rgb, v_color.a * (cover.x + cover.y - cover.x * cover.y)));
}
#endif
