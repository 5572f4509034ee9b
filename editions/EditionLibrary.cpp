// The plug-in library of one edition: the entry glue (compiled in by
// zefra_add_vst_plugin) calls createEffectInstance, which the edition's effect
// library defines. Nothing else lives here.
#include "platform/vst/effect_factory.h"
