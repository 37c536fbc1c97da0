// Takes a picture of every screen, and fails on what a player would notice. README.md says what it writes.
#include <CLI/CLI.hpp>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "gallery/contact_sheet.h"
#include "gallery/exhibit.h"

namespace Brackenhold::Gallery {
namespace {

namespace fs = std::filesystem;
using Game::LanguageType;

// The shape is a label for the flaw messages, while the window is the size that the Studio is
// opened with.
struct Phone {
  const char* shape;
  Vec2 window;
};

// The design size must stay first, because Shoot keeps full pictures and thumbnails for the first
// entry only. The width is the same throughout and only the height changes: 585 * 16 / 9 = 1040
// and 585 * 21 / 9 = 1365.
constexpr std::array kPhones{Phone{"design size", {585, 1266}}, Phone{"9:16", {585, 1040}}, Phone{"9:21", {585, 1365}}};
constexpr int kSheetColumns = 8;

class Album {
 public:
  explicit Album(fs::path out) : _out(std::move(out)) {}

  // Takes six pictures of a screen, three shapes in two languages, with English before Persian for
  // each shape.
  void Shoot(const std::string& id) {
    std::vector<Image> shapes;
    for (const Phone& phone : kPhones) {
      for (const LanguageType language : {LanguageType::English, LanguageType::Persian}) {
        const Image picture = Take(id, language, phone);
        shapes.push_back(Halved(picture));
        // Compares addresses to recognise the first phone. This works because the loop variable is
        // a reference into kPhones; with a copy the addresses would never match and nothing below
        // would be saved.
        if (&phone != kPhones.data()) continue;
        Save(picture, fs::path(LanguageCode(language)) / id);
        _thumbnails[language].push_back(shapes.back());
      }
    }
    // As many columns as pictures puts the six side by side in one row.
    Save(ContactSheet(shapes, static_cast<int>(shapes.size())), fs::path("shapes") / id);
  }

  void SaveContactSheets() const {
    for (const auto& [language, pictures] : _thumbnails)
      Save(ContactSheet(pictures, kSheetColumns), LanguageCode(language));
  }

  int FlawCount() const { return _flawCount; }

 private:
  Image Take(const std::string& id, LanguageType language, const Phone& phone) {
    const fs::path scratch = _out / ".scratch";
    // Emptied before the Studio opens it, so that nothing stored for the last picture leaks into
    // this one. A folder that does not exist yet is no error here.
    fs::remove_all(scratch);
    Studio studio(scratch, language, phone.window);
    Contain([&] { Exhibits::All().at(id)(studio); });
    Image picture = studio.Photograph();
    // Flaws reads the scene that is still standing, so it has to run before the studio goes out of
    // scope.
    for (const std::string& flaw : Studio::Flaws()) {
      fmt::print(stderr, "{} ({}, {}): {}\n", id, LanguageCode(language), phone.shape, flaw);
      ++_flawCount;
    }
    return picture;
  }

  void Save(const Image& image, const fs::path& name) const {
    // Appending the text keeps the whole id, where replace_extension would cut off anything after
    // a dot in it.
    const fs::path file = (_out / name) += ".png";
    fs::create_directories(file.parent_path());
    image.WritePng(file);
  }

  fs::path _out;
  std::map<LanguageType, std::vector<Image>> _thumbnails;
  int _flawCount = 0;
};

/// Every `count`th of the ids from the `part`th on, counting from 1: how the test shares the gallery out among the
/// cores.
std::vector<std::string> PartOf(const std::vector<std::string>& ids, int part, int count) {
  std::vector<std::string> chosen;
  // Of seven ids in three parts, part 1 takes indexes 0, 3 and 6, part 2 takes 1 and 4, and part 3
  // takes 2 and 5, so the parts never overlap. The part must be at least 1, or the cast would wrap
  // round; the option's check sees to that. With fewer ids than parts, the last parts come out
  // empty.
  for (auto index = static_cast<std::size_t>(part - 1); index < ids.size(); index += count)
    chosen.push_back(ids[index]);
  return chosen;
}

int Run(int argc, char** argv) {
  std::vector<std::string> allIds;
  for (const auto& [id, pose] : Exhibits::All()) allIds.push_back(id);
  // Starts as the full list, which stands when no ids are given on the command line.
  std::vector<std::string> ids = allIds;
  std::string out = "build/gallery";
  std::pair<int, int> part{1, 1};

  CLI::App app("Takes a picture of every screen of the game.");
  app.add_option("--out", out, "The folder for the pictures")
      ->capture_default_str()
      // The last one given counts, so that "./run gallery --out DIR" overrides the folder that run names.
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("ids", ids, "Only these screens")->check(CLI::IsMember(allIds));
  app.add_option("--part", part, "Only the Kth of N equal shares of the screens, as K N")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  // The option checks each number by itself, so their relation has to be tested here, before
  // PartOf uses them.
  if (part.first > part.second) {
    fmt::print(stderr, "lurbin-gallery: --part {} {}: there are only {} parts\n", part.first, part.second, part.second);
    return 2;
  }
  ids = PartOf(ids, part.first, part.second);

  Album album(out);
  for (const std::string& id : ids) album.Shoot(id);
  album.SaveContactSheets();
  fmt::print("{} screens in {}, {} flaws\n", ids.size(), out, album.FlawCount());
  // A single flaw is enough to make the run fail.
  return album.FlawCount() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace Brackenhold::Gallery

// Errors such as a folder that cannot be written end here with a message and status 1. Mistakes on
// the command line do not: CLI11_PARSE reports them and returns from Run.
int main(int argc, char** argv) try {
  return Brackenhold::Gallery::Run(argc, argv);
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-gallery: {}\n", error.what());
  return 1;
}
