// A dome that stays round the eye, behind everything else.
uniform sampler2D _MainTex;
varying vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = vec2(a_uv.x, clamp(a_uv.y, 0.002, 0.98));
  Place(u_eye + a_position);
  gl_Position.z = gl_Position.w * 0.999999;
}
#else
void main() { Emit(textureLod(_MainTex, v_uv, 0.0)); }
#endif
