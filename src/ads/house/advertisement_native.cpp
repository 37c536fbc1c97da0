// Native ads: the content built from the native format's cached icon and main image, the click bindings on the
// game's views, and the cache operations that the facade passes through. Pictures are shared: a content, or a view
// bound to it, keeps its pictures alive, and they go when the last of them lets go.
#include <fmt/format.h>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/advertisement_state.h"
#include "ads/house/android_ad_player.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/logic/ad_link_policy.h"
#include "ads/house/logic/native_ad_content_builder.h"
#include "engine/core/workers.h"
#include "engine/ui/graphic.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House {

using namespace AdvertisementDetail;

namespace {

// Separates having nothing to show from having unusable data: a missing icon gives NoFill, an icon
// off its specification gives InvalidRequest. None falls to the default and gives Unknown.
AdError ToAdError(NativeAdContentError error) {
  switch (error) {
    case NativeAdContentError::NoAssets:
    case NativeAdContentError::MissingIcon: return AdError::NoFill;
    case NativeAdContentError::OffSpecIcon:
    case NativeAdContentError::MissingTitle:
    case NativeAdContentError::MissingCallToAction: return AdError::InvalidRequest;
    default: return AdError::Unknown;
  }
}

// Copies the facts that the content builder judges by, with no pictures. Assets of other types are
// skipped, and an unknown width or height becomes 0.
std::vector<NativeAdAssetInfo> ToNativeAssetInfo(const std::vector<AssetCacheEntry>& entries) {
  std::vector<NativeAdAssetInfo> infos;
  for (const AssetCacheEntry& entry : entries) {
    if (entry.AssetType != AssetType::native_icon && entry.AssetType != AssetType::native_image) continue;
    infos.push_back(
        {.Id = entry.Id,
         .Kind = entry.AssetType == AssetType::native_icon ? NativeAdAssetKind::Icon : NativeAdAssetKind::MainImage,
         .Width = entry.Width.value_or(0),
         .Height = entry.Height.value_or(0),
         .SizeBytes = entry.FileSize(),
         .ClickUrl = entry.ClickUrl,
         .AdId = entry.AdId,
         .TitleText = entry.MainHeaderText,
         .DescriptionText = entry.DescriptionText,
         .CallToActionText = entry.ActionButtonText});
  }
  return infos;
}

// Id and type must both match, and the first match wins. The result points into the caller's
// vector, so it holds only while that vector lives and is not changed.
const AssetCacheEntry* FindNativeEntry(const std::vector<AssetCacheEntry>& entries,
                                       const std::optional<std::string>& id, AssetType type) {
  if (!id || id->empty()) return nullptr;
  for (const AssetCacheEntry& entry : entries) {
    if (entry.Id == id && entry.AssetType == type) return &entry;
  }
  return nullptr;
}

// Content and paths change together: with a null content the passed paths are ignored and both
// stored ones cleared. The paths tell KnownNativePicture which files the current pictures came
// from, so a path left over from another content would bring back the wrong picture.
void SetNativeAdContent(std::shared_ptr<const NativeAdContent> next, std::optional<std::string> iconPath,
                        std::optional<std::string> imagePath) {
  State& s = Get();
  // Read before the move below, which leaves next empty.
  const bool set = next != nullptr;
  s.nativeAdContent = std::move(next);
  s.nativeIconPath = set ? std::move(iconPath) : std::nullopt;
  s.nativeMainImagePath = set ? std::move(imagePath) : std::nullopt;
}

// Works on the content that was bound to the view, which may be older than the one now in the
// state. The event is raised before the link is checked, so a click on an ad without a link is
// still reported.
void OnNativeAdClicked(const std::shared_ptr<const NativeAdContent>& content) {
  Events::OnNativeAdClicked->Raise({.format = AdFormat::native});
  if (!content || !content->ClickUrl || content->ClickUrl->empty()) {
    MyDebug::Info("[Advertisement] Native ad clicked but no click URL is available.");
    return;
  }
  MyDebug::Verbose("[Advertisement] Opening the native ad's link");
  AdLinks::Open(*content->ClickUrl);
}

// Undoes one owner's registration. A target can be shared: if the container and the call-to-action
// view both cover one button, releasing the container leaves the other owner in the set and the
// button stays clickable. The handler is unbound when the last owner goes. The owner pointer
// serves as a key and is not dereferenced, so a destroyed owner can be released too. An unknown
// owner is ignored, which makes a second release harmless.
void ReleaseNativeAdTarget(const Node* owner) {
  State& s = Get();
  const auto found = s.nativeAdTargets.find(owner);
  if (found == s.nativeAdTargets.end()) return;
  // Copied, because the erase below destroys the entry that holds the list.
  const std::vector<Handle<Node>> targets = found->second.second;
  s.nativeAdTargets.erase(found);
  for (const Handle<Node>& target : targets) {
    // A destroyed target yields null and finds no binding here; ForgetDestroyedNativeAdTargets
    // drops such bindings by their handles.
    const auto binding = s.nativeAdBindings.find(target.Get());
    if (binding == s.nativeAdBindings.end()) continue;
    binding->second.second.Owners.erase(owner);
    if (!binding->second.second.Owners.empty()) continue;
    if (PelmNativeAdClickHandler* handler = binding->second.second.Handler.Get()) handler->Bind(nullptr);
    s.nativeAdBindings.erase(binding);
  }
}

// Owners are collected first and released afterwards, since a release erases from the map being
// walked. The last step removes bindings whose node is gone, even if a living owner is still
// listed in them.
void ForgetDestroyedNativeAdTargets() {
  State& s = Get();
  std::vector<const Node*> gone;
  for (const auto& [owner, targets] : s.nativeAdTargets) {
    if (!targets.first.Get()) gone.push_back(owner);
  }
  for (const Node* owner : gone) ReleaseNativeAdTarget(owner);
  std::erase_if(s.nativeAdBindings, [](const auto& item) { return !item.second.first.Get(); });
}

// Adds an owner to the target's binding, or creates the binding. The click callback is replaced
// each time, so the latest content wins for all owners of a shared target. The callback holds the
// content, and with it the pictures, until it is replaced or unbound.
void BindNativeAdClick(Node& target, const Node* owner, const std::shared_ptr<const NativeAdContent>& content) {
  auto& [handle, binding] = Get().nativeAdBindings[&target];
  handle = &target;
  if (!binding.Handler.Get()) binding.Handler = &target.GetOrAdd<PelmNativeAdClickHandler>();
  binding.Owners.insert(owner);
  binding.Content = content;
  binding.Handler.Get()->Bind([content] { OnNativeAdClicked(content); });
}

// Binds each referenced view, and the pointer-handling nodes below it, to the current content. May
// be called again for the same views, for instance after a new ad has loaded.
void RegisterNativeAdClickTargets(const NativeAdReferences* references) {
  if (!references) return;
  // Has to come first: the maps are keyed by node address, and a new node could get the address of
  // a destroyed one and inherit its entry.
  ForgetDestroyedNativeAdTargets();
  const std::shared_ptr<const NativeAdContent> content = Get().nativeAdContent;
  std::vector<const Node*> handled;
  for (Node* owner : references->All()) {
    // The same node may stand in two reference fields, or again among the additional objects; it
    // is bound once.
    if (std::ranges::find(handled, owner) != handled.end()) continue;
    handled.push_back(owner);
    // Drops what an earlier call bound, so a child that has since left the view does not stay
    // clickable for this owner.
    ReleaseNativeAdTarget(owner);
    const auto graphics = owner->GetAllInChildren<Graphic>(Search::IncludeInactive);
    // Just a warning, and the binding goes on. Inactive children are searched as well, so a
    // graphic that is switched on later counts.
    if (std::ranges::none_of(graphics, [](const Graphic* graphic) { return graphic->BlocksTouch(); })) {
      MyDebug::LogWarning(
          "[Advertisement] Native ad view '{}' has no raycast-target Graphic; clicks on it will not "
          "register.",
          owner->Name());
    }
    std::vector<Handle<Node>> targets{owner};
    // A descendant that handles pointers itself gets its own binding next to the owner's. The
    // owner is already in the list, and a node with several handlers is added once.
    for (const PointerHandler* handler : owner->GetAllInChildren<PointerHandler>(Search::IncludeInactive)) {
      const auto* component = dynamic_cast<const Component*>(handler);
      if (!component) continue;
      Node* node = &component->GetNode();
      if (std::ranges::none_of(targets, [node](const Handle<Node>& held) { return held.Get() == node; })) {
        targets.emplace_back(node);
      }
    }
    for (const Handle<Node>& target : targets) BindNativeAdClick(*target.Get(), owner, content);
    // The owner's own handle is kept beside the targets, because the raw key cannot tell whether
    // the node still exists.
    Get().nativeAdTargets[owner] = {owner, targets};
  }
}

// The owners are copied out first, since each release erases from the map. The second loop unbinds
// whatever is still bound after that, and the map is then emptied.
void ClearAllNativeAdClickTargets() {
  State& s = Get();
  std::vector<const Node*> owners;
  for (const auto& [owner, targets] : s.nativeAdTargets) owners.push_back(owner);
  for (const Node* owner : owners) ReleaseNativeAdTarget(owner);
  for (auto& [target, binding] : s.nativeAdBindings) {
    if (PelmNativeAdClickHandler* handler = binding.second.Handler.Get()) handler->Bind(nullptr);
  }
  s.nativeAdBindings.clear();
}

/// A native picture that needs no reading: the one shown already from the same file, one read for this load, or
/// none for an entry that is absent or no picture. Nothing when its file has to be read first.
std::optional<Sprite> KnownNativePicture(const AssetCacheEntry* entry, const Sprite& shown,
                                         const std::optional<std::string>& shownPath) {
  // An empty Sprite means the question is settled and there is no picture; nullopt means the file
  // must be read. LoadNativeAd depends on that difference.
  if (!entry) return Sprite();
  if (shown && entry->LocalPath && entry->LocalPath == shownPath) return shown;
  if (!AssetCache::IsPicture(*entry)) return Sprite();
  // A reading that brought an empty picture counts as known too, so a file that cannot be decoded
  // is reported by LoadNativeAd instead of being read over and over.
  const auto read = Get().readNativePictures.find(entry->LocalPath.value_or(""));
  if (read != Get().readNativePictures.end()) return read->second;
  return std::nullopt;
}

/// Decoding a picture would hold the frame for tens of milliseconds, so the files are read on a worker, and the
/// native ad loads again when they are in, unless a later reading or the ad's end came meanwhile.
Task<> ReadNativePicturesAsync(int reading, std::vector<AssetCacheEntry> entries) {
  // The worker gets its own copy of the entries and does not touch the shared state; the results
  // are stored after the await.
  std::vector<AssetCache::PictureReading> pictures = co_await RunOnWorker([entries] {
    std::vector<AssetCache::PictureReading> read;
    for (const AssetCacheEntry& entry : entries) read.push_back(AssetCache::ReadPicture(entry));
    return read;
  });
  State& s = Get();
  // The number moves on with each new reading and when the ad is destroyed. If reading 3 is under
  // way and DestroyNativeAd makes the number 4, then 3 no longer matches and its pictures are
  // dropped.
  if (s.nativePictureReadings != reading) co_return;
  // Emptied before LoadNativeAd, or a renewed need for the same files would be taken for a reading
  // still under way.
  s.nativePicturesBeingRead.clear();
  // The worker pushed one result for each entry in the same order, so index i pairs a picture with
  // its file.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    s.readNativePictures[entries[i].LocalPath.value_or("")] =
        AssetCache::TakePicture(entries[i], std::move(pictures[i]));
  }
  // The second pass: it finds the pictures in readNativePictures and raises the loaded or error
  // event that the first pass left open.
  Advertisement::LoadNativeAd();
}

void ReadNativePictures(std::vector<AssetCacheEntry> entries) {
  State& s = Get();
  std::set<std::string> files;
  for (const AssetCacheEntry& entry : entries) files.insert(entry.LocalPath.value_or(""));
  // The same files are already being read, so this call joins that reading. Two quick LoadNativeAd
  // calls with the same unread pictures therefore end in one event. A different set of files
  // starts a new reading, and the higher number makes the old one void.
  if (files == s.nativePicturesBeingRead) return;
  s.nativePicturesBeingRead = std::move(files);
  ReadNativePicturesAsync(++s.nativePictureReadings, std::move(entries)).Forget();
}

/// What a reading under way brings is dropped.
void ForgetNativePictureReadings() {
  State& s = Get();
  ++s.nativePictureReadings;
  // Without this, a load after DestroyNativeAd would see its files as being read and wait for a
  // result that has been dropped.
  s.nativePicturesBeingRead.clear();
  s.readNativePictures.clear();
}

// Empty text counts as absent, so the Ad has no asset for it.
std::optional<Asset> Text(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return Asset{.asset_type = "text", .text_content = text, .alt_text = text, .url = ""};
}

// An id without a matching cache entry still gives an asset with id and type; just the url is not
// filled in.
std::optional<Asset> File(AdFormat format, const std::optional<std::string>& id, std::string_view type) {
  if (!id || id->empty()) return std::nullopt;
  Asset asset{.id = id, .asset_type = std::string(type)};
  for (const AssetCacheEntry& entry : AssetCache::GetCachedAssets(format)) {
    if (entry.Id == id) {
      asset.url = entry.OriginalUrl;
      break;
    }
  }
  return asset;
}

}  // namespace

namespace AdvertisementDetail {

// The action button is filled in even without a call to action, as it carries the click URL; its
// text is then empty. Title, description and files are left out when the creative lacks them.
Ad ToAd(AdFormat format, const AdCreative& creative) {
  return Ad{.id = creative.AdId,
            .format = std::string(EnumName(format)),
            .main_header = Text(creative.Title),
            .action_button = Asset{.asset_type = "text",
                                   .text_content = creative.CallToAction.value_or(""),
                                   .alt_text = creative.CallToAction.value_or(""),
                                   .url = creative.ClickUrl},
            .description = Text(creative.Description),
            .main_image = File(format, creative.ImageAssetId, "image"),
            .main_video = File(format, creative.VideoAssetId, "video"),
            .logo = File(format, creative.LogoAssetId, "logo")};
}

}  // namespace AdvertisementDetail

// Unset and destroyed references are skipped. A node referenced twice appears twice, so callers
// must cope with repeats.
std::vector<Node*> NativeAdReferences::All() const {
  std::vector<Node*> nodes;
  for (const Handle<Node>* reference :
       {&ContainerObject, &TitleObject, &DescriptionObject, &CallToActionObject, &IconObject, &MainImageObject}) {
    if (Node* node = reference->Get()) nodes.push_back(node);
  }
  for (const Handle<Node>& extra : AdditionalObjects) {
    if (Node* node = extra.Get()) nodes.push_back(node);
  }
  return nodes;
}

// May take two passes. If a picture has still to be read, the first pass starts the reading and
// ends without an event; the reading then calls this again with the pictures at hand. The assets
// are looked up afresh each time, so the second pass works from the cache as it is by then.
void Advertisement::LoadNativeAd() {
  State& s = Get();
  const std::vector<AssetCacheEntry> assets = AssetCache::GetCachedAssets(AdFormat::native);
  NativeAdContentError error = NativeAdContentError::None;
  const std::optional<NativeAdContentModel> model = NativeAdContentBuilder::Build(ToNativeAssetInfo(assets), error);
  if (!model) {
    // Nothing can be built from the cache, so an earlier content is given up as well. Views bound
    // to it keep their own share and stay clickable until released.
    s.readNativePictures.clear();
    SetNativeAdContent(nullptr, std::nullopt, std::nullopt);
    MyDebug::Verbose("[Advertisement] Native ad not available: {}", std::string(EnumName(error)));
    Events::OnNativeAdError->Raise({.format = AdFormat::native, .error = House::ToAdError(error)});
    return;
  }
  // This share keeps the old content alive for the comparison further down.
  const std::shared_ptr<const NativeAdContent> current = s.nativeAdContent;
  const AssetCacheEntry* iconEntry = FindNativeEntry(assets, model->IconAssetId, AssetType::native_icon);
  const AssetCacheEntry* imageEntry =
      model->HasMainImage() ? FindNativeEntry(assets, model->MainImageAssetId, AssetType::native_image) : nullptr;
  const std::optional<Sprite> icon =
      KnownNativePicture(iconEntry, current ? current->Icon : Sprite(), s.nativeIconPath);
  const std::optional<Sprite> image =
      KnownNativePicture(imageEntry, current ? current->MainImage : Sprite(), s.nativeMainImagePath);
  // KnownNativePicture gives nullopt for an existing entry and no other, so both dereferences
  // below have an entry to copy.
  if (!icon || !image) {
    std::vector<AssetCacheEntry> unread;
    if (!icon) unread.push_back(*iconEntry);
    if (!image) unread.push_back(*imageEntry);
    return ReadNativePictures(std::move(unread));
  }
  // The sprites are already held in icon and image, so the waiting pictures can go.
  s.readNativePictures.clear();
  const std::optional<std::string> iconPath = iconEntry ? iconEntry->LocalPath : std::nullopt;
  const std::optional<std::string> imagePath = imageEntry ? imageEntry->LocalPath : std::nullopt;
  // The icon is required and the main image is not: an empty image still gives a valid content, an
  // empty icon ends the load.
  if (!*icon) {
    MyDebug::LogWarning("[Advertisement] Native ad icon texture could not be loaded.");
    SetNativeAdContent(nullptr, std::nullopt, std::nullopt);
    Events::OnNativeAdError->Raise({.format = AdFormat::native, .error = AdError::InternalError});
    return;
  }
  // If nothing differs, the existing content object stays, so views bound to it still share the
  // current one. The loaded event is raised either way.
  const bool unchanged = current && current->AdId == model->AdId && current->Title == model->Title &&
                         current->Description == model->Description && current->CallToAction == model->CallToAction &&
                         current->ClickUrl == model->ClickUrl && current->Icon == *icon && current->MainImage == *image;
  if (!unchanged) {
    SetNativeAdContent(
        std::make_shared<const NativeAdContent>(NativeAdContent{model->AdId, model->Title, model->Description,
                                                                model->CallToAction, model->ClickUrl, *icon, *image}),
        iconPath, *image ? imagePath : std::nullopt);
  }
  MyDebug::Verbose("[Advertisement] Native ad loaded (ad {}, image: {}, rebuilt: {})", model->AdId.value_or(""),
                   *image ? "True" : "False", unchanged ? "False" : "True");
  Events::OnNativeAdLoaded->Raise({.format = AdFormat::native});
}

// Binds the views and hands back a copy of the content; filling the views is left to the caller.
// References may be null, in which case nothing is bound but the events still go out.
std::optional<NativeAdContent> Advertisement::ShowNativeAd(const NativeAdReferences* references) {
  State& s = Get();
  if (!s.nativeAdContent) {
    MyDebug::Verbose("[Advertisement] ShowNativeAd called with no native ad ready.");
    Events::OnNativeAdError->Raise({.format = AdFormat::native, .error = AdError::AdNotReady});
    return std::nullopt;
  }
  RegisterNativeAdClickTargets(references);
  // Holds the content through the events below, so a handler that calls DestroyNativeAd does not
  // pull it away before the return.
  const std::shared_ptr<const NativeAdContent> content = s.nativeAdContent;
  Events::OnNativeAdContentReady->Raise(*content);
  // The shown ad is counted once per ad id. Showing ad "a" three times raises
  // OnNativeAdContentReady three times but OnNativeAdShown once, even with hides in between;
  // DestroyNativeAd resets this.
  if (content->AdId != Get().shownNativeAdId) {
    // Set before the event, so a handler that shows the same ad again does not count it twice.
    Get().shownNativeAdId = content->AdId;
    const std::optional<AdGroup> group = CachedAdGroupOf(AdFormat::native);
    AdvertisementPrefs::RecordShownAdGroup(group ? &*group : nullptr);
    Events::OnNativeAdShown->Raise({.format = AdFormat::native});
  }
  return *content;
}

// Unbinds the given views and leaves others clickable. The content stays loaded, so ShowNativeAd
// works again without a new load. With null references nothing is unbound, yet the closed event is
// raised if a content is held.
void Advertisement::HideNativeAd(const NativeAdReferences* references) {
  if (references) {
    for (Node* owner : references->All()) ReleaseNativeAdTarget(owner);
    ForgetDestroyedNativeAdTargets();
  }
  if (Get().nativeAdContent) Events::OnNativeAdClosed->Raise({.format = AdFormat::native});
}

// Unbinds all views, whoever registered them, and keeps the content.
void Advertisement::HideNativeAd() {
  ClearAllNativeAdClickTargets();
  if (Get().nativeAdContent) Events::OnNativeAdClosed->Raise({.format = AdFormat::native});
}

// Drops the content itself and raises no closed event. Forgetting the readings matters most: a
// reading under way would otherwise load the ad again after its end.
void Advertisement::DestroyNativeAd() {
  ForgetNativePictureReadings();
  ClearAllNativeAdClickTargets();
  SetNativeAdContent(nullptr, std::nullopt, std::nullopt);
  Get().shownNativeAdId.reset();
}

// Gives a copy, so later loads do not change what the caller holds.
std::optional<NativeAdContent> Advertisement::GetNativeAdContent() {
  const auto& content = Get().nativeAdContent;
  return content ? std::optional<NativeAdContent>(*content) : std::nullopt;
}

// The cache, as the facade offers it.

std::optional<AssetCacheEntry> Advertisement::GetCachedAsset(AdFormat format, AssetType assetType) {
  return AssetCache::GetCachedAsset(format, assetType);
}

std::optional<AssetCacheEntry> Advertisement::GetCachedAssetByUUID(const std::optional<std::string>& uuid) {
  return AssetCache::GetCachedAssetByUUID(uuid);
}

std::vector<AssetCacheEntry> Advertisement::GetCachedAssets(AdFormat format) {
  return AssetCache::GetCachedAssets(format);
}

std::vector<AssetCacheEntry> Advertisement::GetAllCachedAssets() { return AssetCache::GetAllCachedAssets(); }

Sprite Advertisement::LoadTexture(const std::optional<std::string>& uuid) { return AssetCache::LoadTexture(uuid); }

std::optional<std::string> Advertisement::GetAssetPath(const std::optional<std::string>& uuid) {
  return AssetCache::GetAssetPath(uuid);
}

// The stored list is written and the creatives rebuilt just when something was removed; an unknown
// id costs neither.
bool Advertisement::RemoveCachedAsset(const std::optional<std::string>& uuid) {
  const bool removed = AssetCache::RemoveCachedAsset(uuid);
  if (removed) {
    AssetCache::PersistCachedAssets();
    RebuildCreativesMissingFiles();
  }
  return removed;
}

// The stored list is emptied after the cache itself, and the rebuild comes last so that it sees
// the cleared state.
Task<> Advertisement::ClearAssetCacheAsync() {
  co_await AssetCache::ClearCacheAsync();
  AdvertisementPrefs::SetCachedAssets({});
  RebuildCreativesMissingFiles();
}

// The same order, but the list is rewritten with the entries that survived.
Task<> Advertisement::ClearOldAssetsAsync(int olderThanDays) {
  co_await AssetCache::ClearOldAssetsAsync(olderThanDays);
  AdvertisementPrefs::SetCachedAssets(AssetCache::GetAllCachedAssets());
  RebuildCreativesMissingFiles();
}

// Prunes the stored list of entries that are no longer valid. With 5 stored and 2 invalid, 3 are
// written back; if all 5 are valid, nothing is written. A standard exception is logged and goes no
// further, so start-up continues.
void Advertisement::InitializeAssetCache() {
  try {
    std::vector<AssetCacheEntry> entries = AdvertisementPrefs::CachedAssets();
    if (entries.empty()) return;
    const std::size_t before = entries.size();
    std::erase_if(entries, [](const AssetCacheEntry& entry) { return !entry.IsValid(); });
    if (entries.size() != before) AdvertisementPrefs::SetCachedAssets(entries);
  } catch (const std::exception& exception) {
    MyDebug::LogError("Failed to initialize asset cache: {}", std::string(exception.what()));
  }
}

}  // namespace Brackenhold::Ads::House
