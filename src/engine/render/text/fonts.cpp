#include "engine/render/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <stdexcept>
#include <string_view>

#include "engine/storage/files.h"

#if __has_feature(address_sanitizer)
// Fontconfig links its patterns by offsets, which the leak checker cannot follow.
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }
#endif

namespace Brackenhold::inline Engine::Fonts {
namespace {

constexpr const char* kBoldFamilies = "Quicksand,Noto Sans Arabic,Noto Color Emoji,Material Icons";
constexpr const char* kMediumFamilies = "Quicksand Medium,Noto Sans Arabic,Noto Color Emoji,Material Icons";
constexpr const char* kIconFamily = "Material Icons";

/// Pango asks for the family "emoji". That font holds bitmaps of one large size, which the second rule scales.
constexpr const char* kRules = R"(<fontconfig>
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
    <edit name="matrix" mode="assign">
      <matrix>
        <name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name>
      </matrix>
    </edit>
  </match>
</fontconfig>)";

const FcChar8* FcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

PangoFontMap* LoadFontMap() {
  FcConfig* config = FcConfigCreate();
  FcConfigParseAndLoadFromMemory(config, FcText(kRules), FcTrue);
  for (const auto& file : std::filesystem::directory_iterator(Files::Shipped("fonts"))) {
    if (!FcConfigAppFontAddFile(config, FcText(file.path().c_str()))) {
      throw std::runtime_error("Cannot read the font " + file.path().string());
    }
  }
  // With a current configuration in place, Pango has no reason to scan the machine's fonts.
  FcConfigSetCurrent(config);
  FcConfigDestroy(config);
  return pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
}

PangoContext* MakeContext(PangoDirection direction) {
  static PangoFontMap* const kFontMap = LoadFontMap();
  PangoContext* context = pango_font_map_create_context(kFontMap);
  pango_context_set_base_dir(context, direction);
  pango_context_set_language(context, pango_language_from_string("fa"));
  pango_context_set_round_glyph_positions(context, false);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

}  // namespace

// Fonts hold nothing of a run, so they are loaded once for the process.
PangoContext* Context(bool isRightToLeft) {
  static PangoContext* const kLeftToRight = MakeContext(PANGO_DIRECTION_LTR);
  static PangoContext* const kRightToLeft = MakeContext(PANGO_DIRECTION_RTL);
  return isRightToLeft ? kRightToLeft : kLeftToRight;
}

Description Describe(Font font, float size) {
  Description description(pango_font_description_new(), pango_font_description_free);
  const char* families = font == Font::Icons ? kIconFamily : font == Font::Bold ? kBoldFamilies : kMediumFamilies;
  pango_font_description_set_family_static(description.get(), families);
  pango_font_description_set_weight(description.get(), font == Font::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM);
  pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
  return description;
}

Face FaceOf(PangoFont* font) {
  FcChar8* name = nullptr;
  if (font) FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_FAMILY, 0, &name);
  const std::string_view family = name ? reinterpret_cast<const char*>(name) : "";
  if (family == kIconFamily) return Face::Icons;
  if (family == "Noto Color Emoji") return Face::Emoji;
  return family == "Noto Sans Arabic" ? Face::Arabic : Face::Latin;
}

}  // namespace Brackenhold::inline Engine::Fonts
