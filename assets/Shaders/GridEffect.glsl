// Lines or dots over a part of the picture.
uniform sampler2D _Source;
uniform float _Amount;
uniform int _GridType;
uniform vec4 _GridColor;
uniform int _Xstep;
uniform int _Ystep;
uniform int _Xoffset;
uniform int _Yoffset;
uniform float _Xmin;
uniform float _Xmax;
uniform float _Ymin;
uniform float _Ymax;
uniform int _Flasing;
uniform int _Flashcount;
varying vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  Place(WorldPosition());
}
#else
void main() {
  vec2 pixel = floor(gl_FragCoord.xy) + vec2(_Xoffset, _Yoffset) + float(_Flasing * _Flashcount);
  bvec2 on_line = lessThan(mod(pixel + 0.5, max(vec2(_Xstep, _Ystep), 1.0)), vec2(1.0));
  bool marked = _GridType == 2 ? on_line.y : _GridType == 3 ? on_line.x : _GridType == 4 ? all(on_line) : any(on_line);
  bool inside = v_uv.x >= _Xmin && v_uv.x <= _Xmax && v_uv.y >= _Ymin && v_uv.y <= _Ymax;
  vec4 color = texture(_Source, v_uv);
  Emit(vec4(mix(color.rgb, _GridColor.rgb, marked && inside ? _Amount * _GridColor.a : 0.0), color.a));
}
#endif
