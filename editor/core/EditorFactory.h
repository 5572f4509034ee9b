// The editor's factory: the edition's library hands it to the effect, which
// calls it once from its constructor to make its editor object.
#pragma once

#include "effect/EditorLink.h"

class Plugin;

// A new Editor for the effect, as its editor object and its link; both null
// when it cannot be allocated.
EditorParts createEditor(Plugin& effect);
