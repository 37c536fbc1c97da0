/*
 * Writes the JSON that asks for an ad group and reads the answer back into an
 * AdGroupSelectResponse. AdGroup maps itself in both directions through one field list and adds a
 * merged list of its ads when it is written.
 */
#include "ads/house/logic/ad_models.h"

#include "engine/core/text.h"

namespace Brackenhold::Ads::House {

std::vector<Ad> AdGroup::AllAds() const {
  std::vector<Ad> all;
  // A list that is absent adds nothing, just like an empty one: two image ads, no video list and
  // one native ad give three entries.
  for (const auto* list : {&image_ads, &video_ads, &native_ads}) {
    if (*list) all.insert(all.end(), (*list)->begin(), (*list)->end());
  }
  return all;
}

void AdGroup::MapJson(JsonMapper& json) {
  json.Fields("id, name, campaign_id, campaign_name, impression_url, click_url, image_ads, video_ads, native_ads", id,
              name, campaign_id, campaign_name, impression_url, click_url, image_ads, video_ads, native_ads);
  if (!json.IsReading()) json.Computed("allAds", AllAds());
}

std::string SelectRequestBody(std::string_view format, const std::vector<std::string>& previousAdGroups,
                              const std::vector<std::string>& previousCampaigns) {
  auto texts = [](const std::vector<std::string>& ids) {
    Json array = Json::Array();
    for (const std::string& id : ids) array.Push(id);
    return array;
  };
  return Json::Object({{"format", format},
                       {"previous_ad_groups", texts(previousAdGroups)},
                       {"previous_campaigns", texts(previousCampaigns)}})
      .Dump();
}

std::optional<AdGroupSelectResponse> ReadSelectResponse(std::string_view body) {
  // Blank text has to be caught before parsing, because it is not valid JSON.
  if (Text::IsBlank(body)) return AdGroupSelectResponse{.selection_reason = SelectionReason::only_eligible};
  const Json json = Json::Parse(body);
  if (json.IsNull()) return std::nullopt;
  if (!json.IsObject()) throw JsonError("the answer is not an object");
  AdGroupSelectResponse response;
  if (const Json* group = json.FindIgnoreCase("ad_group")) response.ad_group = FromJson<std::optional<AdGroup>>(*group);
  // A missing or null reason leaves the struct's default, performance_optimized, in place. A
  // reason that is present has to parse, since a wrong one throws instead of falling back.
  if (const Json* reason = json.FindIgnoreCase("selection_reason"); reason && !reason->IsNull()) {
    const auto parsed = ParseEnum<SelectionReason>(reason->AsString().value_or(""));
    if (!parsed) throw JsonError("unknown selection_reason " + reason->ToString());
    response.selection_reason = *parsed;
  }
  return response;
}

}  // namespace Brackenhold::Ads::House
