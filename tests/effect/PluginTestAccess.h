// The tests' one door to a Plugin's inner state (Plugin declares it its
// friend): the sizes and rate it runs at, the vector form and lanes it chose,
// and the switch of its non-finite recovery step. Only tests include this
// header; the product reads none of it.
//
//   inspect(plugin).getFftHalfSize()
#pragma once

#include <cstdint>

#include "cpu/VectorForm.h"
#include "effect/Plugin.h"

struct PluginTestAccess {
  const Plugin& plugin;

  // ---- sizes and rate ----
  int32_t getFftHalfSize() const { return plugin.fftHalfSize; }
  int32_t getInternalBlock() const { return plugin.internalBlock; }
  double getHostRate() const { return plugin.hostRate; }

  // ---- the form it runs ----
  bool usesPairProcessing() const { return plugin.pairProcessing; }
  VectorForm getVectorForm() const { return plugin.vectorForm; }

  // false leaves out the recovery of non-finite filter state after each
  // processing call (the output on finite input must not change).
  static void setRecoverNonFinite(Plugin& effect, bool on) { effect.recoverNonFinite = on; }
};

inline PluginTestAccess inspect(const Plugin& plugin) { return PluginTestAccess{plugin}; }
