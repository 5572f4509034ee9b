#include "editor/core/EditorFactory.h"

#include <new>

#include "editions/Edition.h"
#include "editor/core/Editor.h"
#include "effect/Plugin.h"

EditorParts createEditor(Plugin& effect) {
  EditorParts parts;
  Editor* editor = new (std::nothrow) Editor(&effect, edition::kRegistrySubkey);
  parts.editor = editor;
  parts.link = editor;
  return parts;
}
