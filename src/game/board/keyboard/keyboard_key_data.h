// What a key of the on-screen keyboard stands for.
#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "engine/render/text/text_style.h"

namespace Brackenhold::Game::Board {

/// The English letters come first, in alphabet order.
enum class KeyType {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Enter,
  Delete,
  Sound,
  Space,
  comma,
  dot,
  slash,
  bracketRight,
};
LURBIN_ENUM_NAMES(KeyType, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Enter, Delete,
                  Sound, Space, comma, dot, slash, bracketRight);

struct KeyboardKeyDataModel {
  KeyType keyType = KeyType::A;
  /// A letter key's character is its first unit.
  std::u16string letter;
};

/// What a keyboard needs of its alphabet.
struct KeyboardLanguageModel {
  Font font = Font::Bold;
};

}  // namespace Brackenhold::Game::Board
