// All of the kit, for layout files. ui/views/confirm_view_layout.cpp shows its use, and the gallery's Kit pages its
// look.
//
// Every builder adds one child to `parent`. Inside a row or column that child finds its own size and place; elsewhere
// give it one with `Pin` or `Node::Stretch`. Text and wells choose their colours by the surface they are built on.
#pragma once

// IWYU pragma: begin_exports
#include "ui/kit/arrange.h"
#include "ui/kit/art.h"
#include "ui/kit/buttons.h"
#include "ui/kit/controls.h"
#include "ui/kit/deck_tab.h"
#include "ui/kit/displays.h"
#include "ui/kit/icons.h"
#include "ui/kit/recycled_rows.h"
#include "ui/kit/screens.h"
#include "ui/kit/sounds.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/symbols.h"
#include "ui/kit/texts.h"
#include "ui/kit/theme.h"
// IWYU pragma: end_exports
