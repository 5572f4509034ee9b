#include "editor/core/EditorFactory.h"

#include <new>

#include "edition/Edition.h"
#include "editor/core/Editor.h"
#include "effect/Plugin.h"

EditorEdition currentEditorEdition() {
  switch (edition::kId) {
    case edition::Id::kVanta:
      return EditorEdition::Vanta;
    case edition::Id::kQuilo:
      return EditorEdition::Quilo;
    case edition::Id::kDorra:
      break;
  }
  return EditorEdition::Dorra;
}

EditorParts createEditor(Plugin& effect) {
  EditorParts parts;
  Editor* editor = new (std::nothrow) Editor(&effect, edition::kRegistrySubkey);
  parts.editor = editor;
  parts.link = editor;
  return parts;
}
