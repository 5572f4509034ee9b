// The one part of the editor compiled per edition: it knows the edition's
// effect (Plugin, whose layout differs by edition) and the edition's facts,
// and hands the edition-neutral editor both as the effect's interfaces and a
// facts struct.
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
  const EditorEditionFacts facts{currentEditorEdition(), edition::kRegistrySubkey, edition::kLinearPhaseEngine,
                                 edition::kTwelveDbCutsTakeQ};
#if ZEFRA_EDITION_IS_DORRA
  LatencyOperations* latency = nullptr;
#else
  LatencyOperations* latency = &effect;
#endif
  EditorParts parts;
  Editor* editor = new (std::nothrow) Editor(&effect, &effect, latency, facts);
  parts.editor = editor;
  parts.link = editor;
  return parts;
}
