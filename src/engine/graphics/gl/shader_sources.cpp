/*
 * Holds the GLSL text of one vertex and one fragment stage, whose variants are picked by
 * preprocessor switches such as TEXTURE, WATER or DIRT. Neither text has a #version line or
 * defines a switch, so both must be put in front before compiling, and a switch that is off needs
 * the value 0, since GLSL ES rejects an undefined name in #if. The vertex stage works out tint,
 * light, bending and texture coordinates, and the fragment stage combines them with texels, mud
 * and water. Outputs and inputs sit under the same conditions in both texts, and must change
 * together or the program fails to link.
 */
#include "engine/graphics/gl/shader_sources.h"

namespace kivo::gl {

// Whatever can be worked out per vertex is, because without a GPU every instruction per pixel shows in the frame time.
const std::string_view kVertexSource = R"glsl(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec2 uv2;

uniform mat4 objectToWorld;
uniform mat4 worldToClip;
// Chosen for each draw rather than compiled in, since the software driver pays dearly for every change of program
// and these only change the colour of a vertex: 0 unlit, 1 the place's light, 2 the particles' light.
uniform int lightSource;
uniform bool skin;

uniform vec4 _Color, _TintColor, _GlobalLight, _ParticleLight, _WaterTint, _DiseaseColor, _MainTex_ST, _ObjectOrigin;
uniform float _Time, _Progress, _NightOnly, _GlobalDayNight, _WaterHeight, _DiseaseGradient, _Brightness;
uniform float _DirtStartOffset, _DirtScale;
uniform float _Curvature, _LeanAmount, _LeanSquash, _Tension;
uniform float _FlutterSpeedX, _FlutterSpeedY, _FlutterStrengthX, _FlutterStrengthY;
uniform float _Speed, _Strength, _Frequency, _NoiseFactor, _BendFactor, _SizeX;
uniform float _UpwardPullTolerance, _UpwardPullStrength, _UseGlobeMapCurvature, _GlobalAlphaMod;

out vec4 vColor;
#if GRADIENT || TEXTURE || DISCO || GRAPH
centroid out vec4 vUv;
#endif
#if WATER
out vec4 vWater;  // The water's colour, and the height above its surface.
#endif
#if DIRT
out vec2 vDirtUv;
out vec3 vMud;
#endif

// The map's touch areas drop by x * x * _Curvature and turn by this angle; the art must do exactly the same.
float LeanAt(float x) { return radians(x * _Curvature * _LeanAmount * 60.0); }

vec2 TurnClockwise(vec2 v, float angle) {
  return vec2(v.x * cos(angle) + v.y * sin(angle), v.y * cos(angle) - v.x * sin(angle));
}

vec2 SkewObject(vec2 world) {
  vec2 foot = _ObjectOrigin.xy;
  vec2 offset = world - foot;
  float height = offset.y;
  offset.x += height * (_Tension + sin(_Time * _FlutterSpeedX + height) * _FlutterStrengthX);
  offset.y += height * sin(_Time * _FlutterSpeedY + offset.x) * _FlutterStrengthY;
#if FAN_LEAN
  // Every vertical line stands on its own bit of the globe, so that a wide thing fans out.
  foot.x += offset.x;
  offset.x = 0.0;
#endif
  float lean = LeanAt(foot.x);
  offset.y *= 1.0 - min(abs(lean) * _LeanSquash, 1.0);
  foot.y -= foot.x * foot.x * _Curvature;
  return foot + TurnClockwise(offset, lean);
}

// The ribbon hangs down from y = 0 and reaches from x = 0 to _SizeX.
vec3 WaveAurora(vec3 p, inout float alpha) {
  float along = clamp(p.x / max(_SizeX, 0.001), 0.0, 1.0);
  float t = _Time * _Speed;
  float wave = sin(p.x * _Frequency + t * 0.5);
  float ripple = sin(p.x * _Frequency * 5.3 - t * 1.3) + sin(p.x * _Frequency * 11.7 + t * 2.1);
  float pull = smoothstep(1.0 - max(_UpwardPullTolerance, 0.001), 1.0, wave) * _UpwardPullStrength;
  alpha *= smoothstep(0.0, 0.2, along) * (1.0 - smoothstep(0.75, 0.95, along)) * (0.84 + 0.08 * ripple);
  p.x += cos(p.x * _Frequency + t * 0.5) * p.y * _BendFactor * 0.3;
  p.y += (wave + ripple * _NoiseFactor * 4.0) * _Strength - p.y * pull;
  return p;
}

void main() {
  vec3 local = position;
#if OVERLAY
  vec4 tint = _TintColor;
#else
  vec4 tint = _Color;
#endif
  if (skin) tint.rgb = mix(tint.rgb, _DiseaseColor.rgb, clamp(_DiseaseGradient, 0.0, 1.0) * _DiseaseColor.a);
#if OPAQUE
  tint.a = 1.0;
#endif
#if AURORA
  local = WaveAurora(local, tint.a);
  tint.a *= _GlobalAlphaMod;
#endif
#if DIM
  tint.rgb *= _Brightness;
#endif
  tint.a *= mix(1.0, _GlobalDayNight, _NightOnly);

  vec3 light = lightSource == 2 ? _ParticleLight.rgb : lightSource == 1 ? _GlobalLight.rgb : vec3(1.0);
  vColor = color * tint * vec4(light, 1.0);
#if !(GRADIENT || TEXTURE)
  vColor.rgb = mix(vColor.rgb, vec3(1.0), _Progress);
#endif

  vec4 world = objectToWorld * vec4(local, 1.0);
#if SKEW_OBJECT
  world.xy = SkewObject(world.xy);
#elif SKEW_GROUND
  world.y -= world.x * world.x * _Curvature;
#elif AURORA
  world.y -= world.x * world.x * _Curvature * _UseGlobeMapCurvature;
#endif
  gl_Position = worldToClip * world;

#if GRADIENT
  vUv = vec4(uv, uv2);
#elif TEXTURE || GRAPH
  vUv = vec4(uv * _MainTex_ST.xy + _MainTex_ST.zw, 0.0, 0.0);
#elif DISCO
  vUv = vec4(position.xy * _MainTex_ST.xy, 0.0, 0.0);
#endif
#if WATER
  vWater = vec4(_WaterTint.rgb * light, world.y - _WaterHeight);
#endif
#if DIRT
  // The mask reaches 0.8 / _DirtScale up from _DirtStartOffset: the smaller the thing, the lower below its feet the
  // mask starts and the taller it is, so that mud climbs up small animals about as far as up big ones.
  vDirtUv = vec2(position.x, position.y - _DirtStartOffset) * (1.25 * max(_DirtScale, 0.01));
  vMud = vec3(0.45, 0.31, 0.2) * light;
#endif
}
)glsl";

// The default precision must stay highp, because _Progress is declared in both stages and its
// precision has to match for linking. A gradient's t runs from 0.5/256 to 255.5/256, the centres
// of the first and last texel, so filtering never reaches past the row's ends. DISCO hashes each
// cell to a chance from 0 to 1: with _Rate 0.25, cells from 0.75 up are lit, about a quarter.
// GRAPH splits the width into 99 bars; a value of 37.5 fills half the height. _Progress whitens
// textured pixels here, after the texel is multiplied in. Mud follows, and water comes last so
// that it covers both.
const std::string_view kFragmentSource = R"glsl(
precision highp float;

uniform sampler2D _MainTex, _DirtTexture;
uniform vec4 _PixelColor;
uniform float _Progress, _DirtAlpha, _Seed, _Rate;
#if GRAPH
uniform float _GraphArray[99];
#endif

in vec4 vColor;
#if GRADIENT || TEXTURE || DISCO || GRAPH
centroid in vec4 vUv;
#endif
#if WATER
in vec4 vWater;
#endif
#if DIRT
in vec2 vDirtUv;
in vec3 vMud;
#endif

out vec4 result;

const float kWaterCover = 0.6;
const float kGraphTop = 75.0;  // Frames a second at the graph's upper edge.

void main() {
  vec4 c = vColor;
#if GRADIENT
  // The atlas has one row of 256 texels for each gradient; vUv.z picks the row, and vUv.w says whether it is radial.
  float t = clamp(vUv.w > 0.5 ? length(vUv.xy) : vUv.x, 0.0, 1.0);
  c *= textureLod(_MainTex, vec2((t * 255.0 + 0.5) / 256.0, vUv.z), 0.0);
#elif TEXTURE
  vec4 texel = texture(_MainTex, vUv.xy);
#if OPAQUE
  texel.a = 1.0;
#endif
  c *= texel;
#elif DISCO
  float chance = fract(sin(dot(floor(vUv.xy), vec2(12.9898, 78.233)) + _Seed) * 43758.5453);
  vec2 fromMiddle = abs(fract(vUv.xy) - 0.5);
  float tile = 1.0 - smoothstep(0.42, 0.46, max(fromMiddle.x, fromMiddle.y));
  c = vec4(_PixelColor.rgb, c.a * _PixelColor.a * tile * step(1.0 - _Rate, chance));
#elif GRAPH
  float bar = _GraphArray[clamp(int(vUv.x * 99.0), 0, 98)] / kGraphTop;
  if (vUv.y > bar) c = vec4(0.0, 0.0, 0.0, 0.5 * c.a);
#endif
#if GRADIENT || TEXTURE
  c.rgb = mix(c.rgb, vec3(1.0), _Progress);
#endif
#if DIRT
  vec4 mask = texture(_DirtTexture, vec2(fract(vDirtUv.x + 0.5), clamp(vDirtUv.y, 0.01, 0.99)));
  c.rgb = mix(c.rgb, vMud, mask.r * mask.a * _DirtAlpha);
#endif
#if WATER
  c.rgb = mix(c.rgb, vWater.rgb, kWaterCover * (1.0 - smoothstep(-0.01, 0.01, vWater.a)));
#endif
  result = c;
}
)glsl";

}  // namespace kivo::gl
