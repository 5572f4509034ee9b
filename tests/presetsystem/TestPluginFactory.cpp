// The test effect as a plug-in library, for the tests through the entry point.
#include "platform/vst/EffectFactory.h"
#include "tests/presetsystem/TestEqEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr) return nullptr;
  return new TestEqEffect(audioMaster, u"BrantelzefraTestPlugin");
}
