// The one function every plug-in library provides for the entry glue
// (PluginEntry.cpp): creates the library's effect for a host, or answers null
// when it creates none.
#pragma once

#include "platform/vst/VstAbi.h"

class AudioEffect;

AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
