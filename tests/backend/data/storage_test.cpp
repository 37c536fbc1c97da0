/*
 * Publishes word packs to a local backend and fetches them back through the storage client. A
 * pack's manifest comes first, and its entries then give the name, sizes and hash against which
 * each downloaded file is checked. The fixture's tests go through real requests and injected
 * faults, while the last test calls the protocol functions directly with no backend.
 */
#include "backend/data/storage/storage.h"

#include "backend/core/data_utils.h"
#include "backend/data/storage/storage_protocol.h"
#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/storage/files.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Storage;
using enum Pelm::Core::PelmExceptionErrorCode;
using testing::EndsWith;

// Publish names only the language, English; the pack is then found under this name.
constexpr const char* kPack = "words.english";
constexpr const char* kWords = "cat\ndog\n";

class StorageTest : public BackendTest {
 public:
  // Puts files of two languages in the folder but publishes one, so a pack with a single file
  // shows that the other was left out. The folder object has to outlive the command, which is
  // given only its path.
  void Publish(int version) {
    const TempFolder folder;
    Files::Write(folder.Path() / "words_by_language_length/English_3.txt", kWords);
    Files::Write(folder.Path() / "words_by_language_length/Persian_3.txt", "گاو\n");
    backend.Server().Run("publish-word-pack", {"English", std::to_string(version), folder.Path().string()});
  }

  // An answer without a pack, such as not found or not modified, gives an empty StoragePack, so
  // callers that need a file use at(0) or check the count first.
  StoragePack Fetch(std::int64_t knownVersion) {
    return Await(GetPack(kPack, knownVersion)).pack.value_or(StoragePack());
  }
};

TEST_F(StorageTest, ANewerPackIsDownloadedAndTheNextCheckCostsNoBody) {
  EXPECT_EQ(AwaitFailure(GetPack(kPack, 0)).ErrorCode, NotReady);
  SignIn();
  EXPECT_EQ(Await(GetPack(kPack, 0)).status, StoragePackStatus::NotFound);
  // A known version of 0 means that nothing is held, so the request is sent without a condition.
  EXPECT_FALSE(backend.Seen().back().request.headers.Find("If-None-Match"));

  Publish(7);
  // The server refuses to publish a version that it already has.
  EXPECT_THROW(Publish(7), LocalBackend::Refusal);
  const StoragePack pack = Fetch(6);
  EXPECT_EQ(pack.version, 7);
  EXPECT_EQ(pack.meta.Dump(), R"({"format":1,"kind":"words","language":"English"})");
  ASSERT_EQ(pack.files.size(), 1);
  EXPECT_EQ(Await(GetFileContent(kPack, pack.files[0])), kWords);

  EXPECT_EQ(Await(GetPack(kPack, 7)).status, StoragePackStatus::NotModified);
  // The known version 7 travels as a quoted tag, and the match gives a 304.
  EXPECT_EQ(backend.Seen().back().request.headers.Find("If-None-Match"), "\"7\"");
  EXPECT_EQ(backend.Seen().back().reply.status, 304);
}

TEST_F(StorageTest, AFileThatIsNotTheDeclaredOneIsRefused) {
  SignIn();
  Publish(1);
  const StorageFile file = Fetch(0).files.at(0);
  const std::string whole = Gzip(kWords);
  // The declared file has 8 bytes. The bodies are 9 bytes, 8 bytes with another hash, 4 bytes, 4
  // MiB packed very small, a gzip stream cut short by 3 bytes, and the right text without
  // compression.
  for (const std::string& body :
       {Gzip("cat\ndog\n!"), Gzip("cat\nfox\n"), Gzip("cat\n"), Gzip(std::string(1 << 22, 'a')),
        whole.substr(0, whole.size() - 3), std::string(kWords)}) {
    backend.Inject("/files/", Faults::Answer(200, body));
    const auto failure = AwaitFailure(GetFileContent(kPack, file));
    EXPECT_EQ(failure.ErrorCode, InvalidResponse);
    EXPECT_THAT(failure.what(), EndsWith("English_3.txt does not match its size and sha256"));
  }
}

TEST_F(StorageTest, AFileFarLargerThanAnyJsonAnswerStillArrivesWhole) {
  std::string lines;
  // Hash lines compress poorly, so the packed size really grows. Each pass adds 5,000 lines of 65
  // bytes, and line * 5000 + more never repeats a number.
  for (int line = 0; Gzip(lines).size() <= 2 * Pelm::Core::ApiRequest::kMaxAnswerBytes; ++line) {
    for (int more = 0; more < 5000; ++more) lines += Sha256Hex(std::to_string(line * 5000 + more)) + "\n";
  }
  const TempFolder folder;
  Files::Write(folder.Path() / "words_by_language_length/English_9.txt", lines);
  backend.Server().Run("publish-word-pack", {"English", "1", folder.Path().string()});
  SignIn();
  EXPECT_EQ(Await(GetFileContent(kPack, Fetch(0).files.at(0))), lines);
}

TEST_F(StorageTest, FailuresKeepTheirCodeAndNameTheirOperation) {
  SignIn();
  EXPECT_EQ(AwaitFailure(GetPack("../users", 0)).ErrorCode, InvalidRequest);
  EXPECT_EQ(AwaitFailure(GetFile(kPack, "../..", 1)).ErrorCode, InvalidRequest);
  // Both names were refused on the device, before anything was sent.
  EXPECT_EQ(backend.Count("/storage/"), 0);

  backend.Inject("/storage/", Faults::Answer(404, std::string(500, '<')));
  const auto proxy = AwaitFailure(GetPack(kPack, 0));
  // Here NotFound is an error, because the body is not JSON. The server's own answer for a missing
  // pack is a status, as in the first test.
  EXPECT_EQ(proxy.ErrorCode, NotFound);
  EXPECT_STREQ(proxy.what(), "Storage request failed (404): (not JSON, 500 characters)");
  backend.Inject("/storage/", Faults::DropAnswer());
  const auto lost = AwaitFailure(GetPack(kPack, 0));
  EXPECT_EQ(lost.ErrorCode, TransportError);
  EXPECT_STREQ(lost.what(), "No answer: The transfer was interrupted");

  backend.Inject("/storage/", Faults::Hang());
  // 100,000 bytes start four blocks of 32 KiB, worth four more seconds under FileTimeoutSeconds.
  const Task<std::string> download = GetFile(kPack, Sha256Hex(""), 100'000);
  RunFor(13);
  EXPECT_TRUE(download.IsRunning()) << "a larger file is given more time";
  EXPECT_EQ(AwaitFailure(download).ErrorCode, Timeout);
  EXPECT_EQ(Pelm::Core::FailureAs<StorageException>(download.Error())->Operation, StorageOperation::GetFile);
}

TEST(StorageProtocolTest, OneFlawSpoilsAManifest) {
  const StoragePack sound{.pack = kPack, .version = 1, .files = {{"a/b.txt", Sha256Hex(""), 0, 20}}};
  // The unspoiled manifest must pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(StorageProtocol::ParsePack(200, ToJsonText(sound), kPack));

  const std::function<void(StoragePack&)> flaws[] = {
      [](StoragePack& pack) { pack.pack = "words.persian"; },
      [](StoragePack& pack) { pack.version = 0; },
      [](StoragePack& pack) { pack.files.push_back(pack.files[0]); },
      [](StoragePack& pack) { pack.files[0].name = "a/../../b"; },
      [](StoragePack& pack) { pack.files[0].name = "/etc/passwd"; },
      [](StoragePack& pack) { pack.files[0].name = "a\n"; },
      [](StoragePack& pack) { pack.files[0].sha256[0] = 'E'; },
      [](StoragePack& pack) { pack.files[0].size = -1; },
      [](StoragePack& pack) { pack.files[0].gzip_size = 0; },
      [](StoragePack& pack) {
        // With the file already there this makes 65. The names all differ, so it is the number of
        // files that gets refused and not a duplicate.
        for (int i = 0; i < 64; ++i) pack.files.push_back({std::to_string(i), Sha256Hex(""), 0, 20});
      },
  };
  for (const auto& spoil : flaws) {
    // Each flaw starts from a fresh copy, so a refusal belongs to that flaw alone.
    StoragePack pack = sound;
    spoil(pack);
    EXPECT_FALSE(StorageProtocol::ParsePack(200, ToJsonText(pack), kPack)) << ToJsonText(pack);
  }
  EXPECT_FALSE(StorageProtocol::Parse(R"({"pack":"a","version":1})"));
  EXPECT_EQ(StorageProtocol::FileTimeoutSeconds(0, 0), 1);
  // The largest possible size must give the limit of 600 and not overflow on the way.
  EXPECT_EQ(StorageProtocol::FileTimeoutSeconds(10, INT64_MAX), 600);
  EXPECT_EQ(StorageProtocol::FileTimeoutSeconds(10, 32768), 11) << "a second for every started 32 KiB";
  EXPECT_EQ(StorageProtocol::FileTimeoutSeconds(10, 32769), 12);
}

}  // namespace
}  // namespace Brackenhold::Testing
