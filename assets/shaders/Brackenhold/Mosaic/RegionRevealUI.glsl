// The mosaic board: every pixel finds its region in the mask of ids, and that region's row of states says how far it
// is restored. Empty sockets are dim tile bed, faintly tinted with the colour that restores them; the regions that
// the chosen shard can restore breathe; a reveal washes the shard's colour in and settles into the artwork.

const float kBreathSeconds = 1.4;

float RegionAt(vec2 place) {
  vec4 texel = texture(_RegionMaskTex, place);
  return floor(texel.r * 255.0 + 0.5) + 256.0 * floor(texel.g * 255.0 + 0.5);
}

vec4 StateOf(sampler2D row, float region) {
  return texture(row, vec2((region + 0.5) / _StateTextureSize, 0.5));
}

// How much of the ring around a pixel belongs to other regions or to the grout: 0 deep inside, up to 1 at a border.
float Border(vec2 place, float region, float radius) {
  vec2 step = radius / vec2(textureSize(_RegionMaskTex, 0));
  float other = 0.0;
  for (int i = 0; i < 8; ++i) {
    float angle = float(i) * 0.785398;
    other += RegionAt(place + step * vec2(cos(angle), sin(angle))) != region ? 1.0 : 0.0;
  }
  return other / 8.0;
}

vec3 EmptySocket(vec2 place, vec3 shardColor) {
  float bed = _UseEmptyBackground > 0.5 ? dot(texture(_EmptyBackgroundTex, place * _EmptyBackgroundTiling).rgb,
                                               vec3(0.3, 0.59, 0.11))
                                         : 0.5;
  return _EmptyTint.rgb * (0.55 + 0.9 * bed) + shardColor * 0.07;
}

vec4 Shade(vec4 color, vec2 place) {
  float region = RegionAt(place);
  if (region < 0.5) return vec4(_SeparatorColor.rgb, 1.0) * color.a;

  vec4 state = StateOf(_RegionStateTex, region);
  float progress = state.a;
  vec3 shardColor = state.rgb;
  vec3 artwork = texture(_PatternTex, place).rgb;
  float border = Border(place, region, max(_EdgeCleanupRadius, 1.0) * 0.5);
  float rim = smoothstep(_EdgeCleanupThreshold, 1.0, border);

  vec3 socket = EmptySocket(place, shardColor);
  float breath = 0.5 - 0.5 * cos(6.2831853 * _PulseTime / kBreathSeconds);
  float available = StateOf(_RegionAvailabilityTex, region).a;
  socket += available * shardColor * (0.16 + 0.2 * breath + rim * (0.25 + 0.35 * breath));
  socket = mix(socket, _SeparatorColor.rgb, (1.0 - available) * rim * 0.6);

  // The wash rises quickly to the shard's own colour, glows as it peaks and gives way to the artwork.
  float wash = smoothstep(0.0, 0.4, progress);
  float settle = smoothstep(0.3, 1.0, progress);
  vec3 washed = mix(socket, shardColor * 1.1 + 0.08, wash);
  vec3 shaded = mix(washed, artwork, settle) + (1.0 - abs(2.0 * progress - 1.0)) * 0.18 * (1.0 - settle * 0.5);
  // Restored tiles sit in their grout: the border darkens a little, which the clean-up values tune.
  shaded = mix(shaded, _SeparatorColor.rgb, rim * _EdgeCleanupStrength * 0.35 * progress);

  if (abs(region - _SelectedRegionId) < 0.5) shaded = mix(shaded, vec3(1.0, 0.88, 0.55), 0.25 + 0.45 * rim);
  shaded += _CompletionPulse * (0.22 + 0.3 * rim) * vec3(1.0, 0.93, 0.75);
  return vec4(clamp(shaded, 0.0, 1.0), 1.0) * color.a;
}
