#include "ads/house/logic/ad_file_index.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AdFileIndexTest = EngineTest;

TEST_F(AdFileIndexTest, AnAddressIsKnownByItsPathWhateverItsHostQueryOrFragment) {
  for (const char* url :
       {"https://cdn.lurbin.example/ads/a.mp4?v=2", "//other.example/ads/a.mp4", " ads/a.mp4#t=3 ", "/ads/a.mp4"}) {
    EXPECT_EQ(AdFileIndex::KeyFor(url), "/ads/a.mp4") << url;
  }
  EXPECT_FALSE(AdFileIndex::KeyFor("   "));
  EXPECT_FALSE(AdFileIndex::KeyFor(std::nullopt));
}

TEST_F(AdFileIndexTest, AFileMovesBetweenKeysAndADisplacedOneWaitsAsDetached) {
  AdFileIndex index;
  EXPECT_FALSE(index.Add("k", "a.mp4", 10, 1));
  EXPECT_EQ(index.Add("k", "b.mp4", 20, 2), "a.mp4");
  EXPECT_TRUE(index.IsDetached("a.mp4"));
  EXPECT_EQ(index.TotalBytes(), 30);
  index.Add("j", "a.mp4", 10, 3);
  EXPECT_FALSE(index.IsDetached("a.mp4"));

  index.Add("m", "b.mp4", 20, 4);
  EXPECT_FALSE(index.Find("k"));
  EXPECT_EQ(index.FindFile("b.mp4")->key, "m");
  EXPECT_EQ(index.Count(), 2);
}

TEST_F(AdFileIndexTest, EvictionTakesTheOldestUnpinnedFilesAndSparesRecentOnes) {
  const std::int64_t now = 10000;
  for (const std::int64_t cap : {100, 50}) {
    AdFileIndex index;
    index.Add("a", "a", 60, now - 1000);
    index.Add("b", "b", 60, now - 2000);
    index.Add("c", "c", 60, now - 10);
    EXPECT_EQ(index.Evict(cap, nullptr, now), (std::vector<std::string>{"b", "a"})) << cap;
    EXPECT_TRUE(index.Find("c"));
  }
  AdFileIndex ties;
  ties.Add("k2", "y", 60, 1);
  ties.Add("k1", "z", 60, 1);
  ties.Add("k3", "x", 60, 1);
  EXPECT_EQ(
      ties.Evict(0, [](const std::string& file) { return file == "x"; }, now), (std::vector<std::string>{"y", "z"}));
}

TEST_F(AdFileIndexTest, DetachedFilesGoOnceUnpinnedWhateverTheCap) {
  AdFileIndex index;
  index.Detach("old.png", 40);
  index.Detach("shown.png", 40);
  const auto pinned = [](const std::string& file) { return file == "shown.png"; };
  EXPECT_EQ(index.Evict(AdFileIndex::DefaultCapBytes, pinned, 0), std::vector<std::string>{"old.png"});
  EXPECT_EQ(index.TotalBytes(), 40);
  EXPECT_EQ(index.Evict(AdFileIndex::DefaultCapBytes, nullptr, 0), std::vector<std::string>{"shown.png"});
}

TEST_F(AdFileIndexTest, PartialsExpireAfterAWeekOrWhenStartedInTheFuture) {
  const std::int64_t week = AdFileIndex::PartialMaxAgeSeconds;
  AdFileIndex index;
  index.SetPartial("/kept", "kept.part", "\"e1\"", 1000);
  index.SetPartial("/old", "old.part", std::nullopt, 999);
  index.SetPartial("/future", "future.part", std::nullopt, 1000 + week);
  index.SetPartial("/gone", "gone.part", std::nullopt, 1000);
  const auto exists = [](const std::string& file) { return file != "gone.part"; };
  EXPECT_EQ(index.ExpirePartials(999 + week, exists), (std::vector<std::string>{"future.part", "old.part"}));
  EXPECT_TRUE(index.FindPartial("/kept"));
  EXPECT_TRUE(index.IsKnownPartial("kept.part"));
  EXPECT_EQ(index.ExpirePartials(1000 + week, exists), std::vector<std::string>{"kept.part"});
}

TEST_F(AdFileIndexTest, TheDiskIsTakenInUnderKnownKeysOrAsOrphansThatADownloadMayAdopt) {
  AdFileIndex index;
  index.Add("/gone.png", "gone.png", 5, 1);
  index.Add("/kept.png", "kept.png", 5, 1);
  const std::vector<AdFileIndex::DiskFile> disk{{"x.png", 7, 500}, {"y_1.png", 8, 600}, {"kept.png", 9, 700}};
  EXPECT_EQ(index.Adopt(disk, {{"x.png", "/ads/x.png"}}), 2);
  EXPECT_FALSE(index.Find("/gone.png"));
  EXPECT_EQ(index.Find("/kept.png")->size, 9);
  EXPECT_EQ(index.Find("/ads/x.png")->lastUsed, 500);
  EXPECT_EQ(index.Find("orphan:y_1.png")->lastUsed, 600);

  EXPECT_FALSE(index.AdoptOrphan("/ads/y.png", "z_", 900));
  EXPECT_EQ(index.AdoptOrphan("/ads/y.png", "y_", 900), "y_1.png");
  EXPECT_EQ(index.Find("/ads/y.png")->lastUsed, 900);
  EXPECT_FALSE(index.Find("orphan:y_1.png"));
}

TEST_F(AdFileIndexTest, TheIndexFileReadsBackAndDamagedTextIsAnEmptyCorruptIndex) {
  AdFileIndex index;
  bool corrupt = true;
  EXPECT_EQ(index.ToJson(), R"({"version":1,"files":[],"partials":[],"detached":[]})");
  index.Add("/b", "b.png", 3, 7);
  index.Add("/a", "a.png", 4, 8);
  index.Detach("d.png", 2);
  index.SetPartial("/v", "v.part", std::nullopt, 9);
  EXPECT_EQ(index.ToJson(), R"({"version":1,"files":[{"key":"/a","file":"a.png","size":4,"lastUsed":8},)"
                            R"({"key":"/b","file":"b.png","size":3,"lastUsed":7}],)"
                            R"("partials":[{"key":"/v","file":"v.part","validator":null,"started":9}],)"
                            R"("detached":[{"key":null,"file":"d.png","size":2,"lastUsed":0}]})");
  const AdFileIndex back = AdFileIndex::Parse(index.ToJson(), corrupt);
  EXPECT_FALSE(corrupt);
  EXPECT_EQ(back.ToJson(), index.ToJson());

  for (const char* text : {"", "{}"}) {
    EXPECT_EQ(AdFileIndex::Parse(text, corrupt).Count(), 0);
    EXPECT_FALSE(corrupt) << text;
  }
  for (const char* text : {"[]", "null", "{\"files\":{}}", "{\"files\":[{\"key\":\"/a\",\"size\":1e30}]}", "{"}) {
    EXPECT_EQ(AdFileIndex::Parse(text, corrupt).Count(), 0);
    EXPECT_TRUE(corrupt) << text;
  }
  const auto twice = AdFileIndex::Parse(
      R"({"files":[{"key":"/a","file":"same.png","size":1,"lastUsed":1},null,{"key":"/b","file":"same.png"}],"detached":[{"file":"same.png"}]})",
      corrupt);
  EXPECT_FALSE(corrupt);
  EXPECT_EQ(twice.Count(), 1);
  EXPECT_TRUE(twice.Find("/a"));
  EXPECT_TRUE(twice.Detached().empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
