// Many pictures as one.
#pragma once

#include <span>

#include "engine/render/image.h"

namespace Brackenhold::Gallery {

/// At half the width and half the height.
Image Halved(const Image& image);

/// The pictures in rows of `columns`, each at the top of a cell that would hold the largest.
Image ContactSheet(std::span<const Image> pictures, int columns);

}  // namespace Brackenhold::Gallery
