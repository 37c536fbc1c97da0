// The background of the board's first three rows: a soft band of light sweeps across it in "_RandomTiming" seconds,
// then rests "_Delay" seconds. Each row draws its own timing, so the three never sweep together.
// The game says when it rests (the board's rows): keep the two in step.

vec4 Shade(vec4 color, vec2 place) {
  float period = _RandomTiming + _Delay;
  float phase = mod(_Time, period) / max(_RandomTiming, 0.01);
  float along = place.x * 0.85 + place.y * 0.15;
  float band = 1.0 - smoothstep(0.0, 0.12, abs(along - (phase * 1.3 - 0.15)));
  band *= step(phase, 1.0);
  return color + vec4(vec3(band * 0.22), 0.0) * color.a;
}
