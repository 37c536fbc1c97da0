#include "engine/render/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <future>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/workers.h"
#include "engine/render/text/font_lookup.h"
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

const char* FamiliesOf(Font font) {
  return font == Font::Icons ? kIconFamily : font == Font::Bold ? kBoldFamilies : kMediumFamilies;
}

/// Whether the face goes by one of the names in the comma-separated list.
bool IsNamedIn(PangoFont* font, std::string_view families) {
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string_view family = reinterpret_cast<const char*>(name);
    for (const auto listed : std::views::split(families, ',')) {
      if (std::string_view(listed.begin(), listed.end()) == family) return true;
    }
  }
  return false;
}

/// The fonts of `folder` and the rules, in a configuration of their own. Fontconfig reads each file's names and the
/// characters it covers, a few milliseconds in all.
FcConfig* ReadFonts(const Path& folder) {
  FcConfig* config = FcConfigCreate();
  FcConfigParseAndLoadFromMemory(config, FcText(kRules), FcTrue);
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (!FcConfigAppFontAddFile(config, FcText(file.path().c_str()))) {
      FcConfigDestroy(config);
      throw std::runtime_error("Cannot read the font " + file.path().string());
    }
  }
  return config;
}

struct FontsAhead {
  std::future<FcConfig*> reading;
  bool isMapLoaded = false;
};
FontsAhead& Ahead() {
  static FontsAhead ahead;
  return ahead;
}

PangoFontMap* LoadFontMap() {
  FontsAhead& ahead = Ahead();
  ahead.isMapLoaded = true;
  FcConfig* config = ahead.reading.valid() ? ahead.reading.get() : ReadFonts(Files::Shipped("fonts"));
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

/// `font`'s own faces first and then every other shipped face that Pango would fall back to; null for none. The
/// caller lets it go.
PangoFontset* LoadFontset(Font font) {
  PangoContext* context = Context(false);
  return pango_font_map_load_fontset(pango_context_get_font_map(context), context, Describe(font, kShapingEm).get(),
                                     pango_context_get_language(context));
}

using ShapingFace = std::shared_ptr<hb_face_t>;

/// The shaping faces behind every font of `font`'s set, each once.
void CollectFacesOf(Font font, std::vector<ShapingFace>& faces) {
  PangoFontset* fontset = LoadFontset(font);
  if (!fontset) return;
  pango_fontset_foreach(
      fontset,
      [](PangoFontset* /*set*/, PangoFont* member, gpointer data) -> gboolean {
        auto& found = *static_cast<std::vector<ShapingFace>*>(data);
        hb_font_t* shaping = pango_font_get_hb_font(member);
        hb_face_t* face = shaping ? hb_font_get_face(shaping) : nullptr;
        if (face && std::ranges::none_of(found, [face](const ShapingFace& known) { return known.get() == face; })) {
          found.emplace_back(hb_face_reference(face), hb_face_destroy);
        }
        return FALSE;
      },
      &faces);
  g_object_unref(fontset);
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
  pango_font_description_set_family_static(description.get(), FamiliesOf(font));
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

bool HasCharacter(Font font, char32_t code, bool withFallbacks) {
  struct Search {
    gunichar code;
    std::string_view ownFamilies;
    bool withFallbacks;
    bool found = false;
  } search{code, FamiliesOf(font), withFallbacks};
  PangoFontset* fontset = LoadFontset(font);
  if (!fontset) return false;
  pango_fontset_foreach(
      fontset,
      [](PangoFontset* /*set*/, PangoFont* face, gpointer data) -> gboolean {
        auto& wanted = *static_cast<Search*>(data);
        if (!wanted.withFallbacks && !IsNamedIn(face, wanted.ownFamilies)) return FALSE;
        wanted.found = pango_font_has_char(face, wanted.code);
        return wanted.found;
      },
      &search);
  g_object_unref(fontset);
  return search.found;
}

void ReadAhead() {
  FontsAhead& ahead = Ahead();
  if (ahead.isMapLoaded || ahead.reading.valid()) return;
  // The thread is handed the folder rather than asking for it: a game that quits before its first frame waits for
  // this thread among its static objects, after the place of the shipped files may be gone.
  ahead.reading = std::async(std::launch::async, ReadFonts, Files::Shipped("fonts"));
}

// The two weights' sets hold every shipped face: those Pango's measures fall back to are the Medium set's too.
// HarfBuzz reads a face's tables once, whichever thread asks first.
Task<> ReadShapingTablesAhead() {
  std::vector<ShapingFace> faces;
  CollectFacesOf(Font::Bold, faces);
  CollectFacesOf(Font::Medium, faces);
  co_await RunOnWorker([faces = std::move(faces)] {
    for (const ShapingFace& face : faces) {
      hb_ot_layout_has_glyph_classes(face.get());
      hb_ot_layout_has_substitution(face.get());
      hb_ot_layout_has_positioning(face.get());
    }
  });
}

}  // namespace Brackenhold::inline Engine::Fonts
