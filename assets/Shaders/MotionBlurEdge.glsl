// Blends the new picture with the last, keeping more of the last towards the edges.
uniform sampler2D _Source;
uniform sampler2D _MainTex;
uniform float _AccumOrig;
uniform vec4 _CenterPos;  // the centre in pixels, then the slope and offset of the ramp
uniform float _TransitionCurve;
varying vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  Place(WorldPosition());
}
#else
void main() {
  float ramp = clamp(distance(gl_FragCoord.xy, _CenterPos.xy) * _CenterPos.z - _CenterPos.w, 0.0001, 1.0);
  float fresh = mix(1.0, _AccumOrig, pow(ramp, _TransitionCurve));
  Emit(mix(texture(_MainTex, v_uv), texture(_Source, v_uv), fresh));
}
#endif
