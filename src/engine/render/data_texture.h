// Textures whose texels a material reads as numbers: a mask of ids, a row of states, a picture sampled by its place.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {

/// Their bytes reach the material untouched: never premultiplied or converted, so a texel keeps its colour at alpha
/// 0, and with `Sampling::Nearest` never filtered. Their rows run from the bottom up, as texture coordinates do: row
/// 0 of the image is what a material reads at the bottom of its place, and what `Paint` hands back first.
///
/// A texture never changes: a row that changes is a new texture, and the back end frees the old one.
namespace DataTexture {

SharedTexture FromRows(Image rowsFromBottom, Sampling sampling = Sampling::Nearest);
/// The same, over rows that others read too.
SharedTexture FromRows(std::shared_ptr<const Image> rowsFromBottom, Sampling sampling = Sampling::Nearest);

/// A shipped PNG, turned once as it is decoded so that its bottom row comes first. Its file is read and decoded again
/// whenever its pixels are wanted, so only its name stays in memory. The same name gives the same texture while anybody
/// holds it, so its identity can key what is worked out from its pixels. Nothing, after an error in the log, when
/// the file is missing or no PNG. A name without an extension, such as "Textures/Bed", is that of a PNG.
SharedTexture Load(std::string_view name, Sampling sampling = Sampling::Nearest);
/// The picture of that file made anew, for a caller that keeps it: any thread may make it, since it neither shares it
/// nor writes to the log. Nothing when the file is missing or no PNG; a file without an extension is a PNG.
SharedTexture Read(Path file, Sampling sampling = Sampling::Nearest);

}  // namespace DataTexture
}  // namespace Brackenhold::inline Engine
