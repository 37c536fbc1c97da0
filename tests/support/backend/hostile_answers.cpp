/*
 * Builds faults that fetch the backend's reply and then alter it. Two cut the raw bytes; the
 * others go through Spoiling, which parses the body and hands a callback both the reply and the
 * parsed tree. The callback has to write its result into the reply's body, because a change to the
 * tree alone is lost.
 */
#include "support/backend/hostile_answers.h"

#include <string>
#include <vector>

#include "engine/core/json_tree.h"

namespace Brackenhold::Testing::Faults {
namespace {

using LocalBackend::Backend;

/// The real answer, changed by `spoil` when it is JSON; anything else comes back as it was.
Fault Spoiling(std::function<void(HttpReply&, Json&)> spoil) {
  return [spoil = std::move(spoil)](const HttpRequest& request, Backend& backend) {
    HttpReply reply = backend.Reach(request);
    std::optional<Json> json = Json::TryParse(reply.body);
    if (!json) return reply;
    spoil(reply, *json);
    return reply;
  };
}

// Works by recursion, so nested values change type too: true becomes the text "true", the text
// "abc" becomes 3 + 7 = 10, and [5] becomes {"0":"5"}. An object turned into an array loses its
// member names.
Json Retyped(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Null: return Json::Object();
    case Json::Kind::Bool: return Json(value.Dump());
    case Json::Kind::Integer:
    case Json::Kind::Float: return Json(value.Dump());
    case Json::Kind::String: return Json(static_cast<int>(value.AsString()->size()) + 7);
    case Json::Kind::Array: {
      std::vector<JsonMember> members;
      for (std::size_t index = 0; index < value.Size(); ++index) {
        members.push_back({std::to_string(index), Retyped(value[index])});
      }
      return Json::Object(std::move(members));
    }
    case Json::Kind::Object: {
      std::vector<Json> items;
      for (const JsonMember& member : value.Members()) items.push_back(Retyped(member.value));
      return Json::Array(std::move(items));
    }
  }
  return {};
}

/// The members of the top object, changed one by one.
void EachMember(Json& json, const std::function<Json(const Json&)>& change) {
  // Without members to walk, the change applies to the value as a whole.
  if (!json.IsObject()) {
    json = change(json);
    return;
  }
  std::vector<JsonMember> members;
  for (const JsonMember& member : json.Members()) members.push_back({member.name, change(member.value)});
  json = Json::Object(std::move(members));
}

// Counts text values at every depth but not member names: {"a":"x","b":["y",1]} gives 2. Inflate
// divides by this count, so it has to reach the same texts that WithTextsOf replaces.
int CountTexts(const Json& value) {
  int count = value.IsString() ? 1 : 0;
  for (const Json& item : value.Items()) count += CountTexts(item);
  for (const JsonMember& member : value.Members()) count += CountTexts(member.value);
  return count;
}

// Copies the tree with each text replaced by one of `size` letters; structure, names and other
// values stay as they were.
Json WithTextsOf(const Json& value, std::size_t size) {
  switch (value.GetKind()) {
    case Json::Kind::String: return Json(std::string(size, 'x'));
    case Json::Kind::Array: {
      std::vector<Json> items;
      for (const Json& item : value.Items()) items.push_back(WithTextsOf(item, size));
      return Json::Array(std::move(items));
    }
    case Json::Kind::Object: {
      std::vector<JsonMember> members;
      for (const JsonMember& member : value.Members())
        members.push_back({member.name, WithTextsOf(member.value, size)});
      return Json::Object(std::move(members));
    }
    default: return value;
  }
}

}  // namespace

Fault Truncate() {
  return [](const HttpRequest& request, Backend& backend) {
    HttpReply reply = backend.Reach(request);
    // Integer division: 5 bytes leave 2, and an empty body stays empty.
    reply.body.resize(reply.body.size() / 2);
    return reply;
  };
}

Fault CloseMidAnswer() {
  return [](const HttpRequest& request, Backend& backend) {
    HttpReply reply = backend.Reach(request);
    reply.body.resize(reply.body.size() / 2);
    // The status and the half body stay in the reply beside the failure.
    reply.failure = HttpFailure::Interrupted;
    return reply;
  };
}

Fault Retype() {
  return Spoiling([](HttpReply& reply, Json& json) {
    EachMember(json, Retyped);
    reply.body = json.Dump();
  });
}

Fault Nullify() {
  return Spoiling([](HttpReply& reply, Json& json) {
    EachMember(json, [](const Json&) { return Json(); });
    reply.body = json.Dump();
  });
}

Fault WrapInArray() {
  return Spoiling([](HttpReply& reply, Json& json) { reply.body = Json::Array({json}).Dump(); });
}

Fault Inflate(std::size_t bytes) {
  return Spoiling([bytes](HttpReply& reply, Json& json) {
    const int texts = CountTexts(json);
    // This branch also keeps the division below away from zero. With 1000 bytes and 4 texts, each
    // text becomes 250 long; the remainder is dropped, while names and punctuation come on top.
    if (texts == 0) {
      json = Json::Object({{"value", json}, {"padding", std::string(bytes, 'x')}});
    } else {
      json = WithTextsOf(json, bytes / texts);
    }
    reply.body = json.Dump();
  });
}

Fault NestDeeply(int depth) {
  return Spoiling([depth](HttpReply& reply, Json& json) {
    // Depth 3 gives [[[]]]. It is spliced in as text, so no tree of that depth is built here.
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    const std::string body = json.Dump();
    // Into the first member's place, or as the whole answer when there is none.
    const std::size_t colon = json.IsObject() && json.Size() > 0 ? body.find("\":") : std::string::npos;
    if (colon == std::string::npos) {
      reply.body = nested;
      return;
    }
    // The nested arrays take the first member's place, and its old value moves to a new member
    // with an underscore added to the name. With depth 2, {"a":1} becomes {"a":[[]],"a_":1}. The
    // offset of 2 skips the closing quote and the colon.
    reply.body =
        body.substr(0, colon + 2) + nested + "," + "\"" + json.Members()[0].name + "_\":" + body.substr(colon + 2);
  });
}

}  // namespace Brackenhold::Testing::Faults
