// A monthly badge in its tier's metal: the face and icon lit from the top left by "_Sheen", and, while "_ShineEnabled"
// is 1, a band of light in "_ShineColor" that sweeps across it from the lower left, then rests a while.
// The game says when it rests (the badges' database): keep the two in step.

vec4 Shade(vec4 color, vec2 place) {
  float lift = 1.0 + _Sheen * (place.y - place.x);
  vec4 metal = vec4(min(color.rgb * lift, vec3(color.a)), color.a);
  float sweep = fract(_Time * 0.6) * 2.0;
  float along = (place.x + place.y) * 0.5;
  float band = 1.0 - smoothstep(0.0, 0.18, abs(along - (sweep * 1.36 - 0.18)));
  return metal + vec4(_ShineColor.rgb * band * _ShineEnabled * 0.7, 0.0) * color.a;
}
