// A band of light that sweeps across a finished picture from its lower left to its upper right, then rests a while.
// It lights only what the picture covers; with "_OverlayOnly" at 1 it draws the light alone, over the picture itself.
// Every pass starts at "_Delay"; a finished picture has one of its own, so "_RandomTiming" changes nothing here.
// The game says when it rests (the picture's panel): keep the two in step.

vec4 Shade(vec4 color, vec2 place) {
  float cover = texture(_MainTex, place).a;
  float width = max(_ShineWidth, 0.01);
  // One pass takes the first half of each period; the second half rests.
  float sweep = fract(max(_Time - _Delay, 0.0) * max(_ShineSpeed, 0.01)) * 2.0;
  float along = (place.x + place.y) * 0.5;
  float band = 1.0 - smoothstep(0.0, width, abs(along - (sweep * (1.0 + 2.0 * width) - width)));
  float light = band * _ShineStrength * cover;
  vec4 under = _OverlayOnly > 0.5 ? vec4(0.0) : color;
  return under + vec4(vec3(1.0, 0.95, 0.8) * light, 0.0) * color.a;
}
