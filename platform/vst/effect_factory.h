// The one function every plug-in library provides for the entry glue
// (plugin_entry.cpp): creates the library's effect for a host, or answers null
// when it creates none.
#pragma once

#include "platform/vst/vst_abi.h"

class AudioEffect;

AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
