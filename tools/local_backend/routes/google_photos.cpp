// The photo server of the sign-in stand-in's accounts, whose pictures the desktop takes from here: an account's
// picture, drawn at the size that the address asks for.

#include "engine/core/regex.h"
#include "engine/core/text.h"
#include "engine/render/image.h"
#include "engine/storage/files.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr int kLargestPicture = 1024;

HttpReply Photo(const Call& call) {
  // "sam-rivers=s256-c": the picture's name, then its options, of which the size matters here.
  static const Regex address("^([a-z0-9-]{1,64})(?:=s([0-9]{1,4})(?:-c)?)?$");
  const std::optional<Regex::Groups> found = address.Find(call.parameters.at("picture"));
  if (!found) throw Refusal(404, "NOT_FOUND", "No such picture");
  const std::optional<std::string> document =
      Files::TryRead(Files::Shipped("local_backend/photos") / ((*found)[1] + ".svg"));
  if (!document) throw Refusal(404, "NOT_FOUND", "No such picture");
  const int size = std::clamp(Text::ParseInt((*found)[2]).value_or(kLargestPicture / 4), 1, kLargestPicture);
  const std::optional<Image> picture = Image::FromSvg(*document, {size, size});
  if (!picture) throw Refusal(500, "SERVER_ERROR", "The picture cannot be drawn");
  return {.headers = {{"Content-Type", "image/png"}}, .body = picture->EncodePng()};
}

}  // namespace

RouteGroup GooglePhotoRoutes() { return {.routes = {{"GET", "/photos/a/{picture}", Photo}}}; }

}  // namespace Brackenhold::LocalBackend
